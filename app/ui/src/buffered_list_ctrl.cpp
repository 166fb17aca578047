/*
 * A QTreeWidget shown as a flat list. When it has no rows and the empty hint is on, it paints a
 * grey, localized hint centred in the part of its viewport that is visible, instead of the normal
 * view. Each key press is also posted to the parent as kKeyDownMessage before the tree handles it.
 */
#include "ui/buffered_list_ctrl.h"

#include "ui/message_event.h"
#include "ui/offscreen_dc.h"
#include "ui/virtual_key.h"

#include "shellcore/localization.h"

#include <QKeyEvent>
#include <QPainter>

CBufferedListCtrl::CBufferedListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    // With no root decoration and no expansion, the tree's rows look like those of a plain list.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
}

void CBufferedListCtrl::SetEmptyHint(bool bShow, uint32_t nStringId)
{
    m_bShowEmptyHint = bShow;
    m_nEmptyHintID = nStringId;
}

void CBufferedListCtrl::paintEvent(QPaintEvent* event)
{
    if (topLevelItemCount() != 0 || !IsEmptyHintShown()) {
        QTreeWidget::paintEvent(event);
        return;
    }
    QPainter target(viewport());
    target.setBackground(palette().base());
    COffscreenDC dc(&target);
    PaintEmptyHint(dc, viewport(), m_nEmptyHintID);
}

void CBufferedListCtrl::PaintEmptyHint(QWidget* pViewport, uint32_t nStringId)
{
    QPainter painter(pViewport);
    PaintEmptyHint(painter, pViewport, nStringId);
}

void CBufferedListCtrl::PaintEmptyHint(QPainter& painter, QWidget* pViewport, uint32_t nStringId)
{
    // save and restore keep the grey pen from leaking into the caller's painter.
    painter.save();
    painter.setPen(QColor(153, 153, 153));
    const QString text = QString::fromStdString(LoadLangString(nStringId));
    // A list wider than the pane that holds it is partly clipped: the hint goes where the user sees.
    QRect area = pViewport->visibleRegion().boundingRect() & pViewport->rect();
    if (area.isEmpty())
        area = pViewport->rect();
    // A margin of 4 pixels on each side: a visible width of 200 leaves 192 for the text.
    area.adjust(4, 0, -4, 0);
    // The text stays on one line when it fits the area and is word-wrapped inside it otherwise.
    const bool bFits = painter.fontMetrics().horizontalAdvance(text) <= area.width();
    painter.drawText(area, Qt::AlignCenter | (bFits ? Qt::TextSingleLine : Qt::TextWordWrap), text);
    painter.restore();
}

void CBufferedListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Only keys that map to a nonzero virtual key are posted; the tree still handles every key
    // afterwards.
    if (QWidget* parent = parentWidget())
        if (const int nKey = ui::ToVirtualKey(event->key()))
            ui::PostMessage(parent, kKeyDownMessage, nKey, 0);
    QTreeWidget::keyPressEvent(event);
}
