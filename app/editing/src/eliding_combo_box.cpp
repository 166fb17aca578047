/*
 * Draws a combo box whose visible text is cut at the right with an ellipsis to fit the style's
 * edit field, while the style still draws the frame and label around that shortened text.
 */
#include "editing/eliding_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

QRect TextField(const QComboBox& box, const QStyleOptionComboBox& option)
{
    return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
}

} // namespace

QString CElidingComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, TextField(*this, option).width());
}

void CElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only the painted copy is shortened; the box's real current text stays whole.
    option.currentText = ShownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
