/*
 * Keeps an offscreen RGB32 image that frames are drawn into, a primary image copied from it on
 * present, and the window that paints that primary. Create sizes the offscreen image, and Release
 * clears all of it. Presenting only queues a repaint on the window's thread, so frames may be
 * drawn and presented from another thread while PaintPrimary runs in the window's paint.
 */
#include "preview/direct_draw_view.h"

#include <QMetaObject>
#include <QPainter>

CDirectDrawView::~CDirectDrawView()
{
    Release();
}

HRESULT CDirectDrawView::Create(QWidget* pWindow, int nWidth, int nHeight)
{
    // Releasing first means a failed Create leaves no view behind, and IsReady stays false.
    Release();
    if (pWindow == nullptr)
        return E_FAIL;
    m_pWindow = pWindow;
    // A zero dimension takes the window's. For example, Create(window, 0, 480) on a 640 x 400
    // window gives 640 x 480. A negative dimension is kept and fails the check below.
    const QSize size(nWidth != 0 ? nWidth : pWindow->width(), nHeight != 0 ? nHeight : pWindow->height());
    if (size.width() <= 0 || size.height() <= 0) {
        Release();
        return E_FAIL;
    }
    m_offscreen = QImage(size, QImage::Format_RGB32);
    if (m_offscreen.isNull()) {
        Release();
        return E_FAIL;
    }
    m_offscreen.fill(Qt::black);
    m_bReady = true;
    return S_OK;
}

void CDirectDrawView::Release()
{
    m_bReady = false;
    m_pWindow = nullptr;
    m_pOffscreenDC.reset();
    m_offscreen = QImage();
    m_primary = QImage();
    m_primaryTarget = QRect();
}

QPainter* CDirectDrawView::GetOffscreenDC()
{
    if (m_offscreen.isNull())
        return nullptr;
    if (!m_pOffscreenDC)
        m_pOffscreenDC = std::make_unique<QPainter>(&m_offscreen);
    return m_pOffscreenDC.get();
}

void CDirectDrawView::ReleaseOffscreenDC()
{
    m_pOffscreenDC.reset();
}

void CDirectDrawView::DrawFrame(const CxRect& target, const CxRect& source, const CxBitmap& dib)
{
    // Only 24- and 32-bit bitmaps with pixel data are drawn; anything else is silently skipped.
    if (dib.bits == nullptr || (dib.bpp != 24 && dib.bpp != 32))
        return;
    QPainter* pDC = GetOffscreenDC();
    if (pDC == nullptr)
        return;
    // The QImage wraps the bitmap's bits without copying them. 24-bit rows are read in BGR byte
    // order.
    const QImage rows(dib.bits, dib.width, dib.height, dib.stride,
                      dib.bpp == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    // A bottom-up bitmap's source rectangle counts from its top row as shown.
    const QImage frame = dib.topDown ? rows : rows.mirrored(false, true);
    const QRect to(target.left, target.top, target.Width(), target.Height());
    const QRect from(source.left, source.top, source.Width(), source.Height());
    // Smoothing is only turned on when the frame is scaled.
    pDC->setRenderHint(QPainter::SmoothPixmapTransform, to.size() != from.size());
    pDC->drawImage(to, frame, from);
    ReleaseOffscreenDC();
}

HRESULT CDirectDrawView::BltToPrimary(const QRect& target, const QRect& source)
{
    if (m_offscreen.isNull() || m_pWindow == nullptr)
        return E_FAIL;
    // The copy keeps the shown picture apart from later drawing into the offscreen image.
    m_primary = m_offscreen.copy(source);
    m_primaryTarget = target;
    // Presenting may happen on a render thread: the window repaints on its own thread.
    QMetaObject::invokeMethod(m_pWindow, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    return S_OK;
}

HRESULT CDirectDrawView::Present()
{
    // A null target makes PaintPrimary stretch the picture over the whole paint device.
    return BltToPrimary(QRect(), m_offscreen.rect());
}

bool CDirectDrawView::PaintPrimary(QPainter& painter) const
{
    if (m_primary.isNull())
        return false;
    const QRect target =
        m_primaryTarget.isNull() ? QRect(0, 0, painter.device()->width(), painter.device()->height()) : m_primaryTarget;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_primary);
    return true;
}
