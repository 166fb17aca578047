// The photo album: photos shown as a slideshow with background music, album-wide captions and
// clip-art, a frame, a background colour and the theme's title and credit.
#pragma once

#include "korrin/album_base.h"
#include "korrin/dvd_image.h"

#include <list>

// What the album's encoded file was made from: it is reused while all of it still holds.
struct EncodeSnapshot {
    bool operator==(const EncodeSnapshot&) const = default;

    int32_t nOneDuration = -1;
    int32_t nTwoDuration = -1;
    int32_t nImageCount = -1;
    int32_t nMusicCount = -1;
    uint32_t dwFileTimeLow = 0;
    uint32_t dwFileTimeHigh = 0;
    uint32_t dwFileSize = 0;
    int32_t nDiscFormat = -1;
    int32_t nTVCorrection = -1;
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

    // Transition plus display seconds of the photos up to and including `nIndex` (all when outside).
    int Get_nSlideshowLen(int nIndex) const;
    // The second at which the photo's transition starts, not counting the title.
    int Get_nSlideshowTimePos(int nIndex) const;
    // The album's video length: slideshow, title and credit.
    int GetEncodeMusicLength() const;
    // Gives every photo transition `nTransSeconds` and spreads the music's rest over the display
    // times. 0 (nothing changed) for a transition outside 0..99, no photos or too little music.
    int MatchSlideshowToAudioDuration(int nTransSeconds);

    int Get_nSpriteCount() const { return m_sprites.GetCount(); }
    const CDVDImageSpriteArray& GetDVDImageSpriteArray() const { return m_sprites; }
    int AddImageSprite(CDVDImageSprite* pSprite, bool bCopy);
    int RemoveImageSprite(CDVDImageSprite* pSprite, bool bDelete);
    int RemoveAllImageSprite(bool bDelete);
    const CDVDImageFrame* Get_pDVDImageFrame() const { return m_pFrame.get(); }
    void Set_pDVDImageFrame(const CDVDImageFrame* pFrame);

    const EncodeSnapshot& GetEncodeSnapshot() const { return m_snapshot; }

protected:
    void Set_bEncodeDirty_Interval(int bDirty) override;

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
};
