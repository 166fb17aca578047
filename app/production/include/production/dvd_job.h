// The DVD job without any user interface: every out-of-date album of the project becomes an MPEG-2
// program stream (video, AC-3 sound, subtitles), the disc menus are encoded, dvdauthor builds the
// DVD folder and mkisofs streams the ISO image through a named pipe into the image file.
//
// It reports to the notify window of its CJobControl by posted messages: 1864 album n begins, 1930
// the DVD folder is being made, 1956 the disc is being written, the encoders' and tools' progress,
// and always exactly one result: 1919 (wParam the job's milliseconds) on success, or
// WM_DVD_JOB_FAILED with the reason as its text payload after a failure or a cancel.
#pragma once

#include "production/burn_prompter.h"
#include "production/job_control.h"
#include "production/job_end.h"

#include "core/messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBurnEngine;
class CBurnerDeviceList;
class CNeroEngine;
class CDVDMenu;
class CDVDProject;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CJobOutputFolder;
class CJobTempFolder;
class CPhotoCache;
struct AlbumTail;

constexpr UINT WM_DVD_JOB_ENDED = 1919;
constexpr UINT WM_DVD_JOB_FAILED = 1920;
constexpr UINT WM_DVD_JOB_FOLDER = 1930;
constexpr UINT WM_DVD_JOB_WRITING = 1956;
constexpr UINT WM_MKISO_PROGRESS = 3124;
constexpr UINT WM_MKISO_SIZE = 3128;

// What the job would ask or tell the user (its burning steps ask through IBurnPrompter); the program
// shows dialogs, tests record the calls.
class IDVDJobPrompter : public IBurnPrompter {
public:
    // An error that ends the job (the error report dialog's text).
    virtual void ReportError(const std::string& strText) = 0;
};

// What writes the DVD folder out: the burn view chooses it once, from the output options and the
// Recorder settings, and hands the chosen engine in DVDJobSettings.
enum class EDvdWriter {
    ImageOnly,  // nothing is burned: mkisofs streams the image into the image file
    Recorder,   // pBurnEngine burns mkisofs's live image (and writes the image file when asked)
    Integrated, // pBurnerDeviceList's selected recorder burns the DVD folder's own tree
    External,   // pNeroEngine burns the DVD folder in strNeroDevice
};

struct DVDJobSettings {
    std::string strProjectPath; // where the project is saved after each encoded album
    CDVDMenu* pMenu = nullptr;  // the shared disc menu, its template chosen; needed with menus on
    // The image file; empty: the project's "iso_file_name", else "disc.iso" in its temporary folder.
    std::string strIsoPath;
    EDvdWriter eWriter = EDvdWriter::ImageOnly;
    // The recorder engine, its recorder chosen and the disc checked (EDvdWriter::Recorder).
    CBurnEngine* pBurnEngine = nullptr;
    // The integrated engine's recorders, one selected (EDvdWriter::Integrated).
    CBurnerDeviceList* pBurnerDeviceList = nullptr;
    // The external engine and the device it burns in (EDvdWriter::External).
    CNeroEngine* pNeroEngine = nullptr;
    std::string strNeroDevice;
    // The Recorder setting "PaddingDVD": the engine fills the disc's last block after the image.
    bool bPaddingDVD = false;
    CPhotoCache* pPhotoCache = nullptr; // the program's photo cache; may be null
    // Where the program's data lie ("backup-pal.mpg", "default_48k.mp2", "images"); empty: the
    // program folder.
    std::string strProgramFolder;
    // Called after a successful job when the project asks to shut down when done.
    std::function<void()> fnShutdown;
};

class CDVDJob : private CJobEnding {
public:
    CDVDJob(CDVDProject& project, CJobControl& control, IDVDJobPrompter& prompter, DVDJobSettings settings);
    ~CDVDJob();
    CDVDJob(const CDVDJob&) = delete;
    CDVDJob& operator=(const CDVDJob&) = delete;

    // The whole job on the calling thread (the job thread); 0 on success, -1 after a failure or cancel.
    int DVDJobThread();

    const std::string& GetIsoPath() const { return m_strIsoPath; }
    const std::string& GetDVDFolder() const { return m_strDVDFolder; }
    // Albums and menus encoded in this run (reused ones are not counted).
    int GetEncodedAlbumCount() const { return m_nEncodedAlbums; }
    bool GetMenusEncoded() const { return m_bMenusEncoded; }
    // What the job could not use and went on without (a photo it could not read, music it cannot
    // play), one sentence each in the order met; the log tells of each where it was left out.
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }
    // Why the project could not be saved after an encoded album or the menus (the disc is made all
    // the same); empty when it was saved, or had nowhere to be saved.
    const std::string& GetSaveError() const { return m_strSaveError; }

private:
    // Fail after a step that writes into the temporary folder, with the folder's own fault when it has one.
    bool FailWriting(const std::string& strText, const std::string& strToolEnd = {})
    {
        return CJobEnding::FailWriting(strText, m_strTempFolder, strToolEnd);
    }
    // False, with the reason, when no DVD can hold the project or a video album has no picture to show.
    bool FitsOnDisc();
    // The image file's folder, when the job writes one.
    bool TakeOutputFolder(CJobOutputFolder& folder);
    bool TakeTempFolder(CJobTempFolder& folder);
    // What a failed or cancelled run made that is no good to the next run goes.
    void RemoveUnfinishedWork(const CJobTempFolder& folder);
    // The out-of-date albums encoded in an album run (album_run.h).
    bool EncodeAlbums();
    // The album's video and sound streams; bSoundWritten tells whether its sound file is complete.
    bool EncodeDvdPhotoAlbum(CDVDAlbumImage& album, int bUseFFMpeg, bool& bSoundWritten);
    // A photo album's multiplexing: mplex joins its streams and spumux adds its subtitles. It is the
    // album's last step in the album run, beside the next album's encoding, so it changes nothing of
    // the job's: the job thread takes what it ended with in AlbumEncoded.
    AlbumTail MultiplexPhotoAlbum(CDVDAlbumImage& album, bool bSoundWritten, bool bPostProgress) const;
    bool AddSubtitles(CDVDAlbumImage& album, const std::string& strBase, AlbumTail& mux) const;
    // Records album nIndex as encoded and saves the project, once its multiplexing (pTail; null for a
    // video album) wrote its program stream; otherwise the job's end.
    bool AlbumEncoded(int nIndex, const AlbumTail* pTail);
    bool EncodeDvdMovieAlbum(CDVDAlbumMovie& album);
    bool EncodeDvdMenus();
    bool Author();
    bool WriteOutput();
    void SaveProject();
    void WarnUnplayableMusic(const std::vector<std::string>& files, const std::string& strWhat);

    CDVDProject& m_project;
    CJobControl& m_control;
    IDVDJobPrompter& m_prompter;
    DVDJobSettings m_settings;
    std::string m_strTempFolder;
    std::string m_strDVDFolder;
    std::string m_strIsoPath;
    std::vector<std::string> m_warnings;
    std::string m_strSaveError;
    int64_t m_llMpegSize = 0;
    int m_nEncodedAlbums = 0;
    bool m_bMenusEncoded = false;
    bool m_bSaveFailed = false;
};
