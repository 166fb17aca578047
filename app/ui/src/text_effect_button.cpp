#include "ui/text_effect_button.h"

#include "draw/graphics.h"
#include "ui/draw_on_qimage.h"

#include <QPainter>

CTextEffectButton::CTextEffectButton(QWidget* pParent) : QAbstractButton(pParent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void CTextEffectButton::paintEvent(QPaintEvent*)
{
    if (m_pStyle == nullptr)
        return;
    const CDrawRectF rect{0, 0, float(width()), float(height())};
    const std::unique_ptr<CDrawBrush> pBrush = CPhotoTextEffect::GetBrush(rect, *m_pStyle, m_strTexturePath);
    if (!pBrush)
        return;
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(palette().color(QPalette::Button));
    {
        CDrawSurface surface = ui::SurfaceOn(canvas);
        CDrawGraphics graphics(surface);
        graphics.SetAntiAlias(false);
        graphics.FillRectangle(*pBrush, rect);
        graphics.DrawRectangle(CDrawPen(isDown() ? 0xC8640064 : 0xC8000064, 2), rect);
    }
    QPainter(this).drawImage(0, 0, canvas);
}
