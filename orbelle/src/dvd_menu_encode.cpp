// DVD menus: every page becomes "menu_out_NN.mpg" in the project's temporary folder, its video and
// music multiplexed and its highlight subpictures added.
#include "orbelle/dvd_menu.h"

#include "menu_stream_check.h"

#include "core/files.h"
#include "core/log.h"
#include "korrin/dvd_project.h"
#include "korrin/zw_query.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"

#include <cstdio>

namespace {

// Fills the pattern with the 1-based page number: page 0 with "menu_out_%02d.mpg" gives
// "menu_out_01.mpg".
std::string PageName(const char* pszPattern, int nPage)
{
    char szName[64];
    std::snprintf(szName, sizeof szName, pszPattern, nPage + 1);
    return szName;
}

void DeleteFiles(std::initializer_list<std::string> paths)
{
    // The results of the deletes are not checked.
    for (const std::string& strPath : paths)
        CZwQuery::DeleteFileFromFileName(strPath, true);
}

} // namespace

int CDVDMenu::EncodeAllPages()
{
    return EncodeAll(MenuDisc::DVD);
}

int CDVDMenu::EncodeAllPages_VCD()
{
    return EncodeAll(MenuDisc::VCD);
}

int CDVDMenu::EncodeAllPages_SVCD()
{
    return EncodeAll(MenuDisc::SVCD);
}

// Encodes every page in turn: each page is rebuilt with ParseMenu, the background music encoded
// into the temporary folder, then the page's video made for the disc kind. Any failure or cancel
// stops all remaining pages, logs the music-cancel line and signals the events.
int CDVDMenu::EncodeAll(MenuDisc disc)
{
    if (!m_pProject)
        return 0;
    const int nPages = GetPageCount();
    m_strToolEnd.clear();
    Cancel()->Reset();
    for (auto& pEvent : m_events)
        pEvent->Reset();
    const std::string strFolder = TempFolder();
    const auto fnFail = [&] {
        TheLog().WriteLine("Encode disc menu background music was cancelled");
        SetAllEvents();
        return 0;
    };
    for (int p = 0; p < nPages; ++p) {
        // DVD pages are named menu_out_NN.mpg, VCD and SVCD pages menu_NN.mpg.
        const std::string strName = PageName(disc == MenuDisc::DVD ? "menu_out_%02d.mpg" : "menu_%02d.mpg", p);
        m_nCurrentPage = p;
        ParseMenu(p);
        TheLog().WriteLine("Encode disc menu background music...");
        EncodeMusic(strFolder, disc);
        if (IsCancelled())
            return fnFail();
        TheLog().WriteLine("Encode disc menu background music finished successfully");
        // Page p reports progress p + 3; the finished run reports 2.
        PostMessage(m_hNotifyWnd, WM_DVDMENU_ENCODE_PROGRESS, WPARAM(p + 3), 0);
        TheLog().WriteFormat("Encode disc menu no %d", p + 1);
        int nResult = 0;
        if (disc == MenuDisc::DVD)
            nResult = Encode(strFolder, strName, p, m_bUseFFMpeg);
        else if (disc == MenuDisc::VCD)
            nResult = Encode_VCD(strFolder, strName, p);
        else
            nResult = Encode_SVCD(strFolder, strName, p);
        if (!nResult)
            return fnFail();
        TheLog().WriteFormat("Encode disc menu no %d finished successfully", p + 1);
    }
    // The temporary music is kept until every page has used it.
    if (DeleteTemplateFiles())
        DeleteFiles({strFolder + (disc == MenuDisc::DVD ? "/temp_menu_music.ac3" : "/temp_menu_music.mp2")});
    SetAllEvents();
    PostMessage(m_hNotifyWnd, WM_DVDMENU_ENCODE_PROGRESS, 2, 0);
    return 1;
}

int CDVDMenu::EncodeBackgroundMusic_DVD(const std::string& strFolder)
{
    return m_pProject ? EncodeMusic(strFolder, MenuDisc::DVD) : 0;
}

int CDVDMenu::EncodeBackgroundMusic(const std::string& strFolder)
{
    return m_pProject ? EncodeMusic(strFolder, MenuDisc::VCD) : 0;
}

int CDVDMenu::Encode(const std::string& strFolder, const std::string& strName, int nPage, int bUseFFMpeg)
{
    if (!m_pProject)
        return 0;
    // Status 1 turns on the TV cropping in GetFrameGeometry for the frames encoded next.
    SetStatus(1);
    const std::string strVideo = strFolder + "/" + PageName("temp_menu_sm_%02d.m2v", nPage);
    const std::string strMuxed = strFolder + "/" + PageName("temp_menu_%02d.mpg", nPage);
    const std::string strControl = strFolder + "/" + PageName("temp_menu_%02d.xml", nPage);
    const std::string strOutput = strFolder + "/" + strName;
    if (!EncodeVideo(strVideo, MPEG_TARGET_DVD, false, 0, bUseFFMpeg) || IsCancelled())
        return 0;

    std::string strMusic = strFolder + "/temp_menu_music.ac3";
    // A missing or empty music file falls back to the default music of the disc kind.
    if (CDVDProject::TryGetFileSize(strMusic, true) == 0)
        strMusic = DefaultMusic(MenuDisc::DVD);
    CMultiplex mux;
    mux.Multiplex(strMuxed.c_str(), strVideo.c_str(), strMusic.c_str(), MPEG_TARGET_DVD, Cancel(), EMMplexVer::First);
    if (IsCancelled())
        return 0;
    // The second multiplexer version is tried only when the first left an empty file; if it fails
    // too, its message goes into m_strToolEnd.
    if (FileSize(strMuxed) == 0) {
        mux.Multiplex(strMuxed.c_str(), strVideo.c_str(), strMusic.c_str(), MPEG_TARGET_DVD, Cancel(),
                      EMMplexVer::Second);
        if (FileSize(strMuxed) == 0) {
            m_strToolEnd = mux.GetLastFailure();
            // Posted: the job dialog runs on another thread, which a sent message would block on.
            PostMessage(m_hNotifyWnd, WM_DVDMENU_MULTIPLEX_FAILED, 0, 0);
            return 0;
        }
    }
    // The subpicture pictures and control file must exist before spumux reads strControl.
    if (!CreateSubpictureFiles(strFolder, nPage))
        return 0;
    CSubpictureMux spumux;
    spumux.SubPictureMux(1, strMuxed.c_str(), strOutput.c_str(), strControl.c_str(), Cancel());
    if (IsCancelled())
        return 0;
    // A zero exit code is not enough; the output must also contain a subpicture stream.
    if (spumux.GetLastExitCode() != 0 || !orbelle::HasSubpictureStream(strOutput)) {
        TheLog().WriteError("spumux gave %s no subpicture stream (exit code %d)", strOutput.c_str(),
                            spumux.GetLastExitCode());
        m_strToolEnd = spumux.GetLastFailure();
        return 0;
    }
    if (DeleteTemplateFiles())
        DeleteFiles({strVideo, strMuxed, strControl, strFolder + "/" + PageName("temp_normal_%02d.png", nPage),
                     strFolder + "/" + PageName("temp_selected_%02d.png", nPage),
                     strFolder + "/" + PageName("temp_highlight_%02d.png", nPage)});
    return 1;
}

int CDVDMenu::EncodeVCDMenu(int bHigh, int nPage)
{
    if (!m_pProject)
        return 0;
    SetStatus(1);
    // The high-resolution still goes to temp_menu_NN.m1v and the other to temp_menu_NN_sm.m1v, the
    // names Encode_VCD multiplexes.
    const std::string strStill =
        TempFolder() + "/" + PageName(bHigh ? "temp_menu_%02d.m1v" : "temp_menu_%02d_sm.m1v", nPage);
    return EncodeVideo(strStill, MPEG_TARGET_VCD_STILL, true, bHigh ? 0 : 1, 0);
}

int CDVDMenu::EncodeSVCDMenu(int nPage)
{
    if (!m_pProject)
        return 0;
    SetStatus(1);
    return EncodeVideo(TempFolder() + "/" + PageName("temp_menu_%02d.m1v", nPage), MPEG_TARGET_SVCD_STILL, true, 0, 0);
}

int CDVDMenu::Encode_VCD(const std::string& strFolder, const std::string& strName, int nPage)
{
    const std::string strHigh = strFolder + "/" + PageName("temp_menu_%02d.m1v", nPage);
    const std::string strSmall = strFolder + "/" + PageName("temp_menu_%02d_sm.m1v", nPage);
    const std::string strOutput = strFolder + "/" + strName;
    // Both stills are encoded before the multiplexer runs.
    if (!EncodeVCDMenu(1, nPage) || !EncodeVCDMenu(0, nPage) || IsCancelled())
        return 0;
    std::string strMusic = strFolder + "/temp_menu_music.mp2";
    if (CDVDProject::TryGetFileSize(strMusic, true) == 0)
        strMusic = DefaultMusic(MenuDisc::VCD);
    // mplex takes the normal still before the high-resolution one; the other way round it fails.
    const char* files[] = {"mplex_vcd", strOutput.c_str(), strMusic.c_str(), strSmall.c_str(), strHigh.c_str()};
    CMultiplex mux;
    // The array is passed like a command line, its first entry the tool's name; no cancel event is
    // given.
    mux.Multiplex_VCD(5, files, 5, nullptr, EMMplexVer::First);
    if (mux.GetLastExitCode() != 0 || FileSize(strOutput) == 0) {
        TheLog().WriteError("Multiplex VCD menu %s failed (exit code %d)", strOutput.c_str(), mux.GetLastExitCode());
        m_strToolEnd = mux.GetLastFailure();
        return 0;
    }
    if (DeleteTemplateFiles())
        DeleteFiles({strHigh, strSmall});
    return 1;
}

int CDVDMenu::Encode_SVCD(const std::string& strFolder, const std::string& strName, int nPage)
{
    const std::string strStill = strFolder + "/" + PageName("temp_menu_%02d.m1v", nPage);
    const std::string strOutput = strFolder + "/" + strName;
    if (!EncodeSVCDMenu(nPage) || IsCancelled())
        return 0;
    std::string strMusic = strFolder + "/temp_menu_music.mp2";
    if (CDVDProject::TryGetFileSize(strMusic, true) == 0)
        strMusic = DefaultMusic(MenuDisc::SVCD);
    CMultiplex mux;
    mux.Multiplex(strOutput.c_str(), strStill.c_str(), strMusic.c_str(), MPEG_TARGET_SVCD_STILL, Cancel(),
                  EMMplexVer::First);
    // As for DVD, the second multiplexer version runs only when the first produced an empty file.
    if (FileSize(strOutput) == 0)
        mux.Multiplex(strOutput.c_str(), strStill.c_str(), strMusic.c_str(), MPEG_TARGET_SVCD_STILL, Cancel(),
                      EMMplexVer::Second);
    if (FileSize(strOutput) == 0) {
        m_strToolEnd = mux.GetLastFailure();
        return 0;
    }
    if (DeleteTemplateFiles())
        DeleteFiles({strStill});
    return 1;
}
