// Shows rendered frames in a window through an offscreen surface: a frame is drawn into an offscreen
// image of the frame's size and then presented, stretched, over the window's client area. The
// "primary surface" is what the window paints: the window's paint handler calls PaintPrimary. When the
// view cannot be created its owners draw with their own painter instead.
#pragma once

#include "cximage/dib.h"
#include "media/media_types.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class QPainter;

class CDirectDrawView {
public:
    CDirectDrawView() = default;
    CDirectDrawView(const CDirectDrawView&) = delete;
    CDirectDrawView& operator=(const CDirectDrawView&) = delete;
    virtual ~CDirectDrawView();

    // S_OK, or E_FAIL without a window or when the offscreen image cannot be had; a failure leaves the
    // view released and not ready. A width or height of 0 takes the window's.
    HRESULT Create(QWidget* pWindow, int nWidth, int nHeight);
    void Release();
    bool IsReady() const { return m_bReady; }

    // Images in memory are never lost, as a video memory surface can be: nothing to restore.
    bool IsSurfaceLost() const { return false; }
    void RestoreSurfaces() {}

    // A painter on the offscreen image (null when there is none) and its release.
    QPainter* GetOffscreenDC();
    void ReleaseOffscreenDC();

    // Draws rows of a device-independent bitmap (24 or 32 bits) into the offscreen image: 1:1 when
    // both rectangles have one size, else stretched smoothly.
    void DrawFrame(const CxRect& target, const CxRect& source, const CxBitmap& dib);
    // The offscreen rectangle source becomes what the window shows in target (window coordinates; a
    // null rectangle is the whole client area as it is when painted) and the window is asked to
    // repaint; E_FAIL when there is no offscreen image or window. Any thread may present: the window
    // repaints on its own.
    HRESULT BltToPrimary(const QRect& target, const QRect& source);
    // The whole offscreen image over the whole client area.
    HRESULT Present();

    // Paints what was presented last (the window's paint handler, on its thread, under the same lock
    // as the presenting); false when nothing was presented since Create.
    bool PaintPrimary(QPainter& painter) const;
    // The picture presented last, as PaintPrimary stretches it; null when nothing was presented.
    QImage GetPrimary() const { return m_primary; }
    QSize GetOffscreenSize() const { return m_offscreen.size(); }

private:
    QPointer<QWidget> m_pWindow;
    QImage m_offscreen;
    std::unique_ptr<QPainter> m_pOffscreenDC;
    QImage m_primary; // the part of the offscreen image presented last
    QRect m_primaryTarget;
    bool m_bReady = false;
};
