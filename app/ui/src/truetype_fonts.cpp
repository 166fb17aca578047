/*
 * Lists installed font families that fontconfig reports as TrueType, sorted and without
 * duplicates. Any fontconfig failure gives an empty list.
 */
#include "ui/truetype_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace ui {

std::vector<std::string> ListTrueTypeFamilies()
{
    std::vector<std::string> families;
    if (!FcInit())
        return families;
    // The unique_ptrs free each fontconfig object on every return path.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                              FcObjectSetDestroy);
    if (!pattern || !objects)
        return families;
    FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts)
        return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // Reads only the first family name of each font. A family with several styles appears once
        // per style, hence the removal of duplicates below.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    std::sort(families.begin(), families.end());
    // std::unique removes only adjacent repeats, so it relies on the sort.
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

} // namespace ui
