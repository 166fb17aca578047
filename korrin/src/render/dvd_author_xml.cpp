/*
 * Writes the dvdauthor XML control file for a project: a video manager menu that plays a fallback
 * MPEG, one titleset whose menus are either paged album buttons or that fallback video, and one
 * title per album. WriteDVDAuthorXMLFile gathers settings into a Layout, and WriteDocument then
 * writes elements in document order through CQRXXMLNodeWrite objects, each built with its nesting
 * depth and kept in scope while the elements beneath it are written. DVD registers carry state
 * between menus and titles: g1 holds the menu page, g2 the button on that page and g3 how many
 * times the page has played.
 */
#include "korrin/dvd_author_xml.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/xml_node_write.h"

#include "core/log.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Spaces that indent the lines of multi-line command text inside post elements.
constexpr const char* kIndent = "                    ";

std::string Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Formats printf-style into a 512-byte stack buffer; vsnprintf cuts any longer result to 511
// characters.
std::string Format(const char* pszFormat, ...)
{
    char text[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(text, sizeof text, pszFormat, args);
    va_end(args);
    return text;
}

std::string ClockText(int nSeconds)
{
    // Renders seconds as H:MM:SS, the form chapter points take; for example 3725 becomes 1:02:05.
    return Format("%d:%02d:%02d", nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60);
}

// Chapter points of a photo album: every few photos, at the moment the photo's transition begins in
// the album's stream, which opens with the title sequence.
std::string ChapterText(const CDVDAlbumImage& album)
{
    const int nPhotos = album.Get_nSlideCount();
    const int nTitle = album.Get_nTitleDuration();
    // Up to 300 photos get about one chapter per ten photos, and more get 30 evenly spaced ones.
    // For 25 photos nCount is 2, nStep becomes 12, and 25 % 12 leaves a remainder, so nCount rises
    // to 3: points at 0:00:00 and at the title length plus Get_nSlideshowLen(11) and
    // Get_nSlideshowLen(23).
    int nCount = 0, nStep = 10;
    if (nPhotos > 300) {
        nCount = 30;
        nStep = nPhotos / 30;
    } else {
        nCount = nPhotos / 10;
        if (nCount >= 2)
            nStep = nPhotos / nCount;
        if (nPhotos % nStep != 0)
            ++nCount;
    }
    // With fewer than ten photos nStep stays 10; 5 photos leave a remainder and make nCount 1, and
    // 0 photos leave nCount at 0, which is raised to 1 here.
    if (nCount == 0)
        nCount = 1;
    // A single chapter gets a second point at the title length plus half of Get_nSlideshowLen(-1).
    if (nCount == 1)
        return "0:00:00," + ClockText(nTitle + album.Get_nSlideshowLen(-1) / 2);
    std::string strText = "0:00:00";
    for (int j = 1; j < nCount; ++j)
        strText += "," + ClockText(nTitle + album.Get_nSlideshowLen(j * nStep - 1));
    return strText;
}

// One element on one line, with an optional attribute and value.
void Leaf(CQRXXMLDocument& doc, int nDepth, const char* pszName, const std::string& strValue)
{
    CQRXXMLNodeWrite node(doc, nDepth, pszName, true);
    node.SetNodeValue(strValue);
    node.Flush();
}

void Vob(CQRXXMLDocument& doc, int nDepth, const std::string& strFile, const std::string& strChapters = {})
{
    CQRXXMLNodeWrite node(doc, nDepth, "vob", true);
    node.AddAttrib("file", strFile);
    if (!strChapters.empty())
        node.AddAttrib("chapters", strChapters);
    // pause 0 lets playback continue as soon as the VOB ends; the chapters attribute is added only
    // when a chapter list is passed, which WriteTitles does for image albums.
    node.AddAttrib("pause", 0);
    node.Flush();
}

// The video manager's one menu: plays the fallback video and goes to the titleset menu.
void WriteVmgm(CQRXXMLDocument& doc, const std::string& strBackup, const char* pszPost)
{
    // These objects stay in scope to the end of the function, spanning the vob and post written at
    // depth 4.
    CQRXXMLNodeWrite vmgm(doc, 1, "vmgm", false);
    vmgm.Flush();
    CQRXXMLNodeWrite menus(doc, 2, "menus", false);
    menus.Flush();
    CQRXXMLNodeWrite pgc(doc, 3, "pgc", false);
    pgc.AddAttrib("entry", "title");
    pgc.AddAttrib("pause", 0);
    pgc.Flush();
    Vob(doc, 4, strBackup);
    Leaf(doc, 4, "post", pszPost);
}

std::string PagePost(int nPlayCount, int nOwnMenu, int nNextMenu)
{
    // A play count outside 1..32766 makes the page jump to itself every time. Otherwise g3 counts
    // plays: with nPlayCount 1, g3 arrives as 1 from the root menu, g3 lt 1 fails, and the page
    // resets g3 and goes on to nNextMenu, or to title 1 when nNextMenu is 0.
    if (nPlayCount < 1 || nPlayCount > 32766)
        return Format("{jump menu %d;}", nOwnMenu);
    std::string strText = "{\n" + Format("%sif( g3 lt %d) {g3=g3+1;jump menu %d;}\n", kIndent, nPlayCount, nOwnMenu);
    if (nNextMenu > 0)
        strText += Format("%selse {g3=1;jump menu %d;}\n", kIndent, nNextMenu);
    else
        strText += Format("%selse {g3=1;jump title 1 chapter 1;}\n", kIndent);
    return strText + "                }";
}

} // namespace

namespace {

// Settings shared by the writers below; project is a reference, so the project must outlive the
// write.
struct Layout {
    CDVDProject& project;
    std::string strBackup;
    std::string strTempFolder;
    int nButtons;
    int nPlayCount;
};

std::string AlbumFile(CDVDAlbumBase& album)
{
    return album.Get_strEncodeFileAllName() + ".mpg";
}

void WriteTitles(CQRXXMLDocument& doc, const Layout& layout, int nType, bool bMenus)
{
    CQRXXMLNodeWrite titles(doc, 2, "titles", false);
    titles.Flush();
    const CDVDAlbumArray& albums = layout.project.GetDVDAlbumArray();
    const int nAlbums = albums.GetCount();
    // One title pgc per album in album order, so the album at index n is title n+1.
    for (int n = 0; n < nAlbums; ++n) {
        CDVDAlbumBase& album = *albums[n];
        const bool bLast = n == nAlbums - 1;
        CQRXXMLNodeWrite pgc(doc, 3, "pgc", false);
        pgc.Flush();
        if (bMenus)
            Leaf(doc, 4, "pre", Format("{g1=%d; g2=%d;}", n / layout.nButtons + 1, n % layout.nButtons + 1));
        Vob(doc, 4, AlbumFile(album),
            album.IsImageAlbum() ? ChapterText(static_cast<CDVDAlbumImage&>(album)) : std::string());
        std::string strPost;
        // Without menus, and in play modes 1 and 2, titles chain to the next; after the last, mode
        // 1 with menus sets page 1 button 1 and calls the menu while the other cases restart at
        // title 1. Mode 0 calls the menu after each album, and mode 3 jumps to title n+1, which is
        // this same album.
        if (!bMenus || nType == 1 || nType == 2) {
            if (!bLast)
                strPost = Format("jump title %d;", n + 2);
            else
                strPost = bMenus && nType == 1 ? "g1=1; g2=1; call menu;" : "jump title 1;";
        } else if (nType == 0) {
            strPost = "call menu;";
        } else {
            strPost = Format("jump title %d;", n + 1);
        }
        Leaf(doc, 4, "post", strPost);
    }
}

void WriteMenuPages(CQRXXMLDocument& doc, const Layout& layout)
{
    const int nAlbums = layout.project.GetAlbumCount();
    const int B = layout.nButtons;
    // F counts full pages of B buttons, R the albums left over and P all pages: 14 albums with 6
    // buttons give F 2, R 2 and P 3. Menu 1 is the root and page l is menu l+1.
    const int F = nAlbums / B, R = nAlbums % B, P = F + (R != 0 ? 1 : 0);
    {
        CQRXXMLNodeWrite root(doc, 3, "pgc", false);
        root.AddAttrib("entry", "root");
        root.AddAttrib("pause", 0);
        root.Flush();
        // The root resets the play counter g3 and jumps to the page held in g1.
        std::string strPost = "                {\n" + std::string(kIndent) + "g3=1;\n";
        for (int l = 1; l <= P; ++l)
            strPost += Format("%sif( g1 eq %d) {jump menu %d; }\n", kIndent, l, l + 1);
        strPost += "                }";
        CQRXXMLNodeWrite post(doc, 4, "post", false);
        post.SetNodeValue(strPost);
        post.Flush();
    }
    const auto MenuVob = [&](int nPage) {
        Vob(doc, 4, Format("%s/menu_out_%02d.mpg", layout.strTempFolder.c_str(), nPage));
    };
    for (int i = 1; i <= F; ++i) {
        CQRXXMLNodeWrite pgc(doc, 3, "pgc", false);
        pgc.AddAttrib("pause", 0);
        pgc.Flush();
        // The DVD button register holds the button number times 1024, so this highlights button g2
        // when the page opens.
        Leaf(doc, 4, "pre", "button = g2 * 1024;");
        for (int j = 0; j < B; ++j)
            Leaf(doc, 4, "button", Format("{jump title %d chapter 1;}", B * (i - 1) + j + 1));
        // The previous-page button targets menu i, which is page i-1; the next-page button,
        // written while albums remain after this page, targets menu i+2.
        if (i != 1)
            Leaf(doc, 4, "button", Format("{g1=%d; g2=%d; g3=1; jump menu %d;}", i - 1, 1, i));
        if (i * B < nAlbums)
            Leaf(doc, 4, "button", Format("{g1=%d; g2=%d; g3=1; jump menu %d;}", i + 1, 1, i + 2));
        MenuVob(i);
        // A full page names menu i+2 as its next menu only when a remainder page exists; otherwise
        // it passes 0.
        Leaf(doc, 4, "post", PagePost(layout.nPlayCount, i + 1, R != 0 ? i + 2 : 0));
    }
    // The remainder page is menu F+2, holds R title buttons, and after its plays moves on to title
    // 1.
    if (R != 0) {
        CQRXXMLNodeWrite pgc(doc, 3, "pgc", false);
        pgc.AddAttrib("pause", 0);
        pgc.Flush();
        Leaf(doc, 4, "pre", "button = g2 * 1024;");
        for (int j = 0; j < R; ++j)
            Leaf(doc, 4, "button", Format("jump title %d chapter 1;", B * F + j + 1));
        if (F != 0)
            Leaf(doc, 4, "button", Format("{g1=%d; g2=%d; jump menu %d;}", F, 1, F + 1));
        MenuVob(F + 1);
        Leaf(doc, 4, "post", PagePost(layout.nPlayCount, F + 2, 0));
    }
}

void WriteDocument(CQRXXMLDocument& doc, const Layout& layout, bool bMenus, int nType)
{
    CQRXXMLNodeWrite root(doc, 0, "dvdauthor", false);
    root.Flush();
    // With menus, the manager's post sets g1, g2 and g3 to 1, so the root menu opens page 1 with
    // its first button highlighted.
    WriteVmgm(doc, layout.strBackup, bMenus ? "{g1=1; g2=1; g3=1; jump titleset 1 menu;}" : "{jump titleset 1 menu;}");
    // dvdauthor reads a titleset's menus before its titles, so the menus block is written first.
    CQRXXMLNodeWrite titleset(doc, 1, "titleset", false);
    titleset.Flush();
    {
        CQRXXMLNodeWrite menus(doc, 2, "menus", false);
        menus.Flush();
        if (bMenus) {
            WriteMenuPages(doc, layout);
        } else {
            CQRXXMLNodeWrite pgc(doc, 3, "pgc", false);
            pgc.AddAttrib("entry", "root");
            pgc.AddAttrib("pause", 0);
            pgc.Flush();
            Vob(doc, 4, layout.strBackup);
            Leaf(doc, 4, "post", "jump title 1;");
        }
    }
    WriteTitles(doc, layout, nType, bMenus);
}

} // namespace

int CDVDAuthorXML::WriteDVDAuthorXMLFile(const std::string& strPath, int)
{
    if (!m_pDVDProject)
        return 0;
    CDVDProject& project = *m_pDVDProject;
    // dvdauthor, run on an old file, would build a disc of albums that are no longer there.
    std::error_code ec;
    // Removal errors land in ec and are not checked, so a missing old file does not stop the
    // write; the old file is gone even when the call then fails.
    std::filesystem::remove(strPath, ec);
    if (project.GetAlbumCount() == 0) {
        TheLog().WriteError("Create dvd compile script file %s error: the project has no albums", strPath.c_str());
        return 0;
    }
    const _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    // The play count is 0 or 1: 0 makes each menu page jump back to itself, and 1 plays a page
    // once and then moves on.
    m_nMenuPagePlayCount = options.optDiskMenuData.bPlaySlideshowAfterPlayingMenu != 0 ? 1 : 0;
    if (m_strBackupMPEGFile.empty()) {
        std::string strFolder = CDVDProject::GetExeFilePath();
        if (strFolder.empty() || strFolder.back() != '/')
            strFolder += '/';
        // A frame rate of 25 picks the PAL fallback file and any other rate the NTSC one; a slash
        // is appended to the exe folder when it lacks one.
        m_strBackupMPEGFile = strFolder + (project.Get_nFramesPerSecond() == 25 ? "backup-pal.mpg" : "backup-ntsc.mpg");
    }
    const Layout layout{project, m_strBackupMPEGFile, project.Get_strTempFilePath(), m_nMenuAlbumButtonCount,
                        m_nMenuPagePlayCount};
    const bool bMenus = options.optDiskMenuData.bUseDVDMenu != 0;
    // The play mode is reduced to 0..3; a negative mode gives a negative remainder, for example -3
    // % 4 is -3, and is then set to 0.
    int nType = options.optDiskMenuData.nPlayMode % 4;
    if (nType < 0)
        nType = 0;

    CQRXXMLDocument doc;
    doc.FillXMLFileHeader();
    WriteDocument(doc, layout, bMenus, nType);
    ec = doc.WriteHandleFile(strPath);
    if (ec) {
        TheLog().WriteError("Create dvd compile script file %s error: %s", strPath.c_str(), ec.message().c_str());
        return 0;
    }
    return 1;
}
