/*
 * Paints a push button with an icon and a caption placed by LayOutIconButton. It draws an optional
 * black outer border, a style button panel, an optional corner mark, and a focus rectangle.
 * SetIcon rejects an icon that gives no pixmap at the requested size.
 */
#include "ui/icon_button.h"

#include "ui/gdi_geometry.h"
#include "ui/icon_button_layout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

CIconButton::CIconButton(QWidget* parent) : QAbstractButton(parent) {}

bool CIconButton::SetIcon(const QIcon& icon, int nWidth, int nHeight)
{
    // A rejected icon leaves the current icon and size unchanged.
    if (icon.pixmap(nWidth, nHeight).isNull())
        return false;
    m_icon = icon;
    m_iconSize = {nWidth, nHeight};
    update();
    return true;
}

QSize CIconButton::sizeHint() const
{
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The width counts three margins in all: for example margin 4, icon 16, gap 4 and caption 40
    // give 4 + 16 + 4 + 40 + 8 = 72.
    return {m_nIconMargin + m_iconSize.width() + m_nGap + caption.width() + 2 * m_nIconMargin,
            std::max(m_iconSize.height(), caption.height()) + 2 * m_nIconMargin};
}

void CIconButton::paintEvent(QPaintEvent*)
{
    // Checked buttons draw sunken just as pressed ones do.
    const bool bPressed = isDown() || isChecked();
    ui::IconButtonItems items;
    items.client = size();
    // An empty size marks an item as absent, so the layout centres the one that remains.
    items.icon = m_icon.isNull() ? QSize() : m_iconSize;
    items.caption = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    // Manual positions are passed only when auto layout is off.
    if (!m_bAutoLayout) {
        items.manualIcon = m_ptIcon;
        items.manualCaption = m_ptCaption;
    }
    items.nIconMargin = m_nIconMargin;
    items.nGap = m_nGap;
    items.bPressed = bPressed;
    items.bOuterFrame = m_bOuterFrame;
    const ui::IconButtonLayout layout = ui::LayOutIconButton(items);

    QStylePainter painter(this);
    // The whole area is filled black, and the layout's frame is inset one pixel so the black shows
    // as a border.
    if (m_bOuterFrame)
        painter.fillRect(rect(), Qt::black);
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = layout.frame;
    frame.state |= bPressed ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, frame);
    if (m_bCornerMark)
        for (const QRect& row : layout.cornerMark)
            painter.fillRect(row, ui::ToQColor(m_crCornerMark));
    if (!layout.icon.isEmpty())
        m_icon.paint(&painter, layout.icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (!layout.caption.isEmpty())
        painter.drawItemText(layout.caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                             isEnabled(), text(), QPalette::ButtonText);
    if (isEnabled() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = layout.focus;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
