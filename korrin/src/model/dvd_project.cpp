/*
 * Holds a disc project: the albums it owns, the recording, UDF and TV options, the menu settings
 * and the temporary folder. Albums passed to AddAlbum are deleted by DeleteAlbum, FreeProject,
 * Init and the destructor. Two flags track change: m_bDirty for saving (Get_bDirty also asks every
 * album) and m_bMenuEncodeDirty for re-encoding the menu, and MarkMenuChanged sets both. The
 * temporary folder path is named lazily from the base folder, "/Temp/" and a time stamp, and only
 * Get_strTempFilePath and CreateProjectTempFilePathDirectory create it on disk. Static members
 * carry one read/write progress callback and photo count for all projects, and the Find functions
 * report empty albums, missing files and unreadable photos.
 */
#include "korrin/dvd_project.h"

#include "core/files.h"
#include "core/work_folder.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/output_profile.h"
#include "model_files.h"
#include "model_log.h"
#include "text_util.h"

#include <cstdio>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace {

// Takes the name from the password database first, then from the USER variable. Returns an empty
// string when neither gives one.
std::string UserName()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    const char* szUser = std::getenv("USER");
    return szUser ? szUser : "";
}

} // namespace

// Progress state shared by every project. AdvanceProgress reads and advances it, and
// ClearReadWriteCallback resets only the callback pair, not the counts.
ReadWriteCallback CDVDProject::g_m_readwrite_callback = nullptr;
void* CDVDProject::g_m_readwrite_callback_userdata = nullptr;
int64_t CDVDProject::g_m_readwrite_totalphotos = 0;
int64_t CDVDProject::g_m_readwrite_currentphotos = 0;
int CDVDProject::g_m_readwrite_show_process = 1;

void CDVDProject::ClearReadWriteCallback()
{
    g_m_readwrite_callback = nullptr;
    g_m_readwrite_callback_userdata = nullptr;
}

CDVDProject::CDVDProject()
{
    Init();
}

CDVDProject::~CDVDProject()
{
    FreeProject();
}

// Frees every album and resets the project to a new one. The recorder's shutdown choice and ISO
// file name are the only options carried over.
void CDVDProject::Init()
{
    FreeProject();
    m_bShowAlbumNumber = 1;
    m_nThumbnailSize = 80;
    m_nAlbumFileTimeStamp = 0;
    m_strTitle = kDefaultTitle;

    const std::string strUser = UserName();
    // The copy has to be taken before the next line replaces the whole options struct, or both
    // carried values would be lost.
    const _RECORDER_OPTIONS_DATA recorder = m_options.optRecorderData;
    m_options = _PROJECT_OPTIONS_DATA();
    m_options.optRecorderData.bShutdown = recorder.bShutdown;
    m_options.optRecorderData.szISOFileName = recorder.szISOFileName;
    // Each UDF text is built from the user name and cut to its field's limit. For example, the
    // user "ann" gets the volume label "Photo Album of ann".
    m_options.optUDFData.szCopyright = CutUtf8("Copyright(c) " + strUser, _UDF_OPTIONS_DATA::kMaxCopyright);
    m_options.optUDFData.szVolumeLabel = CutUtf8("Photo Album of " + strUser, _UDF_OPTIONS_DATA::kMaxVolumeLabel);
    m_options.optUDFData.szPublisher = CutUtf8(strUser, _UDF_OPTIONS_DATA::kMaxPublisher);
    m_titleFont.bInitialized = 0;

    m_strMenuTemplate = GetDefaultDVDMenuTemplate();
    m_nDiscFormat = 0;
    SetEmOutputType(0);
    m_menuSnapshot = MenuEncodeSnapshot();
    // Set, so the menu of a new project is encoded at least once.
    m_bMenuEncodeDirty = 1;
    m_extraFiles.clear();
    m_strExtraFilesFolder.clear();
    m_menuMusic.clear();
    m_menuImages.clear();
    m_strTempFilePath.clear();
    m_nActiveAlbumIndex = -1;
    m_bDirty = 0;
    m_droppedOnRead.clear();
    m_lastOpenLosses.clear();
    m_strOpenedPath.clear();
    m_bLossesAccepted = false;
    m_bLastOpenStopped = false;
}

// Sticky: once the stop function has returned true, it is never called again and true is returned
// until Init clears the flag.
bool CDVDProject::IsOpenStopped()
{
    if (!m_bLastOpenStopped && m_fnOpenStop && m_fnOpenStop())
        m_bLastOpenStopped = true;
    return m_bLastOpenStopped;
}

int CDVDProject::NewProject()
{
    Init();
    return 1;
}

int CDVDProject::FreeProject()
{
    for (CDVDAlbumBase* pAlbum : m_albums)
        FreeAlbum(pAlbum);
    m_albums.RemoveAll();
    return 1;
}

// The project takes ownership of the album.
int CDVDProject::AddAlbum(CDVDAlbumBase* pAlbum)
{
    m_albums.Add(pAlbum);
    m_bDirty = 1;
    return 1;
}

void CDVDProject::FreeAlbum(CDVDAlbumBase* pAlbum)
{
    delete pAlbum;
}

// Only an album found in the list is deleted. When RemoveAt fails, the caller still owns the album
// and gets its 0 back.
int CDVDProject::DeleteAlbum(CDVDAlbumBase* pAlbum)
{
    const int bRemoved = m_albums.RemoveAt(pAlbum);
    if (bRemoved) {
        FreeAlbum(pAlbum);
        m_bDirty = 1;
    }
    return bRemoved;
}

// Returns a new album, copied from pSource when one is given. The caller owns it until it is
// passed to AddAlbum.
CDVDAlbumImage* CDVDProject::AllocImageAlbum(const CDVDAlbumImage* pSource)
{
    return pSource ? new CDVDAlbumImage(this, *pSource) : new CDVDAlbumImage(this);
}

CDVDAlbumMovie* CDVDProject::AllocMovieAlbum(const CDVDAlbumMovie* pSource)
{
    return pSource ? new CDVDAlbumMovie(this, *pSource) : new CDVDAlbumMovie(this);
}

void CDVDProject::Put_nActiveAlbumIndex(int nIndex)
{
    // An index at or past the count becomes -1. Get_pActiveAlbum returns nullptr for any index
    // that is not valid, including negatives.
    m_nActiveAlbumIndex = nIndex < GetAlbumCount() ? nIndex : -1;
}

CDVDAlbumBase* CDVDProject::Get_pActiveAlbum() const
{
    return m_albums.IsValidIndex(m_nActiveAlbumIndex) ? m_albums[m_nActiveAlbumIndex] : nullptr;
}

int CDVDProject::GetTotalImages() const
{
    int nTotal = 0;
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (const auto* pImages = dynamic_cast<const CDVDAlbumImage*>(pAlbum))
            nTotal += pImages->GetDVDImageCount();
    return nTotal;
}

int CDVDProject::GetTotalVidepClips() const
{
    int nTotal = 0;
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(pAlbum))
            nTotal += pVideos->Get_nVideoItemCount();
    return nTotal;
}

int64_t CDVDProject::GetTotalVideoDuration() const
{
    int64_t nTotal = 0;
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(pAlbum))
            nTotal += pVideos->GetAlbumDuration();
    return nTotal;
}

void CDVDProject::MarkMenuChanged()
{
    m_bDirty = 1;
    m_bMenuEncodeDirty = 1;
}

// The compare ignores letter case, so a title that differs only in case is neither stored nor
// marked as changed. The template name setter does the same.
void CDVDProject::SetProjectTitle(const std::string& strTitle)
{
    if (EqualNoCase(strTitle, m_strTitle))
        return;
    m_strTitle = strTitle;
    MarkMenuChanged();
}

void CDVDProject::SetMenuTemplateName(const std::string& strName)
{
    if (EqualNoCase(strName, m_strMenuTemplate))
        return;
    m_strMenuTemplate = strName;
    MarkMenuChanged();
}

void CDVDProject::SetTitleFont(const _OrbelleFont& font)
{
    if (font == m_titleFont)
        return;
    m_titleFont = font;
    MarkMenuChanged();
}

void CDVDProject::SetProjectOptionsData(const _PROJECT_OPTIONS_DATA& options)
{
    if (options == m_options)
        return;
    m_options = options;
    MarkMenuChanged();
}

void CDVDProject::SetOutputDiscFormat(int nFormat)
{
    // The modulo keeps a non-negative format in 0–2. For example, 4 becomes 1. The output type
    // then follows the stored value.
    m_nDiscFormat = nFormat % 3;
    SetEmOutputType(m_nDiscFormat);
}

// The project's own flag is checked first, then each non-null album's flag.
int CDVDProject::Get_bDirty() const
{
    if (m_bDirty)
        return 1;
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (pAlbum && pAlbum->Get_bDirty())
            return 1;
    return 0;
}

// The menu-encode flag is left as it is, so a saved project can still need its menu encoded.
void CDVDProject::ClearAllDirty()
{
    m_bDirty = 0;
    for (CDVDAlbumBase* pAlbum : m_albums)
        pAlbum->Put_bPureDirty(0);
}

void CDVDProject::SetAllEncodeDirty()
{
    MarkMenuChanged();
    for (CDVDAlbumBase* pAlbum : m_albums) {
        pAlbum->Put_bDirty(1);
        pAlbum->Put_bEncodeDirty(1);
    }
}

void CDVDProject::Put_strTempFilePathBase(const std::string& strFolder)
{
    if (EqualNoCase(strFolder, m_strTempFilePathBase))
        return;
    m_strTempFilePathBase = strFolder;
    m_bDirty = 1;
}

// Creates the folder on disk first, naming it too if needed. Get_strTempFilePathName below only
// names it.
const std::string& CDVDProject::Get_strTempFilePath()
{
    CreateProjectTempFilePathDirectory();
    return m_strTempFilePath;
}

const std::string& CDVDProject::Get_strTempFilePathName()
{
    NameTempFilePath();
    return m_strTempFilePath;
}

void CDVDProject::NameTempFilePath()
{
    // A name, once given, is kept until ResetTempFilePath clears it, so every later call returns
    // the same folder.
    if (m_strTempFilePath.empty()) {
        if (m_strTempFilePathBase.empty())
            CreateDefaultTempPathBaseDirectory();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char szStamp[32];
        // Six two-digit fields: year modulo 100, month, day, hour, minute and second. Together
        // they give a twelve-digit folder name below the base's Temp folder.
        std::snprintf(szStamp, sizeof szStamp, "%.2d%.2d%.2d%.2d%.2d%.2d", (local.tm_year + 1900) % 100,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        m_strTempFilePath = WithoutTrailingSeparator(m_strTempFilePathBase) + "/Temp/" + szStamp;
        m_bDirty = 1;
    }
}

void CDVDProject::CreateDefaultTempPathBaseDirectory()
{
    // Never the program folder, which an installation cannot write to.
    m_strTempFilePathBase = GetTempBaseFolder().string();
    CreateAllDirectories(m_strTempFilePathBase);
}

int CDVDProject::CreateProjectTempFilePathDirectory()
{
    NameTempFilePath();
    // The base is the user's choice; below it no stored link or ".." may lead the folder elsewhere.
    UniqueFd fd;
    // The base is created first, because OpenFolderBeneath works relative to it. A failure at
    // either step is only logged, and 1 is returned anyway.
    std::error_code error = ::CreateAllDirectories(m_strTempFilePathBase);
    if (!error)
        error = OpenFolderBeneath(m_strTempFilePathBase, m_strTempFilePath, fd);
    if (error)
        LogModelError("Create project temporary folder " + m_strTempFilePath + " error: " + error.message());
    return 1;
}

// Clearing the path makes the next use name a new stamped folder. Each album's encode file name
// and the album time-stamp counter are reset along with it.
int CDVDProject::ResetTempFilePath()
{
    if (!m_strTempFilePath.empty()) {
        m_strTempFilePath.clear();
        m_bDirty = 1;
    }
    ResetAlbumEncodeFiles();
    return 1;
}

void CDVDProject::ResetAlbumEncodeFiles()
{
    for (CDVDAlbumBase* pAlbum : m_albums)
        pAlbum->ResetEncodeFileName();
    m_nAlbumFileTimeStamp = 0;
}

// True only when the path's parent is this project's temporary folder, and that folder sits
// directly under the base's Temp folder. The comparison is lexical, so links are not followed.
// With base "/b" and folder "/b/Temp/s", "/b/Temp/s/blank.jpg" passes. "/b/Temp/s/../x/blank.jpg"
// normalises to a parent of "/b/Temp/x" and fails. A folder not yet named makes every path fail.
bool CDVDProject::IsInOwnTempFolder(const std::string& strPath) const
{
    if (m_strTempFilePath.empty())
        return false;
    const std::string strBase = m_strTempFilePathBase.empty() ? GetTempBaseFolder().string() : m_strTempFilePathBase;
    const std::filesystem::path folder =
        std::filesystem::path(WithoutTrailingSeparator(m_strTempFilePath)).lexically_normal();
    const std::filesystem::path own =
        (std::filesystem::path(WithoutTrailingSeparator(strBase)) / "Temp").lexically_normal();
    return std::filesystem::path(strPath).lexically_normal().parent_path() == folder && folder.parent_path() == own;
}

int CDVDProject::AllocAlbumFileTimeStamp()
{
    m_bDirty = 1;
    // The counter is incremented before it is returned, so the first value after a reset is 1.
    return ++m_nAlbumFileTimeStamp;
}

_ALBUM_THEME* CDVDProject::GetThemeByName(const std::string& strName) const
{
    for (const auto& pTheme : m_themes)
        if (EqualNoCase(pTheme->strName, strName))
            return pTheme.get();
    return nullptr;
}

// True only when the last open lost something, the losses were not accepted, and strPath is the
// very file that was opened. The error-code overload of equivalent returns false when either file
// cannot be found.
bool CDVDProject::IsSaveOverLossyOpen(const std::string& strPath) const
{
    if (!Get_bLastOpenLossy() || m_bLossesAccepted)
        return false;
    // The same file under any name, through links too; a file that is gone loses nothing.
    std::error_code error;
    return std::filesystem::equivalent(strPath, m_strOpenedPath, error);
}

void CDVDProject::NoteMissingFileOnRead(const std::string& strPath)
{
    m_droppedOnRead.push_back(strPath);
    NoteLostOnRead(strPath + ": the file is missing");
}

// Clears missing, then records every image-album photo whose file is gone. With bRemove set, each
// such photo is also noted as lost, taken out of its album and deleted. Returns 1 in every case.
int CDVDProject::VerifyFileLinkValid(std::vector<std::string>& missing, bool bRemove)
{
    missing.clear();
    for (CDVDAlbumBase* pAlbum : m_albums) {
        auto* pImages = dynamic_cast<CDVDAlbumImage*>(pAlbum);
        if (!pImages)
            continue;
        // The loop runs over a copy of the array, so removing photos from the album does not
        // disturb the iteration.
        const CDVDImageArray photos = pImages->GetDVDImageArray();
        for (CDVDImage* pImage : photos) {
            if (GetFileStatus(pImage->Get_strPathName()))
                continue;
            missing.push_back(pImage->Get_strPathName());
            if (bRemove) {
                NoteLostOnRead(pImage->Get_strPathName() + ": the photo's file is missing; it was taken out");
                pImages->RemoveDVDImage(pImage);
                delete pImage;
            }
        }
    }
    return 1;
}

// Advances the shared photo count unless no total is set. The count still advances when writing
// with display turned off or with no callback. The callback fires only after a change of at least
// 0.01. For example, with a total of 200, each photo adds 0.005, so the callback fires on every
// second photo.
void CDVDProject::AdvanceProgress(float& fLast, bool bWriting)
{
    if (g_m_readwrite_totalphotos == 0)
        return;
    ++g_m_readwrite_currentphotos;
    if (bWriting && !g_m_readwrite_show_process)
        return;
    if (!g_m_readwrite_callback)
        return;
    const float fNow = static_cast<float>(g_m_readwrite_currentphotos) / static_cast<float>(g_m_readwrite_totalphotos);
    if (fNow - fLast >= 0.01f || fLast - fNow >= 0.01f) {
        fLast = fNow;
        g_m_readwrite_callback(g_m_readwrite_callback_userdata, fNow);
    }
}

// Moves pAlbum to just before pTarget. Both pointers are checked before anything is removed, so a
// bad target leaves the list untouched. The target's index is looked up after the removal, to
// allow for the shift. For example, in [A,B,C], moving A before C gives [B,A,C].
int CDVDProject::MoveAlbumPos(CDVDAlbumBase* pTarget, CDVDAlbumBase* pAlbum)
{
    if (!pTarget || !pAlbum || pTarget == pAlbum || IndexOfAlbum(pTarget) < 0 || !m_albums.RemoveAt(pAlbum))
        return 0;
    m_albums.InsertAt(IndexOfAlbum(pTarget), pAlbum);
    MarkMenuChanged();
    return 1;
}

int CDVDProject::MoveAlbumPos(int nIndex, CDVDAlbumBase* pAlbum)
{
    return m_albums.IsValidIndex(nIndex) ? MoveAlbumPos(m_albums[nIndex], pAlbum) : 0;
}

// Returns the first photo in album order whose path matches strPath, ignoring letter case.
CDVDImage* CDVDProject::FindDVDImageFromFilePath(const std::string& strPath) const
{
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (const auto* pImages = dynamic_cast<const CDVDAlbumImage*>(pAlbum))
            for (CDVDImage* pImage : pImages->GetDVDImageArray())
                if (EqualNoCase(pImage->Get_strPathName(), strPath))
                    return pImage;
    return nullptr;
}

void CDVDProject::SetDirtyForSrcFileChanged(const std::string& strPath)
{
    for (CDVDAlbumBase* pAlbum : m_albums) {
        auto* pImages = dynamic_cast<CDVDAlbumImage*>(pAlbum);
        if (!pImages)
            continue;
        // Each image album holding the file is marked once, however many of its photos use that
        // file.
        for (const CDVDImage* pImage : pImages->GetDVDImageArray())
            if (EqualNoCase(pImage->Get_strPathName(), strPath)) {
                pImages->Put_bDirty(1);
                break;
            }
    }
}

namespace {

// A video album with nothing to play (no clip, or no clip with a segment) counts as empty: its
// encode would fail at the end of a job, after every other album. Its missing clips and music are
// its broken links.
void FindInvalidVideoObjects(CDVDAlbumMovie& album, CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray& report)
{
    // Emptiness is judged by segments, so an album whose clips have no segment is listed even
    // though it has clips.
    if (album.Get_nVideoSegmentCount() == 0)
        emptyAlbums.Add(&album);
    auto info = std::make_unique<CAlbumBreakLinkInfo>();
    for (const _AUDIO_ITEM_DATA* pMusic : album.Get_AudioItemPtrList())
        if (!GetFileStatus(pMusic->strFile))
            info->GetStringArrayFileName().push_back(pMusic->strFile);
    for (const _DV_LIST_ITEM_DATA* pClip : album.Get_VideoItemPtrList())
        if (!GetFileStatus(pClip->strFile))
            info->GetStringArrayFileName().push_back(pClip->strFile);
    // An album with no missing files adds no entry.
    if (info->GetStringArrayFileName().empty())
        return;
    info->Set_pAlbumBase(&album);
    report.push_back(std::move(info));
}

} // namespace

// Clears both outputs, then fills them album by album. For an image album, missing music goes in
// as file names and missing photos go in as image objects. An entry is added only when something
// is missing.
int CDVDProject::FindInvalidObject(CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray& report) const
{
    emptyAlbums.RemoveAll();
    report.clear();
    for (CDVDAlbumBase* pAlbum : m_albums) {
        if (auto* pVideos = dynamic_cast<CDVDAlbumMovie*>(pAlbum)) {
            FindInvalidVideoObjects(*pVideos, emptyAlbums, report);
            continue;
        }
        auto* pImages = dynamic_cast<CDVDAlbumImage*>(pAlbum);
        if (!pImages)
            continue;
        if (pImages->GetDVDImageCount() == 0)
            emptyAlbums.Add(pAlbum);
        auto info = std::make_unique<CAlbumBreakLinkInfo>();
        for (const _AUDIO_SOURCE* pMusic : pImages->Get_listBkMusic())
            if (!GetFileStatus(pMusic->strPath))
                info->GetStringArrayFileName().push_back(pMusic->strPath);
        for (CDVDImage* pImage : pImages->GetDVDImageArray())
            if (!GetFileStatus(pImage->Get_strPathName()))
                info->GetDVDImageArray().Add(pImage);
        if (info->GetDVDImageCount() == 0 && info->GetStringArrayFileName().empty())
            continue;
        info->Set_pAlbumBase(pAlbum);
        info->Set_pImageAlbum(pImages);
        report.push_back(std::move(info));
    }
    // Unreadable photos go into separate entries, so one album can appear in the report twice.
    FindUnreadablePhotos(report);
    return 1;
}

void CDVDProject::FindUnreadablePhotos(CAlbumBreakLinkInfoArray& report) const
{
    for (CDVDAlbumBase* pAlbum : m_albums) {
        auto* pImages = dynamic_cast<CDVDAlbumImage*>(pAlbum);
        if (!pImages)
            continue;
        auto info = std::make_unique<CAlbumBreakLinkInfo>();
        // A missing file is reported as missing, not again here.
        for (CDVDImage* pImage : pImages->GetDVDImageArray())
            if (GetFileStatus(pImage->Get_strPathName()) && !pImage->IsPictureReadable())
                info->GetUnreadableImageArray().Add(pImage);
        if (info->GetUnreadableImageCount() == 0)
            continue;
        info->Set_pAlbumBase(pAlbum);
        info->Set_pImageAlbum(pImages);
        report.push_back(std::move(info));
    }
}

// A Blu-ray profile or the active video-file profile gives the rate when there is one. Otherwise
// it is 25 for PAL and 30 for anything else.
int CDVDProject::Get_nFramesPerSecond() const
{
    if (GetEmOutputType() == _EmOutputType::BluRay && m_pProfileBlueRay)
        return m_pProfileBlueRay->Get_nVideoFrameRate();
    if (GetEmOutputType() == _EmOutputType::VideoFile)
        if (const CAVOutputProfile* pProfile = GetAVOutputProfileManager().Get_pActiveAVOutputProfile())
            return pProfile->Get_nVideoFrameRate();
    return m_options.optTVData.bPAL ? 25 : 30;
}

CAVOutputProfileManager& CDVDProject::GetAVOutputProfileManager()
{
    return ::GetAVOutputProfileManager();
}

int64_t CDVDProject::GetImageAlbumTotalFrames() const
{
    int64_t nTotal = 0;
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (const auto* pImages = dynamic_cast<const CDVDAlbumImage*>(pAlbum))
            nTotal += static_cast<int64_t>(pImages->GetEncodeMusicLength()) * Get_nFramesPerSecond();
    return nTotal;
}

int64_t CDVDProject::GetTotalFrames() const
{
    int64_t nTotal = GetImageAlbumTotalFrames();
    for (const CDVDAlbumBase* pAlbum : m_albums)
        if (const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(pAlbum))
            nTotal += (int64_t(pVideos->GetAlbumDuration()) + 500) / 1000 * Get_nFramesPerSecond();
    return nTotal;
}

int CDVDProject::AddStaffToTimeline(CTimelineProject* pTimeline, CDVDAlbumBase* pAlbum)
{
    auto* pVideos = dynamic_cast<CDVDAlbumMovie*>(pAlbum);
    // Returns 0 for a null timeline or for an album that is not a video album.
    if (!pTimeline || !pVideos)
        return 0;
    pVideos->AddStaffToTimeline(*pTimeline, 1, 0);
    return 1;
}

int CDVDProject::GetAspectRatio() const
{
    const int nCorrection = m_options.optTVData.nCorrection;
    // A correction outside 0–2 reads as 1.
    return nCorrection >= 0 && nCorrection <= 2 ? nCorrection : 1;
}

void CDVDProject::Set_bPAL(int bPAL)
{
    if (bPAL == m_options.optTVData.bPAL)
        return;
    m_options.optTVData.bPAL = bPAL;
    m_bDirty = 1;
}

void CDVDProject::Set_nPhotoScaleMode(int nMode)
{
    if (nMode == m_options.optTVData.nPhotoScaleMode)
        return;
    m_options.optTVData.nPhotoScaleMode = nMode;
    // A change of scale mode marks every album, and the menu, for re-encoding.
    SetAllEncodeDirty();
}

void CDVDProject::UpdateExtraFilesSize()
{
    // Recomputed from zero each time. A file that cannot be sized adds 0.
    m_ullExtraFilesSize = 0;
    for (const std::string& strFile : m_extraFiles)
        m_ullExtraFilesSize += FileSizeOrZero(strFile);
}
