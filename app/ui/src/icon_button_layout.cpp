/*
 * Computes where a button's frame, icon, caption, corner mark and focus rectangle go, using the
 * client size, the item sizes and the options. Nothing is painted here.
 */
#include "ui/icon_button_layout.h"

#include <algorithm>

namespace ui {

namespace {

int Place(int nManual, int nClient, int nItem)
{
    // kCentre centres the item on that axis, and any other value is used as given; client 100 with
    // item 20 gives 40.
    return nManual == kCentre ? (nClient - nItem) / 2 : nManual;
}

QPoint PlaceManual(QPoint manual, QSize client, QSize item)
{
    return {Place(manual.x(), client.width(), item.width()), Place(manual.y(), client.height(), item.height())};
}

} // namespace

IconButtonLayout LayOutIconButton(const IconButtonItems& items)
{
    IconButtonLayout layout;
    const QRect item = items.bOuterFrame ? QRect(QPoint(1, 1), items.client - QSize(2, 2)) : QRect({}, items.client);
    layout.frame = item;
    // Pressing shifts every item one pixel down and right, on top of the one-pixel shift from the
    // outer frame.
    const QPoint offset = item.topLeft() + (items.bPressed ? QPoint(1, 1) : QPoint());
    const QSize client = items.client;
    const bool bIcon = !items.icon.isEmpty(), bCaption = !items.caption.isEmpty();

    if (bIcon) {
        // Automatic placement puts the icon at the left margin when there is a caption and centres
        // it otherwise; vertically it is always centred.
        const QPoint at = items.manualIcon
                              ? PlaceManual(*items.manualIcon, client, items.icon)
                              : QPoint(bCaption ? items.nIconMargin : (client.width() - items.icon.width()) / 2,
                                       (client.height() - items.icon.height()) / 2);
        layout.icon = QRect(at + offset, items.icon);
    }
    if (bCaption) {
        QPoint at;
        if (items.manualCaption) {
            at = PlaceManual(*items.manualCaption, client, items.caption);
        } else {
            // The caption is centred in the room left after margin, icon and gap. For client 100,
            // gap 4, icon 16, margin 4 and caption 40, the free room is 36 and x = 4 + 16 + 4 + 18
            // = 42.
            const int nFree = std::max(0, client.width() - items.nGap - items.icon.width() - items.nIconMargin -
                                              items.caption.width());
            at = {bIcon ? items.nGap + items.icon.width() + items.nIconMargin + nFree / 2
                        : (client.width() - items.caption.width()) / 2,
                  (client.height() - items.caption.height()) / 2 - 1};
        }
        layout.caption = QRect(at + offset, items.caption);
    }
    // Eight rows shrinking from 8 pixels wide to 1 form a triangle in the top-left corner.
    for (int k = 0; k < 8; ++k)
        layout.cornerMark.emplace_back(offset + QPoint(1, 1 + k), QSize(8 - k, 1));
    const int nSmaller = std::min(item.width(), item.height());
    // The focus inset is 3 pixels, or a quarter of the smaller side when that side is under 16, so
    // 12 gives 3 and 8 gives 2.
    const int nInset = nSmaller < 16 ? nSmaller / 4 : 3;
    layout.focus = item.adjusted(nInset, nInset, -nInset, -nInset);
    return layout;
}

} // namespace ui
