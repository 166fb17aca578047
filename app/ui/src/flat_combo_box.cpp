#include "ui/flat_combo_box.h"

#include "ui/gdi_geometry.h"
#include "ui/owner_draw.h"

#include "korrin/output_profile.h"

#include <QPainter>

namespace ui {

int FormatPictureSlot(const OutputFormatItem& item)
{
    int nSlot = 0;
    if (item.nKind >= 0 && item.nKind <= 4)
        nSlot = item.nKind;
    else if (item.nKind == 5)
        nSlot = 5 + (item.pGroup ? item.pGroup->Get_nID() : 0);
    // A group id from a profile file can be negative.
    return ((nSlot % kFormatSlots) + kFormatSlots) % kFormatSlots;
}

} // namespace ui

CFlatComboBox::CFlatComboBox(FormatGroupSkin skin, QWidget* parent) : QComboBox(parent), m_skin(std::move(skin))
{
    m_font.setFamily("Tahoma");
    m_font.setPointSize(10);
    m_font.setWeight(QFont::ExtraBold);
    setItemDelegate(new ui::OwnerDrawDelegate(
        this,
        [this](QPainter& painter, const QRect& rect, int nRow, bool bSelected) {
            DrawEntry(painter, rect, nRow, bSelected, true);
        },
        [](int) { return kItemHeight; }));
}

void CFlatComboBox::AddFormat(const QString& name, OutputFormatItem* pItem)
{
    addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(pItem)));
}

const OutputFormatItem* CFlatComboBox::GetFormat(int nIndex) const
{
    return reinterpret_cast<const OutputFormatItem*>(itemData(nIndex).value<quintptr>());
}

void CFlatComboBox::DrawEntry(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bInList) const
{
    if (nIndex < 0 || nIndex >= count())
        return;
    const bool bHighlight = bSelected && bInList;
    painter.fillRect(rect, ui::ToQColor(bHighlight ? m_skin.bk_select_color : m_skin.bk_color));
    const OutputFormatItem* pItem = GetFormat(nIndex);
    if (pItem == nullptr)
        return;
    const int nSlot = ui::FormatPictureSlot(*pItem);
    const QImage picture = m_skin.picture ? m_skin.picture(nSlot, !bInList) : QImage();
    if (!picture.isNull()) {
        if (bInList)
            painter.drawImage(rect.topLeft() + QPoint(4, 1), picture);
        else
            painter.drawImage(QRect(rect.left() + 4, rect.top(), rect.height() * 46 / 30, rect.height()), picture);
    }
    painter.setFont(m_font);
    painter.setPen(ui::ToQColor(bHighlight ? m_skin.text_select_color : m_skin.text_color));
    painter.drawText(rect.adjusted(54, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     itemText(nIndex));
}

QSize CFlatComboBox::sizeHint() const
{
    return {QComboBox::sizeHint().width(), kFieldHeight};
}

void CFlatComboBox::paintEvent(QPaintEvent*)
{
    ui::PaintOwnerDrawnCombo(this, [this](QPainter& painter, const QRect& field) {
        DrawEntry(painter, field, currentIndex(), false, false);
    });
}
