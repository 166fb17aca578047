/*
 * Runs one DVD production job on a worker thread as a chain of stages: check the project against
 * the disc limits, claim the output and temporary folders, encode the albums, encode the disc
 * menus, author the DVD folder, then hand that folder to CDVDOutput to burn or write as an image.
 * Each stage returns a bool, and a stage that stops the job records its reason through Fail, Stop
 * or FailWriting, which later stages never overwrite because they do not run. After each album or
 * the menus is encoded, its dirty flag is cleared and the project is saved, so a later run reuses
 * that work. m_llMpegSize gathers the sizes of reused and new albums for the authoring tool. The
 * outcome reaches the progress view as a posted message through CJobControl.
 */
#include "production/dvd_job.h"

#include "production/album_frame_renderer.h"
#include "production/disc_limits.h"
#include "production/dvd_output.h"
#include "production/job_control.h"
#include "production/job_end.h"
#include "production/movie_album_encode.h"
#include "production/video_album_clips.h"
#include "production/video_album_picture.h"

#include "production/job_output_folder.h"
#include "production/job_temp_folder.h"

#include "album_run.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/work_folder.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_author_xml.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"
#include "korrin/single_flag.h"
#include "mostrum/multiplex.h"
#include "orbelle/dvd_menu.h"
#include "shellcore/transition_catalogue.h"

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Function-local static: the flag is built on first use and shared by every job in the process, so
// each DVDJobThread locks the same flag.
CQRXSingleFlag& JobFlag()
{
    static CQRXSingleFlag flag("DVDEncodeAndBurn");
    return flag;
}

} // namespace

CDVDJob::CDVDJob(CDVDProject& project, CJobControl& control, IDVDJobPrompter& prompter, DVDJobSettings settings)
    : CJobEnding(control), m_project(project), m_control(control), m_prompter(prompter), m_settings(std::move(settings))
{}

CDVDJob::~CDVDJob() = default;

void CDVDJob::SaveProject()
{
    // The encoded files are reused by the next run only when the project remembers them.
    CDVDProject::ClearReadWriteCallback();
    const std::string& strPath = m_settings.strProjectPath;
    // A project that lost entries when it was read is kept as the user wrote it, unless they agreed;
    // whoever opened it has told them what was left out.
    if (strPath.empty() || m_project.IsSaveOverLossyOpen(strPath)) {
        // An empty path also counts as a failed save, so DVDJobThread later marks the project
        // dirty.
        m_bSaveFailed = true;
        return;
    }
    if (m_project.SaveToFile(strPath))
        return;
    m_bSaveFailed = true;
    // The folder check only adds detail: with no error code, the message still names the path but
    // gives no reason.
    const std::error_code error = CheckFolderTakesFiles(fs::absolute(strPath).parent_path());
    m_strSaveError = "The project could not be saved to " + strPath + (error ? ": " + error.message() : "") +
                     "; the next run encodes its albums again.";
}

// A duration of zero is taken as unplayable. Each such file adds one warning, with strWhat (for
// example "the disc menu") naming what goes on without it.
void CDVDJob::WarnUnplayableMusic(const std::vector<std::string>& files, const std::string& strWhat)
{
    // The decoders leave such files out of the sound without a word to the user.
    for (const std::string& strPath : files)
        if (GetMusicDuration(strPath) == 0)
            m_warnings.push_back("The music " + strPath + " cannot be played; " + strWhat + " goes without it.");
}

int CDVDJob::DVDJobThread()
{
    // Held until the thread returns, on the success path and on every failure path.
    CQRXSingleFlagAutoLock lock(JobFlag());
    // The elapsed time from here is posted with WM_DVD_JOB_ENDED, and the progress handler logs it
    // as the total time.
    const uint64_t nStart = NowMs();
    // Transitions are loaded only when the list is empty, so a second job in the same process
    // reuses them.
    if (GetTransitionList().empty())
        LoadBuiltinTransitions();

    // An empty program folder falls back to the executable's path; Author looks for the backup
    // MPEG files there.
    if (m_settings.strProgramFolder.empty())
        m_settings.strProgramFolder = CDVDProject::GetExeFilePath();
    // Both folder objects live until the thread returns: on failure the output folder is left and
    // the unfinished temporary files are removed through them.
    CJobOutputFolder outputFolder;
    CJobTempFolder tempFolder;
    // Refused before the temporary folder is made: only a job that may work there makes it.
    bool bOk = FitsOnDisc();
    if (bOk) {
        // m_strTempFolder must be set before TakeOutputFolder, whose default image path lies
        // inside it.
        m_strTempFolder = m_project.Get_strTempFilePathName();
        m_strDVDFolder = m_strTempFolder + "/DVD_Folder";
        TheLog().WriteFormat("Temporary Folder: %s", m_strTempFolder.c_str());
    }
    // Short-circuit order is the stage order: each stage runs only when every earlier one returned
    // true.
    bOk = bOk && TakeOutputFolder(outputFolder) && TakeTempFolder(tempFolder) && EncodeAlbums() && EncodeDvdMenus() &&
          Author() && WriteOutput();
    // Whatever the stages waited for has ended with them: a cancel from now on (the dialog closing
    // after a failure) has nothing left to wait for.
    m_control.m_nWaitCount = 0;
    // A cancel that arrives after the last stage returned true still makes the run a failure, so
    // "finished" is only reported with no cancel set.
    if (bOk && Cancelled())
        bOk = false;
    // A failed save during the run leaves the project marked as changed, since the file no longer
    // matches what was encoded.
    if (m_bSaveFailed)
        m_project.Put_bDirty(1);
    if (!bOk) {
        RemoveUnfinishedWork(tempFolder);
        outputFolder.Leave();
        TheLog().WriteError("DVD job failed: %s", GetEndReason().c_str());
        // A cancelled job is logged and posted as failed but gets no error box.
        if (GetEnd() != EJobEnd::Cancelled)
            m_prompter.ReportError(GetEndReason());
        m_control.Post(WM_DVD_JOB_FAILED, 0, 0, GetEndReason());
        return -1;
    }
    TheLog().WriteLine(GetJobEndText(EJobEnd::Finished));
    m_control.Post(WM_DVD_JOB_ENDED, NowMs() - nStart, 0);
    // Shutdown happens only on success, and only when the option is on and a callback was given.
    if (m_project.GetOptionsData()->optRecorderData.bShutdown && m_settings.fnShutdown)
        m_settings.fnShutdown();
    return 0;
}

// The image path is copied back even when the output fails. Any end other than Finished goes to
// Stop with the output's error text.
bool CDVDJob::WriteOutput()
{
    CDVDOutput output(m_project, m_control, m_prompter, m_settings, m_strTempFolder, m_strDVDFolder);
    const EJobEnd eEnd = output.Run();
    m_strIsoPath = output.GetIsoPath();
    return eEnd == EJobEnd::Finished || Stop(eEnd, output.GetError());
}

// The picture check runs only when no output limit is broken. The first non-empty message becomes
// the job's failure.
bool CDVDJob::FitsOnDisc()
{
    std::string strBreach = FindOutputLimitBreach(m_project, EOutputKind::DVD);
    if (strBreach.empty())
        strBreach = FindVideoAlbumWithoutAPicture(m_project, m_project.Get_nFramesPerSecond());
    return strBreach.empty() || Fail(strBreach);
}

// An empty image path means no image file will be written, so there is no folder to claim. With
// the default path the parent is the temporary folder itself.
bool CDVDJob::TakeOutputFolder(CJobOutputFolder& folder)
{
    const std::string strImage = DvdImageFile(m_settings, *m_project.GetOptionsData(), m_strTempFolder);
    std::string strError;
    return strImage.empty() || folder.Take(fs::path(strImage).parent_path().string(), strError, m_strTempFolder) ||
           Fail(strError);
}

bool CDVDJob::TakeTempFolder(CJobTempFolder& folder)
{
    std::string strError;
    if (!folder.Take(m_project.Get_strTempFilePathBase(), m_strTempFolder, strError))
        return Fail(strError);
    // The old DVD folder is removed so authoring starts from an empty folder; a folder that cannot
    // be removed stops the job.
    TheLog().WriteLine("Remove old dvd folder.");
    if (const std::error_code error = folder.RemoveEntry("DVD_Folder"))
        return Fail("The DVD folder of the last run, " + m_strDVDFolder + ", cannot be removed: " + error.message() +
                    ".");
    // Menus still to be drawn show the video albums' pictures, from files a cancel must leave them.
    const CDVDMenu* pMenu = m_settings.pMenu;
    if (m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu && pMenu &&
        m_project.IsMenuEncodeDirty(pMenu->GetPageCount()) == 1)
        WriteVideoAlbumPictures(m_project);
    // Noting the entries comes last, after the old DVD folder is gone and the pictures are
    // written.
    if (const std::error_code error = folder.NoteEntries())
        return Fail("The temporary folder " + m_strTempFolder + " cannot be read: " + error.message() + ".");
    return true;
}

void CDVDJob::RemoveUnfinishedWork(const CJobTempFolder& folder)
{
    // Failures are only logged, because the job is already ending with its own reason.
    if (const std::error_code error = RemoveUnfinishedJobFiles(folder, m_project))
        TheLog().WriteError("The unfinished job's files in %s were not all removed: %s", m_strTempFolder.c_str(),
                            error.message().c_str());
}

bool CDVDJob::EncodeAlbums()
{
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    // An empty album array stops the job before any encoding starts.
    if (albums.GetCount() == 0)
        return Fail("The project has no albums to put on the disc.");
    const uint64_t nFps = static_cast<uint64_t>(m_project.Get_nFramesPerSecond());
    // True when any later album is stale and will be encoded. A photo album's multiplex then posts
    // no progress, because the next album's encoder owns the bar.
    const auto EncodesAfter = [&albums](int i) {
        for (int j = i + 1; j < albums.GetCount(); ++j)
            if (albums[j]->IsEncodeFileDirty())
                return true;
        return false;
    };
    AlbumRunSteps steps;
    // fnStale picks which albums are encoded again. fnReused adds the size of each album kept as
    // it is, and AlbumEncoded adds the rest, so m_llMpegSize covers every album.
    steps.fnStale = [](const CDVDAlbumBase& album) { return album.IsEncodeFileDirty() != 0; };
    steps.fnReused = [this](CDVDAlbumBase& album) { m_llMpegSize += album.Get_llMpegSize(); };
    // A photo album's multiplexing runs while the next album encodes.
    steps.fnMake = [&](int i, AlbumTailStep& tail) {
        if (!albums[i]->IsImageAlbum())
            return EncodeDvdMovieAlbum(static_cast<CDVDAlbumMovie&>(*albums[i]));
        auto& photos = static_cast<CDVDAlbumImage&>(*albums[i]);
        bool bSoundWritten = false;
        // The second argument is 0 for the internal video engine and 1 for any other.
        if (!EncodeDvdPhotoAlbum(
                photos, CDVDProject::GetEmVideoEncodeEngine() == _EmVideoEncodeEngine::Internal ? 0 : 1, bSoundWritten))
            return false;
        // Its progress would stand in the next album's encoding.
        const bool bPostProgress = !EncodesAfter(i);
        // bSoundWritten and bPostProgress are captured by value now, because the tail runs after
        // this call returns; photos is captured by reference into the project's album array.
        tail = [this, &photos, bSoundWritten, bPostProgress] {
            return MultiplexPhotoAlbum(photos, bSoundWritten, bPostProgress);
        };
        return true;
    };
    steps.fnMade = [this](int i, const AlbumTail* pTail) { return AlbumEncoded(i, pTail); };
    // Frame counts for progress. A movie album's duration is in milliseconds: 30 fps × 90000 ms /
    // 1000 = 2700 frames. Photo lengths are multiplied without division, so they are taken in
    // seconds: 25 fps × (60 + 5 + 5) = 1750 frames.
    steps.fnFrames = [nFps](const CDVDAlbumBase& album) {
        if (!album.IsImageAlbum())
            return nFps * static_cast<const CDVDAlbumMovie&>(album).GetAlbumDuration() / 1000;
        const auto& photos = static_cast<const CDVDAlbumImage&>(album);
        return nFps * static_cast<uint64_t>(photos.Get_nSlideshowLen(-1) + photos.Get_nCreditDuration() +
                                            photos.Get_nTitleDuration());
    };
    return RunAlbums(m_control, *this, albums, steps);
}

bool CDVDJob::AlbumEncoded(int nIndex, const AlbumTail* pTail)
{
    if (pTail) {
        // The tail's warnings are kept even when its writing failed.
        m_warnings.insert(m_warnings.end(), pTail->warnings.begin(), pTail->warnings.end());
        if (!pTail->bWritten)
            return Cancelled() ? false : FailWriting(pTail->strError, pTail->strToolEnd);
    }
    CDVDAlbumBase& album = *m_project.GetDVDAlbumArray()[nIndex];
    TheLog().WriteFormat("Encode album(%s) no. %d finished successfully.", album.IsImageAlbum() ? "photo" : "video",
                         nIndex + 1);
    // Cleared before the save, so the saved project marks this album reusable. Saving after each
    // album keeps earlier albums if a later one fails.
    album.Put_bEncodeDirty(0);
    ++m_nEncodedAlbums;
    SaveProject();
    m_llMpegSize += album.Get_llMpegSize();
    return true;
}

bool CDVDJob::EncodeDvdMovieAlbum(CDVDAlbumMovie& album)
{
    int bEncoded = 0;
    std::string strError, strToolEnd;
    // Clip warnings are gathered before encoding, so they are kept even if the encode fails.
    WarnOfClipsPlayingShort(album, m_warnings);
    switch (EncodeMovieAlbum(m_project, album, bEncoded, m_control, m_control.m_hNotifyWnd.load(), kMovieAlbumDvd,
                             strError, strToolEnd)) {
    case EJobEnd::Finished: return true;
    case EJobEnd::Cancelled: return Stop(EJobEnd::Cancelled);
    case EJobEnd::Failed: break;
    }
    return FailWriting(strError, strToolEnd);
}

bool CDVDJob::EncodeDvdMenus()
{
    const _PROJECT_OPTIONS_DATA& options = *m_project.GetOptionsData();
    // Without a menu, the folder-making stage is posted here, as it is at the end of the menu
    // path.
    if (!options.optDiskMenuData.bUseDVDMenu) {
        TheLog().WriteLine("Do not Use DVD Menu to organize DVD disc");
        m_control.Post(WM_DVD_JOB_FOLDER, 0, 0);
        return true;
    }
    CDVDMenu* pMenu = m_settings.pMenu;
    if (!pMenu)
        return Fail("The disc menu has no template.");
    TheLog().WriteFormat("Use DVD Menu to organize DVD disc, Play Slideshow After playing menu: %d",
                         options.optDiskMenuData.bPlaySlideshowAfterPlayingMenu);
    pMenu->SetProject(&m_project);
    const bool bPAL = m_project.Get_bPAL() != 0;
    // PAL uses 720×576 and NTSC uses 720×480, for both the TV screen and the YUV size.
    pMenu->SetTVScreenSize(720, bPAL ? 576 : 480, bPAL ? 1 : 0);
    pMenu->SetYUVSize(720, bPAL ? 576 : 480);
    const int nPages = pMenu->GetPageCount();
    // Frames per page times the page count, for example 150 × 3 = 450. It is added to
    // m_nFramesDone even when the menus are reused, so the overall bar reaches the same total.
    const uint64_t nMenuFrames = static_cast<uint64_t>(pMenu->GetTotalFrame()) * static_cast<uint64_t>(nPages);
    if (m_project.IsMenuEncodeDirty(nPages) == 1) {
        TheLog().WriteLine("Encode disc menu...");
        WarnUnplayableMusic(m_project.GetOrbelleBackgroundMusic(), "the disc menu");
        pMenu->SetM2VParameters_AX(CDVDProject::GetEmVideoEncodeEngine() == _EmVideoEncodeEngine::External ? 1 : 0, 1);
        // The stage counters are reset so the menu engine's frame progress is measured against the
        // menu frames alone.
        m_control.m_nStageTotal = nMenuFrames;
        m_control.m_nHighestFrame = 0;
        // The menu engine clears the cancel event when it starts: a cancel that came before must end the
        // job here, or it would be lost.
        if (Cancelled())
            return false;
        pMenu->SetNotifyWnd(m_control.m_hNotifyWnd.load());
        pMenu->SetEventHandle(&m_control.CancelEvent());
        if (!pMenu->EncodeAllPages()) {
            // A failed encode that was cancelled ends as a cancel and not as a write error.
            if (Cancelled())
                return false;
            return FailWriting("Error while encoding the disc menu.", pMenu->GetLastToolEnd());
        }
        TheLog().WriteLine("Encode disc menu finished successfully");
        // The page count is stored with the cleared dirty flag so the next run can tell whether
        // the encoded menus still match.
        m_project.Put_nMenuCount_MenuEncodeFile(nPages);
        m_project.Put_bMenuEncodeDirty(0);
        m_bMenusEncoded = true;
        SaveProject();
    } else {
        TheLog().WriteLine("smart encoding for disc menu");
    }
    m_control.m_nFramesDone += nMenuFrames;
    if (Cancelled())
        return false;
    m_control.Post(WM_DVD_JOB_FOLDER, 0, 0);
    return true;
}

bool CDVDJob::Author()
{
    const std::string strXml = m_strTempFolder + "/dvd.xml";
    CDVDAuthorXML writer;
    writer.Put_pDVDProject(&m_project);
    // A project at 25 fps gets the PAL backup file, and any other rate gets the NTSC one.
    writer.Put_strBackupMPEGFile(m_settings.strProgramFolder +
                                 (m_project.Get_nFramesPerSecond() == 25 ? "/backup-pal.mpg" : "/backup-ntsc.mpg"));
    // The per-page album button count is set only when a menu is used and present.
    if (m_settings.pMenu && m_project.GetOptionsData()->optDiskMenuData.bUseDVDMenu)
        writer.Put_nMenuAlbumButtonCount(m_settings.pMenu->GetMaxAlbumCountPerPage());
    TheLog().WriteLine("Writing dvd compiling XML files.");
    if (!writer.WriteDVDAuthorXMLFile(strXml, m_project.GetOptionsData()->optDiskMenuData.nPlayMode))
        return FailWriting("Error while compiling DVD folder.");
    TheLog().WriteLine("dvd compiling started...");
    // Starts at -1, so a compile that never sets the exit code counts as failed.
    int nExitCode = -1;
    std::string strToolEnd;
    // m_llMpegSize, gathered in EncodeAlbums, gives the compiler the total size of the album
    // streams.
    fnDVDCompile(strXml.c_str(), m_strDVDFolder.c_str(), &m_control.CancelEvent(), WM_DVD_COMPILE_PROGRESS,
                 m_control.m_hNotifyWnd.load(), m_llMpegSize, 0, m_project.Get_bPAL(), &nExitCode, &strToolEnd);
    // Cancel is checked before the exit code, so a cancelled compile is not reported as an error.
    if (Cancelled())
        return false;
    if (nExitCode != 0) {
        TheLog().WriteError("dvd compiling failed");
        return FailWriting("Error while compiling DVD folder.", strToolEnd);
    }
    TheLog().WriteLine("dvd compiling finished successfully");
    // The XML file is removed only when the option asks for it, and a removal error is ignored.
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile) {
        std::error_code ec;
        fs::remove(strXml, ec);
    }
    // The progress view maps this message to the disc-writing stage line.
    m_control.Post(WM_DVD_JOB_WRITING, static_cast<WPARAM>(m_project.GetAlbumCount()), 0);
    return true;
}
