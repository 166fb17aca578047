#include "ui/transition_list_box.h"

#include "ui/cximage_qimage.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kRowHeight = 30;
constexpr int kNameLeft = 46; // right of the 40-pixel icon
// The system's grey-text colour, the fill of a selected row in a list without the focus. Qt's own
// disabled-text grey is much lighter: the highlight text would hardly read on it.
const QColor kGreyText(109, 109, 109);

class TransitionItemDelegate : public QStyledItemDelegate {
public:
    TransitionItemDelegate(const std::vector<TransitionEntry>& catalogue, QObject* pParent)
        : QStyledItemDelegate(pParent), m_catalogue(catalogue)
    {}

    // A row asks for no width of its own: the list lays each row across its whole width and the name is
    // cut to it, so the list never needs a horizontal scroll bar. Its height is its item's own when the
    // owner gave it one.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QVariant own = index.data(Qt::SizeHintRole);
        return {0, own.isValid() ? own.toSize().height() : kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without transitions there is nothing an item could stand for.
        if (m_catalogue.empty())
            return;
        const int nCount = int(m_catalogue.size());
        const TransitionEntry& entry =
            m_catalogue[size_t(((index.data(Qt::UserRole).toInt() % nCount) + nCount) % nCount)];
        const QRect rect = option.rect.adjusted(2, 2, -2, -2);
        const bool bSelected = option.state & QStyle::State_Selected;
        const bool bFocused = option.widget != nullptr && option.widget->hasFocus();
        const QPalette& colours = option.palette;
        QColor fill = colours.color(QPalette::Base);
        if (bSelected)
            fill = bFocused ? colours.color(QPalette::Highlight) : kGreyText;
        painter->fillRect(rect, fill);
        if (entry.icon)
            painter->drawImage(rect.topLeft(), ui::ToQImage(*entry.icon));
        const QRect text = rect.adjusted(kNameLeft, 0, 0, 0);
        painter->setFont(option.font);
        painter->setPen(colours.color(bSelected ? QPalette::HighlightedText : QPalette::WindowText));
        // The item's own text: its owner may show the name otherwise than the catalogue spells it.
        const QString name =
            option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }

private:
    const std::vector<TransitionEntry>& m_catalogue;
};

} // namespace

CTransitionListBox::CTransitionListBox(const std::vector<TransitionEntry>& catalogue, QWidget* pParent)
    : QListWidget(pParent), m_catalogue(catalogue)
{
    setItemDelegate(new TransitionItemDelegate(catalogue, this));
    setUniformItemSizes(true);
}

int CTransitionListBox::AddTransition(int nIndex)
{
    const bool bKnown = nIndex >= 0 && size_t(nIndex) < m_catalogue.size();
    auto* item = new QListWidgetItem(bKnown ? QString::fromStdString(m_catalogue[size_t(nIndex)].strName) : QString());
    item->setData(Qt::UserRole, nIndex);
    addItem(item);
    return count() - 1;
}
