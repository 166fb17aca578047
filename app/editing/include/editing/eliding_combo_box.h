// A drop-down list whose field ends a name too long for it with an ellipsis, instead of cutting it off
// mid-letter; the open list shows the names whole.
#pragma once

#include <QComboBox>

class CElidingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The current entry's name as the field shows it.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
