#include "ui/offscreen_dc.h"

#include <QPaintDevice>

namespace {

// The target's clip box in its own coordinates; the whole device when it clips nothing.
QRect ClipBox(const QPainter& dc)
{
    if (dc.hasClipping())
        return dc.clipBoundingRect().toAlignedRect();
    const QPaintDevice* pDevice = dc.device();
    return dc.transform().inverted().mapRect(QRect(0, 0, pDevice->width(), pDevice->height()));
}

} // namespace

COffscreenDC::COffscreenDC(QPainter* pDC) : m_pDC(pDC), m_rect(ClipBox(*pDC))
{
    Open(pDC->transform().mapRect(m_rect), pDC->transform());
    setPen(pDC->pen());
    setFont(pDC->font());
    setBackground(pDC->background());
    fillRect(m_rect, background());
}

COffscreenDC::COffscreenDC(QPainter* pDC, const QRect& rect)
    : m_pDC(pDC), m_rect(rect == QRect() ? ClipBox(*pDC) : rect)
{
    Open(m_rect, QTransform());
}

void COffscreenDC::Open(const QRect& device, const QTransform& transform)
{
    m_device = device;
    const qreal dRatio = m_pDC->device()->devicePixelRatioF();
    // An empty box still gets a scrap pixel, so that drawing into it stays quiet; nothing is copied.
    const QSize size = device.isEmpty() ? QSize(1, 1) : (QSizeF(device.size()) * dRatio).toSize();
    m_bitmap = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_bitmap.setDevicePixelRatio(dRatio);
    // What the caller leaves unpainted lets the target show through.
    m_bitmap.fill(Qt::transparent);
    begin(&m_bitmap);
    setTransform(transform * QTransform::fromTranslate(-device.x(), -device.y()));
}

COffscreenDC::~COffscreenDC()
{
    end();
    if (m_device.isEmpty())
        return;
    m_pDC->save();
    m_pDC->resetTransform();
    m_pDC->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pDC->drawImage(m_device.topLeft(), m_bitmap);
    m_pDC->restore();
}
