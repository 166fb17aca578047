// A placeholder that draws nothing at all: whatever lies behind it shows through (dialogs keep one where
// another window paints over the area).
#pragma once

#include <QWidget>

class CNoPaintStatic : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {}
};
