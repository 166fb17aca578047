#include "ui/owner_draw.h"

#include <QComboBox>
#include <QStylePainter>

namespace ui {

// Lets callers draw list rows and combo-box fields with functions of their own. OwnerDrawDelegate
// passes each row's rectangle, row number and selection state to a paint callback, and takes the
// row height from a measure callback. PaintOwnerDrawnCombo draws the combo box through its style,
// then hands the edit-field rectangle to the caller's function.
OwnerDrawDelegate::OwnerDrawDelegate(QObject* parent, Paint paint, Measure measure)
    : QStyledItemDelegate(parent), m_paint(std::move(paint)), m_measure(std::move(measure))
{}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the row number reaches the callback, not the column or the model's data. No default
    // delegate painting runs.
    m_paint(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width is passed through from the option. Only the height comes from the callback.
    return {option.rect.width(), m_measure(index.row())};
}

void PaintOwnerDrawnCombo(QComboBox* box, const std::function<void(QPainter& painter, const QRect& field)>& drawField)
{
    QStylePainter painter(box);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // SC_All makes the style draw the frame and the arrow button as well.
    option.subControls = QStyle::SC_All;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The field rectangle comes from the same style and option, so the caller's drawing falls
    // inside the frame just drawn.
    drawField(painter, box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box));
}

} // namespace ui
