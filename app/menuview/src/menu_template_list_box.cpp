/*
 * A QListWidget that shows menu template records through its own item delegate. AddTemplate stores
 * each record's address in its item under kRecordRole, and the delegate reads it back to paint the
 * preview picture and the name. The box does not own the records, so they must outlive its items.
 * Selection is single, and SetCurSel moves it without emitting signals.
 */
#include "menuview/menu_template_list_box.h"

#include "menuview/menu_template_list.h"

#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Role under which each item keeps its record's address as a quintptr. AddTemplate writes it and
// RecordOf reads it.
constexpr int kRecordRole = Qt::UserRole;
// The name's top in its item.
constexpr int kNameTop = 100;

const MenuTemplateRecord* RecordOf(const QVariant& data)
{
    // An item without the role yields 0 here, which becomes nullptr, and paint checks for that.
    return reinterpret_cast<const MenuTemplateRecord*>(data.value<quintptr>());
}

// Draws an item as the catalogue shows templates: its picture at natural size near the top left and
// its name centred 100 pixels further down.
class TemplateItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every item has the same fixed height, which matches setUniformItemSizes in the
        // constructor.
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
        if (pRecord->pPreviewImage && pRecord->pPreviewImage->IsValid()) {
            // The picture area is inset 8 pixels on each side and is 90 pixels high (kNameTop -
            // 10). It ends at 98, just above the name at 100.
            const QRect room(option.rect.left() + 8, option.rect.top() + 8, option.rect.width() - 16, kNameTop - 10);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            // The CxImage is converted to a QImage on every paint.
            painter->drawImage(CMenuTemplateListBox::PreviewRect(room, QSize(int(pRecord->pPreviewImage->GetWidth()),
                                                                             int(pRecord->pPreviewImage->GetHeight()))),
                               ui::ToQImage(*pRecord->pPreviewImage));
        }
        painter->setPen(Qt::black);
        painter->drawText(option.rect.translated(0, kNameTop), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                          QString::fromStdString(pRecord->szMenuName));
    }
};

} // namespace

QRect CMenuTemplateListBox::PreviewRect(const QRect& room, const QSize& picture)
{
    // Example: a room of 174 x 90 and a 320 x 240 picture give a 120 x 90 picture, because height
    // is the limit.
    if (picture.width() <= room.width() && picture.height() <= room.height())
        return {room.topLeft(), picture};
    // A picture larger than the room above the name is shown whole, made smaller with its shape kept.
    return {room.topLeft(), picture.scaled(room.size(), Qt::KeepAspectRatio)};
}

CMenuTemplateListBox::CMenuTemplateListBox(QWidget* parent) : QListWidget(parent)
{
    // The box is the delegate's parent, so the delegate is deleted with it.
    setItemDelegate(new TemplateItemDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ui::ToQColor(kBackColour));
    setPalette(pal);
}

int CMenuTemplateListBox::AddTemplate(const MenuTemplateRecord* pRecord)
{
    // Items are appended, so the new row is always the last one. The record stays owned by the
    // caller.
    auto* item = new QListWidgetItem(QString::fromStdString(pRecord->szMenuName), this);
    item->setData(kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(pRecord)));
    return count() - 1;
}

const MenuTemplateRecord* CMenuTemplateListBox::GetRecord(int nIndex) const
{
    const QListWidgetItem* pItem = item(nIndex);
    // An index out of range gives a null item, and so nullptr.
    return pItem ? RecordOf(pItem->data(kRecordRole)) : nullptr;
}

void CMenuTemplateListBox::SetCurSel(int nIndex)
{
    // The blocker stops currentRowChanged. CPageMenu connects that signal to OnTemplateSelChange,
    // so selecting from code does not run it.
    const QSignalBlocker blocker(this);
    setCurrentRow(nIndex);
}
