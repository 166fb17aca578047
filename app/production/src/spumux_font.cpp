/*
 * Chooses the font file that spumux draws an album's subtitles with, and returns its path.
 * PrepareSpumuxFont takes the album's subtitle font. When that font cannot be found, it takes
 * StandInFont's choice instead and sets a warning. It then writes a copy of the font named after
 * the album's encode output, in which the look-alike letters are drawn as the brackets they stand
 * for.
 */
#include "spumux_font.h"

#include "core/log.h"
#include "draw/font.h"
#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/subtitle_font.h"

namespace {

// The font that stands in for one that cannot be found: the default subtitle font (Arial's metrics),
// else the system's sans-serif; empty when there is no font at all.
std::string StandInFont()
{
    const std::string strDefault = CDVDSubtitleFont(nullptr).Get_strFontFileName();
    return strDefault.empty() ? ResolveFontFile("sans-serif") : strDefault;
}

} // namespace

std::string SpumuxFontPath(CDVDAlbumImage& album)
{
    return album.Get_strEncodeFileAllName() + "_font.ttf";
}

std::string PrepareSpumuxFont(CDVDAlbumImage& album, std::string& strWarning)
{
    strWarning.clear();
    const CDVDSubtitleFont& font = album.GetDVDSubtitleFont();
    std::string strFont = font.Get_strFontFileName();
    if (strFont.empty()) {
        strFont = StandInFont();
        const std::string strFace = FontFaceName(strFont);
        strWarning =
            "The subtitle font " + font.GetStoredFontFileName() + " of album \"" + album.Get_strAlbumName() +
            "\" cannot be found; " +
            (strFont.empty() ? "no font is found either, so spumux draws with a font of its own."
                             : (strFace.empty() ? strFont : strFace + " (" + strFont + ")") + " is used instead.");
        TheLog().WriteError("%s", strWarning.c_str());
    }
    // With no font at all, the empty path is returned and no copy is attempted.
    if (strFont.empty())
        return strFont;
    const std::string strCopy = SpumuxFontPath(album);
    std::string strError;
    if (!WriteFontWithAliases(strFont, strCopy, {{kSpumuxLessThan, U'<'}, {kSpumuxGreaterThan, U'>'}}, strError)) {
        TheLog().WriteError("The subtitles' brackets are drawn as the font draws their look-alikes: %s",
                            strError.c_str());
        return strFont;
    }
    return strCopy;
}
