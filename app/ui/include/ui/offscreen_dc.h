// A painter that collects one paint into an off-screen image of the target's clip box and copies it to
// the target in one block when it ends, so that a paint built up in layers is shown only when whole.
// It lives on the stack for exactly one paint; drawing uses the target's coordinates.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

class COffscreenDC : public QPainter {
public:
    // Buffers the target's clip box (the whole device when it clips nothing) in the target's
    // coordinates and transform, with its pen, font and background, and fills the box with the
    // background.
    explicit COffscreenDC(QPainter* pDC);
    // Buffers `rect` of the target's device as it stands, unfilled: the caller paints every pixel. An
    // empty rectangle (all four values 0) means the clip box.
    COffscreenDC(QPainter* pDC, const QRect& rect);
    // Copies the buffer to the target.
    ~COffscreenDC();

    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // The buffered area in the target's coordinates.
    const QRect& GetRect() const { return m_rect; }

private:
    // Opens the buffer over `device` (the area in the target's device pixels), drawing through
    // `transform`.
    void Open(const QRect& device, const QTransform& transform);

    QImage m_bitmap;
    QPainter* m_pDC;
    QRect m_rect;
    QRect m_device; // m_rect in the target's device pixels: where the buffer goes
};
