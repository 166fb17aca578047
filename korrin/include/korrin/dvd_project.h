// The authoring project: albums in disc order, the disc-menu settings, the project options, the
// temporary folders that keep encoded files, and the dirty state. Also the process-wide settings
// that the libraries read.
#pragma once

#include "korrin/album_base.h"
#include "korrin/album_records.h"
#include "korrin/break_link_info.h"
#include "korrin/output_codes.h"

#include "core/messages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAVOutputProfileBlueRay;
class CAVOutputProfileManager;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CTimelineProject;
class CDVDImage;
class CMoviePlayer;
class CXMLParse;

struct _TV_OPTIONS_DATA {
    bool operator==(const _TV_OPTIONS_DATA&) const = default;
    int32_t bPAL = 0;
    int32_t bCropEnable = 0;
    int32_t nCropPercent = 5;
    int32_t nCorrection = 1;
    int32_t bAntiFlicker = 1;
    int32_t nPhotoScaleMode = 0;
};

struct _UDF_OPTIONS_DATA {
    static constexpr size_t kMaxVolumeLabel = 99;
    static constexpr size_t kMaxPublisher = 255;
    static constexpr size_t kMaxCopyright = 99;
    bool operator==(const _UDF_OPTIONS_DATA&) const = default;
    std::string szVolumeLabel;
    std::string szPublisher;
    std::string szCopyright;
    int32_t bJoliet = 1;
    int32_t bSaveOriginalFiles = 0;
    int32_t bSaveExtraFiles = 0;
};

struct _RECORDER_OPTIONS_DATA {
    static constexpr size_t kMaxISOFileName = 259;
    bool operator==(const _RECORDER_OPTIONS_DATA&) const = default;
    int32_t nSpeed = 0;
    int32_t nCopies = 1;
    int32_t nSimulateWriting = 1; // 1 writes for real, 0 only simulates
    int32_t bEnableBurnProof = 1;
    int32_t nDriverMode = 0;
    int32_t bShutdown = 0;
    int32_t bOutputBurnDVD = 1;
    int32_t bOutputDiscImage = 0;
    std::string szISOFileName;
    int32_t nCDWritingMode = 0;
};

struct _DISKMENU_OPTIONS_DATA {
    bool operator==(const _DISKMENU_OPTIONS_DATA&) const = default;
    int32_t bGrayScale = 0;
    int32_t bVisibleMenuTitle = 1;
    int32_t bVisibleAlbumTitle = 1;
    int32_t bVisibleAlbumIndex = 1;
    int32_t bVisibleAlbumThumbnail = 1;
    int32_t bVisiblePageIndex = 1;
    int32_t bFixedDuration = 1;
    uint32_t dwDVDMenuDuration = 40;
    int32_t bUseDVDMenu = 1;
    int32_t nPlayMode = 2;
    int32_t bPlaySlideshowAfterPlayingMenu = 1;
    int32_t bDeleteTemplateFile = 1;
};

struct _PROJECT_OPTIONS_DATA {
    bool operator==(const _PROJECT_OPTIONS_DATA&) const = default;
    _TV_OPTIONS_DATA optTVData;
    _UDF_OPTIONS_DATA optUDFData;
    _RECORDER_OPTIONS_DATA optRecorderData;
    _DISKMENU_OPTIONS_DATA optDiskMenuData;
};

// What the last encoded disc menu was made from.
struct MenuEncodeSnapshot {
    bool operator==(const MenuEncodeSnapshot&) const = default;
    int32_t nAlbumCount = -1;
    int32_t nMenuCount = -1;
    std::string strTemplate;
    int32_t nDiscFormat = -1;
    std::string strMenuFile;
    uint32_t dwFileTimeLow = 0;
    uint32_t dwFileTimeHigh = 0;
    uint32_t dwFileSize = 0;
};

// Progress of a project read or write: routine(user data, fraction from 0.0 to 1.0).
using ReadWriteCallback = int (*)(void* pUserData, float fFraction);

class CDVDProject {
public:
    static constexpr const char* kRootName = "Pictavo_Project";
    static constexpr const char* kDefaultTitle = "My Photo Album";

    CDVDProject();
    virtual ~CDVDProject();
    CDVDProject(const CDVDProject&) = delete;
    CDVDProject& operator=(const CDVDProject&) = delete;

    int NewProject();
    int FreeProject();

    // Writes the project file; 1 on success. A failed save leaves the old file as it was. A save over
    // the file of a lossy open (see IsSaveOverLossyOpen) is refused with 0.
    int SaveToFile(const std::string& strPath);
    // Whether `strPath` is the file the last OpenFromFile read with losses, not accepted by the user:
    // saving there would lose for good what the open left out.
    bool IsSaveOverLossyOpen(const std::string& strPath) const;
    // The user's word that the project may be saved over its file without what the open left out.
    void AcceptLastOpenLosses() { m_bLossesAccepted = true; }
    // Reads a project file; a missing or malformed file gives the empty project and 1, with
    // Get_bLastOpenUnreadable set. `missing` receives the photos, music and clips whose files are
    // gone; with `bRemove` those photos are taken out of their albums.
    int OpenFromFile(const std::string& strPath, std::vector<std::string>& missing, bool bRemove);
    // Whether the last OpenFromFile found a file that could not be read as a project, and why
    // ("path:line: what is wrong").
    bool Get_bLastOpenUnreadable() const { return !m_strLastOpenError.empty(); }
    const std::string& Get_strLastOpenError() const { return m_strLastOpenError; }
    // Whether the last OpenFromFile left out anything the file holds: the file was unreadable, or
    // albums, photos, music, clips or other entries could not be read (GetLastOpenLosses says which).
    // Writing the project back would lose them for good: callers ask the user first.
    bool Get_bLastOpenLossy() const { return !m_lastOpenLosses.empty(); }
    // One line for each thing the last OpenFromFile left out, in reading order.
    const std::vector<std::string>& GetLastOpenLosses() const { return m_lastOpenLosses; }
    // Readers name what they leave out: a file that is gone (listed in `missing` as well) or any other
    // entry they cannot take.
    void NoteMissingFileOnRead(const std::string& strPath);
    void NoteLostOnRead(const std::string& strWhat) { m_lastOpenLosses.push_back(strWhat); }
    // What ends an open early (the user's cancel): asked before each album and each of its items. An
    // open it ends keeps what was read so far, noted as a loss, so the file is never saved over.
    void SetOpenStop(std::function<bool()> fnStop) { m_fnOpenStop = std::move(fnStop); }
    // Whether the open going on is asked to end; once asked, the last open was stopped.
    bool IsOpenStopped();
    bool Get_bLastOpenStopped() const { return m_bLastOpenStopped; }

    int GetAlbumCount() const { return m_albums.GetCount(); }
    const CDVDAlbumArray& GetDVDAlbumArray() const { return m_albums; }
    bool Get_bEmpty() const { return m_albums.IsEmpty(); }
    // The project takes the album.
    int AddAlbum(CDVDAlbumBase* pAlbum);
    int DeleteAlbum(CDVDAlbumBase* pAlbum);
    // Deletes an album, of this project or not yet added to it; null does nothing.
    static void FreeAlbum(CDVDAlbumBase* pAlbum);
    // A new photo album of this project, or a copy of `pSource`; not added.
    CDVDAlbumImage* AllocImageAlbum(const CDVDAlbumImage* pSource = nullptr);
    // A new video album of this project, or a copy of `pSource`; not added.
    CDVDAlbumMovie* AllocMovieAlbum(const CDVDAlbumMovie* pSource = nullptr);
    int IndexOfAlbum(const CDVDAlbumBase* pAlbum) const { return m_albums.IndexOf(pAlbum); }
    // Moves `pAlbum` just before `pTarget`; 0 for null, equal or foreign albums.
    int MoveAlbumPos(CDVDAlbumBase* pTarget, CDVDAlbumBase* pAlbum);
    int MoveAlbumPos(int nIndex, CDVDAlbumBase* pAlbum);
    // The first photo of any photo album with this path (without regard to case).
    CDVDImage* FindDVDImageFromFilePath(const std::string& strPath) const;
    // Marks dirty every photo album that holds a photo with this path.
    void SetDirtyForSrcFileChanged(const std::string& strPath);
    // The empty albums, one record per album that misses photos or music files, and one per album
    // whose photos cannot be read.
    int FindInvalidObject(CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray& report) const;
    int Get_nActiveAlbumIndex() const { return m_nActiveAlbumIndex; }
    void Put_nActiveAlbumIndex(int nIndex);
    // Kept for the program; the menus follow the options' "visible_album_index" and this is not saved.
    int Get_bShowAlbumNumber() const { return m_bShowAlbumNumber; }
    void Put_bShowAlbumNumber(int bShow) { m_bShowAlbumNumber = bShow; }
    CDVDAlbumBase* Get_pActiveAlbum() const;
    int GetTotalImages() const;
    // The video items of every video album (the name is spelled so in the library's interface).
    int GetTotalVidepClips() const;
    // The video albums' lengths together, in milliseconds.
    int64_t GetTotalVideoDuration() const;
    // Blu-ray output: the Blu-ray profile's rate; video-file output: the active profile's; else 25
    // for PAL, 30 for NTSC.
    int Get_nFramesPerSecond() const;
    // The rate follows from the output settings alone: a rate given here changes nothing.
    void Put_nFramesPerSecond(int) {}
    // Slideshow, title and credit of every photo album, and every video album's length rounded to
    // whole seconds, at the output frame rate.
    int64_t GetTotalFrames() const;
    // The photo albums' part of it.
    int64_t GetImageAlbumTotalFrames() const;
    // Asks a video album to fill the timeline (looping its music, not logging); 1 when it did, 0 for
    // a null timeline or an album that is not a video album.
    static int AddStaffToTimeline(CTimelineProject* pTimeline, CDVDAlbumBase* pAlbum);

    const std::string& GetProjectTitle() const { return m_strTitle; }
    void SetProjectTitle(const std::string& strTitle);
    const std::string& GetMenuTemplateName() const { return m_strMenuTemplate; }
    void SetMenuTemplateName(const std::string& strName);
    _OrbelleFont& GetTitleFont() { return m_titleFont; }
    void SetTitleFont(const _OrbelleFont& font);
    std::vector<std::string>& GetOrbelleBackgroundMusic() { return m_menuMusic; }
    std::vector<std::string>& GetOrbelleBackgroundImages() { return m_menuImages; }
    // The menu's look comes from its template alone: no style is chosen here.
    int GetDVDMenuStyle() const { return -1; }
    _PROJECT_OPTIONS_DATA* GetOptionsData() { return &m_options; }
    void SetProjectOptionsData(const _PROJECT_OPTIONS_DATA& options);
    int GetTVCorrection() const { return m_options.optTVData.nCorrection; }
    // The correction when it is 0, 1 or 2, else 1.
    int GetAspectRatio() const;
    int Get_bPAL() const { return m_options.optTVData.bPAL; }
    void Set_bPAL(int bPAL);
    int Get_nPhotoScaleMode() const { return m_options.optTVData.nPhotoScaleMode; }
    // A change marks everything for encoding.
    void Set_nPhotoScaleMode(int nMode);
    int Get_bIsSaveOriginalFile() const { return m_options.optUDFData.bSaveOriginalFiles; }
    // The sum of the sizes of the extra files that exist.
    void UpdateExtraFilesSize();
    uint64_t Get_ullExtraFileSize() const { return m_ullExtraFilesSize; }
    CAVOutputProfileBlueRay* Get_pProfileBlueRay() const { return m_pProfileBlueRay; }
    // Not owned.
    void Set_pProfileBlueRay(CAVOutputProfileBlueRay* pProfile) { m_pProfileBlueRay = pProfile; }
    static CAVOutputProfileManager& GetAVOutputProfileManager();
    const std::string& GetMainProgramName() const { return m_strMainProgramName; }
    void SetMainProgramName(const std::string& strName) { m_strMainProgramName = strName; }
    EDiscFormat GetOutputDiscFormat() const { return static_cast<EDiscFormat>(m_nDiscFormat % 3); }
    void SetOutputDiscFormat(int nFormat);
    std::vector<std::string>& GetExtraFilesArray() { return m_extraFiles; }
    const std::string& GetExtraFilesFolder() const { return m_strExtraFilesFolder; }
    void SetExtraFilesFolder(const std::string& strFolder) { m_strExtraFilesFolder = strFolder; }
    int Get_nThumbnailSize() const { return m_nThumbnailSize; }

    int Get_bDirty() const;
    void Put_bDirty(int bDirty) { m_bDirty = bDirty ? 1 : 0; }
    void ClearAllDirty();
    void SetAllEncodeDirty();
    int Get_bMenuEncodeDirty() const { return m_bMenuEncodeDirty; }
    // Clearing the flag records what the encoded menu was made from (korrin/src/pictures).
    void Put_bMenuEncodeDirty(int bDirty);
    int Get_nMenuCount_MenuEncodeFile() const { return m_menuSnapshot.nMenuCount; }
    // A different count is stored and marks the menu for encoding again.
    void Put_nMenuCount_MenuEncodeFile(int nCount);
    // 1 when the menu of `nCount` files must be encoded again, 0 when the last run's files serve.
    int IsMenuEncodeDirty(int nCount);
    // Writes the menu thumbnails "A01_%02d.JPG" (slots 1 to `nCount`, `nWidth` x `nHeight`) and up to
    // three backgrounds "bg_%02d.jpg" (768 x 576) beside `pszReference` (in `pszSubFolder` when
    // given), redrawing only files whose source changed since the last call in this process. 0 for a
    // null reference or a zero count or size.
    int CreateDVDMenuThumbnailFileForJPGFormatEffect(const char* pszReference, const char* pszSubFolder, int nCount,
                                                     int nWidth, int nHeight,
                                                     const std::vector<std::string>* pBackgrounds, bool bReport);
    const MenuEncodeSnapshot& GetMenuEncodeSnapshot() const { return m_menuSnapshot; }

    const std::string& Get_strTempFilePathBase() const { return m_strTempFilePathBase; }
    void Put_strTempFilePathBase(const std::string& strFolder);
    // The project temporary folder, made on the first call (opening and saving only name it, so that
    // work that needs no folder leaves none behind).
    const std::string& Get_strTempFilePath();
    // The same folder's path, named when it has none yet but not made: a job asks for it before it
    // knows that it may work there.
    const std::string& Get_strTempFilePathName();
    int ResetTempFilePath();
    // Whether the path names a file directly in the project temporary folder, and that folder lies
    // in this project's own temporary base: the only place a project file may make us write.
    bool IsInOwnTempFolder(const std::string& strPath) const;
    int AllocAlbumFileTimeStamp();
    int Get_nAlbumFileTimeStamp() const { return m_nAlbumFileTimeStamp; }

    void AddThemeToList(std::unique_ptr<_ALBUM_THEME> pTheme) { m_themes.push_back(std::move(pTheme)); }
    void ResetThemeList() { m_themes.clear(); }
    _ALBUM_THEME* GetThemeByName(const std::string& strName) const;

    // Process-wide settings, stored by the shell at start-up and read afterwards.
    // The output type (korrin/output_codes.h); a video file while the photo-to-video mode is on.
    static _EmOutputType GetEmOutputType();
    // Stores the type's number modulo 6.
    static void SetEmOutputType(int nType);
    static void SetEmOutputType(_EmOutputType type) { SetEmOutputType(static_cast<int>(type)); }
    static bool IsBurnDiscOutputType();
    static bool IsRunPhotoToVideoMode();
    static void SetRunPhotoToVideoMode(bool bOn);
    static _EmVideoEncodeEngine GetEmVideoEncodeEngine();
    // Stores the engine modulo 2.
    static void SetEmVideoEncodeEngine(int nEngine);
    static HWND GetGlobalMainHWnd();
    static void SetGlobalMainHWnd(HWND hWnd);
    static uint32_t GetPreviewFrameRate();
    static void SetPreviewFrameRate(uint32_t dwRate);
    static CDVDProject* GetGlobalDVDProject();
    // A null project changes nothing.
    static void SetGlobalDVDProject(CDVDProject* pProject);
    static const std::string& GetDefaultDVDMenuTemplate();
    // Takes the name only when "template/<name>" in the program folder exists and is not empty.
    static void SetDefaultDVDMenuTemplate(const std::string& strName);
    static const std::string& GetProjectExtName();
    // An empty extension changes nothing.
    static void SetProjectExtName(const std::string& strExt);
    // The folder of the running program, without a trailing separator.
    static std::string GetExeFilePath();
    std::string Get_strExeFilePath() const { return GetExeFilePath(); }
    // The current project's temporary base folder, empty without a current project.
    static std::string GetQJCacheFolderBase();
    // A new movie player for titles, credits, themes and menu effects: 0, or E_NOINTERFACE with `out`
    // null when none can be had. The second form is the same by the second route.
    static int32_t GetFlashInterface(std::unique_ptr<CMoviePlayer>& out);
    static int32_t GetFlashInterface_1(std::unique_ptr<CMoviePlayer>& out);
    // Durations of music files in whole seconds, measured once per file (korrin/music_duration.h).
    static uint32_t GetMusicDuration(const std::string& strPath);
    static uint32_t GetStringArrayAudioDuration(const std::vector<std::string>& paths);

    // The names of the four pipes that carry frames, sound, the MPEG-2 stream and the disc image.
    static std::string g_m_strYUVDumpPipeName;
    static std::string g_m_strPCMDumpPipeName;
    static std::string g_m_strMPEG2DumpPipeName;
    static std::string g_m_strMKISODumpPipeName;
    // The shell's copy of the temporary base folder; this library never reads it.
    static std::string g_m_strAppTempPathBase;

    // The low 32 bits of the file's size, 0 when it cannot be read; logged when `bLog` is set.
    static uint32_t TryGetFileSize(const std::string& strPath, bool bLog);
    // The path with doubled separators collapsed into one backslash, except a leading pair.
    static std::string CheckPathFileName(const std::string& strPath);
    // Replaces the characters a file name may not hold (":/\*?\"<>|") by `cFill`.
    static void FilterFileNameIllegalChar(std::string& strName, char cFill);
    // Replaces the characters a path may not hold by `cFill` (a ":" only after the first two
    // characters, the first of two separators in a row) and turns "\\" into "/".
    static void FilterPathIllegalChar(std::string& strPath, char cFill);
    // LF to CR LF; fails, changing nothing, for an empty text or one that would not fit in
    // `nCapacity` bytes with its terminating zero.
    static bool Unix2Dos(std::string& strText, size_t nCapacity);
    // CR LF to LF; fails for an empty text.
    static bool Dos2Unix(std::string& strText);
    // The folder and its missing parents; failures are logged.
    static void CreateAllDirectories(const std::string& strPath);
    // The folder with everything in it, never following links; failures are logged.
    static void RemoveAllDirectories(const std::string& strPath);
    // A file this process still holds open is deleted like any other here, so this is the same.
    static void RemoveAllDirectoriesZW(const std::string& strPath) { RemoveAllDirectories(strPath); }

    // Progress of project reading and writing, shared by all readers and writers: one at a time.
    static ReadWriteCallback g_m_readwrite_callback;
    static void* g_m_readwrite_callback_userdata;
    // No reader or writer reports its progress from now on: the callback and its data are cleared.
    static void ClearReadWriteCallback();
    // 64-bit: a file's counts must not wrap the total.
    static int64_t g_m_readwrite_totalphotos;
    static int64_t g_m_readwrite_currentphotos;
    static int g_m_readwrite_show_process;
    // Counts one more item done and reports the fraction when it moved by 0.01 since `fLast`.
    static void AdvanceProgress(float& fLast, bool bWriting);

protected:
    void Init();
    int CreateProjectTempFilePathDirectory();
    // The temporary base becomes the user's temporary folder of the program, created when missing.
    void CreateDefaultTempPathBaseDirectory();

private:
    // Appends a record for each photo album with slides whose files are there but cannot be read.
    void FindUnreadablePhotos(CAlbumBreakLinkInfoArray& report) const;
    // A change the disc menu shows: the project is unsaved and its menu must be encoded again.
    void MarkMenuChanged();
    // Names a new time-stamped temporary folder in the temporary base when the project has none.
    void NameTempFilePath();
    // The albums' encoded files are named anew, in the temporary folder the project has now.
    void ResetAlbumEncodeFiles();
    int SaveXMLProjectFile(const std::string& strPath);
    void SaveDVDMenuData(class CQRXXMLDocument& document) const;
    void SaveProjectOptionsData(class CQRXXMLDocument& document) const;
    int OpenXMLProjectFile(const std::string& strPath, std::vector<std::string>& missing, bool bRemove);
    void ReadDVDMenuData(CXMLParse& reader);
    void ReadProjectOptionsData(CXMLParse& reader);
    int VerifyFileLinkValid(std::vector<std::string>& missing, bool bRemove);

    int m_nActiveAlbumIndex = -1;
    int m_bShowAlbumNumber = 1;
    int m_nThumbnailSize = 80;
    CDVDAlbumArray m_albums; // owned
    std::string m_strTempFilePathBase;
    std::string m_strTempFilePath;
    std::string m_strTitle;
    std::string m_strMenuTemplate;
    int m_nAlbumFileTimeStamp = 0;
    int m_bDirty = 0;
    int m_bMenuEncodeDirty = 1;
    MenuEncodeSnapshot m_menuSnapshot;
    _OrbelleFont m_titleFont;
    std::vector<std::string> m_menuMusic;
    std::vector<std::string> m_menuImages;
    std::vector<std::string> m_extraFiles;
    std::string m_strExtraFilesFolder;
    _PROJECT_OPTIONS_DATA m_options;
    int m_nDiscFormat = 0;
    std::vector<std::unique_ptr<_ALBUM_THEME>> m_themes;
    std::string m_strLastOpenError;
    uint64_t m_ullExtraFilesSize = 0;
    CAVOutputProfileBlueRay* m_pProfileBlueRay = nullptr;
    std::string m_strMainProgramName;
    // Files of music and clips dropped while the albums were read, for the missing-file list.
    std::vector<std::string> m_droppedOnRead;
    std::vector<std::string> m_lastOpenLosses;
    std::string m_strOpenedPath;
    bool m_bLossesAccepted = false;
    std::function<bool()> m_fnOpenStop;
    bool m_bLastOpenStopped = false;
};
