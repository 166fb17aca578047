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
