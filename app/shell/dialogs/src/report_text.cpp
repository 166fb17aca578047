/*
 * Builds the plain-text reports shown to the user. These are a project error report (empty albums,
 * albums with missing files, photos that cannot be read), a bare list of missing paths, and the
 * translators' credits read from language files. Each report line comes from a localized string
 * whose placeholders are filled and which ends in CRLF. Album and file numbers are zero-padded
 * before they are filled in. FormatErrorReport walks the broken-link records twice: once for
 * missing files, and once, through FormatUnreadablePhotos, for unreadable photos.
 */
#include "shelldialogs/report_text.h"

#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <cstdio>

namespace {

constexpr char kLineBreak[] = "\r\n";

// The numbers of the report are zero-padded whatever the translation's placeholder says.
std::string Padded(int nValue, int nWidth)
{
    char text[16];
    // The width is a minimum, not a cap: Padded(3, 2) gives "03", Padded(12, 4) gives "0012", and
    // Padded(123, 2) stays "123"; at the widths used here any int fits in sixteen bytes.
    std::snprintf(text, sizeof text, "%0*d", nWidth, nValue);
    return text;
}

std::string Line(uint32_t nID, const std::vector<std::string>& args = {})
{
    return FillPlaceholders(LoadLangString(nID), args) + kLineBreak;
}

std::string AlbumLine(uint32_t nID, const CDVDProject& project, const CDVDAlbumBase* pAlbum)
{
    // Albums are numbered from 1 in two digits, so the project's third album shows as "03".
    return Line(nID, {Padded(project.IndexOfAlbum(pAlbum) + 1, 2), pAlbum->Get_strAlbumName()});
}

std::string FileLine(int nPosition, const std::string& strPath)
{
    return Line(IDS_MISSING_FILE_LINE, {Padded(nPosition, 4), strPath});
}

// Photos whose files are there but cannot be read: the heading, then each album's line and a line for
// each such photo, numbered by its position in its album.
std::string FormatUnreadablePhotos(const CDVDProject& project, CAlbumBreakLinkInfoArray& records)
{
    std::string report = kLineBreak;
    report += Line(IDS_UNREADABLE_FILES);
    // Only records with both a photo album and at least one unreadable photo produce lines here.
    for (const std::unique_ptr<CAlbumBreakLinkInfo>& pRecord : records) {
        const CDVDAlbumImage* pPhotoAlbum = pRecord->Get_pImageAlbum();
        if (pPhotoAlbum == nullptr || pRecord->GetUnreadableImageCount() == 0)
            continue;
        report += AlbumLine(IDS_MISSING_ALBUM_LINE, project, pPhotoAlbum);
        const CDVDImageArray& photos = pRecord->GetUnreadableImageArray();
        for (int i = 0; i < photos.GetCount(); ++i)
            report += FileLine(pPhotoAlbum->IndexOf(photos.GetAt(i)) + 1, photos.GetAt(i)->Get_strPathName());
    }
    return report;
}

} // namespace

std::string FormatErrorReport(const CDVDProject& project, const CDVDAlbumArray* pEmptyAlbums,
                              CAlbumBreakLinkInfoArray* pBrokenLinks)
{
    std::string report;
    if (pEmptyAlbums != nullptr) {
        report += Line(IDS_EMPTY_ALBUMS);
        for (int i = 0; i < pEmptyAlbums->GetCount(); ++i)
            report += AlbumLine(IDS_EMPTY_ALBUM_LINE, project, pEmptyAlbums->GetAt(i));
    }
    if (pBrokenLinks == nullptr)
        return report;
    // A blank line separates the missing-files section from the empty albums above it.
    report += kLineBreak;
    report += Line(IDS_MISSING_FILES);
    bool bUnreadable = false;
    for (const std::unique_ptr<CAlbumBreakLinkInfo>& pRecord : *pBrokenLinks) {
        // A record with unreadable photos is left entirely to the later section, so none of its
        // missing files are listed here.
        if (pRecord->GetUnreadableImageCount() > 0) {
            bUnreadable = true;
            continue;
        }
        const CDVDAlbumImage* pPhotoAlbum = pRecord->Get_pImageAlbum();
        if (pPhotoAlbum != nullptr && pRecord->GetDVDImageCount() > 0) {
            report += AlbumLine(IDS_MISSING_ALBUM_LINE, project, pPhotoAlbum);
            const CDVDImageArray& photos = pRecord->GetDVDImageArray();
            for (int i = 0; i < photos.GetCount(); ++i)
                report += FileLine(pPhotoAlbum->IndexOf(photos.GetAt(i)) + 1, photos.GetAt(i)->Get_strPathName());
        } else if (pRecord->Get_pAlbumBase() != nullptr) {
            report += AlbumLine(IDS_MISSING_ALBUM_LINE, project, pRecord->Get_pAlbumBase());
        } else {
            // A record with neither kind of album adds nothing, not even its file names.
            continue;
        }
        for (const std::string& strFile : pRecord->GetStringArrayFileName())
            report += FileLine(0, strFile);
    }
    // The unreadable section is added once, after every missing file, however many records have
    // unreadable photos.
    if (bUnreadable)
        report += FormatUnreadablePhotos(project, *pBrokenLinks);
    return report;
}

std::string FormatMissingFilesList(const std::vector<std::string>& paths)
{
    std::string list;
    for (const std::string& strPath : paths)
        list += strPath + kLineBreak;
    return list;
}

std::string FormatTranslationCredits(const std::vector<std::string>& languageFiles,
                                     const std::filesystem::path& langFolder)
{
    std::string text = kLineBreak;
    for (const std::string& strFile : languageFiles) {
        // Only names that IsPlainFileName accepts are joined to langFolder and opened.
        if (!IsPlainFileName(strFile))
            continue;
        const CLanguageFile file(langFolder / strFile);
        // Each language file gives one line built from its General section's language, version and
        // translator values, followed by a blank line.
        text += file.GetValue("General", "language") + " translation version " + file.GetValue("General", "version") +
                " : " + file.GetValue("General", "translator") + kLineBreak + kLineBreak;
    }
    return text;
}
