// One slide of a photo album: a photo file, or a blank slide of one colour, with everything the user
// set for it. The album owns its photos; a photo reports every change to its album, which marks the
// album dirty and due for encoding again.
#pragma once

#include "cximage/dib.h"
#include "korrin/album_records.h"
#include "korrin/image_props.h"
#include "korrin/image_sprite.h"
#include "korrin/photo_params.h"
#include "korrin/pointer_array.h"
#include "korrin/trans_id_map.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CDVDAlbumImage;
class CDVDImageMapCacheManager;
class CDrawDC;
class CQRXXMLDocument;
class CxImage;
class CXMLParse;

// How a photo's file decoded, for a caller that tells the user when it did not.
struct PhotoDecode {
    bool bDecoded = false;
    // A picture refused for its size alone: that size, as the file gives it (0 otherwise).
    int64_t nTooLargeWidth = 0;
    int64_t nTooLargeHeight = 0;
    // Why the decoders refused it, in their words, for the log (empty when decoded).
    std::string strWhy;
};

class CDVDImage {
public:
    enum ImageType : int32_t { Photo = 0, Blank = 1, PictureSlide = 2 };

    // A new photo of `pAlbum` draws its transition from the subset when random transitions are on.
    explicit CDVDImage(CDVDAlbumImage* pAlbum);
    // A full copy belonging to `pAlbum`; draws no transition and reports nothing.
    CDVDImage(const CDVDImage& source, CDVDAlbumImage* pAlbum);
    virtual ~CDVDImage();
    CDVDImage(const CDVDImage&) = delete;
    CDVDImage& operator=(const CDVDImage&) = delete;

    // Makes this photo equal to `source` in place (its album too when `bCopyAlbum`); reports.
    int Duplicate(const CDVDImage& source, bool bCopyAlbum);
    bool operator==(const CDVDImage& other) const;
    bool operator!=(const CDVDImage& other) const { return !(*this == other); }

    CDVDAlbumImage* Get_pDVDAlbum() const { return m_pAlbum; }
    // Reports to the old album, changes the link, reports to the new one.
    void Put_pDVDAlbum(CDVDAlbumImage* pAlbum);

    const std::string& Get_strPathName() const { return m_strPathName; }
    void Put_strPathName(const std::string& strPath);
    // Fills a photo from a folder listing's entry: its full path and its size; the type name is not
    // used. Returns 1.
    int SetDataFromParam(const std::filesystem::directory_entry& entry, const std::string& strTypeName);
    // The text between the last separator and the last full stop of the path.
    std::string Get_strLabel() const;
    // The label follows the file name: a label given here changes nothing.
    void Set_strLabel(const std::string&) {}

    int Get_nAutoAdjustLevel() const { return m_nAutoAdjustLevel; }
    void Set_nAutoAdjustLevel(int nLevel);
    int Get_nRotateAngle() const { return m_nRotateAngle; }
    // Stores the angle modulo 360 (the sign kept).
    void Put_nRotateAngle(int nAngle);
    bool Get_vbRotate() const { return m_nRotateAngle != 0; }
    int Get_nImageType() const { return m_nImageType; }
    // Stores the type modulo 3 and renews the cookie for a slide; never reports.
    void Set_nImageType(int nType);
    // A blank slide's colour, or the album's background.
    COLORREF Get_clrBackground() const;
    COLORREF Get_clrAlbumBG() const;
    COLORREF Get_clrOwnBackground() const { return m_clrBackground; }
    void Set_clrBackground(COLORREF clr);
    uint32_t Get_dwCookie() const { return m_dwCookie; }
    void UpdateCookie();

    const std::string& Get_strOrgSubtilte() const { return m_strSubtitle; }
    // The caption with its macros expanded for this photo (and `pImage` when given), cut to 65
    // characters.
    std::string Get_strSubtitle(const CxImage* pImage);
    void Set_strSubtitle(const std::string& strText);
    bool Get_bHaveSubtitle() const { return !m_strSubtitle.empty(); }

    int Get_nOrgOneDuration() const { return m_nOneDuration; }
    int Get_nOrgTwoDuration() const { return m_nTwoDuration; }
    // The stored duration, or the album's default for -1.
    int Get_nOneDuration() const;
    int Get_nTwoDuration() const;
    void Put_nOneDuration(int nSeconds);
    void Put_nTwoDuration(int nSeconds);

    const std::string& Get_strTransName() const { return m_strTransName; }
    void Set_strTransName(const std::string& strName);
    int Get_nTransID() const { return m_nTransID; }

    int Get_nOrgPanZoom() const { return m_nPanZoom; }
    int Get_nPanZoom() const { return m_nPanZoom; }
    // -1 follows the album, -2 is the custom record given, otherwise a preset index. A custom record
    // equal to a preset stores that preset's index.
    void Set_nPanZoom(int nValue, const _tagPhotoPanZoomSaveParam* pParam);
    const _tagPhotoPanZoomSaveParam* Get_pPhotoPanZoomSaveParam() const { return m_pPanZoom.get(); }
    const _tagPhotoIntensityParam* Get_pPhotoIntensityParam() const { return m_pIntensity.get(); }
    // Null or the defaults remove the record; the photo keeps no record of defaults.
    void Set_pPhotoIntensityParam(const _tagPhotoIntensityParam* pParam);

    const _AUDIO_SOURCE* Get_pAnnotation() const { return m_pAnnotation.get(); }
    void SetAnnotation(const std::string& strPath, uint32_t dwDuration);
    void SetAnnotation(const _AUDIO_SOURCE* pAnnotation);
    void ClearAnnotation();

    const CDVDImageSpriteArray& GetDVDImageSpriteArray() const { return m_sprites; }
    // The canvas restacks the sprites in place.
    CDVDImageSpriteArray& GetDVDImageSpriteArray() { return m_sprites; }
    int Get_nSprintCount() const { return m_sprites.GetCount(); }
    // Takes the sprite, or with `bCopy` a copy of a caption or clip-art sprite.
    int AddImageSprite(CDVDImageSprite* pSprite, bool bCopy);
    int RemoveImageSprite(CDVDImageSprite* pSprite, bool bDelete);
    int RemoveAllImageSprite(bool bDelete);

    const CDVDImageFrame* Get_pDVDImageFrame() const { return m_pFrame.get(); }
    // Keeps a copy; null removes the frame.
    void Set_pDVDImageFrame(const CDVDImageFrame* pFrame);

    // The EXIF date and time; read from the file first when unknown and `bRead` is set.
    std::string Get_strPhotoDateTime(bool bRead);
    int Get_nPhotoWidth() const;
    int Get_nPhotoHeight() const;

    // --- The photo's pictures (korrin/src/pictures) ---
    // The photo (from `strPath`, or its own file) decoded, capped, filled and turned; with a target
    // size also corrected, fitted or filled on `clrBack` and composed with its sprites. 0 only when
    // no valid picture results. A file that cannot be decoded gives a black stand-in; `pDecode`
    // (when given) tells which it was, and why.
    int LoadToCxImage(const std::string& strPath, CxImage& image, const CSize* pSize, COLORREF clrBack,
                      bool bKeepResolution, PhotoDecode* pDecode = nullptr);
    int LoadToCxImage(CxImage& image, const CSize* pSize, COLORREF clrBack, bool bKeepResolution);
    // The plainer preparation: decoded without the size cap, filled and turned; with a target size
    // given the automatic exposure too, then fitted (never filled) on `clrBack`. No intensity, no
    // sprites. 0 only when no valid picture results.
    int LoadOrgToCxImage(CxImage& image, const CSize* pSize, COLORREF clrBack, bool bKeepResolution);
    // The thumbnail, at most 104 x 78, shared with the thumbnail cache: holding it keeps it alive
    // after the cache lets it go. Null for an empty path, when nothing can be made, or for a rebuild
    // whose key is cached already. Photos of one file made on several threads at once all get one.
    std::shared_ptr<CxImage> GetThumbnail(bool bCacheOnly, bool bRebuild);
    // A copy of the thumbnail for the caller to keep, built afresh (the cached one when the cache holds
    // one of the same look already); null when there is none.
    std::unique_ptr<CxImage> DuplicateThumbnail();
    // Whether the file holds a picture the decoders read to its end (not empty, not another kind of
    // file, not cut short); the thumbnail is made, or found in the cache, on the way.
    bool IsPictureReadable() { return GetThumbnail(false, false) != nullptr; }
    // The album frame and the photo frame over the picture; 0 when there is neither.
    int DrawImageFrame(CxImage& image);
    int ToggleAutoAdjustExposure(CxImage& image) { return ToggleAutoAdjustExposure(*this, image); }
    int UpdateAutoAdjustImage(CxImage& image) { return UpdateAutoAdjustImage(*this, image); }
    // The thumbnail fitted into a list cell less its margins (built first when `bBuild`).
    int DrawThumbnail(CDrawDC& dc, const CxRect& rcCell, const CPoint& ptMargin, bool bBuild, bool bFill);
    // The file name under a thumbnail at (x, y): one centred line, ellipsis when too long.
    int DrawFileDesc(CDrawDC& dc, int x, int y) const;
    uint32_t Get_dwFileSize() const;
    static CDVDImageMapCacheManager& GetThumbnailCache();

    // --- Picture operations. With `pDst` the result goes there and the source keeps its pixels ---
    // Scales by one factor into a width x height picture on the colour, centred (fill or fit by the
    // project's photo scale mode and `bFit`).
    static int ResizeXImage(CxImage& image, COLORREF clrBack, int nWidth, int nHeight, CxImage* pDst, double dOffsetX,
                            double dOffsetY, bool bFit);
    // Where a picture of `szPicture` goes inside `rcFrame`.
    static void CalcZoomRect(const CxRect& rcFrame, const CSize& szPicture, CxRect& rcOut, bool bFit);
    static int FillBackground(CxImage& image, COLORREF clr);
    // Pads the picture with the colour, centred, to the proportions ratio.cx : ratio.cy; 0 for an
    // invalid picture or an empty ratio.
    static int ZoomXImageFromRatio(CxImage& image, const CSize& ratio, COLORREF clrBack);
    static int PerformGammaFwd(CxImage& image);
    static int PerformGammaInv(CxImage& image);
    static int GetImageMean(const CxImage& image, double& dRed, double& dGreen, double& dBlue);
    static int GetImageMean(const CxImage& image, double& dMean);
    static int ToggleAutoAdjustExposure(CDVDImage& photo, CxImage& image);
    static int UpdateAutoAdjustImage(CDVDImage& photo, CxImage& image);
    static int PerformLight(CxImage& image, int nBrightness, int nContrast, CxImage* pDst);
    // Channel 0 cyan-red, 1 magenta-green, 2 yellow-blue.
    static int PerformColorBalance(CxImage& image, int nValue, int nChannel, CxImage* pDst);
    static int PerformGamma(CxImage& image, double dGamma, CxImage* pDst);
    // Tables in blue, green, red order, in the pixel primitive's form.
    static int PerformLUT(CxImage& image, const int32_t* pValues[3], const int32_t* pLevels[3], int nLevels[3],
                          CxImage* pDst);
    static int PerformIntensity(CxImage& image, const _tagPhotoIntensityParam& param, CxImage* pDst);

    // Writes a JPEG of one colour.
    static bool CreateBlankImage(const std::string& strPath, COLORREF clr, int nWidth, int nHeight);

    // Marks the album dirty; never clears an album that is already dirty.
    void Set_bDirty(int bDirty);

    // Transitions shared by every photo.
    static int AddTransID2Cache(const std::string& strName, int nID);
    static int GetTransID(const std::string& strName, bool bFlag);
    // Keeps the names that are registered, in order.
    static void SetTransitionSubset(const std::vector<std::string>& names);
    static void SetEmptyTransitionSubsetIsValid(bool bValid);
    static void SetNoTransitionName(const std::string& strName);
    static void SetRandCreateTrans(bool bRandom);
    static CDVDImageMapTransIDManager& GetTransIDManager();
    void NoTransEffect();
    void RandomizeTransEffect();
    void RandomizeTransEffectFromSubset();
    void RandomizeTransEffectFromSubset(const std::vector<std::string>& subset);

    // The "Image_Data" element at `nDepth` with "id" `nIndex`.
    int SaveXMLFile(CQRXXMLDocument& document, int nDepth, int nIndex) const;
    // Reads the "Image_Data" with "id" `nIndex` among the elements at `strPath`.
    int ReadDataFromXMLFile(CXMLParse& reader, const std::string& strPath, int nIndex, int nAngle);

private:
    void ReportToAlbum();
    // Makes the missing picture of a blank slide read from a project again.
    void RestoreBlankImageFile() const;
    void CopyFrom(const CDVDImage& source);
    void CopySpritesFrom(const CDVDImage& source);
    void FreeSprites();
    // The file size and what decoding told of the photo.
    void ReadFileSize();
    void TakePhotoFacts(const CxImage& image);
    // A decoded picture made the slide's: a blank slide filled with its colour, then turned.
    void FillAndTurn(CxImage& image) const;
    // The album's sprites, then the photo's, onto `dc`, fitted to a frame of `szFrame`. One thread at a
    // time: fitting changes the sprites, which every photo of the album shares with the others.
    void DrawSprites(CDrawDC& dc, const CxImage& image, const CSize& szFrame);

    CDVDAlbumImage* m_pAlbum;
    CDVDImageSpriteArray m_sprites;
    std::unique_ptr<CDVDImageFrame> m_pFrame;
    std::string m_strPathName;
    int32_t m_nAutoAdjustLevel = 0;
    int32_t m_nRotateAngle = 0;
    int32_t m_nImageType = Photo;
    COLORREF m_clrBackground = 0;
    uint32_t m_dwCookie = 0;
    std::string m_strSubtitle;
    int32_t m_nOneDuration = -1;
    int32_t m_nTwoDuration = -1;
    std::string m_strTransName;
    int32_t m_nTransID = 0;
    int32_t m_nPanZoom = -1;
    std::unique_ptr<_tagPhotoPanZoomSaveParam> m_pPanZoom;
    std::unique_ptr<_tagPhotoIntensityParam> m_pIntensity;
    std::unique_ptr<_AUDIO_SOURCE> m_pAnnotation;
    // The photo's facts below are learnt on whatever thread decodes it (the renderer's loaders, the
    // thumbnail loader) while the windows read them.
    mutable std::mutex m_factsLock;
    std::string m_strPhotoDateTime;
    int32_t m_nPhotoWidth = 0;
    int32_t m_nPhotoHeight = 0;
    uint32_t m_dwFileSize = 0;
};

using CDVDImageArray = CPointerArray<CDVDImage>;
