/*
 * Hit-testing and coordinate helpers for the sprite canvas. Both hit functions scan a sprite array
 * from its last element to its first, so the sprite drawn last wins. When an album sprite array is
 * given, an album hit takes precedence over any photo hit. The coordinate helpers divide screen
 * offsets by a scale factor and round to the nearest integer.
 */
#include "editing/canvas_sprites.h"

#include <cmath>

CPoint ToReferenceUnits(int x, int y, float factor)
{
    // The result is rounded, not truncated: x = 7 with factor 2 gives 3.5, which lround makes 4.
    return {static_cast<int>(std::lround(static_cast<double>(x) / factor)),
            static_cast<int>(std::lround(static_cast<double>(y) / factor))};
}

CPoint PastePosition(const CPoint& ptMouse, const CPoint& ptOrigin, float factor)
{
    // The paste lands 20 units up and left of the mouse before scaling: mouse (120, 70), origin
    // (0, 0) and factor 2 give (100, 50) / 2 = (50, 25).
    return ToReferenceUnits(ptMouse.x - ptOrigin.x - 20, ptMouse.y - ptOrigin.y - 20, factor);
}

CDVDImageSprite* TopmostHit(const CDVDImageSpriteArray& sprites, const CPoint& ptOrigin, const CPoint& pt,
                            const CDVDImageSprite* pHandlesOf, bool bAllHandles, int* pnCode)
{
    for (int i = sprites.GetCount() - 1; i >= 0; --i) {
        CDVDImageSprite* pSprite = sprites[i];
        // Handles are tested on every sprite when bAllHandles is set, otherwise only on
        // pHandlesOf; any non-zero code counts as a hit.
        const int nCode = pSprite->HitTest(ptOrigin, pt, bAllHandles || pSprite == pHandlesOf);
        if (nCode != 0) {
            if (pnCode)
                *pnCode = nCode;
            return pSprite;
        }
    }
    return nullptr;
}

CDVDImageSprite* HitCanvasSprite(const CDVDImageSpriteArray& photoSprites, const CDVDImageSpriteArray* pAlbumSprites,
                                 const CPoint& ptOrigin, const CPoint& pt, const CDVDImageSprite* pHandlesOf,
                                 bool bAllHandles, int* pnCode)
{
    int nPhotoCode = 0, nAlbumCode = 0;
    CDVDImageSprite* pPhoto = TopmostHit(photoSprites, ptOrigin, pt, pHandlesOf, bAllHandles, &nPhotoCode);
    CDVDImageSprite* pAlbum =
        pAlbumSprites ? TopmostHit(*pAlbumSprites, ptOrigin, pt, pHandlesOf, bAllHandles, &nAlbumCode) : nullptr;
    if (pnCode)
        *pnCode = pAlbum ? nAlbumCode : nPhotoCode;
    return pAlbum ? pAlbum : pPhoto;
}

CDVDImageSprite* DoubleClickedSprite(const CDVDImageSpriteArray& photoSprites,
                                     const CDVDImageSpriteArray* pAlbumSprites, const CPoint& ptRelative)
{
    auto topmost = [&](const CDVDImageSpriteArray& sprites) -> CDVDImageSprite* {
        for (int i = sprites.GetCount() - 1; i >= 0; --i)
            if (sprites[i]->HiTest(ptRelative))
                return sprites[i];
        return nullptr;
    };
    CDVDImageSprite* pAlbum = pAlbumSprites ? topmost(*pAlbumSprites) : nullptr;
    return pAlbum ? pAlbum : topmost(photoSprites);
}
