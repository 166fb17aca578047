// The picture that follows the cursor during an in-program drag: a frameless window that takes no input,
// its pure green pixels transparent.
#pragma once

#include <QPixmap>
#include <QWidget>

class CDragImageWindow : public QWidget {
public:
    // hotSpot: the image's point that stays under the cursor.
    CDragImageWindow(const QPixmap& image, QPoint hotSpot);

    void MoveTo(QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    QPoint m_hotSpot;
};

namespace ui {

// The control under a screen point during a drag, looking behind the drag image where the platform
// does not let the pointer through it. A scroll area's viewport stands for the scroll area, whose
// client area it is.
QWidget* WindowUnderDragImage(QPoint global, QWidget* pDragImage);
// Where a control's client coordinates are measured: a scroll area's viewport, else the control.
QWidget* ClientOf(QWidget* pWnd);

} // namespace ui
