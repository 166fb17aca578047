// skingen: draws the program's skin from its description.
//   skingen SKINDIR RESOURCEDIR [--flat]   writes SKINDIR/pux.xml and the skin's pictures below SKINDIR,
//                                          and the resource library's bitmaps and resource list into
//                                          RESOURCEDIR; with --flat every picture is one colour that
//                                          names it (for tests)
//   skingen --images DIR                   writes the pictures of the program's "images" folder into DIR
#include "button_bar_pictures.h"
#include "pictures.h"
#include "program_images.h"
#include "resource_list.h"
#include "skin_file.h"
#include "tab_bar_pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// The red that names each list of pictures in the flat skin.
constexpr int kMiscRed = 0xC0, kHintRed = 0xC1, kFormatRed = 0xC2, kAlbumRowRed = 0xC3;

bool WriteSkin(const skingen::SkinDescription& skin, skingen::Style style, const fs::path& out)
{
    using namespace skingen;
    const fs::path root = out / skin.folder;
    if (!WriteSkinFile(skin, out / "pux.xml"))
        return false;
    for (const TabBar& bar : skin.tabBars)
        if (!MakeFolder(root / bar.folder) || !WriteTabBarPictures(bar, style, root / bar.folder))
            return false;
    // Step bars first, then dialog bars: the flat skin numbers them in that order.
    int barIndex = 0;
    for (const auto* bars : {&skin.stepBars, &skin.dialogBars})
        for (const ButtonBar& bar : *bars)
            if (!MakeFolder(root / bar.name) || !WriteButtonBarPictures(bar, barIndex++, style, root / bar.name))
                return false;
    const struct {
        const std::string& folder;
        const std::vector<Picture>& pictures;
        int red;
    } lists[] = {{skin.misc.folder, skin.misc.pictures, kMiscRed},
                 {skin.hints.folder, skin.hints.pictures, kHintRed},
                 {skin.formats.folder, skin.formats.pictures, kFormatRed},
                 {skin.albumListFolder, skin.albumRows, kAlbumRowRed}};
    for (const auto& list : lists)
        if (!MakeFolder(root / list.folder) || !WritePictures(list.pictures, list.red, style, root / list.folder))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool flat = argc == 4 && std::strcmp(argv[3], "--flat") == 0;
    const bool images = argc == 3 && std::strcmp(argv[1], "--images") == 0;
    if (argc != 3 && !flat) {
        std::fprintf(stderr, "usage: skingen SKINDIR RESOURCEDIR [--flat] | skingen --images DIR\n");
        return 2;
    }
    // Labels are drawn with fonts, which need the GUI side of Qt but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (images) {
        const fs::path folder = argv[2];
        const bool written = skingen::MakeFolder(folder) &&
                             skingen::WritePictures(skingen::ProgramImages(), 0, skingen::Style::Drawn, folder);
        return written ? 0 : 1;
    }

    const skingen::SkinDescription& skin = skingen::Skin();
    const skingen::Style style = flat ? skingen::Style::Flat : skingen::Style::Drawn;
    const fs::path resources = argv[2];
    if (!WriteSkin(skin, style, argv[1]) || !skingen::MakeFolder(resources) ||
        !skingen::WriteResourceList(skin, style, resources))
        return 1;
    return 0;
}
