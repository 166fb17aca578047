#include "production/video_job.h"

#include "production/album_frame_renderer.h"
#include "production/bluray_folder_check.h"
#include "production/disc_limits.h"
#include "production/job_control.h"
#include "production/movie_album_encode.h"
#include "production/video_album_clips.h"
#include "production/video_album_picture.h"
#include "production/video_job_checks.h"
#include "production/video_job_command.h"

#include "production/job_output_folder.h"
#include "production/job_temp_folder.h"

#include "album_run.h"
#include "bluray_shape.h"

#include "core/files.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "core/run_folder.h"
#include "core/unique_fd.h"
#include "core/work_folder.h"
#include "core/write_all.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "korrin/output_profile.h"
#include "korrin/pcm_output.h"
#include "korrin/single_flag.h"
#include "korrin/timeline_project.h"
#include "mostrum/cmd_encoder.h"
#include "mostrum/tool_run.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

CQRXSingleFlag& JobFlag()
{
    static CQRXSingleFlag flag("VideoEncodeEx");
    return flag;
}

constexpr const char* kBlurayFolderName = "Bluray_Folder";
constexpr const char* kBlurayMetaName = "temp.meta";
// What a video file's name bears while ffmpeg writes it.
constexpr const char* kWritingSuffix = ".part";

std::error_code RenameFile(const std::string& strFrom, const std::string& strTo)
{
    std::error_code ec;
    fs::rename(strFrom, strTo, ec);
    return ec;
}

// A file the job began but did not finish must not pass for a result.
void RemoveUnfinishedFile(const std::string& strPath)
{
    std::error_code ec;
    if (!fs::remove(strPath, ec) && ec)
        TheLog().WriteError("Cannot remove the unfinished file %s: %s", strPath.c_str(), ec.message().c_str());
}

} // namespace

CVideoJob::CVideoJob(CDVDProject& project, CJobControl& control, IDVDJobPrompter& prompter, VideoJobSettings settings)
    : CJobEnding(control), m_project(project), m_control(control), m_prompter(prompter),
      m_settings(std::move(settings)), m_bBluray(m_settings.bBluray)
{
    m_pProfile = m_bBluray ? m_project.Get_pProfileBlueRay() : GetAVOutputProfileManager().Get_pActiveAVOutputProfile();
    if (m_pProfile)
        m_fileSound = GetFileSoundFormat(*m_pProfile, m_bBluray);
}

CVideoJob::~CVideoJob() = default;

std::string CVideoJob::GetEndText() const
{
    if (GetEnd() != EJobEnd::Finished)
        return GetEndReason();
    return LoadLangString(m_bBluray ? IDS_BLURAY_FOLDER_DONE : IDS_VIDEO_FILES_DONE);
}

int CVideoJob::VideoJobThread()
{
    CQRXSingleFlagAutoLock lock(JobFlag());
    if (GetTransitionList().empty())
        LoadBuiltinTransitions();
    if (m_settings.strProgramFolder.empty())
        m_settings.strProgramFolder = CDVDProject::GetExeFilePath();
    CJobOutputFolder outputFolder;
    CJobTempFolder tempFolder;
    bool bOk = m_pProfile || Fail(m_bBluray ? "The project has no Blu-ray output profile."
                                            : "No output profile is chosen for the video files.");
    if (bOk) {
        const std::string strBreach =
            FindOutputLimitBreach(m_project, m_bBluray ? EOutputKind::Bluray : EOutputKind::VideoFiles);
        bOk = strBreach.empty() || Fail(strBreach);
    }
    // The Blu-ray folder is made in the temporary folder, below the temporary base: that base is where
    // this job writes, as a disc job writes where its image goes.
    if (bOk) {
        std::string strError;
        bOk = outputFolder.Take(m_bBluray ? m_project.Get_strTempFilePathBase() : VideoFilesFolder(), strError) ||
              Fail(strError);
    }
    // Before any album is encoded: a broken installation is told at once, not after the whole encode.
    if (bOk && m_bBluray && Mostrum_FindTool(CtsMuxeROpts().GetTool()).empty())
        bOk = Fail("The Blu-ray folder cannot be made: the Blu-ray tool " + CtsMuxeROpts().GetTool() +
                   " is missing from the program's \"gnu\" folder (the installation is incomplete).");
    if (bOk && m_bBluray) {
        std::string strError;
        const std::string& strTemp = m_project.Get_strTempFilePathName();
        TheLog().WriteFormat("Temporary Folder: %s", strTemp.c_str());
        bOk = tempFolder.Take(m_project.Get_strTempFilePathBase(), strTemp, strError) || Fail(strError);
        if (const std::error_code error = bOk ? tempFolder.NoteEntries() : std::error_code())
            bOk = Fail("The temporary folder " + strTemp + " cannot be read: " + error.message() + ".");
    }
    bOk = bOk && CheckAlbumsCanBeMade();
    m_control.m_nAllFrames = 0;
    if (m_pProfile)
        for (const CDVDAlbumBase* pAlbum : m_project.GetDVDAlbumArray())
            m_control.m_nAllFrames += AlbumFrames(*pAlbum);
    m_control.m_nFramesDone = 0;
    bOk = bOk && EncodeAlbums();
    if (m_bBluray) {
        bOk = bOk && MakeBlurayFolder(tempFolder);
        for (const std::string& strFile : m_intermediateFiles)
            RemoveUnfinishedFile(strFile);
    }
    m_control.m_nWaitCount = 0;
    if (bOk && Cancelled())
        bOk = false;
    if (!bOk) {
        TheLog().WriteError("Video job ended: %s", GetEndReason().c_str());
        // The video files of the albums made before stay: each is whole.
        if (const std::error_code error = tempFolder.RemoveUnfinishedWork({}, {}))
            TheLog().WriteError("The unfinished job's files in %s were not all removed: %s",
                                m_project.Get_strTempFilePathName().c_str(), error.message().c_str());
        outputFolder.Leave();
        if (GetEnd() == EJobEnd::Cancelled) {
            m_control.Post(WM_VIDEO_JOB_END, 0, 0);
        } else {
            m_prompter.ReportError(GetEndReason());
            m_control.Post(WM_VIDEO_JOB_END, 0, 0, GetEndReason());
        }
        return -1;
    }
    TheLog().WriteLine(GetEndText());
    m_control.Post(WM_VIDEO_JOB_END, 1, 0);
    if (m_project.GetOptionsData()->optRecorderData.bShutdown && m_settings.fnShutdown)
        m_settings.fnShutdown();
    return 0;
}

bool CVideoJob::CheckAlbumsCanBeMade()
{
    if (const std::string strWhy = FindVideoAlbumWithoutAPicture(m_project, m_pProfile->Get_dblVideoFrameRate());
        !strWhy.empty())
        return Fail(strWhy);
    for (CDVDAlbumBase* pAlbum : m_project.GetDVDAlbumArray()) {
        std::string strError;
        const std::string strFile = GetVideoOutputFileName(*pAlbum, strError);
        if (strFile.empty())
            return Fail(strError);
        if (m_bBluray && !CanNameInBlurayMeta(strFile))
            return Fail("The Blu-ray folder cannot be made: the Blu-ray tool cannot be given the file " + strFile +
                        ", whose path holds a line break; choose a temporary folder without one.");
        // A Blu-ray's intermediate files are named by the program, never by the user.
        if (!m_bBluray)
            if (const std::string strWhy =
                    CheckVideoFileNameFits(strFile, std::strlen(kWritingSuffix), pAlbum->Get_strAlbumName());
                !strWhy.empty())
                return Fail(strWhy);
    }
    return true;
}

bool CVideoJob::EncodeAlbums()
{
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    if (albums.GetCount() == 0)
        return Fail("The project has no albums to make video files of.");
    AlbumRunSteps steps;
    // ffmpeg writes each album's file whole: an album leaves nothing to run beside the next.
    steps.fnMake = [this, &albums](int i, AlbumTailStep&) {
        CDVDAlbumBase& album = *albums[i];
        return album.IsImageAlbum() ? EncodeVideoFromPhotoAlbum(static_cast<CDVDAlbumImage&>(album))
                                    : EncodeVideoFromMovieAlbum(static_cast<CDVDAlbumMovie&>(album));
    };
    steps.fnFrames = [this](const CDVDAlbumBase& album) { return AlbumFrames(album); };
    return RunAlbums(m_control, *this, albums, steps);
}

uint64_t CVideoJob::AlbumFrames(const CDVDAlbumBase& album) const
{
    const auto nFps = static_cast<uint64_t>(m_pProfile->Get_nVideoFrameRate());
    if (album.IsImageAlbum())
        return static_cast<uint64_t>(static_cast<const CDVDAlbumImage&>(album).GetEncodeMusicLength()) * nFps;
    return (static_cast<uint64_t>(static_cast<const CDVDAlbumMovie&>(album).GetAlbumDuration()) + 500) / 1000 * nFps;
}

std::string CVideoJob::VideoFilesFolder() const
{
    CAVOutputProfileManager& manager = GetAVOutputProfileManager();
    std::string strFolder = manager.Get_strOutputPath();
    if (const CAVOutputProfileGroup* pGroup = manager.Get_pActiveProfileGroup())
        strFolder += "/" + pGroup->Get_strGroupFolderName();
    return strFolder;
}

std::string CVideoJob::GetVideoOutputFileName(CDVDAlbumBase& album, std::string& strError)
{
    if (!m_pProfile) {
        strError = "No output profile is chosen for the video files.";
        return {};
    }
    const std::string strExt = m_pProfile->Get_strOutputFileExtName();
    if (m_bBluray)
        return album.Get_strEncodeFileAllName() + "." + strExt;
    std::string strFolder = VideoFilesFolder();
    if (const std::error_code ec = CreateAllDirectories(strFolder)) {
        strError = "The folder " + strFolder + " for the video files cannot be made: " + ec.message() + ".";
        return {};
    }
    if (strFolder.back() != '/')
        strFolder += '/';
    const std::string strProject =
        m_settings.strProjectPath.empty() ? std::string() : fs::path(m_settings.strProjectPath).stem().string();
    return MakeVideoOutputFileName(strFolder, strProject, album.Get_strAlbumName(), strExt);
}

// What the encode of every album shares: ffmpeg's two pipes and the thread that runs it, and the file it
// writes. Members go in reverse: the command thread is joined before the pipes and commands go.
struct CVideoJob::AlbumEncode {
    AlbumEncode(CVideoJob& job, CDVDAlbumBase& album) : job(job), strAlbum("album \"" + album.Get_strAlbumName() + "\"")
    {}

    CVideoJob& job;
    const std::string strAlbum;
    std::string strOutput;  // the file's name once it is whole
    std::string strWriting; // its name while ffmpeg writes it: a run cut short leaves no file under the other
    CRunPathNote writing;   // and the next run removes it when this one is killed
    CNamedPipe yuv, pcm;
    std::vector<CCmdOpts> commands;
    std::jthread commandThread;
    std::atomic<bool> bNoReader{false};  // ffmpeg never opened the pictures' pipe
    std::string strNoReaderWhy;          // why (set before bNoReader)
    std::atomic<bool> bYuvOpened{false}; // the pictures' pipe was handed to their writer
    bool bToolFailed = false;            // ffmpeg ended while the pictures or the sound still flowed
    bool bNoPictures = false;            // the pictures ended before their pipe was opened

    CEvent& Cancel() { return job.m_control.CancelEvent(); }
    CEvent& CommandDone() { return job.m_control.WorkerEvent(EJobWorker::StreamSink); }
    bool CommandEnded() { return CommandDone().IsSet(); }

    // Names the file, makes the pipes and starts ffmpeg on them, reading the sound as given (none: as
    // the file has it); true once ffmpeg has opened the sound's pipe.
    bool Start(CDVDAlbumBase& album, const std::optional<VideoSoundFormat>& pcmFormat)
    {
        std::string strError;
        strOutput = job.GetVideoOutputFileName(album, strError);
        if (strOutput.empty())
            return job.Fail(strError);
        strWriting = strOutput + kWritingSuffix; // ffmpeg is told the format: the name need not say it
        writing.Note(strWriting, ERunPath::Leftover);
        if (job.m_bBluray)
            job.m_intermediateFiles.push_back(strOutput);
        if (const std::error_code ec = yuv.Create(CDVDProject::g_m_strYUVDumpPipeName, CNamedPipe::Direction::ToTool)) {
            TheLog().WriteError("CreateNamedPipe for yuv failed: %d", ec.value());
            return job.Fail("The pipe for the album's pictures cannot be made: " + ec.message() + ".");
        }
        if (const std::error_code ec = pcm.Create(CDVDProject::g_m_strPCMDumpPipeName, CNamedPipe::Direction::ToTool)) {
            TheLog().WriteError("CreateNamedPipe for pcm failed: %d", ec.value());
            return job.Fail("The pipe for the album's sound cannot be made: " + ec.message() + ".");
        }
        for (EJobWorker eWorker : {EJobWorker::StreamSource, EJobWorker::StreamSink, EJobWorker::SoundDecoder})
            job.m_control.WorkerEvent(eWorker).Reset();
        const VideoCommandInputs inputs{album.Get_strAlbumName(), pcm.Path().string(), yuv.Path().string(), strWriting};
        CFFMpegOpts command = MakeVideoCommand(*job.m_pProfile, inputs, job.m_fileSound, pcmFormat);
        if (job.m_bBluray)
            AddBlurayVideoOptions(command, *job.m_pProfile);
        commands = {command};
        commandThread = std::jthread([this] { job.RunVideoCommands(commands, CommandDone()); });
        // ffmpeg opens its inputs in order: the sound first. However long it takes to start (many seconds
        // on a busy machine), only its end or the cancel ends the wait.
        if (pcm.Connect(WAIT_INFINITE, &Cancel(), [this] { return CommandEnded(); }) ==
            CNamedPipe::ConnectResult::Connected)
            return true;
        // ffmpeg may have ended before it opened the pipe, or opened it and ended between two looks at
        // it: its own failure is the cause then.
        if (CommandEnded())
            if (const int nExitCode = job.m_nCommandExitCode; nExitCode != 0 && nExitCode != -1)
                FailTool(nExitCode);
        return Abandon("ffmpeg did not start reading the sound of " + strAlbum + ": " + pcm.LastError().message() +
                       ".");
    }

    // ffmpeg ended with an error: a full disk is the likeliest cause, and the one the user can mend;
    // ffmpeg's own words follow.
    void FailTool(int nExitCode)
    {
        job.FailWriting("ffmpeg could not make the video file of " + strAlbum + " (exit code " +
                            std::to_string(nExitCode) + ").",
                        fs::path(strWriting).parent_path(), job.GetCommandFailure());
    }

    // Stops ffmpeg and deletes what it began; false.
    bool Abandon(const std::string& strText)
    {
        if (!job.Cancelled())
            job.Fail(strText);
        Cancel().Set();
        if (commandThread.joinable())
            commandThread.join();
        RemoveUnfinishedFile(strWriting);
        return false;
    }

    // The pictures' pipe, opened when the first frame is ready: ffmpeg opens it only once it has read
    // the start of the sound. A pipe ffmpeg never opens stops the sound too, which would otherwise wait
    // for ffmpeg for ever.
    std::function<int()> YuvOpener()
    {
        return [this] {
            const bool bConnected = yuv.Connect(WAIT_INFINITE, &Cancel(), [this] { return CommandEnded(); }) ==
                                    CNamedPipe::ConnectResult::Connected;
            const int hOutput = bConnected ? yuv.OpenWriteHandle() : -1;
            const std::string strWhy = yuv.LastError().message();
            yuv.Close(); // the writer writes through its own handle from here on
            bYuvOpened = hOutput >= 0;
            if (hOutput < 0 && !Cancel().IsSet()) {
                strNoReaderWhy = strWhy;
                bNoReader = true;
                Cancel().Set();
            }
            return hOutput;
        };
    }

    // Waits for the workers and ffmpeg; ffmpeg failing while the pictures or the sound still flow stops
    // them, while ffmpeg ending well means it has read both to their end.
    void WaitForWorkers(std::initializer_list<CEvent*> sources)
    {
        const auto SourcesDone = [&sources] {
            return std::all_of(sources.begin(), sources.end(), [](CEvent* pEvent) { return pEvent->IsSet(); });
        };
        for (;;) {
            CEvent* pPending = CommandEnded() ? nullptr : &CommandDone();
            for (CEvent* pEvent : sources)
                if (!pPending && !pEvent->IsSet())
                    pPending = pEvent;
            if (!pPending)
                break;
            pPending->Wait(200);
            if (CommandEnded() && job.m_nCommandExitCode != 0 && !SourcesDone() && !Cancel().IsSet()) {
                bToolFailed = true;
                Cancel().Set();
            }
            // Pictures that ended before their pipe was opened leave ffmpeg waiting for it for ever.
            if (SourcesDone() && !bYuvOpened && !CommandEnded() && !Cancel().IsSet()) {
                bNoPictures = true;
                Cancel().Set();
            }
        }
    }

    // After every worker has ended: the album's outcome, its unfinished file deleted on failure. Pictures
    // cut short say why when their maker knows (strPicturesWhy).
    bool Finish(bool bPicturesComplete, bool bSoundComplete, const std::string& strPicturesWhy = {})
    {
        commandThread.join();
        job.m_control.m_nWaitCount = 0;
        const int nExitCode = job.m_nCommandExitCode;
        bool bOk = false;
        if (job.m_control.IsCancelled() && !bToolFailed && !bNoReader && !bNoPictures)
            job.Stop(EJobEnd::Cancelled);
        else if (bNoPictures)
            job.Fail("The pictures of " + strAlbum + " could not be made; the log says why.");
        else if (nExitCode != 0)
            FailTool(nExitCode);
        else if (bNoReader)
            job.Fail("ffmpeg did not open the pipe of the pictures of " + strAlbum + ": " + strNoReaderWhy + ".");
        else if (!bPicturesComplete)
            job.Fail("The pictures of " + strAlbum + " could not all be made" +
                     (strPicturesWhy.empty() ? "; the log says why." : ": " + strPicturesWhy + "."));
        else if (!bSoundComplete)
            job.Fail("The sound of " + strAlbum + " could not be decoded to its end; the log says why.");
        else if (const uint64_t nSize = FileSize(strWriting); nSize == 0)
            job.Fail("ffmpeg wrote nothing into " + strWriting + ".");
        else if (const std::error_code ec = RenameFile(strWriting, strOutput))
            job.Fail("The video file " + strWriting + " cannot be renamed to " + strOutput + ": " + ec.message() + ".");
        else {
            TheLog().WriteFormat("Video file %s: %llu bytes", strOutput.c_str(),
                                 static_cast<unsigned long long>(nSize));
            bOk = true;
        }
        if (!bOk) {
            RemoveUnfinishedFile(strWriting);
            return false;
        }
        if (!job.m_bBluray)
            job.m_outputFiles.push_back(strOutput);
        return true;
    }
};

bool CVideoJob::EncodeVideoFromPhotoAlbum(CDVDAlbumImage& album)
{
    AlbumEncode run(*this, album);
    if (!run.Start(album, std::nullopt))
        return false;
    CEvent& cancel = m_control.CancelEvent();
    CEvent& rendered = m_control.WorkerEvent(EJobWorker::StreamSource);
    CEvent& decoded = m_control.WorkerEvent(EJobWorker::SoundDecoder);
    const int nFps = m_pProfile->Get_nVideoFrameRate();
    m_control.m_nStageTotal = CAlbumFrameRenderer::GetAlbumFrameCount(album, nFps);
    m_control.m_nHighestFrame = 0;

    CDSTLAudio decoder;
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM decode;
    decode.pAlbum = &album;
    decode.hNotifyWnd = m_control.m_hNotifyWnd.load();
    decode.hStopEvent = &cancel;
    decode.hDoneEvent = &decoded;
    decode.hOutput = MakePcmPipeOutput(run.pcm);
    decode.nSampleRate = m_fileSound.nSampleRate;
    decode.dwDuration = CAlbumFrameRenderer::GetAlbumSeconds(album);
    decode.nChannelMode = m_fileSound.nChannels;
    decode.bPipe = 1;
    if (!decoder.StartDecode(decode)) {
        decode.hOutput->Close();
        decoded.Set();
        return run.Abandon("The sound of " + run.strAlbum + " cannot be decoded.");
    }

    CAlbumFrameRenderer renderer(1);
    const int nWidth = m_pProfile->Get_nVideoWidth(), nHeight = m_pProfile->Get_nVideoHeight();
    renderer.SetOutputFormat(nWidth, nHeight, 0);
    renderer.SetFrameRate(nFps);
    if (m_bBluray) {
        const BlurayShape shape = GetBlurayShape(m_project.GetOptionsData()->optTVData.nCorrection, nWidth, nHeight);
        renderer.SetWorkSize(shape.nWorkWidth, shape.nWorkHeight);
        renderer.SetPictureWidth(shape.nPictureWidth);
    } else {
        renderer.SetWorkSize(nWidth, nHeight);
    }
    renderer.SetProgramFolder(m_settings.strProgramFolder);
    renderer.SetPhotoCache(m_settings.pPhotoCache);
    AlbumRenderStartParam start;
    start.pAlbum = &album;
    start.hNotifyWnd = m_control.m_hNotifyWnd.load();
    start.hStopEvent = &cancel;
    start.hDoneEvent = &rendered;
    start.nMode = static_cast<int>(m_bBluray ? ERenderMode::BluRay : ERenderMode::VideoFile);
    start.bDisconnect = 1;
    // The first frames are drawn while ffmpeg takes the sound.
    start.fnOpenOutput = run.YuvOpener();
    renderer.Start(start);
    // From here on each of the three workers sets its event whatever happens: a cancel may wait for them.
    m_control.m_nWaitCount = 3;
    run.WaitForWorkers({&rendered, &decoded});
    renderer.Join();
    TellThemeSlideSize(m_prompter, album);
    const std::vector<std::string> warnings = renderer.GetWarnings();
    m_warnings.insert(m_warnings.end(), warnings.begin(), warnings.end());
    return run.Finish(renderer.IsComplete(), decoder.GetResult() == CDSTLAudio::kOk);
}

bool CVideoJob::EncodeVideoFromMovieAlbum(CDVDAlbumMovie& album)
{
    AlbumEncode run(*this, album);
    // The timeline's sound is 44.1 kHz stereo whatever the profile writes.
    if (!run.Start(album, VideoSoundFormat{}))
        return false;
    CEvent& rendered = m_control.WorkerEvent(EJobWorker::StreamSource);

    // A timeline of its own: the preview's, if any, is not touched.
    CTimelineProject timeline;
    int bDV = 0, bDVPAL = 0;
    album.GetIsDVVideoAndPALFlag(bDV, bDVPAL);
    if (album.Get_bInterlaced() || bDV)
        timeline.SetFieldOrder(1, 1);
    // The sound's pipe is connected: the timeline writes into it from the render's first sample.
    const int nWidth = m_pProfile->Get_nVideoWidth(), nHeight = m_pProfile->Get_nVideoHeight();
    timeline.SetEncodeParamForVideoOutput(nWidth, nHeight, m_pProfile->Get_dblVideoFrameRate(), run.YuvOpener(),
                                          MakePcmPipeOutput(run.pcm));
    if (m_bBluray) {
        const BlurayShape shape = GetBlurayShape(m_project.GetOptionsData()->optTVData.nCorrection, nWidth, nHeight);
        timeline.SetVideoOutputShape(shape.nWorkWidth, shape.nWorkHeight, shape.nPictureWidth);
    }
    timeline.SetEncodeNotifyWindow(m_control.m_hNotifyWnd.load(), &m_control.CancelEvent(), &rendered);
    album.AddStaffToTimeline(timeline, 1, 1);
    if (FAILED(timeline.BuildTimeline()))
        return run.Abandon("The clips of the video " + run.strAlbum + " cannot be put together (see the log).");
    WarnOfClipsPlayingShort(album, m_warnings);
    BeginTimelineStage(timeline, m_control, "Video album duration(for video_output)");
    // The timeline and ffmpeg each set their event whatever happens: a cancel may wait for them.
    m_control.m_nWaitCount = 2;
    timeline.StartDecodeForVideoOutput(); // sets its event at once when it cannot start
    run.WaitForWorkers({&rendered});
    timeline.JoinRender();
    // The timeline renders pictures and sound together: a complete render delivered both.
    const bool bComplete = timeline.IsRenderComplete();
    return run.Finish(bComplete, bComplete, timeline.GetStallReason());
}

void CVideoJob::RunVideoCommands(std::vector<CCmdOpts>& commands, CEvent& done)
{
    m_nCommandExitCode = -1;
    SetCommandFailure({});
    CCmdEncoder runner;
    runner.SetProgressInfo(m_control.m_hNotifyWnd.load(), WM_VIDEO_JOB_PROGRESS);
    CEvent& cancel = m_control.CancelEvent();
    for (CCmdOpts& command : commands) {
        // A cancel stops the tool at once: it may be waiting for a pipe that no one will open now.
        const int nExitCode = RunToolToEnd(runner, command, &cancel);
        SetCommandFailure(runner.DescribeEnd());
        m_nCommandExitCode = nExitCode;
        if (nExitCode == -1)
            TheLog().WriteError("EncodeImageAlbumVideo::MP4 Encoding: Open command failed.");
        else if (cancel.IsSet())
            TheLog().WriteLine("EncodeImageAlbumVideo::Command canceled by user.");
        else if (nExitCode != 0)
            TheLog().WriteError("EncodeImageAlbumVideo::Command execute failed: exit code %d", nExitCode);
        if (nExitCode != 0 || cancel.IsSet())
            break;
    }
    done.Set();
}

bool CVideoJob::MakeBlurayFolder(CJobTempFolder& tempFolder)
{
    const std::string strTemp = m_project.Get_strTempFilePath();
    const std::string strMeta = strTemp + "/" + kBlurayMetaName;
    m_strBlurayFolder = strTemp + "/" + kBlurayFolderName;
    if (!WriteBlurayMetaFile(strMeta))
        return false;
    bool bOk = true;
    if (const std::error_code ec = tempFolder.RemoveEntry(kBlurayFolderName))
        bOk = Fail("The old Blu-ray folder " + m_strBlurayFolder + " cannot be removed: " + ec.message() + ".");
    bOk = bOk && RunBlurayTool(strMeta);
    // A folder the tool did not finish must not pass for a disc, nor fill the disk.
    if (!bOk) {
        if (const std::error_code ec = tempFolder.RemoveEntry(kBlurayFolderName))
            TheLog().WriteError("Cannot remove the unfinished %s: %s", m_strBlurayFolder.c_str(), ec.message().c_str());
    }
    if (const std::error_code ec = tempFolder.RemoveEntry(kBlurayMetaName))
        TheLog().WriteError("Cannot delete %s: %s", strMeta.c_str(), ec.message().c_str());
    return bOk;
}

bool CVideoJob::WriteBlurayMetaFile(const std::string& strPath)
{
    const std::string strText = MakeBlurayMetaText(m_intermediateFiles, m_pProfile->Get_dblVideoFrameRate());
    UniqueFd fd(::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) {
        const int nError = errno;
        TheLog().WriteError("Create temporary meta file for Blue-Ray %s error: handle=%x dwLastCode=0x%x",
                            strPath.c_str(), static_cast<unsigned>(fd.Get()), static_cast<unsigned>(nError));
        return Fail("The Blu-ray control file " + strPath +
                    " cannot be made: " + std::generic_category().message(nError) + ".");
    }
    if (const std::error_code ec = WriteAll(fd.Get(), strText))
        return Fail("The Blu-ray control file " + strPath + " cannot be written: " + ec.message() + ".");
    if (const std::error_code ec = fd.Close())
        return Fail("The Blu-ray control file " + strPath + " cannot be written: " + ec.message() + ".");
    return true;
}

bool CVideoJob::RunBlurayTool(const std::string& strMetaFile)
{
    double dSeconds = 0;
    for (const std::string& strFile : m_intermediateFiles)
        dSeconds += GetPlayingSeconds(strFile);
    CtsMuxeROpts command = MakeBlurayCommand(strMetaFile, m_strBlurayFolder);
    CCmdEncoder runner;
    runner.SetLogOutput(true);
    const int nExitCode = RunToolToEnd(runner, command, &m_control.CancelEvent());
    if (Cancelled())
        return false;
    if (nExitCode != 0) {
        // Asked before the unfinished folder goes: it may be what filled the disk.
        return FailWriting("The Blu-ray folder could not be made: " + command.GetTool() + " ended with exit code " +
                               std::to_string(nExitCode) + ".",
                           m_project.Get_strTempFilePath(), runner.DescribeEnd());
    }
    if (const std::string strProblem = CheckBlurayFolder(m_strBlurayFolder, dSeconds, int(m_intermediateFiles.size()));
        !strProblem.empty())
        return Fail("The Blu-ray folder could not be made: " + command.GetTool() + " ended without an error, but " +
                    strProblem);
    return true;
}

std::string CVideoJob::GetCommandFailure() const
{
    std::lock_guard guard(m_commandFailureLock);
    return m_strCommandFailure;
}

void CVideoJob::SetCommandFailure(std::string strFailure)
{
    std::lock_guard guard(m_commandFailureLock);
    m_strCommandFailure = std::move(strFailure);
}
