// The photo editor canvas's arithmetic on the captions and pictures of a photo and its album, apart from
// the widget: which sprite lies under the mouse, and canvas pixels turned into the reference units
// sprites are kept in. No Qt: the tests drive it with sprites alone.
#pragma once

#include "korrin/image_sprite.h"

// A canvas offset (pixels from the photo's origin) in reference units: each axis divided by the canvas's
// scale factor and rounded to the nearest.
CPoint ToReferenceUnits(int x, int y, float factor);

// Where a pasted sprite goes: 20 pixels up and left of the mouse, in reference units.
CPoint PastePosition(const CPoint& ptMouse, const CPoint& ptOrigin, float factor);

// The sprite of an array hit last in drawing order (the topmost), with its hit code; handles count for
// every sprite with bAllHandles, else only for pHandlesOf's.
CDVDImageSprite* TopmostHit(const CDVDImageSpriteArray& sprites, const CPoint& ptOrigin, const CPoint& pt,
                            const CDVDImageSprite* pHandlesOf, bool bAllHandles, int* pnCode);

// The sprite under the mouse: the album's sprites lie above the photo's (pAlbumSprites may be null),
// with the hit code of the one returned.
CDVDImageSprite* HitCanvasSprite(const CDVDImageSpriteArray& photoSprites, const CDVDImageSpriteArray* pAlbumSprites,
                                 const CPoint& ptOrigin, const CPoint& pt, const CDVDImageSprite* pHandlesOf,
                                 bool bAllHandles, int* pnCode);

// The sprite a double-click at `ptRelative` (from the photo's origin) opens: the topmost of the album's,
// else of the photo's.
CDVDImageSprite* DoubleClickedSprite(const CDVDImageSpriteArray& photoSprites,
                                     const CDVDImageSpriteArray* pAlbumSprites, const CPoint& ptRelative);
