#include "ui/buffered_list_ctrl.h"

#include "ui/message_event.h"
#include "ui/virtual_key.h"

#include "shellcore/localization.h"

#include <QKeyEvent>
#include <QPainter>

CBufferedListCtrl::CBufferedListCtrl(QWidget* parent) : QTreeWidget(parent)
{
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
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0 || !m_bShowEmptyHint || m_nEmptyHintID == 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QColor(153, 153, 153));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(LoadLangString(m_nEmptyHintID)));
}

void CBufferedListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (QWidget* parent = parentWidget())
        if (const int nKey = ui::ToVirtualKey(event->key()))
            ui::PostMessage(parent, kKeyDownMessage, nKey, 0);
    QTreeWidget::keyPressEvent(event);
}
