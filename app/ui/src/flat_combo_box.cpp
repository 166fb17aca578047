/*
 * Draws a combo box of output formats in a skin's colours, each entry showing a picture chosen by
 * slot and a bold caption. FormatPictureSlot maps a format item to a slot, and AddFormat stores
 * that slot under a private role next to the caller's own data. DrawEntry paints the list rows
 * through an owner-draw delegate and also paints the closed field through paintEvent. The skin's
 * picture callback supplies either the full bitmap or the thumbnail for a slot.
 */
#include "ui/flat_combo_box.h"

#include "ui/gdi_geometry.h"
#include "ui/owner_draw.h"
#include "ui/skin_format_group.h"

#include "korrin/output_profile.h"

#include <QPainter>

namespace ui {

// Types 0 to 4 use their own number, video files use 5 plus their group id, and any other type
// uses 0. The double modulo keeps negatives in range, so slot -2 becomes kFormatSlots - 2.
int FormatPictureSlot(const OutputFormatItem& item)
{
    int nSlot = 0;
    const int nType = static_cast<int>(item.type);
    if (nType >= 0 && nType <= 4)
        nSlot = nType;
    else if (item.type == _EmOutputType::VideoFile)
        nSlot = 5 + (item.pGroup ? item.pGroup->Get_nID() : 0);
    // A group id from a profile file can be negative.
    return ((nSlot % kFormatSlots) + kFormatSlots) % kFormatSlots;
}

FormatGroupSkin FormatGroupSkinOf(CSkinFormatGroup& group)
{
    FormatGroupSkin skin;
    skin.bk_color = group.m_clrBackground;
    skin.bk_select_color = group.m_clrSelectedBackground;
    skin.text_color = group.m_clrText;
    skin.text_select_color = group.m_clrSelectedText;
    // The callback holds the group by reference, so the returned skin must not outlive the group
    // it was made from.
    skin.picture = [&group](int nSlot, bool bThumbnail) {
        QImage bitmap, thumbnail;
        group.GetBitmap(nSlot, bitmap, thumbnail);
        return bThumbnail ? thumbnail : bitmap;
    };
    return skin;
}

} // namespace ui

namespace {

// Where an entry keeps its picture slot, beside the owner's data.
constexpr int kSlotRole = Qt::UserRole + 16;

} // namespace

CFlatComboBox::CFlatComboBox(FormatGroupSkin skin, QWidget* parent) : QComboBox(parent), m_skin(std::move(skin))
{
    m_font.setFamily("Tahoma");
    m_font.setPointSize(10);
    m_font.setWeight(QFont::ExtraBold);
    // List rows are drawn with bInList true, and every row is kItemHeight tall.
    setItemDelegate(new ui::OwnerDrawDelegate(
        this,
        [this](QPainter& painter, const QRect& rect, int nRow, bool bSelected) {
            DrawEntry(painter, rect, nRow, bSelected, true);
        },
        [](int) { return kItemHeight; }));
}

void CFlatComboBox::AddFormat(const QString& name, const OutputFormatItem* pItem, const QVariant& ownerData)
{
    addItem(name, ownerData);
    // An entry added without an item has no slot, so DrawEntry paints only its background and no
    // text.
    if (pItem != nullptr)
        setItemData(count() - 1, ui::FormatPictureSlot(*pItem), kSlotRole);
}

void CFlatComboBox::DrawEntry(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bInList) const
{
    if (nIndex < 0 || nIndex >= count())
        return;
    // The highlight colours appear only in the open list; the closed field is always drawn
    // unselected.
    const bool bHighlight = bSelected && bInList;
    painter.fillRect(rect, ui::ToQColor(bHighlight ? m_skin.bk_select_color : m_skin.bk_color));
    const QVariant slot = itemData(nIndex, kSlotRole);
    if (!slot.isValid())
        return;
    const int nSlot = slot.toInt();
    // The closed field asks for the thumbnail, while list rows ask for the full bitmap at its own
    // size.
    const QImage picture = m_skin.picture ? m_skin.picture(nSlot, !bInList) : QImage();
    if (!picture.isNull()) {
        if (bInList)
            painter.drawImage(rect.topLeft() + QPoint(4, 1), picture);
        else
            painter.drawImage(QRect(rect.left() + 4, rect.top(), rect.height() * 46 / 30, rect.height()), picture);
    }
    painter.setFont(m_font);
    painter.setPen(ui::ToQColor(bHighlight ? m_skin.text_select_color : m_skin.text_color));
    // The caption starts 54 pixels in, past the picture.
    painter.drawText(rect.adjusted(54, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     itemText(nIndex));
}

// Keeps Qt's width but fixes the height at kFieldHeight.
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
