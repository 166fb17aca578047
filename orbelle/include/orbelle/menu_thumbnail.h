// An album's thumbnail on a menu page: the cover photo fitted into the slot's photo area, under the
// template's frame picture. Photo thumbnails are shared through one process-wide cache.
#pragma once

#include "orbelle/menu_object.h"

#include "cximage/dib.h"
#include "korrin/thumbnail_util.h" // FitThumbnail places the photo in the slot

#include <memory>
#include <optional>
#include <string>

class CxImage;

// The size of a photo's menu thumbnail: landscape 160 wide, anything else 120 high.
CxRect ThumbnailSize(int nPhotoWidth, int nPhotoHeight);

class CMenuThumbnail : public CMenuObject {
public:
    CMenuThumbnail();
    ~CMenuThumbnail() override;

    // Reads slot nSlot of the template and, for a photo path that is not empty, takes the photo's
    // thumbnail from the cache or makes it (turned by the angle when bRotate is set).
    void Init(int nSlot, const std::string& strFolder, const std::string& strPhoto, bool bRotate, int nAngle,
              COLORREF clrBackground);
    void Draw(CDrawDC* pDC) override;

    const CxRect& GetRect() const { return m_rect; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    int GetIndex() const { return m_nIndex; }
    bool IsVisible() const { return m_bVisible; }
    bool HasPhoto() const { return m_pThumbnail != nullptr; }

private:
    bool m_bVisible = false;
    int m_x0 = 0, m_y0 = 0, m_x0Off = 0, m_y0Off = 0, m_nWidth = 0, m_nHeight = 0;
    std::optional<COLORREF> m_clrTransparent;
    std::unique_ptr<CxImage> m_pFrame;
    std::shared_ptr<CxImage> m_pThumbnail; // shared with the cache
    CxRect m_rect;
    int m_nIndex = 0;
    COLORREF m_clrBackground = 0;
};
