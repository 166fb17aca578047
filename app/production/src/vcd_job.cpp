/*
 * Runs the VCD and SVCD job on its worker thread, holding the "VCDEncodeAndBurn" single flag for
 * the whole run. The stages run in order: the disc-limit check, taking the output and temporary
 * folders, encoding the albums, encoding the menu pages, and laying out and writing the disc. Each
 * stage returns false after recording its end through Fail, Stop or FailWriting, and VCDJobThread
 * runs a later stage only while bOk holds. On failure the thread removes the unfinished files,
 * leaves the output folder, and posts either an early end or an error to the dialog through
 * m_control.
 */
#include "production/vcd_job.h"

#include "production/disc_limits.h"
#include "production/job_control.h"
#include "production/video_album_picture.h"

#include "production/job_output_folder.h"
#include "production/job_temp_folder.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/single_flag.h"
#include "orbelle/dvd_menu.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

CQRXSingleFlag& JobFlag()
{
    // A function-local static: it is made on the first call and shared by every job in the
    // process.
    static CQRXSingleFlag flag("VCDEncodeAndBurn");
    return flag;
}

} // namespace

CVCDJob::CVCDJob(CDVDProject& project, CJobControl& control, IDVDJobPrompter& prompter, VcdJobRecord settings)
    : CJobEnding(control), m_project(project), m_control(control), m_prompter(prompter), m_settings(std::move(settings))
{
    const fs::path cue(m_settings.strCuePath);
    // The BIN sits beside the CUE with the same stem, e.g. "/out/disc.cue" gives "/out/disc.bin".
    m_strBinPath = fs::path(cue).replace_extension(".bin").string();
}

CVCDJob::~CVCDJob() = default;

void CVCDJob::PostStatus(uint32_t nStringId, int nNumber) const
{
    m_control.Post(WM_VCD_JOB_STATUS, nStringId, nNumber);
}

bool CVCDJob::IsVcd() const
{
    return m_project.GetOutputDiscFormat() == EDiscFormat::VCD;
}

void CVCDJob::SaveProject()
{
    // The encoded album is reused by the next run only when the project remembers it.
    CDVDProject::ClearReadWriteCallback();
    const std::string& strPath = m_settings.strProjectPath;
    // An empty path, a save over a lossily opened file, or a failed save all set m_bSaveFailed;
    // VCDJobThread then marks the project dirty.
    if (strPath.empty() || m_project.IsSaveOverLossyOpen(strPath) || !m_project.SaveToFile(strPath))
        m_bSaveFailed = true;
}

int CVCDJob::VCDJobThread()
{
    CQRXSingleFlagAutoLock lock(JobFlag());
    if (GetTransitionList().empty())
        LoadBuiltinTransitions();
    if (m_settings.strProgramFolder.empty())
        m_settings.strProgramFolder = CDVDProject::GetExeFilePath();
    if (m_settings.pMenu) {
        m_settings.pMenu->SetProject(&m_project);
        // The count is kept at least 1, so a template that reports 0 albums per page still gives
        // page arithmetic a non-zero divisor.
        m_nAlbumsPerPage = std::max(m_settings.pMenu->GetMaxAlbumCountPerPage(), 1);
    }

    CJobOutputFolder outputFolder;
    CJobTempFolder tempFolder;
    bool bOk = FitsOnDisc() && TakeFolders(outputFolder, tempFolder);
    // A project refused above never reaches the album stage.
    if (bOk) {
        PostStatus(IDS_VCD_ENCODING_ALBUMS, 0);
        bOk = EncodeAlbums();
        // A failed album stage says why in its own words; it did not finish successfully.
        if (bOk)
            PostStatus(IDS_VCD_ALBUMS_ENCODED, 0);
    }
    bOk = bOk && EncodeMenus();
    // A layout that gives up ends the job with its dialog closed, unless it asks the dialog to stay.
    bool bCloseDialog = false;
    if (bOk) {
        // The layout returns 1 when the disc is written, 0 to end with the dialog closed, and -1
        // to fail with the dialog kept open; LayoutVcdDisc never returns -1.
        const int nLayout = IsVcd() ? LayoutVcdDisc() : LayoutSvcdDisc();
        bOk = nLayout == 1;
        bCloseDialog = nLayout == 0;
    }
    m_control.m_nWaitCount = 0;
    // A cancel that arrives after the last stage still sends the job down the failure path.
    if (bOk && Cancelled())
        bOk = false;
    if (m_bSaveFailed)
        m_project.Put_bDirty(1);
    if (!bOk) {
        TheLog().WriteError("VCD job ended: %s", GetEndReason().c_str());
        // Unfinished files are removed for cancels and failures alike; a removal error is only
        // logged.
        if (const std::error_code error = RemoveUnfinishedJobFiles(tempFolder, m_project))
            TheLog().WriteError("The unfinished job's files in %s were not all removed: %s", m_strTempFolder.c_str(),
                                error.message().c_str());
        outputFolder.Leave();
        // A cancel closes the dialog without reporting an error.
        if (GetEnd() == EJobEnd::Cancelled) {
            m_control.Post(WM_VCD_JOB_EARLY_END, 0, 0);
        } else {
            m_prompter.ReportError(GetEndReason());
            if (bCloseDialog)
                m_control.Post(WM_VCD_JOB_EARLY_END, 0, 0);
            else
                m_control.Post(WM_VCD_JOB_ERROR, 0, 0, GetEndReason());
        }
        return -1;
    }
    TheLog().WriteLine(GetJobEndText(EJobEnd::Finished));
    // The shutdown callback runs only after a finished job, and only when the recorder options ask
    // for it.
    if (m_project.GetOptionsData()->optRecorderData.bShutdown && m_settings.fnShutdown)
        m_settings.fnShutdown();
    return 0;
}

bool CVCDJob::FitsOnDisc()
{
    std::string strError =
        FindOutputLimitBreach(m_project, IsVcd() ? EOutputKind::VCD : EOutputKind::SVCD, m_nAlbumsPerPage);
    // A VCD leaves its video albums out; an SVCD encodes them.
    if (strError.empty() && !IsVcd())
        strError = FindVideoAlbumWithoutAPicture(m_project, m_project.Get_nFramesPerSecond());
    // A non-empty message goes through Fail, whose result becomes the answer.
    return strError.empty() || Fail(strError);
}

bool CVCDJob::TakeFolders(CJobOutputFolder& outputFolder, CJobTempFolder& tempFolder)
{
    // Named, not made: the folder is made once the output folder is the job's.
    m_strTempFolder = m_project.Get_strTempFilePathName();
    TheLog().WriteFormat("Temporary Folder: %s", m_strTempFolder.c_str());
    std::string strError;
    // The output folder is the CUE file's parent folder; the temporary folder is taken only if the
    // output folder was taken.
    if (!outputFolder.Take(fs::path(m_settings.strCuePath).parent_path().string(), strError, m_strTempFolder) ||
        !tempFolder.Take(m_project.Get_strTempFilePathBase(), m_strTempFolder, strError))
        return Fail(strError);
    WriteVideoAlbumPictures(m_project);
    // NoteEntries runs after WriteVideoAlbumPictures, so the folder it reads already holds those
    // pictures.
    if (const std::error_code error = tempFolder.NoteEntries())
        return Fail("The temporary folder " + m_strTempFolder + " cannot be read: " + error.message() + ".");
    return true;
}

bool CVCDJob::EncodeAlbums()
{
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    if (albums.GetCount() == 0)
        return Fail("The project has no albums to put on the disc.");
    const bool bVcd = IsVcd();
    for (int i = 0; i < albums.GetCount(); ++i) {
        // The stop flag and the wait count are reset before each album, so state left by the
        // previous album does not carry over.
        m_control.m_bStop = 0;
        m_control.m_nWaitCount = 0;
        PostStatus(IDS_VCD_ENCODING_ALBUM, i + 1);
        if (!albums[i]->IsImageAlbum()) {
            // A VCD shows photos only; its menus leave video albums out.
            if (bVcd)
                continue;
            TheLog().WriteFormat("Encode album(video) no. %d start...", i + 1);
            // A non-image album is treated as a movie album, which only an SVCD encodes.
            if (!EncodeSvcdMovieAlbum(static_cast<CDVDAlbumMovie&>(*albums[i])))
                return false;
            continue;
        }
        auto& album = static_cast<CDVDAlbumImage&>(*albums[i]);
        if (bVcd) {
            if (!EncodeVcdAlbumStills(i + 1, album))
                return false;
        } else if (album.IsEncodeFileDirty()) {
            TheLog().WriteFormat("Encode album(photo) no. %d start...", i + 1);
            if (!EncodeSvcdAlbum(album))
                return false;
            album.Put_bEncodeDirty(0);
            SaveProject();
        } else {
            TheLog().WriteFormat("Smart encoding for album(photo) no. %d", i + 1);
        }
        PostStatus(IDS_VCD_ALBUM_ENCODED, i + 1);
    }
    // This catches a cancel that came during the last album.
    return !Cancelled();
}

bool CVCDJob::EncodeMenus()
{
    CDVDMenu* pMenu = m_settings.pMenu;
    if (!pMenu)
        return Fail("The disc menu has no template.");
    // A size of 0 covers both a missing file and an empty one.
    if (CDVDProject::TryGetFileSize(pMenu->GetXMLFile(), false) == 0) {
        TheLog().WriteFormat("The menu template %s is missing: the default template is used.",
                             pMenu->GetXMLFile().c_str());
        // After the default template is chosen, the project is set again and the albums per page
        // are recomputed, because the new template can hold a different number of albums.
        if (!m_settings.fnSelectDefaultMenuTemplate || !m_settings.fnSelectDefaultMenuTemplate() ||
            CDVDProject::TryGetFileSize(pMenu->GetXMLFile(), false) == 0)
            return Fail("The disc menu has no template.");
        pMenu->SetProject(&m_project);
        m_nAlbumsPerPage = std::max(pMenu->GetMaxAlbumCountPerPage(), 1);
    }
    m_control.Post(WM_VCD_JOB_MENU_BEGIN, 0, 0);
    // The menu engine clears the cancel event when it starts: a cancel that came before must end the
    // job here, or it would be lost.
    if (Cancelled())
        return false;
    const bool bPAL = m_project.Get_bPAL() != 0;
    pMenu->SetM2VParameters_AX(CDVDProject::GetEmVideoEncodeEngine() == _EmVideoEncodeEngine::External ? 1 : 0, 1);
    // Menus are 704 wide: 576 lines for PAL, 480 for NTSC.
    pMenu->SetTVScreenSize(704, bPAL ? 576 : 480, bPAL ? 1 : 0);
    pMenu->SetNotifyWnd(m_control.m_hNotifyWnd.load());
    pMenu->SetEventHandle(&m_control.CancelEvent());
    const int bEncoded = IsVcd() ? pMenu->EncodeAllPages_VCD() : pMenu->EncodeAllPages_SVCD();
    m_control.Post(WM_VCD_JOB_MENU_END, 0, 0);
    if (Cancelled())
        return false;
    // A failed menu encode hands the menu's last tool output to FailWriting.
    if (!bEncoded)
        return FailWriting("Error while encoding the disc menu.", m_strTempFolder, pMenu->GetLastToolEnd());
    return true;
}
