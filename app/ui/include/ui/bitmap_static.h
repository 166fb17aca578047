// A static that shows one bitmap at its top-left corner and takes the bitmap's size.
#pragma once

#include <QWidget>

class CBitmapStatic : public QWidget {
public:
    explicit CBitmapStatic(QWidget* parent = nullptr);

    // Not owned: the bitmap must outlive its showing. A bitmap resizes the static to its size; null
    // keeps the size and shows the button face.
    void SetBitmap(const QImage* bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_hBitmap = nullptr;
};
