/*
 * A button whose face previews a photo text effect. The paint handler asks CPhotoTextEffect for a
 * brush covering the whole widget and renders it, framed, onto an off-screen image through the
 * project's drawing layer. It then paints that image and lays the button's text over it.
 */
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
    // With no style set, or when no brush can be made, only the auto-filled button background
    // shows.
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
        // Drawn without smoothing. A different frame colour marks the pressed state.
        graphics.DrawRectangle(CDrawPen(isDown() ? 0xC8640064 : 0xC8000064, 2), rect);
    }
    // The button's name over the fill, in black or white, whichever stands out: a white face alone
    // would show as an empty box.
    QPainter painter(this);
    painter.drawImage(0, 0, canvas);
    if (text().isEmpty())
        return;
    // The centre pixel decides the text colour: lightness above 128 gets black, otherwise white.
    const QColor middle = canvas.pixelColor(width() / 2, height() / 2);
    painter.setPen(middle.lightness() > 128 ? Qt::black : Qt::white);
    painter.drawText(QWidget::rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
