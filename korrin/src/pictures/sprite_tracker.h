// The selection tracker of a sprite: its box outline and its eight resize handles.
#pragma once

#include "cximage/dib.h"
#include "korrin/image_sprite.h"

// Handle 1 top-left, 2 top-centre, 3 top-right, 4 middle right, 5 bottom-right, 6 bottom-centre,
// 7 bottom-left, 8 middle left; any other number the top-left corner.
CPoint SpriteHandlePoint(const CxRect& box, int nHandle);
inline constexpr int kSpriteHandleCount = 8;

class CDrawDC;
// A dotted outline (yellow for a photo's sprite, magenta for an album's) and inverted handle squares.
void DrawGdiTracker(CDrawDC& dc, const CxRect& box, CDVDImageSprite::ESpriteRange eRange);
