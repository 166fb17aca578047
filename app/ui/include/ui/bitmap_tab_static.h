// A skinned strip of text tabs drawn from five pictures: the strip's background, the chosen tab's left
// edge, stretchable middle and right edge, and the separator between two other tabs. Hovering a label
// underlines it; releasing the mouse over another label chooses it and posts (m_nNotifyMsg, index, 0) to
// the parent.
#pragma once

#include "core/messages.h"
#include "cximage/dib.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

class CBitmapTabStatic : public QWidget {
public:
    static constexpr int kMaxLabels = 200;

    explicit CBitmapTabStatic(QWidget* parent = nullptr);

    void SetBitmaps(QImage back, QImage selLeft, QImage selMid, QImage selRight, QImage separator);
    // Labels past kMaxLabels are left out.
    void SetLabels(const std::vector<std::string>& labels);
    void SetCurSel(int nIndex);
    int GetCurSel() const { return m_nSelected; }
    int GetHover() const { return m_nHover; }

    UINT m_nNotifyMsg = 0;          // 0: none
    COLORREF m_crNormal = 0x806030; // (48, 96, 128)
    COLORREF m_crActive = 0xE97100; // (0, 113, 233)
    int m_nTextTop = 5;
    int m_nTabTop = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The labels' font: 12 pixels high, underlined for the hovered label.
    static QFont LabelFont(bool bUnderline);
    void SetHover(int nHover);

    QImage m_bmBack, m_bmSelLeft, m_bmSelMid, m_bmSelRight, m_bmSeparator;
    std::vector<std::string> m_astrLabels;
    int m_nSelected = 0;
    int m_nHover = -1;
    QPoint m_ptLast{-1, -1};
    std::vector<QRect> m_arcLabels; // filled by painting, used for hit-testing
};
