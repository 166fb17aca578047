/*
 * A borderless, always-on-top window that shows a drag image without taking focus or input, with
 * its pure green (0,255,0) pixels masked out; MoveTo puts its hot spot at a global point.
 * WindowUnderDragImage finds the widget below the image, and ClientOf turns a scroll area into its
 * viewport for coordinate work.
 */
#include "ui/drag_image_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBitmap>
#include <QPainter>

CDragImageWindow::CDragImageWindow(const QPixmap& image, QPoint hotSpot)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_image(image), m_hotSpot(hotSpot)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(image.size());
    setMask(image.createMaskFromColor(QColor(0, 255, 0), Qt::MaskInColor));
}

void CDragImageWindow::MoveTo(QPoint global)
{
    move(global - m_hotSpot);
}

void CDragImageWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_image);
}

namespace ui {

QWidget* WindowUnderDragImage(QPoint global, QWidget* pDragImage)
{
    QWidget* pWnd = nullptr;
    // While the image covers the point, the lookup would find the image itself, so the image is
    // hidden for the lookup and shown again afterwards.
    if (pDragImage != nullptr && QApplication::topLevelAt(global) == pDragImage) {
        pDragImage->hide();
        pWnd = QApplication::widgetAt(global);
        pDragImage->show();
    } else {
        pWnd = QApplication::widgetAt(global);
    }
    if (pWnd != nullptr) {
        // A hit on a scroll area's viewport is reported as the scroll area, so callers compare
        // against the scroll area and use ClientOf to get the viewport back.
        auto* pArea = qobject_cast<QAbstractScrollArea*>(pWnd->parentWidget());
        if (pArea != nullptr && pArea->viewport() == pWnd)
            pWnd = pArea;
    }
    return pWnd;
}

QWidget* ClientOf(QWidget* pWnd)
{
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pWnd);
    return pArea != nullptr ? pArea->viewport() : pWnd;
}

} // namespace ui
