// A push button drawn by the program: an icon and its caption laid out by ui/icon_button_layout.h, an
// optional black outer frame and an optional coloured corner mark.
#pragma once

#include "cximage/dib.h"

#include <QAbstractButton>
#include <QIcon>

class CIconButton : public QAbstractButton {
public:
    explicit CIconButton(QWidget* parent = nullptr);

    // Shows the icon at the given size; false, keeping the previous one, when it has no picture at it.
    bool SetIcon(const QIcon& icon, int nWidth, int nHeight);

    bool m_bAutoLayout = true;
    QPoint m_ptIcon;    // with m_bAutoLayout off; a coordinate of ui::kCentre is centred
    QPoint m_ptCaption; // likewise
    int m_nIconMargin = 4;
    int m_nGap = 8;
    bool m_bCornerMark = false;
    COLORREF m_crCornerMark = 0;
    bool m_bOuterFrame = false;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    QSize m_iconSize;
};
