// The output-format chooser: every entry shows the skin's picture of an output format or output-profile
// group and its name, in the colours of the skin's output-format group.
#pragma once

#include "cximage/dib.h"
#include "korrin/output_codes.h"

#include <QComboBox>
#include <QFont>
#include <QImage>

#include <cstdint>
#include <functional>

class CAVOutputProfileGroup;
class CSkinFormatGroup;

// An entry's data, owned by the combo box's owner: the fixed formats, and a profile group as a video file.
struct OutputFormatItem {
    _EmOutputType type = _EmOutputType::DVD;
    CAVOutputProfileGroup* pGroup = nullptr;
};

namespace ui {

constexpr int kFormatSlots = 16;

// The picture slot of an entry: the type's number for 0 to 4, 5 + the group's id for a group (5 without one),
// 0 for anything else; the skin keeps kFormatSlots slots, so the slot is taken modulo that, never negative.
int FormatPictureSlot(const OutputFormatItem& item);

} // namespace ui

// What the skin's output-format group gives: the colours, and each slot's 46 x 30 picture and 37 x 24
// thumbnail (null images for an empty slot).
struct FormatGroupSkin {
    COLORREF bk_color = 0xFFFFFF;
    COLORREF text_color = 0;
    COLORREF bk_select_color = 0x6A240A;
    COLORREF text_select_color = 0xFFFFFF;
    std::function<QImage(int nSlot, bool bThumbnail)> picture;
};

namespace ui {

// The skin group's colours as they are now, and its pictures as the combo box draws them.
FormatGroupSkin FormatGroupSkinOf(CSkinFormatGroup& group);

} // namespace ui

class CFlatComboBox : public QComboBox {
public:
    static constexpr int kItemHeight = 32;
    static constexpr int kFieldHeight = 25;

    explicit CFlatComboBox(FormatGroupSkin skin, QWidget* parent = nullptr);

    // An entry showing the picture of the item's slot (none without an item: only its background);
    // the slot is taken when the entry is added. ownerData is the entry's Qt::UserRole data.
    void AddFormat(const QString& name, const OutputFormatItem* pItem, const QVariant& ownerData = {});

    // Draws entry nIndex into rect: in the open list (bInList) or as the selection field.
    void DrawEntry(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bInList) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FormatGroupSkin m_skin;
    QFont m_font;
};
