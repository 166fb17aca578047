/*
 * Turns a box and a handle number into the handle's point, and draws a sprite's tracker with the
 * GDI-style calls: a dotted rectangle in the colour of the sprite's range, then an inverted square
 * at each of the eight handles.
 */
#include "sprite_tracker.h"

#include "draw/dc.h"

namespace {

constexpr COLORREF kPhotoRangeColour = 0x00FFFF;
constexpr COLORREF kAlbumRangeColour = 0xFF00FF;

} // namespace

CPoint SpriteHandlePoint(const CxRect& r, int nHandle)
{
    // The midpoints use integer division, so a box 7 pixels wide from 0 puts the centre handles at
    // 3.
    const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
    switch (nHandle) {
    case 2: return {cx, r.top};
    case 3: return {r.right, r.top};
    case 4: return {r.right, cy};
    case 5: return {r.right, r.bottom};
    case 6: return {cx, r.bottom};
    case 7: return {r.left, r.bottom};
    case 8: return {r.left, cy};
    default: return {r.left, r.top};
    }
}

void DrawGdiTracker(CDrawDC& dc, const CxRect& box, CDVDImageSprite::ESpriteRange eRange)
{
    dc.SelectPen(PS_DOT, 1, eRange == CDVDImageSprite::RangePhoto ? kPhotoRangeColour : kAlbumRangeColour);
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.left, box.bottom);
    dc.LineTo(box.right, box.bottom);
    dc.LineTo(box.right, box.top);
    dc.LineTo(box.left, box.top);
    for (int n = 1; n <= kSpriteHandleCount; ++n) {
        const CPoint pt = SpriteHandlePoint(box, n);
        // Each square spans pt-3 to pt+4, 7 pixels centred on the handle, with the pixels under it
        // inverted rather than painted.
        dc.InvertRect({pt.x - 3, pt.y - 3, pt.x + 4, pt.y + 4});
    }
}
