/*
 * Shows the caller's image by pointer at the widget's top-left, resizing the widget to the image
 * when one is set, and fills with the button colour when there is none.
 */
#include "ui/bitmap_static.h"

#include <QPainter>

CBitmapStatic::CBitmapStatic(QWidget* parent) : QWidget(parent) {}

void CBitmapStatic::SetBitmap(const QImage* bitmap)
{
    m_hBitmap = bitmap;
    if (bitmap)
        resize(bitmap->size());
    update();
}

void CBitmapStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_hBitmap)
        painter.drawImage(0, 0, *m_hBitmap);
    else
        painter.fillRect(rect(), palette().color(QPalette::Button));
}
