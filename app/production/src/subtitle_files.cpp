#include "production/subtitle_files.h"

#include "core/charset.h"
#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/subtitle_font.h"

#include "spumux_font.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

std::string SrtTime(int nSeconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d,%d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60, 100);
    return text;
}

// Subtitles sit 30 lines above the frame's foot; a theme draws the album's text below its slide, so
// there they sit that far above the slide's foot instead.
int SubtitleBottomMargin(const CDVDAlbumImage& album, int nHeight)
{
    constexpr int kMargin = 30;
    const CAlbumEffect& effect = album.GetAlbumEffect();
    if (!effect.HasAlbumTheme())
        return kMargin;
    const CxRect slide = CAlbumEffect::ScaleThemeRect(effect.GetTheme()->rcAnimation, 720, nHeight);
    return kMargin + std::clamp(nHeight - slide.bottom, 0, nHeight / 2);
}

// UTF-8 of a code point below U+0800.
std::string Utf8(char32_t letter)
{
    return {char(0xC0 | (letter >> 6)), char(0x80 | (letter & 0x3F))};
}

// spumux reads "<" up to the next ">" (and a lone ">") as markup, with no escape: the brackets are
// written as look-alike letters, which the font spumux is given draws as the brackets (spumux_font.h).
std::string SpumuxText(const std::string& strUtf8)
{
    std::string out;
    out.reserve(strUtf8.size());
    for (const char c : strUtf8) {
        if (c == '<')
            out += Utf8(kSpumuxLessThan);
        else if (c == '>')
            out += Utf8(kSpumuxGreaterThan);
        else
            out += c;
    }
    return out;
}

// Writes the SRT entries to strPath; false, with the reason in strError (and logged), when the file
// could not be created or closed. A failed write is logged and the next entry written.
bool WriteEntries(const std::string& strPath, const std::vector<std::string>& entries, std::string& strError)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile) {
        const std::string strReason = std::strerror(errno);
        strError = "cannot create " + strPath + ": " + strReason;
        TheLog().WriteError("Create Text Subtitle script file(*.srt) %s error: %s", strPath.c_str(), strReason.c_str());
        return false;
    }
    for (const std::string& strEntry : entries) {
        const size_t nWritten = std::fwrite(strEntry.data(), 1, strEntry.size(), pFile);
        if (nWritten != strEntry.size())
            TheLog().WriteError("Write Text Subtitle script file(*.srt) error: %s, dwWriteBytes=%zu dwWritenBytes=%zu",
                                std::strerror(errno), strEntry.size(), nWritten);
    }
    if (std::fclose(pFile) != 0) {
        const std::string strReason = std::strerror(errno);
        strError = "cannot close " + strPath + ": " + strReason;
        TheLog().WriteError("Close Text Subtitle script file(*.srt) handle error: %s", strReason.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string EscapeXmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string SpumuxSubtitlePath(CDVDAlbumImage& album)
{
    return album.Get_strEncodeFileAllName() + "_spumux.srt";
}

int WriteSubtitleSrt(CDVDAlbumImage& album, std::string& strError, std::string& strWarning)
{
    const std::string strPath = album.Get_strEncodeFileAllName() + "_.srt";
    TheLog().WriteFormat("Create subtitle description file %s", strPath.c_str());
    // The file holds the subtitles in the album's character set; a letter that set cannot hold is
    // written as the nearest letters it has, and named once for the whole album. spumux's copy shows
    // the same letters.
    const std::string strCharset = album.GetDVDSubtitleFont().Get_strCharset();
    const int nTitle = album.Get_nTitleDuration();
    const CDVDImageArray photos = album.GetDVDImageArray();
    std::vector<std::string> entries, spumuxEntries;
    std::vector<std::string> replaced;
    for (int i = 0; i < photos.GetCount(); ++i) {
        CDVDImage* pPhoto = photos[i];
        const std::string strText = pPhoto->Get_strSubtitle(nullptr);
        if (strText.empty())
            continue;
        std::string strConverted, strShown, strReason;
        if (!ConvertFromUtf8Nearest(strText, strCharset, strConverted, replaced, strReason, &strShown)) {
            strError = "the subtitle \"" + strText + "\" of photo " + std::to_string(i + 1) + ": " + strReason;
            TheLog().WriteError("Subtitle file %s: %s", strPath.c_str(), strError.c_str());
            return 0;
        }
        const std::string strHead = std::to_string(i + 1) + "\r\n" + SrtTime(album.Get_nSlideshowTimePos(i) + nTitle) +
                                    " --> " + SrtTime(album.Get_nSlideshowLen(i) + nTitle) + "\r\n";
        entries.push_back(strHead + strConverted + "\r\n\r\n");
        spumuxEntries.push_back(strHead + SpumuxText(strShown) + "\r\n\r\n");
    }
    strWarning.clear();
    if (!replaced.empty()) {
        std::string strLetters;
        for (const std::string& strLetter : replaced)
            strLetters += (strLetters.empty() ? "\"" : " \"") + strLetter + "\"";
        strWarning = "The subtitles of album \"" + album.Get_strAlbumName() + "\" hold letters that character set " +
                     strCharset + " does not have (" + strLetters + "); the nearest letters it has are shown instead.";
        TheLog().WriteFormat("Subtitle file %s: %s", strPath.c_str(), strWarning.c_str());
    }
    if (!WriteEntries(strPath, entries, strError) || !WriteEntries(SpumuxSubtitlePath(album), spumuxEntries, strError))
        return 0;
    TheLog().WriteLine("Create subtitle description file finished successfully");
    return 1;
}

int WriteSubtitleControlFile(CDVDAlbumImage& album, std::string& strWarning)
{
    const std::string strBase = album.Get_strEncodeFileAllName();
    const std::string strPath = strBase + "_.xml";
    TheLog().WriteFormat("Create subtitle control file %s", strPath.c_str());
    const bool bPAL = album.GetProject() && album.GetProject()->Get_bPAL();
    const char* pszFps = bPAL ? "25" : "29.97";
    const int nHeight = bPAL ? 576 : 480;
    const CDVDSubtitleFont& font = album.GetDVDSubtitleFont();

    char line[1024];
    // spumux takes the TV standard from here; without it, it refuses to run.
    std::string strText = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<subpictures format=\"") +
                          (bPAL ? "PAL" : "NTSC") + "\">\r\n\t<stream>\r\n";
    // spumux reads its own copy of the subtitles, in UTF-8 (see SpumuxText).
    strText += "\t\t<textsub filename=\"" + EscapeXmlText(SpumuxSubtitlePath(album)) + "\" characterset=\"UTF-8\" \r\n";
    // The font by its whole path: spumux looks a bare file name up as a font's name.
    strText += "\t\t\t\tfontsize=\"" + std::to_string(font.Get_nFontSize()) + "\" font=\"" +
               EscapeXmlText(PrepareSpumuxFont(album, strWarning)) + "\" horizontal-alignment=\"center\" \r\n";
    strText += "\t\t\t\tvertical-alignment=\"bottom\" left-margin=\"60\" right-margin=\"60\" \r\n";
    std::snprintf(line, sizeof line, "\t\t\t\ttop-margin=\"20\" bottom-margin=\"%d\" subtitle-fps=\"%s\" \r\n",
                  SubtitleBottomMargin(album, nHeight), pszFps);
    strText += line;
    std::snprintf(line, sizeof line, "\t\t\t\tmovie-fps=\"%s\" movie-width=\"%d\" movie-height=\"%d\"  \r\n", pszFps,
                  720, nHeight);
    strText += line;
    // The subpictures of a 16:9 disc are shown wider than they are drawn: spumux narrows the letters
    // to keep their shape.
    if (album.GetProject() && album.GetProject()->GetTVCorrection() == 2)
        strText += "\t\t\t\taspect=\"16:9\" \r\n";
    strText += "\t\t/>\r\n\t</stream> \r\n</subpictures>\r\n";

    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file << strText;
    file.close();
    if (!file) {
        TheLog().WriteError("Create subtitle control file %s failed", strPath.c_str());
        return 0;
    }
    TheLog().WriteLine("Create subtitle control file finished successfully");
    return 1;
}
