// The arithmetic of the photo editor's canvas and pages, apart from the widgets that use it: where the
// TV frame lies in a control, where the next caption or clip-art picture goes, how a drag resizes a
// caption or a picture, and how slider positions map to values.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace editing {

// The reference frame that sprite positions and sizes are kept in.
constexpr int kReferenceWidth = 768;
constexpr int kReferenceHeight = 576;

// The widest rectangle of the TV aspect (2: 16:9, anything else 4:3) centred in the client rectangle;
// each product and each halved margin truncated.
QRect GetDisplayRect(const QRect& rcClient, int nTVAspect);

// Where the caption after one placed at `ptUsed` goes (reference units): 20 further on both axes, back
// to 50 on an axis whose value + 70 passed the frame's last pixel.
QPoint NextCaptionPosition(const QPoint& ptUsed);

// Where the clip-art picture after one dropped at `ptUsed` goes (canvas pixels): 20 further on both
// axes, back to 35 on an axis that reached the client size less 60.
QPoint NextDropPosition(const QPoint& ptUsed, const QSize& szClient);

// A caption's font size after the mouse moved to `ptMouse` while dragging handle `nHandle` (1 to 8
// clockwise from the top-left) of its box `rcBound` at size `nSize`: one point larger when the mouse is
// beyond the dragged edge, one smaller when inside, unchanged when it has not moved half a point's
// worth from the edge; always within 8 to 180.
int StepCaptionSize(int nSize, int nHandle, const QRect& rcBound, const QPoint& ptMouse);

// The box's new top-left corner after a caption resized by `nHandle` from `rcOld` has the new size
// `szNew`: the opposite corner or edge stays, and a side handle keeps the box centred on its other axis.
QPoint KeepOppositeEdge(int nHandle, const QRect& rcOld, const QSize& szNew);

// A picture's box after dragging handle `nHandle` to `ptMouse`: sides follow the mouse keeping at least
// 10 pixels, corners also keep the aspect (width per height, taken when the drag began); the result
// stays inside `rcDisplay`.
QRect ResizePictureRect(const QRect& rcOld, int nHandle, const QPoint& ptMouse, const QRect& rcDisplay,
                        double dWidthPerHeight);

// Where a picture goes in the display rectangle, scaled up or down to fit it (or, with bFill, to fill it)
// and centred, as the output frame shows it.
QRect PlacePicture(const QRect& rcDisplay, const QSize& szPicture, bool bFill);

// The size of a picture of `szPicture` (0 taken as 1) fitted into a `nBox` square, and where it lies in it.
QRect FitIntoBox(QSize szPicture, int nBox);

// The custom pan/zoom page's sliders: zoom at the value + 0.5 truncated, rotation that + 360.
int ZoomSliderPos(double dZoom);
int RotationSliderPos(double dRotation);

// The letterboxed size of a picture for the TV aspect; an invalid size when the picture has the aspect
// already. The unit is the larger of width / a and height / b, at most 256.
QSize LetterboxSize(const QSize& szPicture, int nTVAspect);

} // namespace editing
