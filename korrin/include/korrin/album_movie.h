// The video album: video clips in playing order, each cut into media segments, with a transition into
// every clip, and background audio files. It keeps a JPEG thumbnail of its first clip for the disc
// menu. Clip and audio records are plain data held by pointer; the album owns those in its lists.
#pragma once

#include "cximage/ximage.h"
#include "korrin/album_base.h"
#include "media/media_types.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// One media segment of a clip: start and end in thousandths of the clip's duration (0 to 1000), then
// the same range in milliseconds of the file.
struct _SEGMENT_ITEM_DATA {
    bool operator==(const _SEGMENT_ITEM_DATA&) const = default;

    uint32_t dwStart = 0;
    uint32_t dwEnd = 0;
    uint32_t dwMediaStart = 0;
    uint32_t dwMediaEnd = 0;
};

// One clip. The project file stores each field under the attribute named in the comment.
struct _DV_LIST_ITEM_DATA {
    std::string strFile;                // "File_Name": the file played and encoded
    int32_t nMediaType = 0;             // "media_type"
    uint32_t dwDuration = 0;            // "duration", ms
    uint32_t dwTotalFrames = 0;         // "total_frames"
    uint32_t dwStart = 0;               // "media_start": the whole file's range, ms
    uint32_t dwEnd = 0;                 // "media_end"
    std::vector<uint8_t> thumbnailBits; // 24-bit bottom-up pixels, rows of nThumbnailWidth x 3 bytes
    int32_t nThumbnailWidth = 0;        // "thumbnail_width"
    int32_t nThumbnailHeight = 0;       // "thumbnail_height"
    BITMAPINFOHEADER videoFormat{};
    int32_t bDVVideo = 0; // "dv_video"
    BITMAPINFOHEADER thumbnailFormat{};
    std::vector<_SEGMENT_ITEM_DATA> segments; // the parts that play, in order
    uint32_t dwTransDuration = 0;             // "trans_duration": the transition into this clip, ms
    int32_t nTransEffect = 0;                 // "trans_effect"
    int32_t bEnableTrans = 1;                 // "enable_trans"
    int32_t bEnableDVAudio = 1;               // "enable_dv_audio": the clip's own sound is used
    int32_t bAudioFadeInOut = 1;              // "audio_fade_inout"
    int32_t nAudioVolume = 100;               // percent
    std::string strTransName;
    int32_t nReserved = 0;
    std::string strFileSrc; // "File_Name_Src": the file the user chose
    int32_t bHasAudio = 1;
};

// One background audio file.
struct _AUDIO_ITEM_DATA {
    std::string strFile;
    uint32_t dwDuration = 0; // ms
    WAVEFORMATEX waveFormat{};
    int32_t bFadeInOut = 1;
    int32_t nVolume = 100; // percent
};

using CVideoItemPtrList = std::vector<_DV_LIST_ITEM_DATA*>;
using CAudioItemPtrList = std::vector<_AUDIO_ITEM_DATA*>;

// What the album's encoded file was made from: it is reused while all of it still holds.
struct MovieEncodeSnapshot : AlbumEncodeSnapshot {
    bool operator==(const MovieEncodeSnapshot&) const = default;

    int32_t nVideoClipsCount = -1;
    int32_t nVideoSegmentsCount = -1;
    int32_t nMusicCount = -1;
};

class CDVDAlbumMovie;
class CDrawDC;
class CTimelineProject;
struct CPoint;
// The program's routine that turns a file into a clip of the album, placed before `pBefore` (null: at
// the end); it tells the user itself why a file cannot be used and then answers null.
using InsertVideoFilesProc = _DV_LIST_ITEM_DATA* (*)(CDVDAlbumMovie* pAlbum, _DV_LIST_ITEM_DATA* pBefore,
                                                     const char* szPath);

class CDVDAlbumMovie : public CDVDAlbumBase {
public:
    static constexpr int kThumbnailWidth = 240;
    static constexpr int kThumbnailHeight = 180;
    // Where in a clip its thumbnail frame is taken.
    static constexpr uint32_t kThumbnailPositionMs = 2600;

    explicit CDVDAlbumMovie(CDVDProject* pProject);
    // A copy of `source` belonging to `pProject`, not yet encoded for video output.
    CDVDAlbumMovie(CDVDProject* pProject, const CDVDAlbumMovie& source);
    ~CDVDAlbumMovie() override;

    int SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex) override;
    int ReadDataFromXMLFile(CXMLParse& reader, int nIndex) override;
    int IsEncodeFileDirty() const override;
    void ReCalcOrgFileSize() override;

    // Settings new clips take.
    static uint32_t GetDefaultTransitionDuration();
    static void SetDefaultTransitionDuration(uint32_t dwMs);
    static int GetDefaultTransitionEffect();
    static void SetDefaultTransitionEffect(int nEffect);
    static int GetDVAudioEnable();
    static void SetDVAudioEnable(int bEnable);
    static InsertVideoFilesProc GetProcInsertVideoFilesFuncPtr();
    static void SetProcInsertVideoFilesFuncPtr(InsertVideoFilesProc pProc);

    // A new clip with the defaults; a copy of `source` (thumbnail and segments included).
    static _DV_LIST_ITEM_DATA* AllocVideoItemData();
    static _DV_LIST_ITEM_DATA* AllocVideoItemData(const _DV_LIST_ITEM_DATA& source);
    // The file probed into a clip of one segment over the whole file, or null when it cannot be read
    // or gives no picture (then `pstrWhy`, when given, says which). `bInterlaced` becomes 1 for DV
    // video, else 0.
    static _DV_LIST_ITEM_DATA* AllocVideoItemData(const std::string& strFile, const std::string& strFileSrc,
                                                  int& bInterlaced, std::string* pstrWhy = nullptr);
    static _AUDIO_ITEM_DATA* AllocAudioItemData();
    static _AUDIO_ITEM_DATA* AllocAudioItemData(const _AUDIO_ITEM_DATA& source);
    // Deletes a clip the album no longer holds; 0 for null.
    static int FreeVideoItemData(_DV_LIST_ITEM_DATA* pClip);
    // 1 when every clip was freed; the list is emptied.
    static int FreeVideoItemDataPtrList(CVideoItemPtrList& clips);
    // A new JPEG path in the project's temporary folder named from the local time, taken by an empty
    // file so that no other thumbnail gets it; empty without a project or when the folder takes no file.
    std::string CreateUniqueThumbnailImageFileName() const;

    int Get_nVideoItemCount() const { return static_cast<int>(m_clips.size()); }
    int Get_nAudioItemCount() const { return static_cast<int>(m_audio.size()); }
    // Segments of all clips.
    int Get_nVideoSegmentCount() const;
    const CVideoItemPtrList& Get_VideoItemPtrList() const { return m_clips; }
    const CAudioItemPtrList& Get_AudioItemPtrList() const { return m_audio; }
    _DV_LIST_ITEM_DATA* Get_pVideoItemData(int nIndex) const;
    int IndexOfVideoItem(const _DV_LIST_ITEM_DATA* pClip) const;
    uint32_t Get_dwThumbnailFrameIndex() const { return m_dwThumbnailFrameIndex; }
    void Put_dwThumbnailFrameIndex(uint32_t dwIndex) { m_dwThumbnailFrameIndex = dwIndex; }
    int Get_bInterlaced() const { return m_bInterlaced; }
    void Set_bInterlaced(int bInterlaced) { m_bInterlaced = bInterlaced; }
    int Get_bEncodeForVideoOutput() const { return m_bEncodeForVideoOutput; }
    void Set_bEncodeForVideoOutput(int bVideoOutput) { m_bEncodeForVideoOutput = bVideoOutput; }
    // The thumbnail's file, written when it is first asked for after the first clip changed: reading
    // or changing the album writes nothing into the project's temporary folder. A copy: another
    // thread's first ask may write the name meanwhile.
    std::string Get_strAlbumImageFileName() const;
    void Set_strAlbumImageFileName(const std::string& strFile);
    const CxImage& GetThumbnailImage() const { return m_thumbnail; }
    const MovieEncodeSnapshot& GetEncodeSnapshot() const { return m_snapshot; }
    // The clips the last read of the album left out because their files, there, cannot be read: one
    // "path: why" each.
    const std::vector<std::string>& GetUnreadableClipsOnRead() const { return m_unreadableClips; }

    // The list operations take their lists by value, so the album's own list may be passed.

    // The probed clip appended (or inserted before `pBefore`, at the end when that is null or not in
    // the album); null when the file cannot be probed (then `pstrWhy`, when given, says why).
    _DV_LIST_ITEM_DATA* AddVideoFile(const std::string& strFile, const std::string& strFileSrc);
    _DV_LIST_ITEM_DATA* InsertVideoFile(const std::string& strFile, const std::string& strFileSrc,
                                        _DV_LIST_ITEM_DATA* pBefore, std::string* pstrWhy = nullptr);
    // Appends the clip (the album takes it) or, with `bCopy`, a copy; 0 for null.
    int AddVideoItemData(_DV_LIST_ITEM_DATA* pClip, bool bCopy);
    // 0 for an empty list; stops at the first failure.
    int AddVideoItemData(CVideoItemPtrList clips, bool bCopy);
    // Takes the clip out without freeing it; 0 for null or a clip not in the album.
    int RemoveVideoItemData(_DV_LIST_ITEM_DATA* pClip);
    int RemoveVideoItemData(CVideoItemPtrList clips);
    // Places the listed clips, in order, just before `pBefore` (at the end when it is not in the
    // album); clips not yet in the album join it. 1 when any clip was placed.
    int MoveVideoItemPos(_DV_LIST_ITEM_DATA* pBefore, CVideoItemPtrList clips);
    int MoveVideoItemPos(int nIndex, CVideoItemPtrList clips);
    // A copy of the clip inserted before `pBefore` (at the end when it is not in the album) and
    // appended to `copies`; 0 for null.
    int DuplicateVideoItemToPos(const _DV_LIST_ITEM_DATA* pClip, _DV_LIST_ITEM_DATA* pBefore,
                                CVideoItemPtrList& copies);
    // Empties `copies` first; 0 for an empty list.
    int DuplicateVideoItemToPos(CVideoItemPtrList clips, _DV_LIST_ITEM_DATA* pBefore, CVideoItemPtrList& copies);
    // Every listed clip of the album with several segments becomes one clip per segment, the new
    // clips following it in order. A segment whose file can no longer be probed is lost.
    int ConveterMediaSegment2VideoItem(CVideoItemPtrList clips);
    // Milliseconds of all segments together, bounded as every duration.
    uint32_t GetAlbumDuration() const;
    // From the first DV clip: DV 1, and PAL when its picture has 576 lines; both 0 without DV clips.
    void GetIsDVVideoAndPALFlag(int& bIsDV, int& bIsPAL) const;

    // Fills the timeline afresh: every segment of every clip in order, then the background music from
    // 0 to the video's end (the list repeated with bLoopAudio). With bLog the sources are logged. 0
    // without clips, else 1.
    int AddStaffToTimeline(CTimelineProject& timeline, int bLoopAudio, int bLog);
    // The album's thumbnail fitted into the cell less its margins; with bNoEdge 0 an etched edge
    // around them. 0 without clips.
    int DrawThumbnail(CDrawDC& dc, const CxRect& rcCell, const CPoint& ptMargin, int bNoEdge);
    // A clip's picture in the clip list: the list draws none of its own, so nothing; 1.
    static int DrawVideoItemThumbnail(const _DV_LIST_ITEM_DATA& clip, CDrawDC& dc, const CxRect& rcCell);

    // Appends the record or, with `bCopy`, a copy; 0 for null.
    int AddAudioItemData(_AUDIO_ITEM_DATA* pAudio, bool bCopy);
    int AddAudioItemData(CAudioItemPtrList audio, bool bCopy);
    int FreeAudioItemDataPtrList();

    // Copies the clips, audio and settings of `source`; with `bEncodeInfo` also its snapshot.
    void Duplicate(const CDVDAlbumMovie& source, bool bEncodeInfo);

protected:
    void Set_bEncodeDirty_Interval(int bDirty) override;
    // Makes the thumbnail from the first clip when that clip changed; its file is due.
    void SyncAlbumThumbnailImage();
    static bool CreateCxImageFromVideoItemData(CxImage& image, const _DV_LIST_ITEM_DATA& clip);
    int ReadVideoItemData(CXMLParse& reader, const std::string& strClip, _DV_LIST_ITEM_DATA& clip, uint32_t dwDuration);
    int SaveVideoItemData(const _DV_LIST_ITEM_DATA* pClip, int nId, CQRXXMLDocument& document, int nDepth);
    int SaveAudioItemData(const _AUDIO_ITEM_DATA* pAudio, int nId, CQRXXMLDocument& document, int nDepth);

private:
    // One "Video_Staff_Data" element read into a clip of the album, or left out.
    void ReadClipElement(CXMLParse& reader, const std::string& strClip);
    void InsertBefore(_DV_LIST_ITEM_DATA* pClip, const _DV_LIST_ITEM_DATA* pBefore);
    void FreeClips();

    uint32_t m_dwThumbnailFrameIndex = 0;
    CxImage m_thumbnail;
    const _DV_LIST_ITEM_DATA* m_pThumbnailSource = nullptr;
    const uint8_t* m_pThumbnailSourceBits = nullptr;
    CVideoItemPtrList m_clips; // owned
    CAudioItemPtrList m_audio; // owned
    int32_t m_bInterlaced = 0;
    // The thumbnail's file and whether it is still to be written from `m_thumbnail`; the mutex lets
    // readers on several threads ask for it.
    mutable std::mutex m_thumbnailFileMutex;
    mutable std::string m_strThumbnailFile;
    mutable bool m_bThumbnailFileDue = false;
    MovieEncodeSnapshot m_snapshot;
    int32_t m_bEncodeForVideoOutput = 0;
    std::vector<std::string> m_unreadableClips;
};
