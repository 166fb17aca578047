// The photo album's lists of transition names: compared ignoring case and blanks at both ends.
#include "core/nocase.h"
#include "core/text.h"
#include "korrin/album_image.h"

#include <algorithm>

namespace {

std::vector<std::string>& DefaultTransNames()
{
    // A function-local static shared by every album, so no album can read it before it exists; it
    // starts empty.
    static std::vector<std::string> names;
    return names;
}

} // namespace

// Returns 1 when both lists have the same length and each name of a, trimmed, equals some trimmed
// name of b ignoring case, in any position; otherwise 0. For example, {" Fade", "wipe"} matches
// {"WIPE ", "fade"}.
int CDVDAlbumImage::IsTransNameArrayMatch(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return 0;
    for (const std::string& name : a) {
        const std::string_view wanted = TrimView(name);
        const bool bFound = std::any_of(b.begin(), b.end(),
                                        [&](const std::string& other) { return EqualNoCase(wanted, TrimView(other)); });
        if (!bFound)
            return 0;
    }
    return 1;
}

void CDVDAlbumImage::GetDefaultTransName(std::vector<std::string>& names)
{
    // Hands out a copy, so the caller's changes don't reach the shared list.
    names = DefaultTransNames();
}

void CDVDAlbumImage::SetDefaultTransName(const std::vector<std::string>& names)
{
    DefaultTransNames() = names;
}
