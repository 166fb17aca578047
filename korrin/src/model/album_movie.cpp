// The video album: its records, its clip and audio lists, the size total and the copy.
#include "korrin/album_movie.h"

#include "core/files.h"
#include "korrin/durations.h"
#include "korrin/dvd_project.h"
#include "korrin/media_probe.h"
#include "model_files.h"
#include "plenova/plenova.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Defaults shared by all video albums; AllocVideoItemData() copies them into each new clip.
uint32_t g_dwDefaultTransDuration = 2000;
int g_nDefaultTransEffect = 0;
int g_bDVAudioEnable = 1;
InsertVideoFilesProc g_pInsertVideoFiles = nullptr;

// A range of the file in milliseconds as thousandths of the clip's duration.
uint32_t PerMille(uint32_t dwMs, uint32_t dwDuration)
{
    // The product is taken in 64 bits, so long clips do not overflow. A start of 30000 ms in a
    // 120000 ms clip gives 250. The caller skips a zero duration.
    return static_cast<uint32_t>(static_cast<uint64_t>(dwMs) * 1000 / dwDuration);
}

// What a probe of a clip gives: its facts and its thumbnail already at 240 x 180.
struct ClipProbe {
    uint32_t dwDuration = 0;
    uint32_t dwFrameCount = 0;
    int bHasAudio = 0;
    int bIsDV = 0;
    BITMAPINFOHEADER format{};
    std::vector<uint8_t> thumbnail;
};

// The picture as a player shows it (its pixels' shape applied), as large as fits in the thumbnail and
// centred on black: a portrait or a wide clip keeps its shape in the 4:3 thumbnail.
bool FitThumbnail(const CxBitmap& picture, double dPixelShape, std::vector<uint8_t>& thumbnail)
{
    // For a 1920 x 1080 square-pixel frame, the scale is min(240/1920, 180/1080) = 0.125, which
    // fits it to 240 x 135 with 22 black rows below. A 1080 x 1920 portrait frame scales by
    // 0.09375 to 101.25, rounded to 100 wide by 180 high, 70 pixels from the left.
    constexpr int kWidth = CDVDAlbumMovie::kThumbnailWidth, kHeight = CDVDAlbumMovie::kThumbnailHeight;
    const double dDisplayWidth = picture.width * dPixelShape;
    const double dScale = std::min(kWidth / dDisplayWidth, double(kHeight) / picture.height);
    // The resampler makes rows of a multiple of 4 pixels.
    const int nFitWidth = std::clamp(int(std::lround(dDisplayWidth * dScale / 4)) * 4, 4, kWidth);
    const int nFitHeight = std::clamp(int(std::lround(picture.height * dScale)), 1, kHeight);
    uint8_t* pFitted = nullptr;
    if (!ResampleBitmap(picture, &pFitted, nFitWidth, nFitHeight))
        return false;
    // The whole buffer starts at zero, three bytes a pixel, so the space around the fitted picture
    // is black.
    thumbnail.assign(size_t{kWidth} * kHeight * 3, 0);
    // Halving centres the picture: the spare columns are split left and right and the spare rows
    // above and below.
    const int nLeft = (kWidth - nFitWidth) / 2, nBottom = (kHeight - nFitHeight) / 2;
    for (int y = 0; y < nFitHeight; ++y)
        std::memcpy(thumbnail.data() + (size_t(nBottom + y) * kWidth + nLeft) * 3, pFitted + size_t(y) * nFitWidth * 3,
                    size_t(nFitWidth) * 3);
    std::free(pFitted);
    return true;
}

// A probe that fails says why in strWhy.
std::optional<ClipProbe> ProbeClip(const std::string& strFile, uint32_t dwPositionMs, std::string& strWhy)
{
    ClipProbe probe;
    uint8_t* pFrame = nullptr;
    uint32_t cbFrame = 0;
    // The first try asks for the picture at dwPositionMs; if it succeeds but yields no picture,
    // the second try takes the picture at 0.
    HRESULT hr = GetVideoFileInfoWithBitmap(strFile, probe.dwDuration, probe.bHasAudio, &probe.format,
                                            probe.dwFrameCount, &pFrame, &cbFrame, probe.bIsDV, dwPositionMs);
    // A clip shorter than the thumbnail position still has a first picture.
    if (SUCCEEDED(hr) && !pFrame && dwPositionMs > 0)
        hr = GetVideoFileInfoWithBitmap(strFile, probe.dwDuration, probe.bHasAudio, &probe.format, probe.dwFrameCount,
                                        &pFrame, &cbFrame, probe.bIsDV, 0);
    if (FAILED(hr) || !pFrame) {
        std::free(pFrame);
        // The reason is picked in order: missing file, empty file, then whether opening or
        // decoding failed.
        if (!GetFileStatus(strFile))
            strWhy = "the file is missing";
        else if (FileSize(strFile) == 0)
            strWhy = "the file is empty";
        else
            strWhy = FAILED(hr) ? "it is not a video file that can be opened" : "no picture of it can be decoded";
        return std::nullopt;
    }
    CxBitmap picture;
    picture.bits = pFrame;
    picture.width = probe.format.biWidth;
    // A negative height only marks the row order, so its magnitude is the picture height.
    picture.height = std::abs(probe.format.biHeight);
    picture.stride = static_cast<int32_t>(Rgb24Stride(picture.width));
    picture.bpp = 24;
    // The frame is resampled only when it has a positive size and the buffer holds at least stride
    // times height bytes.
    const bool bFitted = picture.width > 0 && picture.height > 0 &&
                         static_cast<uint64_t>(picture.stride) * static_cast<uint64_t>(picture.height) <= cbFrame &&
                         FitThumbnail(picture, GetPixelShape(probe.format), probe.thumbnail);
    std::free(pFrame);
    if (!bFitted)
        return std::nullopt;
    return probe;
}

// A new clip from a probe, one segment given.
_DV_LIST_ITEM_DATA* MakeClip(ClipProbe&& probe, const std::string& strFile, const std::string& strFileSrc,
                             const _SEGMENT_ITEM_DATA& segment)
{
    // Starts from the shared default transition and DV audio settings.
    _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
    pClip->videoFormat = probe.format;
    pClip->bDVVideo = probe.bIsDV;
    pClip->bHasAudio = probe.bHasAudio;
    pClip->thumbnailBits = std::move(probe.thumbnail);
    pClip->strFile = strFile;
    pClip->strFileSrc = strFileSrc;
    pClip->dwDuration = probe.dwDuration;
    pClip->dwStart = 0;
    pClip->dwEnd = probe.dwDuration;
    pClip->dwTotalFrames = probe.dwFrameCount;
    pClip->nThumbnailWidth = CDVDAlbumMovie::kThumbnailWidth;
    pClip->nThumbnailHeight = CDVDAlbumMovie::kThumbnailHeight;
    pClip->thumbnailFormat = probe.format;
    pClip->thumbnailFormat.biWidth = CDVDAlbumMovie::kThumbnailWidth;
    pClip->thumbnailFormat.biHeight = CDVDAlbumMovie::kThumbnailHeight;
    SetPixelShape(pClip->thumbnailFormat, 0, 0); // square: the thumbnail shows the picture in its shape
    // Rows are rounded up to a multiple of 4 bytes: at 24 bits, 240 pixels give 720 bytes, so the
    // image size is 720 x 180 = 129600.
    const uint32_t dwRow = (CDVDAlbumMovie::kThumbnailWidth * uint32_t{probe.format.biBitCount} / 8 + 3) & ~3u;
    pClip->thumbnailFormat.biSizeImage = dwRow * CDVDAlbumMovie::kThumbnailHeight;
    pClip->segments.push_back(segment);
    return pClip;
}

} // namespace

CDVDAlbumMovie::CDVDAlbumMovie(CDVDProject* pProject) : CDVDAlbumBase(pProject) {}

CDVDAlbumMovie::CDVDAlbumMovie(CDVDProject* pProject, const CDVDAlbumMovie& source) : CDVDAlbumMovie(pProject)
{
    // The copy takes the source's clips and audio but not its encode snapshot, and it is not
    // marked for video output encoding.
    Duplicate(source, false);
    m_bEncodeForVideoOutput = 0;
}

CDVDAlbumMovie::~CDVDAlbumMovie()
{
    // The album owns every clip and audio item in its lists and deletes them here.
    FreeClips();
    FreeAudioItemDataPtrList();
}

uint32_t CDVDAlbumMovie::GetDefaultTransitionDuration()
{
    return g_dwDefaultTransDuration;
}
void CDVDAlbumMovie::SetDefaultTransitionDuration(uint32_t dwMs)
{
    g_dwDefaultTransDuration = dwMs;
}
int CDVDAlbumMovie::GetDefaultTransitionEffect()
{
    return g_nDefaultTransEffect;
}
void CDVDAlbumMovie::SetDefaultTransitionEffect(int nEffect)
{
    g_nDefaultTransEffect = nEffect;
}
int CDVDAlbumMovie::GetDVAudioEnable()
{
    return g_bDVAudioEnable;
}
void CDVDAlbumMovie::SetDVAudioEnable(int bEnable)
{
    g_bDVAudioEnable = bEnable;
}
InsertVideoFilesProc CDVDAlbumMovie::GetProcInsertVideoFilesFuncPtr()
{
    return g_pInsertVideoFiles;
}
void CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(InsertVideoFilesProc pProc)
{
    g_pInsertVideoFiles = pProc;
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::AllocVideoItemData()
{
    auto* pClip = new _DV_LIST_ITEM_DATA;
    pClip->dwTransDuration = g_dwDefaultTransDuration;
    pClip->nTransEffect = g_nDefaultTransEffect;
    pClip->bEnableDVAudio = g_bDVAudioEnable;
    return pClip;
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::AllocVideoItemData(const _DV_LIST_ITEM_DATA& source)
{
    return new _DV_LIST_ITEM_DATA(source);
}

// Returns null for an empty name or a failed probe; pstrWhy, when given, receives the probe's
// reason. bInterlaced is set to 0 and becomes 1 only for a DV clip, so the caller's value is
// overwritten unless the name is empty.
_DV_LIST_ITEM_DATA* CDVDAlbumMovie::AllocVideoItemData(const std::string& strFile, const std::string& strFileSrc,
                                                       int& bInterlaced, std::string* pstrWhy)
{
    if (strFile.empty())
        return nullptr;
    bInterlaced = 0;
    std::string strWhy;
    std::optional<ClipProbe> probe = ProbeClip(strFile, kThumbnailPositionMs, strWhy);
    if (!probe) {
        if (pstrWhy)
            *pstrWhy = strWhy;
        return nullptr;
    }
    if (probe->bIsDV)
        bInterlaced = 1;
    const uint32_t dwDuration = probe->dwDuration;
    // The single segment covers the whole clip: 0 to 1000 thousandths, which is 0 to dwDuration in
    // ms.
    return MakeClip(std::move(*probe), strFile, strFileSrc, {0, 1000, 0, dwDuration});
}

_AUDIO_ITEM_DATA* CDVDAlbumMovie::AllocAudioItemData()
{
    return new _AUDIO_ITEM_DATA;
}

_AUDIO_ITEM_DATA* CDVDAlbumMovie::AllocAudioItemData(const _AUDIO_ITEM_DATA& source)
{
    return new _AUDIO_ITEM_DATA(source);
}

int CDVDAlbumMovie::FreeVideoItemData(_DV_LIST_ITEM_DATA* pClip)
{
    if (!pClip)
        return 0;
    delete pClip;
    return 1;
}

int CDVDAlbumMovie::FreeVideoItemDataPtrList(CVideoItemPtrList& clips)
{
    // Every entry is released and the list is always cleared; the result is 0 if any entry was
    // null.
    int bAll = 1;
    for (_DV_LIST_ITEM_DATA* pClip : clips)
        bAll &= FreeVideoItemData(pClip);
    clips.clear();
    return bAll;
}

// Reserves a new empty file, named from the local time as YYMMDDhhmmss_mmm.jpg, in the project's
// temporary folder. The result is empty without a project, on any error other than an existing
// name, or after 1000 names are taken.
std::string CDVDAlbumMovie::CreateUniqueThumbnailImageFileName() const
{
    if (!m_pProject)
        return {};
    std::string strFolder = m_pProject->Get_strTempFilePath();
    if (!strFolder.empty() && strFolder.back() != '/' && strFolder.back() != '\\')
        strFolder += '/';
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Albums asking in the same millisecond would share a name, and the later thumbnail would show for
    // both: a name already taken gives way to the next millisecond's.
    for (int nStep = 0; nStep < 1000; ++nStep) {
        char szName[64];
        // Each field is kept to two digits; the millisecond part wraps, so 998 plus two steps
        // gives 000 within the same second.
        std::snprintf(szName, sizeof szName, "%02d%02d%02d%02d%02d%02d_%03d.jpg", (local.tm_year + 1900) % 100,
                      (local.tm_mon + 1) % 100, local.tm_mday % 100, local.tm_hour % 100, local.tm_min % 100,
                      local.tm_sec % 100, static_cast<int>((ms + nStep) % 1000));
        const std::string strPath = strFolder + szName;
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return strPath;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// The JPEG is written lazily, on the first request after the thumbnail changed. When the save
// fails, the reserved empty file is removed and the previous name is returned. The due flag is
// cleared either way, so nothing is retried until the next change.
std::string CDVDAlbumMovie::Get_strAlbumImageFileName() const
{
    const std::lock_guard lock(m_thumbnailFileMutex);
    if (m_bThumbnailFileDue) {
        m_bThumbnailFileDue = false;
        const std::string strFile = CreateUniqueThumbnailImageFileName();
        if (!strFile.empty() && m_thumbnail.Save(strFile.c_str(), CXIMAGE_FORMAT_JPG))
            m_strThumbnailFile = strFile;
        else if (!strFile.empty())
            std::remove(strFile.c_str());
    }
    return m_strThumbnailFile;
}

void CDVDAlbumMovie::Set_strAlbumImageFileName(const std::string& strFile)
{
    const std::lock_guard lock(m_thumbnailFileMutex);
    // A name set from outside also cancels any pending write of the current thumbnail.
    m_strThumbnailFile = strFile;
    m_bThumbnailFileDue = false;
}

int CDVDAlbumMovie::Get_nVideoSegmentCount() const
{
    int nCount = 0;
    for (const _DV_LIST_ITEM_DATA* pClip : m_clips)
        nCount += static_cast<int>(pClip->segments.size());
    return nCount;
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::Get_pVideoItemData(int nIndex) const
{
    // Out-of-range indexes give null, which the move and insert calls treat as the end of the
    // list.
    return nIndex >= 0 && nIndex < Get_nVideoItemCount() ? m_clips[static_cast<size_t>(nIndex)] : nullptr;
}

int CDVDAlbumMovie::IndexOfVideoItem(const _DV_LIST_ITEM_DATA* pClip) const
{
    const auto found = std::find(m_clips.begin(), m_clips.end(), pClip);
    return pClip && found != m_clips.end() ? static_cast<int>(found - m_clips.begin()) : -1;
}

void CDVDAlbumMovie::InsertBefore(_DV_LIST_ITEM_DATA* pClip, const _DV_LIST_ITEM_DATA* pBefore)
{
    const int nBefore = IndexOfVideoItem(pBefore);
    // A null pBefore, or one not in the list, appends.
    m_clips.insert(nBefore < 0 ? m_clips.end() : m_clips.begin() + nBefore, pClip);
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::AddVideoFile(const std::string& strFile, const std::string& strFileSrc)
{
    // The album's interlaced flag follows the probe of the clip just added.
    int bInterlaced = m_bInterlaced;
    _DV_LIST_ITEM_DATA* pClip = AllocVideoItemData(strFile, strFileSrc, bInterlaced);
    m_bInterlaced = bInterlaced;
    if (pClip)
        AddVideoItemData(pClip, false);
    return pClip;
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::InsertVideoFile(const std::string& strFile, const std::string& strFileSrc,
                                                    _DV_LIST_ITEM_DATA* pBefore, std::string* pstrWhy)
{
    int bInterlaced = m_bInterlaced;
    _DV_LIST_ITEM_DATA* pClip = AllocVideoItemData(strFile, strFileSrc, bInterlaced, pstrWhy);
    m_bInterlaced = bInterlaced;
    if (pClip)
        MoveVideoItemPos(pBefore, CVideoItemPtrList{pClip});
    return pClip;
}

int CDVDAlbumMovie::AddVideoItemData(_DV_LIST_ITEM_DATA* pClip, bool bCopy)
{
    if (!pClip)
        return 0;
    // With bCopy the album stores a clone and the caller keeps pClip; otherwise the album takes
    // ownership of pClip itself.
    _DV_LIST_ITEM_DATA* pAdded = bCopy ? AllocVideoItemData(*pClip) : pClip;
    m_clips.push_back(pAdded);
    SyncAlbumThumbnailImage();
    Put_bDirty(1);
    // The size counts the source file, and a missing file adds 0.
    m_ullFileSize += FileSizeOrZero(pAdded->strFileSrc);
    return 1;
}

int CDVDAlbumMovie::AddVideoItemData(CVideoItemPtrList clips, bool bCopy)
{
    if (clips.empty())
        return 0;
    // Stops at the first null entry; the clips before it stay added.
    for (_DV_LIST_ITEM_DATA* pClip : clips)
        if (!AddVideoItemData(pClip, bCopy))
            return 0;
    return 1;
}

// The clip is unlinked but not deleted; the caller owns it afterwards.
int CDVDAlbumMovie::RemoveVideoItemData(_DV_LIST_ITEM_DATA* pClip)
{
    const int nIndex = IndexOfVideoItem(pClip);
    if (nIndex < 0)
        return 0;
    m_clips.erase(m_clips.begin() + nIndex);
    SyncAlbumThumbnailImage();
    Put_bDirty(1);
    const uint64_t ullSize = FileSizeOrZero(pClip->strFileSrc);
    // The subtraction is skipped rather than wrapping below zero.
    if (m_ullFileSize >= ullSize)
        m_ullFileSize -= ullSize;
    return 1;
}

int CDVDAlbumMovie::RemoveVideoItemData(CVideoItemPtrList clips)
{
    if (clips.empty())
        return 0;
    for (_DV_LIST_ITEM_DATA* pClip : clips)
        if (!RemoveVideoItemData(pClip))
            return 0;
    return 1;
}

// Each clip is erased first and then inserted before pBefore, so the clips end up ahead of pBefore
// in the given order. Moving [C, A] before B in A B C gives C A B. Clips not yet in the album are
// added and their sizes counted. Returns 0 when nothing was placed.
int CDVDAlbumMovie::MoveVideoItemPos(_DV_LIST_ITEM_DATA* pBefore, CVideoItemPtrList clips)
{
    bool bPlaced = false;
    for (_DV_LIST_ITEM_DATA* pClip : clips) {
        if (!pClip || pClip == pBefore)
            continue;
        const int nIndex = IndexOfVideoItem(pClip);
        if (nIndex >= 0)
            m_clips.erase(m_clips.begin() + nIndex);
        InsertBefore(pClip, pBefore);
        if (nIndex < 0)
            m_ullFileSize += FileSizeOrZero(pClip->strFileSrc);
        bPlaced = true;
    }
    SyncAlbumThumbnailImage();
    if (!bPlaced)
        return 0;
    Put_bDirty(1);
    return 1;
}

int CDVDAlbumMovie::MoveVideoItemPos(int nIndex, CVideoItemPtrList clips)
{
    return MoveVideoItemPos(Get_pVideoItemData(nIndex), clips);
}

int CDVDAlbumMovie::DuplicateVideoItemToPos(const _DV_LIST_ITEM_DATA* pClip, _DV_LIST_ITEM_DATA* pBefore,
                                            CVideoItemPtrList& copies)
{
    if (!pClip)
        return 0;
    _DV_LIST_ITEM_DATA* pCopy = AllocVideoItemData(*pClip);
    copies.push_back(pCopy);
    InsertBefore(pCopy, pBefore);
    Put_bDirty(1);
    m_ullFileSize += FileSizeOrZero(pCopy->strFileSrc);
    SyncAlbumThumbnailImage();
    return 1;
}

int CDVDAlbumMovie::DuplicateVideoItemToPos(CVideoItemPtrList clips, _DV_LIST_ITEM_DATA* pBefore,
                                            CVideoItemPtrList& copies)
{
    if (clips.empty())
        return 0;
    // Returns 0 at the first null clip; the copies already made stay inserted and listed in
    // copies.
    copies.clear();
    for (const _DV_LIST_ITEM_DATA* pClip : clips)
        if (!DuplicateVideoItemToPos(pClip, pBefore, copies))
            return 0;
    return 1;
}

// Each listed clip with two or more segments becomes one clip per segment. Each later segment is
// probed at its media start for its own thumbnail. A segment whose probe fails, or whose duration
// is 0, is dropped, because the original keeps only its first segment. The new clips have no
// source file, so the size total is unchanged.
int CDVDAlbumMovie::ConveterMediaSegment2VideoItem(CVideoItemPtrList clips)
{
    for (_DV_LIST_ITEM_DATA* pClip : clips) {
        if (IndexOfVideoItem(pClip) < 0 || pClip->segments.size() < 2)
            continue;
        _DV_LIST_ITEM_DATA* pAfter = pClip;
        for (size_t i = 1; i < pClip->segments.size(); ++i) {
            const _SEGMENT_ITEM_DATA& segment = pClip->segments[i];
            std::string strWhy;
            std::optional<ClipProbe> probe = ProbeClip(pClip->strFile, segment.dwMediaStart, strWhy);
            if (!probe || probe->dwDuration == 0)
                continue;
            const uint32_t dwDuration = probe->dwDuration;
            _DV_LIST_ITEM_DATA* pNew =
                MakeClip(std::move(*probe), pClip->strFile, std::string(),
                         {PerMille(segment.dwMediaStart, dwDuration), PerMille(segment.dwMediaEnd, dwDuration),
                          segment.dwMediaStart, segment.dwMediaEnd});
            // The index is looked up again on each pass because every insert shifts the positions.
            m_clips.insert(m_clips.begin() + IndexOfVideoItem(pAfter) + 1, pNew);
            pAfter = pNew;
        }
        pClip->segments.resize(1);
    }
    return 1;
}

uint32_t CDVDAlbumMovie::GetAlbumDuration() const
{
    // The millisecond lengths of all segments are summed in 64 bits before BoundDurationMs gives
    // the 32-bit result.
    uint64_t nTotal = 0;
    for (const _DV_LIST_ITEM_DATA* pClip : m_clips)
        for (const _SEGMENT_ITEM_DATA& segment : pClip->segments)
            nTotal += segment.dwMediaEnd - segment.dwMediaStart;
    return BoundDurationMs(nTotal);
}

void CDVDAlbumMovie::GetIsDVVideoAndPALFlag(int& bIsDV, int& bIsPAL) const
{
    bIsDV = 0;
    bIsPAL = 0;
    // The first DV clip decides both flags; it counts as PAL when its picture is 576 rows high.
    for (const _DV_LIST_ITEM_DATA* pClip : m_clips) {
        if (pClip->bDVVideo) {
            bIsDV = 1;
            bIsPAL = std::abs(pClip->videoFormat.biHeight) == 576 ? 1 : 0;
            return;
        }
    }
}

int CDVDAlbumMovie::AddAudioItemData(_AUDIO_ITEM_DATA* pAudio, bool bCopy)
{
    if (!pAudio)
        return 0;
    _AUDIO_ITEM_DATA* pAdded = bCopy ? AllocAudioItemData(*pAudio) : pAudio;
    m_audio.push_back(pAdded);
    Put_bDirty(1);
    // Audio adds its own file to the size total.
    m_ullFileSize += FileSizeOrZero(pAdded->strFile);
    return 1;
}

int CDVDAlbumMovie::AddAudioItemData(CAudioItemPtrList audio, bool bCopy)
{
    if (audio.empty())
        return 0;
    for (_AUDIO_ITEM_DATA* pAudio : audio)
        if (!AddAudioItemData(pAudio, bCopy))
            return 0;
    return 1;
}

int CDVDAlbumMovie::FreeAudioItemDataPtrList()
{
    for (_AUDIO_ITEM_DATA* pAudio : m_audio)
        delete pAudio;
    m_audio.clear();
    return 1;
}

void CDVDAlbumMovie::FreeClips()
{
    FreeVideoItemDataPtrList(m_clips);
    // Forgetting the thumbnail source makes the next SyncAlbumThumbnailImage rebuild it, even if a
    // new clip reuses the freed address.
    m_pThumbnailSource = nullptr;
    m_pThumbnailSourceBits = nullptr;
}

void CDVDAlbumMovie::ReCalcOrgFileSize()
{
    // Sums the source files of the clips only.
    m_ullFileSize = 0;
    for (const _DV_LIST_ITEM_DATA* pClip : m_clips)
        m_ullFileSize += FileSizeOrZero(pClip->strFileSrc);
}

bool CDVDAlbumMovie::CreateCxImageFromVideoItemData(CxImage& image, const _DV_LIST_ITEM_DATA& clip)
{
    if (clip.nThumbnailWidth <= 0 || clip.nThumbnailHeight <= 0)
        return false;
    const size_t cbRow = static_cast<size_t>(clip.nThumbnailWidth) * 3;
    const auto nRows = static_cast<uint32_t>(clip.nThumbnailHeight);
    // The thumbnail must hold 3 bytes for each pixel of every row, so 240 x 180 needs 129600
    // bytes.
    if (clip.thumbnailBits.size() < cbRow * nRows)
        return false;
    if (!image.Create(static_cast<uint32_t>(clip.nThumbnailWidth), nRows, 24, CXIMAGE_FORMAT_JPG))
        return false;
    for (uint32_t row = 0; row < nRows; ++row)
        std::copy_n(clip.thumbnailBits.data() + row * cbRow, cbRow, image.GetBits(row));
    return true;
}

// The thumbnail follows the first clip. It is rebuilt only when that clip, or its thumbnail
// buffer, differs from the last one used, and the rebuild marks the project's menu for
// re-encoding. An empty album keeps its old thumbnail.
void CDVDAlbumMovie::SyncAlbumThumbnailImage()
{
    if (m_clips.empty())
        return;
    const _DV_LIST_ITEM_DATA* pFirst = m_clips.front();
    if (pFirst == m_pThumbnailSource && pFirst->thumbnailBits.data() == m_pThumbnailSourceBits)
        return;
    if (m_pProject)
        m_pProject->Put_bMenuEncodeDirty(1);
    {
        const std::lock_guard lock(m_thumbnailFileMutex);
        if (CreateCxImageFromVideoItemData(m_thumbnail, *pFirst))
            m_bThumbnailFileDue = true;
    }
    m_pThumbnailSource = pFirst;
    m_pThumbnailSourceBits = pFirst->thumbnailBits.data();
}

void CDVDAlbumMovie::Duplicate(const CDVDAlbumMovie& source, bool bEncodeInfo)
{
    CDVDAlbumBase::Duplicate(source, bEncodeInfo);
    m_dwThumbnailFrameIndex = source.m_dwThumbnailFrameIndex;
    m_bInterlaced = source.m_bInterlaced;
    // The album's own clips and audio are deleted before the deep copies from source are added.
    FreeClips();
    FreeAudioItemDataPtrList();
    for (_DV_LIST_ITEM_DATA* pClip : source.m_clips)
        AddVideoItemData(pClip, true);
    for (_AUDIO_ITEM_DATA* pAudio : source.m_audio)
        AddAudioItemData(pAudio, true);
    SyncAlbumThumbnailImage();
    // The encode snapshot is copied only when bEncodeInfo is set.
    if (bEncodeInfo)
        m_snapshot = source.m_snapshot;
}
