// The photo album: photos shown as a slideshow with background music, album-wide captions and
// clip-art, a frame, a background colour and the theme's title and credit.
#pragma once

#include "korrin/album_base.h"
#include "korrin/dvd_image.h"

#include <list>
#include <string>
#include <vector>

// What the album's encoded file was made from: it is reused while all of it still holds.
struct EncodeSnapshot : AlbumEncodeSnapshot {
    bool operator==(const EncodeSnapshot&) const = default;

    int32_t nOneDuration = -1;
    int32_t nTwoDuration = -1;
    int32_t nImageCount = -1;
    int32_t nMusicCount = -1;
};

class CDVDAlbumImage : public CDVDAlbumBase {
public:
    explicit CDVDAlbumImage(CDVDProject* pProject);
    // A copy of `source` belonging to `pProject`.
    CDVDAlbumImage(CDVDProject* pProject, const CDVDAlbumImage& source);
    ~CDVDAlbumImage() override;

    int SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex) override;
    int ReadDataFromXMLFile(CXMLParse& reader, int nIndex) override;
    int IsEncodeFileDirty() const override;
    void ReCalcOrgFileSize() override;
    int Get_bHaveSubtitle() const override;

    CDVDImage* Get_pAlbumImage() const { return m_pCover; }
    // The cover must be one of the album's photos.
    void Set_pAlbumImage(CDVDImage* pImage);
    int GetDVDImageCount() const { return m_images.GetCount(); }
    int Get_nSlideCount() const { return m_images.GetCount(); }
    const CDVDImageArray& GetDVDImageArray() const { return m_images; }
    int IndexOf(const CDVDImage* pImage) const { return m_images.IndexOf(pImage); }

    // The album takes the photo; 0 for null.
    int AddDVDImage(CDVDImage* pImage);
    // Detaches without deleting; 0 for null or a photo not in the album.
    int RemoveDVDImage(CDVDImage* pImage);
    int FreeAllDVDImage();
    // Moves the listed photos of this album, in list order, just before `pTarget` (to the end when the
    // target is not in the album); 1 when any moved.
    int MoveDVDImagePos(CDVDImage* pTarget, const CDVDImageArray& photos);
    int MoveDVDImagePos(int nIndex, const CDVDImageArray& photos);
    // Adds a copy of the photo at the end (or before `pBefore` when it is in the album) and appends it
    // to `copies`.
    int DuplicateDVDImage(const CDVDImage* pImage, CDVDImageArray& copies);
    int DuplicateDVDImageToPos(const CDVDImage* pImage, CDVDImage* pBefore, CDVDImageArray& copies);
    // The photos in random order.
    void ReArrangeImageOrder();
    // The photos in the given order; photos not in the album are left out.
    void ReArrangeImageOrder(const std::vector<CDVDImage*>& order);
    // The photo on screen when an annotation clip starts; the last photo when none is.
    CDVDImage* GetDVDImageForAudio(const _AUDIO_SOURCE* pClip) const;

    // One undo of the photos' own durations.
    int CopyDVDImageDuration();
    int UndoDVDImageDuration();
    int ResetDVDImageDuration();
    void ClearDurationData();
    int Get_bHaveDurationUndoData() const { return !m_undoOne.empty() || !m_undoTwo.empty(); }

    // The photo's pan/zoom, stored custom pan/zoom and transition; outside the photos the album's
    // automatic pan/zoom, null and empty.
    int Get_nPanZoom(int nIndex) const;
    const _tagPhotoPanZoomSaveParam* GetpPhotoPanZoomSaveParam(int nIndex) const;
    std::string Get_strTransName(int nIndex) const;
    void NoTransEffect();
    void RandomizeTransEffect();
    void RandomizeTransEffectFromSubset();

    uint32_t Get_dwTransDurationType() const { return m_dwDurationType; }
    void Set_dwTransDurationType(uint32_t dwType);
    int Get_bLoopAudio() const { return m_dwDurationType == 0; }
    COLORREF Get_clrBackground() const { return m_clrBackground; }
    void Set_clrBackground(COLORREF clr);
    int Get_bAutoPanZoom() const { return m_bAutoPanZoom; }
    void Set_bAutoPanZoom(int bAuto);
    int Get_bMusicFadeInOut() const { return m_bMusicFadeInOut; }
    void Set_bMusicFadeInOut(int bFade);
    int Get_nTitleDuration() const { return GetAlbumEffect().GetTitleDuration(); }
    int Get_nCreditDuration() const { return GetAlbumEffect().GetCreditDuration(); }

    // Per-photo durations in seconds; an index outside the photos (by convention -1) is the album.
    int Get_nOneDuration(int nIndex) const;
    void Set_nOneDuration(int nIndex, int nSeconds);
    int Get_nTwoDuration(int nIndex) const;
    void Set_nTwoDuration(int nIndex, int nSeconds);

    const std::list<_AUDIO_SOURCE*>& Get_listBkMusic() const { return m_music; }
    // 0 when the file has no duration.
    int AddBackgroundMusic(const std::string& strPath);
    int RemoveBackgroundMusic(const _AUDIO_SOURCE* pMusic);
    int RemoveAllBackgroundMusic();
    // Seconds of all clips' played parts together.
    uint32_t GetMusicTimeLen() const;
    uint32_t Get_dwMusicLen() const { return GetMusicTimeLen(); }
    // Swap places with the neighbour; 1 also when already first or last, 0 when not in the list.
    int BackgroundMusicMoveUp(const _AUDIO_SOURCE* pMusic);
    int BackgroundMusicMoveDown(const _AUDIO_SOURCE* pMusic);
    // Takes the durations, duration type, colour, pan/zoom and fade settings and the music of `source`.
    void DuplicateTransProp(const CDVDAlbumImage& source);

    // Transition plus display seconds of the photos up to and including `nIndex` (all when outside),
    // summed in 64 bits and bounded as every duration (korrin/durations.h).
    int Get_nSlideshowLen(int nIndex) const;
    // The second at which the photo's transition starts, not counting the title.
    int Get_nSlideshowTimePos(int nIndex) const;
    // The album's video length: slideshow, title and credit, bounded as every duration.
    int GetEncodeMusicLength() const;
    // Gives every photo transition `nTransSeconds` and spreads the music's rest over the display
    // times. 0 (nothing changed) for a transition outside 0..99, no photos or too little music.
    int MatchSlideshowToAudioDuration(int nTransSeconds);

    int Get_nSpriteCount() const { return m_sprites.GetCount(); }
    const CDVDImageSpriteArray& GetDVDImageSpriteArray() const { return m_sprites; }
    // The canvas restacks the sprites in place.
    CDVDImageSpriteArray& GetDVDImageSpriteArray() { return m_sprites; }
    int AddImageSprite(CDVDImageSprite* pSprite, bool bCopy);
    int RemoveImageSprite(CDVDImageSprite* pSprite, bool bDelete);
    int RemoveAllImageSprite(bool bDelete);
    const CDVDImageFrame* Get_pDVDImageFrame() const { return m_pFrame.get(); }
    void Set_pDVDImageFrame(const CDVDImageFrame* pFrame);

    const EncodeSnapshot& GetEncodeSnapshot() const { return m_snapshot; }

    // Counters that move whenever a photo or a music record is added, removed, moved or replaced: a
    // view that keeps pointers into either list rebuilds when the count it was built at has moved.
    uint32_t Get_dwPhotoListRevision() const { return m_dwPhotoListRevision; }
    uint32_t Get_dwMusicListRevision() const { return m_dwMusicListRevision; }

protected:
    void Set_bEncodeDirty_Interval(int bDirty) override;

    // Lists of music and transition names that the album keeps for a derived class; nothing here fills
    // them.
    const std::vector<std::string>& Get_strArrayBackgroudMusic() const { return m_musicNames; }
    const std::vector<std::string>& Get_strArrayTransitionName() const { return m_transitionNames; }
    // 1 when both lists hold the same number of names and each of `a`, trimmed, is among the trimmed
    // names of `b`, ignoring case.
    static int IsTransNameArrayMatch(const std::vector<std::string>& a, const std::vector<std::string>& b);
    // The album keeps transition names as they are given: nothing to mend, 1.
    static int ModifyTransitionNameArray(std::vector<std::string>&) { return 1; }
    // The process-wide default transition names (empty at start): copied out, and replaced.
    static void GetDefaultTransName(std::vector<std::string>& names);
    static void SetDefaultTransName(const std::vector<std::string>& names);
    // Kept for derived classes: a photo album answers 0 to both and ignores what is set.
    int Get_bPlayOverCurrentSong() const { return 0; }
    void Set_bPlayOverCurrentSong(int) {}
    int Get_bNoneTrans() const { return 0; }
    void Set_bNoneTrans(int) {}

private:
    void CopyFrom(const CDVDAlbumImage& source, bool bEncodeInfo);
    void FreeMusic();
    void FreeSprites();

    std::list<_AUDIO_SOURCE*> m_music; // owned
    CDVDImage* m_pCover = nullptr;
    int32_t m_nOneDuration = 2;
    int32_t m_nTwoDuration = 2;
    uint32_t m_dwDurationType = 0;
    CDVDImageArray m_images; // owned
    COLORREF m_clrBackground = 0;
    CDVDImageSpriteArray m_sprites; // owned
    int32_t m_bAutoPanZoom = 1;
    int32_t m_bMusicFadeInOut = 1;
    std::unique_ptr<CDVDImageFrame> m_pFrame;
    EncodeSnapshot m_snapshot;
    std::vector<int32_t> m_undoOne;
    std::vector<int32_t> m_undoTwo;
    uint32_t m_dwPhotoListRevision = 0;
    uint32_t m_dwMusicListRevision = 0;
    std::vector<std::string> m_musicNames;
    std::vector<std::string> m_transitionNames;
};
