// Overlays drawn on top of a slide: captions, clip-art pictures and border frames. Positions and sizes
// are kept in a 768 x 576 reference frame and scaled by the sprite's factor when drawn.
#pragma once

#include "cximage/dib.h"
#include "korrin/pointer_array.h"
#include "korrin/win_types.h"

#include <string>

class CDVDImage;
class CDrawDC;
class CQRXXMLDocument;
class CXMLParse;

class CDVDImageSprite {
public:
    enum ESpriteType : int32_t { Text = 1, Props = 2, Frame = 3 };
    enum ESpriteRange : int32_t { RangePhoto = 0, RangeAlbum = 1 };
    // 0 draws the sprite alone; 1 and 2 also draw its selection tracker.
    enum TrackerState : int32_t { TrackerNone = 0, TrackerSelected = 1, TrackerActive = 2 };
    // The reference frame of positions and sizes.
    static constexpr int kReferenceWidth = 768;
    static constexpr int kReferenceHeight = 576;

    CDVDImageSprite(ESpriteType eType, CDVDImage* pOwner) : m_pOwner(pOwner), m_eType(eType) {}
    virtual ~CDVDImageSprite() = default;

    // A new copy of this sprite that reports its changes to `pOwner`.
    virtual CDVDImageSprite* Clone(CDVDImage* pOwner) const = 0;

    // Position, kind and range; size and factor are not compared.
    virtual bool operator==(const CDVDImageSprite& other) const;
    bool operator!=(const CDVDImageSprite& other) const { return !(*this == other); }

    bool IsKindOf(ESpriteType eType) const { return m_eType == eType; }
    ESpriteType GetKind() const { return m_eType; }

    // Scaled by the position factors: trunc(value * factor + 0.5).
    CPoint Get_ptPosition() const;
    const CPoint& Get_ptOrgPosition() const { return m_ptPosition; }
    void Set_ptPosition(const CPoint& pt);
    // Scaled, except for captions, whose size is already measured at their factor.
    virtual CSize Get_szSize() const;
    const CSize& Get_szOrgSize() const { return m_szSize; }
    void Set_szSize(const CSize& sz);
    float Get_fFactor() const { return m_fFactor; }
    // One factor for sizes and positions alike.
    void Set_fFactor(float fFactor) { m_fFactor = m_fPositionX = m_fPositionY = fFactor; }
    // For drawing into a frame of this size: sizes scale by the factor that fits the reference frame
    // into it, positions by the frame's own width and height, so that a sprite inside the reference
    // frame lands inside this frame at the same relative place, whatever its aspect.
    void FitToFrame(const CSize& szFrame);
    ESpriteRange Get_srRange() const { return m_eRange; }
    void Set_srRange(ESpriteRange eRange);

    // Where the editor's canvas finds the sprite. The box is the scaled position and Get_szSize, moved
    // by `ptOrigin`; rectangles hold their left and top edges, not their right and bottom ones.
    enum class HandleCursor { SizeNWSE, SizeNS, SizeNESW, SizeWE, SizeAll };
    CxRect GetBoundRect(const CPoint& ptOrigin) const;
    virtual int GetHandleCount() const { return 8; }
    // Handles 1 to 8 clockwise from the top-left corner; any other number gives the top-left corner.
    virtual CPoint GetHandle(const CPoint& ptOrigin, int nHandle) const;
    // The square from 3 pixels left of and above the handle to 3 right of and below it.
    CxRect GetHandleRect(const CPoint& ptOrigin, int nHandle) const;
    // The arrow for a handle; -1, the box itself, moves.
    virtual HandleCursor GetHandleCursor(int nHandle) const;
    // With `bHandles` the first handle whose square holds the point, then -1 inside the box, else 0.
    virtual int HitTest(const CPoint& ptOrigin, const CPoint& pt, bool bHandles) const;
    // Whether the point lies in the box without origin; a caption's box starts, on each axis, at its
    // shadow where that lies further up or left.
    bool HiTest(const CPoint& pt) const;
    // Whether the box shares pixels with, or lies wholly inside, a rectangle (both normalised).
    virtual bool Intersects(const CPoint& ptOrigin, const CxRect& rc) const;
    virtual bool InRect(const CPoint& ptOrigin, const CxRect& rc) const;

    // Draws the sprite at its scaled position moved by `ptOrigin` (korrin/src/pictures).
    virtual int Draw(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const = 0;

    // The element of the sprite in the project file, read from the kind's own child element.
    virtual int Read(CXMLParse& reader, const std::string& strPath) = 0;
    virtual int Write(CQRXXMLDocument& document, int nDepth, int nIndex) const = 0;

protected:
    CDVDImageSprite(const CDVDImageSprite& other, CDVDImage* pOwner);
    CDVDImageSprite(const CDVDImageSprite&) = delete;
    CDVDImageSprite& operator=(const CDVDImageSprite&) = delete;

    int Scale(int32_t nValue) const;
    // Tells the owner photo's album that something changed.
    void ReportChange() const;
    // For readers, which fill a new sprite without reporting.
    void SetOrgGeometry(const CPoint& pt, const CSize& sz)
    {
        m_ptPosition = pt;
        m_szSize = sz;
    }

    CDVDImage* m_pOwner;

private:
    ESpriteType m_eType;
    CPoint m_ptPosition;
    CSize m_szSize{100, 40};
    float m_fFactor = 1.0f;
    float m_fPositionX = 1.0f;
    float m_fPositionY = 1.0f;
    ESpriteRange m_eRange = RangePhoto;
};

using CDVDImageSpriteArray = CPointerArray<CDVDImageSprite>;

// A new sprite of the kind named by a "Sprite_Data" element's "type" ("text" or "props", without regard
// to case), or null for any other.
CDVDImageSprite* CreateSpriteForType(const std::string& strType, CDVDImage* pOwner);
// The name of the child element the kind reads itself from ("text" or "props").
const char* SpriteElementName(const CDVDImageSprite& sprite);
