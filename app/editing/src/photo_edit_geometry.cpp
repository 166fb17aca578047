/*
 * Pure geometry for the photo edit canvas: display rectangles, cascading positions, caption and
 * picture resizing, picture placement, slider positions and letterbox sizes. Handle codes run
 * clockwise from the top-left: 1 top-left, 2 top, 3 top-right, 4 right, 5 bottom-right, 6 bottom,
 * 7 bottom-left, 8 left.
 */
#include "editing/photo_edit_geometry.h"

#include "korrin/dvd_image.h"

#include <algorithm>
#include <cmath>

namespace editing {

// Tries the full height at 16:9 for aspect 2 and 4:3 otherwise, then falls back to the full width
// and centres the result. For example, an 800 x 500 client at 16:9 gives 800 x 450 with a 25 px
// top offset.
QRect GetDisplayRect(const QRect& rcClient, int nTVAspect)
{
    const int w = rcClient.width(), h = rcClient.height();
    const double dWide = nTVAspect == 2 ? 1.7777778 : 1.3333333;
    const double dHigh = nTVAspect == 2 ? 0.5625 : 0.75;
    int cx = static_cast<int>(h * dWide), cy = h;
    if (cx > w) {
        cx = w;
        cy = static_cast<int>(w * dHigh);
    }
    return {rcClient.left() + (w - cx) / 2, rcClient.top() + (h - cy) / 2, cx, cy};
}

// Steps 20 reference units down and right, resetting each axis to 50 when the used point lies
// within 70 units of that edge.
QPoint NextCaptionPosition(const QPoint& ptUsed)
{
    QPoint next = ptUsed + QPoint(20, 20);
    if (ptUsed.x() + 70 > kReferenceWidth - 1)
        next.setX(50);
    if (ptUsed.y() + 70 > kReferenceHeight - 1)
        next.setY(50);
    return next;
}

// Unlike captions, this tests the new point against the client size and wraps to 35.
QPoint NextDropPosition(const QPoint& ptUsed, const QSize& szClient)
{
    QPoint next = ptUsed + QPoint(20, 20);
    if (next.x() >= szClient.width() - 60)
        next.setX(35);
    if (next.y() >= szClient.height() - 60)
        next.setY(35);
    return next;
}

namespace {

bool MovesX(int nHandle)
{
    return nHandle != 2 && nHandle != 6;
}
bool MovesY(int nHandle)
{
    return nHandle != 4 && nHandle != 8;
}
bool LeftSide(int nHandle)
{
    return nHandle == 1 || nHandle == 7 || nHandle == 8;
}
bool TopSide(int nHandle)
{
    return nHandle >= 1 && nHandle <= 3;
}

} // namespace

int StepCaptionSize(int nSize, int nHandle, const QRect& rcBound, const QPoint& ptMouse)
{
    if (nSize <= 0 || nHandle < 1 || nHandle > 8)
        return nSize;
    const double dPerX = double(rcBound.width()) / nSize, dPerY = double(rcBound.height()) / nSize;
    const int xSide = LeftSide(nHandle) ? rcBound.left() : rcBound.left() + rcBound.width();
    const int ySide = TopSide(nHandle) ? rcBound.top() : rcBound.top() + rcBound.height();
    const bool bMovedX = MovesX(nHandle) && dPerX > 0 && std::abs(ptMouse.x() - xSide) / dPerX > 0.5;
    const bool bMovedY = MovesY(nHandle) && dPerY > 0 && std::abs(ptMouse.y() - ySide) / dPerY > 0.5;
    if (!bMovedX && !bMovedY)
        return nSize;
    const bool bBeyondX = MovesX(nHandle) && (LeftSide(nHandle) ? ptMouse.x() < xSide : ptMouse.x() > xSide);
    const bool bBeyondY = MovesY(nHandle) && (TopSide(nHandle) ? ptMouse.y() < ySide : ptMouse.y() > ySide);
    return std::clamp(nSize + (bBeyondX || bBeyondY ? 1 : -1), 8, 180);
}

// Left-side handles anchor the right edge and top-side handles the bottom. The middle top and
// bottom handles keep the horizontal centre, and the left and right ones keep the vertical centre.
QPoint KeepOppositeEdge(int nHandle, const QRect& rcOld, const QSize& szNew)
{
    const int right = rcOld.left() + rcOld.width(), bottom = rcOld.top() + rcOld.height();
    int x = rcOld.left(), y = rcOld.top();
    if (LeftSide(nHandle))
        x = right - szNew.width();
    else if (!MovesX(nHandle))
        x = rcOld.left() + (rcOld.width() - szNew.width()) / 2;
    if (TopSide(nHandle))
        y = bottom - szNew.height();
    else if (!MovesY(nHandle))
        y = rcOld.top() + (rcOld.height() - szNew.height()) / 2;
    return {x, y};
}

// Each side stays at least 10 px from the opposite one. Corner 1 derives its width from the
// height, and corners 3, 5 and 7 derive their height from the width. For example, ratio 2 and
// width 120 give height 60. The final clamp to the display can break that ratio.
QRect ResizePictureRect(const QRect& rcOld, int nHandle, const QPoint& ptMouse, const QRect& rcDisplay,
                        double dWidthPerHeight)
{
    constexpr int kMin = 10;
    int left = rcOld.left(), top = rcOld.top();
    int right = left + rcOld.width(), bottom = top + rcOld.height();
    if (MovesX(nHandle)) {
        if (LeftSide(nHandle))
            left = std::min(ptMouse.x(), right - kMin);
        else
            right = std::max(ptMouse.x(), left + kMin);
    }
    if (MovesY(nHandle)) {
        if (TopSide(nHandle))
            top = std::min(ptMouse.y(), bottom - kMin);
        else
            bottom = std::max(ptMouse.y(), top + kMin);
    }
    const double dHeightPerWidth = dWidthPerHeight > 0 ? 1.0 / dWidthPerHeight : 1.0;
    if (nHandle == 1) {
        left = right - static_cast<int>((bottom - top) * dWidthPerHeight);
    } else if (nHandle == 3) {
        top = bottom - static_cast<int>((right - left) * dHeightPerWidth);
    } else if (nHandle == 5 || nHandle == 7) {
        bottom = top + static_cast<int>((right - left) * dHeightPerWidth);
    }
    const int dispRight = rcDisplay.left() + rcDisplay.width(), dispBottom = rcDisplay.top() + rcDisplay.height();
    left = std::clamp(left, rcDisplay.left(), dispRight);
    right = std::clamp(right, rcDisplay.left(), dispRight);
    top = std::clamp(top, rcDisplay.top(), dispBottom);
    bottom = std::clamp(bottom, rcDisplay.top(), dispBottom);
    return {left, top, right - left, bottom - top};
}

// An empty picture takes the whole display. In fill mode the result can be larger than the
// display, and centring then gives negative offsets.
QRect PlacePicture(const QRect& rcDisplay, const QSize& szPicture, bool bFill)
{
    if (szPicture.isEmpty())
        return rcDisplay;
    const QSize placed =
        szPicture.scaled(rcDisplay.size(), bFill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return {rcDisplay.left() + (rcDisplay.width() - placed.width()) / 2,
            rcDisplay.top() + (rcDisplay.height() - placed.height()) / 2, placed.width(), placed.height()};
}

// Zero dimensions are raised to 1 before zooming.
QRect FitIntoBox(QSize szPicture, int nBox)
{
    CxRect fitted;
    CDVDImage::CalcZoomRect({0, 0, nBox, nBox}, {std::max(szPicture.width(), 1), std::max(szPicture.height(), 1)},
                            fitted, true);
    return {fitted.left, fitted.top, fitted.Width(), fitted.Height()};
}

int ZoomSliderPos(double dZoom)
{
    return static_cast<int>(dZoom + 0.5);
}

int RotationSliderPos(double dRotation)
{
    // For example, 45.6 rounds to 46 and lands at slider position 406.
    return static_cast<int>(dRotation + 0.5) + 360;
}

// Returns an empty size when the picture already has the exact ratio. Otherwise the unit is the
// larger of w / a and h / b, capped at 256. For example, 1000 x 600 at 4:3 gives 1000 x 750.
QSize LetterboxSize(const QSize& szPicture, int nTVAspect)
{
    const int a = nTVAspect == 2 ? 16 : 4, b = nTVAspect == 2 ? 9 : 3;
    const int w = szPicture.width(), h = szPicture.height();
    if (h * a == w * b)
        return {};
    const int u = std::min(std::max(w / a, h / b), 256);
    return {a * u, b * u};
}

} // namespace editing
