// How the clips page draws one clip in its thumbnail view and in its drag image.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;
struct _DV_LIST_ITEM_DATA;

namespace clips {

// The three 128 x 128 backgrounds: 0 a normal clip, 1 selected in the focused list (or a drop target),
// 2 selected while the list has no focus.
const QImage& Background(int nIndex);
// The clip's thumbnail bits as a picture; null without them.
QImage ThumbnailImage(const _DV_LIST_ITEM_DATA& clip);
// The clip in its cell: background, thumbnail and the three lines of text.
void DrawClipThumbnail(QPainter& painter, const QRect& rcItem, const _DV_LIST_ITEM_DATA& clip, int nBackground);

} // namespace clips
