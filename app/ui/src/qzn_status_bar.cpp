/*
 * A status bar that paints its own panes instead of using QStatusBar's child widgets. Each pane
 * has an ID, a style and a width, plus a text and an icon, and SetIndicators creates all three
 * vectors at equal length. Pane rectangles are worked out again from StatusPaneRects whenever they
 * are needed. Controls attached to a pane are moved into it after every layout change, and panes
 * are looked up by ID through CommandToIndex.
 */
#include "ui/qzn_status_bar.h"

#include "ui/dialog_font.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

QZNStatusBar::QZNStatusBar(QWidget* parent) : QStatusBar(parent)
{
    // The panes reach the bar's right edge; a grip there would lie over the last one.
    setSizeGripEnabled(false);
    // The panes' widths are made for the system's status font, the dialogs' 8-point face.
    setFont(ui::DialogFont());
}

void QZNStatusBar::SetIndicators(const std::vector<UINT>& ids)
{
    // All three vectors are rebuilt together so their indexes line up. Any earlier texts and icons
    // are lost.
    m_panes.clear();
    for (UINT id : ids)
        m_panes.push_back({id, 0, 0});
    m_texts.assign(ids.size(), {});
    m_icons.assign(ids.size(), {});
    PlacePaneControls();
    update();
}

void QZNStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size()))
        return;
    // Texts and icons stay as they are. Only the geometry and style of this pane change.
    m_panes[nIndex] = {nID, nStyle, cxWidth};
    PlacePaneControls();
    update();
}

void QZNStatusBar::SetPaneText(int nIndex, const std::string& text)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_texts.size()))
        return;
    m_texts[nIndex] = text;
    // Only that pane's rectangle is repainted.
    update(GetItemRect(nIndex));
}

void QZNStatusBar::SetPaneIcon(int nIndex, const QPixmap& icon)
{
    // The bound comes from m_texts, which always has the same length as m_icons.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_texts.size()))
        return;
    m_icons[nIndex] = icon;
    update(GetItemRect(nIndex));
}

std::string QZNStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_texts.size()) ? m_texts[nIndex] : std::string();
}

int QZNStatusBar::CommandToIndex(UINT nID) const
{
    // If the same ID appears twice, the first pane with it wins.
    const auto pane =
        std::find_if(m_panes.begin(), m_panes.end(), [nID](const ui::StatusPane& p) { return p.nID == nID; });
    return pane == m_panes.end() ? -1 : static_cast<int>(pane - m_panes.begin());
}

QRect QZNStatusBar::GetItemRect(int nIndex) const
{
    // The rectangles are recomputed from the current size, so any result is valid only until the
    // next resize.
    const std::vector<QRect> rects = ui::StatusPaneRects(m_panes, size(), m_borders);
    return nIndex >= 0 && nIndex < static_cast<int>(rects.size()) ? rects[nIndex] : QRect();
}

int QZNStatusBar::AddPaneControl(QWidget* pWnd, UINT nPaneID, bool bAutoDestroy)
{
    // Each pane takes at most one control. A null window, an ID that already has a control, or an
    // unknown ID returns 0 without changing anything.
    const bool bTaken = std::any_of(m_aPaneControls.begin(), m_aPaneControls.end(),
                                    [nPaneID](const auto& info) { return info.m_nPaneID == nPaneID; });
    if (!pWnd || bTaken || CommandToIndex(nPaneID) < 0)
        return 0;
    // The control is reparented into the bar so that it is drawn inside its pane.
    pWnd->setParent(this);
    pWnd->show();
    m_aPaneControls.push_back({pWnd, nPaneID, bAutoDestroy});
    PlacePaneControls();
    update();
    return 1;
}

QSize QZNStatusBar::sizeHint() const
{
    // The width is kept from QStatusBar. The height is one line of the bar's font plus vertical
    // border space.
    return {QStatusBar::sizeHint().width(), fontMetrics().height() + 4 * m_borders.v};
}

void QZNStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // Controls are placed after the base class handles the resize, so they use the new size.
    PlacePaneControls();
}

void QZNStatusBar::PlacePaneControls()
{
    const std::vector<QRect> rects = ui::StatusPaneRects(m_panes, size(), m_borders);
    for (const QZNStatusBarPaneControlInfo& info : m_aPaneControls) {
        // The index is looked up again by ID because SetIndicators can reorder or remove panes. A
        // control whose pane has gone stays where it was.
        const int nIndex = CommandToIndex(info.m_nPaneID);
        if (info.m_pWnd && nIndex >= 0)
            info.m_pWnd->setGeometry(ui::PaneControlRect(rects[nIndex], m_panes[nIndex].nStyle, m_borders));
    }
}

void QZNStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole bar is first filled with skin colour 0.
    painter.fillRect(rect(), ui::ToQColor(GetSkinColor(0)));
    const std::vector<QRect> rects = ui::StatusPaneRects(m_panes, size(), m_borders);
    for (size_t i = 0; i < rects.size(); ++i) {
        // Every pane gets a one-pixel sunken frame unless its style includes SBPS_NOBORDERS.
        if (!(m_panes[i].nStyle & ui::SBPS_NOBORDERS)) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = rects[i];
            frame.lineWidth = 1;
            frame.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        }
        // The text box is inset further on the left than on the right.
        QRect text = rects[i].adjusted(2 * m_borders.s, 0, -m_borders.s, 0);
        if (i < m_icons.size() && !m_icons[i].isNull()) {
            const QSize icon = m_icons[i].deviceIndependentSize().toSize();
            // The icon is centred vertically in the pane, and the text starts after it plus a gap.
            painter.drawPixmap(text.left(), text.top() + (text.height() - icon.height()) / 2, m_icons[i]);
            text.setLeft(text.left() + icon.width() + m_borders.s);
        }
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(m_texts[i]));
    }
}
