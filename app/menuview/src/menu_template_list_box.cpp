#include "menuview/menu_template_list_box.h"

#include "menuview/menu_template_list.h"

#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

constexpr int kRecordRole = Qt::UserRole;

const MenuTemplateRecord* RecordOf(const QVariant& data)
{
    return reinterpret_cast<const MenuTemplateRecord*>(data.value<quintptr>());
}

// Draws an item as the catalogue shows templates: its picture at natural size near the top left and
// its name centred 100 pixels further down.
class TemplateItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), CMenuTemplateListBox::kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool bSelected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, ui::ToQColor(bSelected ? CMenuTemplateListBox::kSelectedColour
                                                              : CMenuTemplateListBox::kBackColour));
        const MenuTemplateRecord* pRecord = RecordOf(index.data(kRecordRole));
        if (pRecord == nullptr)
            return;
        if (pRecord->pPreviewImage && pRecord->pPreviewImage->IsValid())
            painter->drawImage(option.rect.topLeft() + QPoint(8, 8), ui::ToQImage(*pRecord->pPreviewImage));
        painter->setPen(Qt::black);
        painter->drawText(option.rect.translated(0, 100), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                          QString::fromStdString(pRecord->szMenuName));
    }
};

} // namespace

CMenuTemplateListBox::CMenuTemplateListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TemplateItemDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ui::ToQColor(kBackColour));
    setPalette(pal);
}

int CMenuTemplateListBox::AddTemplate(const MenuTemplateRecord* pRecord)
{
    auto* item = new QListWidgetItem(QString::fromStdString(pRecord->szMenuName), this);
    item->setData(kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(pRecord)));
    return count() - 1;
}

const MenuTemplateRecord* CMenuTemplateListBox::GetRecord(int nIndex) const
{
    const QListWidgetItem* pItem = item(nIndex);
    return pItem ? RecordOf(pItem->data(kRecordRole)) : nullptr;
}

void CMenuTemplateListBox::SetCurSel(int nIndex)
{
    const QSignalBlocker blocker(this);
    setCurrentRow(nIndex);
}
