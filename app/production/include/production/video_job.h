// The video-file job without any user interface: every album of the project becomes a video file of
// the active output profile, made by ffmpeg from the album's frames and sound, which it reads from
// two named pipes. For a Blu-ray output the files are intermediate ones of the Blu-ray profile in the
// project's temporary folder, which the Blu-ray tool then joins into "Bluray_Folder" there. Photo albums
// are drawn by the album frame renderer over their decoded music, video albums played by a timeline of
// their own.
//
// It reports to the notify window of its CJobControl by posted messages: 1864 album n (wParam, from 0)
// begins, 4526 ffmpeg's progress (wParam the frame, lParam the bytes written), and always exactly one
// end: 34057 with wParam 1 after success, or 0 after a failure (its reason the text payload) or a
// cancel (no payload).
#pragma once

#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_end.h"
#include "production/video_job_command.h"

#include "core/messages.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CAVOutputProfile;
class CCmdOpts;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDProject;
class CEvent;
class CJobTempFolder;
class CPhotoCache;

constexpr UINT WM_VIDEO_JOB_PROGRESS = 4526;
constexpr UINT WM_VIDEO_JOB_END = 34057;

struct VideoJobSettings {
    // The open project file: its name begins the video files' names. Empty for an unsaved project.
    std::string strProjectPath;
    // Where the program's data lie (the "images" folder); empty: the program folder.
    std::string strProgramFolder;
    CPhotoCache* pPhotoCache = nullptr;
    // The output the user chose: a Blu-ray folder of the project's Blu-ray profile, or else video files
    // of the output-profile manager's active profile.
    bool bBluray = false;
    // Called after a successful job when the project asks to shut down when done.
    std::function<void()> fnShutdown;
};

class CVideoJob : private CJobEnding {
public:
    // The output of the settings and its profile are taken here, for the whole run.
    CVideoJob(CDVDProject& project, CJobControl& control, IDVDJobPrompter& prompter, VideoJobSettings settings);
    ~CVideoJob();
    CVideoJob(const CVideoJob&) = delete;
    CVideoJob& operator=(const CVideoJob&) = delete;

    // The whole job on the calling thread (the job thread); 0 on success, -1 after a failure or cancel.
    int VideoJobThread();

    // The file ffmpeg writes for an album; empty when its folder cannot be made (strError says why).
    std::string GetVideoOutputFileName(CDVDAlbumBase& album, std::string& strError);
    // The video files made, in album order (Blu-ray: none; its intermediate files are deleted).
    const std::vector<std::string>& GetOutputFiles() const { return m_outputFiles; }
    // The Blu-ray folder ("Bluray_Folder" in the temporary folder); empty for video files.
    const std::string& GetBlurayFolder() const { return m_strBlurayFolder; }
    // Photos whose files could not be read, one sentence each in the order met.
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }
    using CJobEnding::GetEnd;
    // The text the user is shown at the end: the success message of the output, the cancel text, or
    // the failure's reason.
    std::string GetEndText() const;

private:
    // The folder the video files go into: the profiles' output folder and the active group's folder in it.
    std::string VideoFilesFolder() const;
    // Before anything is encoded: every video album shows a picture at least, and every file can be
    // named (in its folder, and in the Blu-ray control file).
    bool CheckAlbumsCanBeMade();
    // Every album encoded in an album run (album_run.h).
    bool EncodeAlbums();
    // The frames the album counts for at the profile's frame rate.
    uint64_t AlbumFrames(const CDVDAlbumBase& album) const;
    struct AlbumEncode;
    bool EncodeVideoFromPhotoAlbum(CDVDAlbumImage& album);
    bool EncodeVideoFromMovieAlbum(CDVDAlbumMovie& album);
    // Runs each command in turn on the calling thread (the command thread) and sets the done event.
    void RunVideoCommands(std::vector<CCmdOpts>& commands, CEvent& done);
    // How the last command's tool ended when it failed, in its words (CCmdEncoder::DescribeEnd).
    std::string GetCommandFailure() const;
    void SetCommandFailure(std::string strFailure);
    bool MakeBlurayFolder(CJobTempFolder& tempFolder);
    bool WriteBlurayMetaFile(const std::string& strPath);
    bool RunBlurayTool(const std::string& strMetaFile);

    CDVDProject& m_project;
    CJobControl& m_control;
    IDVDJobPrompter& m_prompter;
    VideoJobSettings m_settings;
    const bool m_bBluray;
    CAVOutputProfile* m_pProfile = nullptr;
    VideoSoundFormat m_fileSound; // the sound the files carry
    std::vector<std::string> m_outputFiles;
    std::vector<std::string> m_intermediateFiles; // Blu-ray
    std::string m_strBlurayFolder;
    std::vector<std::string> m_warnings;
    std::atomic<int> m_nCommandExitCode{-1}; // the last command's; -1 when it could not be started
    mutable std::mutex m_commandFailureLock; // the command thread writes the failure
    std::string m_strCommandFailure;
};
