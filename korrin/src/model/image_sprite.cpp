/*
 * Keeps a sprite's position, size and range in reference units and scales them to the current
 * frame on every read: FitToFrame sets separate X and Y factors for position and the smaller of
 * the two for size. Setters store only real changes and then mark the owning image dirty. The
 * scaled bounding rectangle drives the handle, hit and selection tests.
 */
#include "korrin/image_sprite.h"

#include "korrin/dvd_image.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "text_util.h"

#include <algorithm>

// The copy is bound to pOwner, not to other's owner, so its later changes mark pOwner dirty;
// m_fPositionX and m_fPositionY are not taken from other.
CDVDImageSprite::CDVDImageSprite(const CDVDImageSprite& other, CDVDImage* pOwner)
    : m_pOwner(pOwner), m_eType(other.m_eType), m_ptPosition(other.m_ptPosition), m_szSize(other.m_szSize),
      m_fFactor(other.m_fFactor), m_eRange(other.m_eRange)
{}

// Size and factor take no part in equality: two sprites of one type and range at one position
// compare equal even when their sizes differ.
bool CDVDImageSprite::operator==(const CDVDImageSprite& other) const
{
    return m_ptPosition == other.m_ptPosition && m_eType == other.m_eType && m_eRange == other.m_eRange;
}

namespace {

// Adds 0.5 before truncating, so a non-negative product rounds to nearest: 101 at factor 0.5 gives
// 50.5 + 0.5, which truncates to 51.
int ScaleBy(int32_t nValue, float fFactor)
{
    return static_cast<int>(static_cast<float>(nValue) * fFactor + 0.5f);
}

} // namespace

int CDVDImageSprite::Scale(int32_t nValue) const
{
    return ScaleBy(nValue, m_fFactor);
}

// Each axis of the position gets its own frame-to-reference ratio, while size gets the smaller
// ratio so sprites keep their shape: a frame twice the reference width and equal in height gives X
// 2, Y 1 and factor 1.
void CDVDImageSprite::FitToFrame(const CSize& szFrame)
{
    m_fPositionX = static_cast<float>(szFrame.cx) / static_cast<float>(kReferenceWidth);
    m_fPositionY = static_cast<float>(szFrame.cy) / static_cast<float>(kReferenceHeight);
    m_fFactor = std::min(m_fPositionX, m_fPositionY);
}

CPoint CDVDImageSprite::Get_ptPosition() const
{
    return {ScaleBy(m_ptPosition.x, m_fPositionX), ScaleBy(m_ptPosition.y, m_fPositionY)};
}

void CDVDImageSprite::Set_ptPosition(const CPoint& pt)
{
    if (pt == m_ptPosition)
        return;
    m_ptPosition = pt;
    ReportChange();
}

CSize CDVDImageSprite::Get_szSize() const
{
    return {Scale(m_szSize.cx), Scale(m_szSize.cy)};
}

void CDVDImageSprite::Set_szSize(const CSize& sz)
{
    if (sz == m_szSize)
        return;
    m_szSize = sz;
    ReportChange();
}

void CDVDImageSprite::Set_srRange(ESpriteRange eRange)
{
    if (eRange == m_eRange)
        return;
    m_eRange = eRange;
    ReportChange();
}

void CDVDImageSprite::ReportChange() const
{
    if (m_pOwner)
        m_pOwner->Set_bDirty(1);
}

// Matches the type name in any letter case and returns a new object the caller must delete; an
// unknown name gives nullptr.
CDVDImageSprite* CreateSpriteForType(const std::string& strType, CDVDImage* pOwner)
{
    if (EqualNoCase(strType, "text"))
        return new CDVDImageText(pOwner);
    if (EqualNoCase(strType, "props"))
        return new CDVDImageProps(pOwner);
    return nullptr;
}

const char* SpriteElementName(const CDVDImageSprite& sprite)
{
    return sprite.IsKindOf(CDVDImageSprite::Text) ? "text" : "props";
}

namespace {

// Half-open: points on the right and bottom edges lie outside.
bool Contains(const CxRect& rc, const CPoint& pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

CxRect Normalised(CxRect rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    return rc;
}

} // namespace

CxRect CDVDImageSprite::GetBoundRect(const CPoint& ptOrigin) const
{
    const CPoint pt = Get_ptPosition();
    const CSize sz = Get_szSize();
    return {pt.x + ptOrigin.x, pt.y + ptOrigin.y, pt.x + ptOrigin.x + sz.cx, pt.y + ptOrigin.y + sz.cy};
}

// Handles run clockwise from 1 at the top-left to 8 at the middle of the left edge; 1 and any
// unknown number give the top-left. Centres use integer division: left 10 and right 21 give 15.
CPoint CDVDImageSprite::GetHandle(const CPoint& ptOrigin, int nHandle) const
{
    const CxRect rc = GetBoundRect(ptOrigin);
    const int xCentre = rc.left + (rc.right - rc.left) / 2;
    const int yCentre = rc.top + (rc.bottom - rc.top) / 2;
    switch (nHandle) {
    case 2: return {xCentre, rc.top};
    case 3: return {rc.right, rc.top};
    case 4: return {rc.right, yCentre};
    case 5: return {rc.right, rc.bottom};
    case 6: return {xCentre, rc.bottom};
    case 7: return {rc.left, rc.bottom};
    case 8: return {rc.left, yCentre};
    default: return {rc.left, rc.top};
    }
}

// A 6 by 6 square centred on the handle; with Contains it covers pt-3 up to pt+2 on each axis.
CxRect CDVDImageSprite::GetHandleRect(const CPoint& ptOrigin, int nHandle) const
{
    const CPoint pt = GetHandle(ptOrigin, nHandle);
    return {pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3};
}

CDVDImageSprite::HandleCursor CDVDImageSprite::GetHandleCursor(int nHandle) const
{
    switch (nHandle) {
    case 2:
    case 6: return HandleCursor::SizeNS;
    case 3:
    case 7: return HandleCursor::SizeNESW;
    case 4:
    case 8: return HandleCursor::SizeWE;
    // -1 is HitTest's result for the body, so it gets the move cursor.
    case -1: return HandleCursor::SizeAll;
    default: return HandleCursor::SizeNWSE;
    }
}

// Handles are tried first and the lowest number wins where squares overlap; otherwise the body
// gives -1 and a miss gives 0.
int CDVDImageSprite::HitTest(const CPoint& ptOrigin, const CPoint& pt, bool bHandles) const
{
    if (bHandles)
        for (int nHandle = 1; nHandle <= GetHandleCount(); ++nHandle)
            if (Contains(GetHandleRect(ptOrigin, nHandle), pt))
                return nHandle;
    return Contains(GetBoundRect(ptOrigin), pt) ? -1 : 0;
}

bool CDVDImageSprite::HiTest(const CPoint& pt) const
{
    // Uses the zero origin; for text, each top-left coordinate moves out to the shadow's when that
    // is smaller, and right and bottom are rebuilt from that corner plus the scaled size.
    CxRect rc = GetBoundRect({});
    if (const auto* pText = dynamic_cast<const CDVDImageText*>(this)) {
        const CPoint ptShadow = pText->Get_ptShadowPos();
        const CSize sz = Get_szSize();
        rc.left = std::min(ptShadow.x, rc.left);
        rc.top = std::min(ptShadow.y, rc.top);
        rc.right = rc.left + sz.cx;
        rc.bottom = rc.top + sz.cy;
    }
    return Contains(rc, pt);
}

// Strict comparisons: rectangles that only touch, such as a right edge at 10 against a left edge
// at 10, do not intersect.
bool CDVDImageSprite::Intersects(const CPoint& ptOrigin, const CxRect& rc) const
{
    const CxRect a = Normalised(GetBoundRect(ptOrigin));
    const CxRect b = Normalised(rc);
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// True only when the sprite lies wholly inside rc; shared edges count as inside.
bool CDVDImageSprite::InRect(const CPoint& ptOrigin, const CxRect& rc) const
{
    const CxRect a = Normalised(GetBoundRect(ptOrigin));
    const CxRect b = Normalised(rc);
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}
