// Owner-drawn item views and combo boxes: the control draws its own items, the view only asks.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QComboBox;

namespace ui {

// Paints an item (row, selected) into its rectangle; an item's height comes from the measure.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    using Paint = std::function<void(QPainter& painter, const QRect& rect, int nRow, bool bSelected)>;
    using Measure = std::function<int(int nRow)>;

    OwnerDrawDelegate(QObject* parent, Paint paint, Measure measure);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Paint m_paint;
    Measure m_measure;
};

// Paints the combo box's frame and arrow as the style does, then its current item through drawField
// into the selection field.
void PaintOwnerDrawnCombo(QComboBox* box, const std::function<void(QPainter& painter, const QRect& field)>& drawField);

} // namespace ui
