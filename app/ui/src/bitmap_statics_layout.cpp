/*
 * Computes rectangles for two hand-drawn controls. One is a position bar, whose track, played
 * range and thumb are each centred vertically in the client. The other is a tab strip made of
 * background slices, labels, the selected tab's three pictures and separators. Nothing is drawn
 * here; callers paint their pictures into the returned rectangles.
 */
#include "ui/bitmap_statics_layout.h"

#include <algorithm>

namespace ui {

namespace {

// At x, as high as it is, centred vertically in the client.
QRect Centred(int x, int nWidth, QSize picture, QSize client)
{
    // A picture taller than the client gets a negative top.
    return {x, (client.height() - picture.height()) / 2, nWidth, picture.height()};
}

} // namespace

PositionBarLayout LayOutPositionBar(QSize client, QSize track, QSize range, QSize thumb, int nPercent,
                                    int64_t nRangeStart, int64_t nRangeEnd, int64_t nTotal)
{
    // w is 64-bit, so multiplying it by a range position does not overflow before the division.
    const int64_t w = client.width();
    PositionBarLayout layout;
    layout.track = Centred(0, client.width(), track, client);
    // With no total the range rectangle stays empty. Example: width 200 with a range of 250 to 750
    // out of 1000 gives x 50 and width 100.
    if (nTotal > 0)
        layout.range = Centred(static_cast<int>(w * nRangeStart / nTotal),
                               static_cast<int>((nRangeEnd - nRangeStart) * w / nTotal), range, client);
    // The thumb's left edge is clamped so the thumb never passes the right edge: at 100 percent in
    // a 200-pixel client, a 10-pixel thumb sits at 190.
    layout.thumb = Centred(std::min(nPercent * client.width() / 100, client.width() - thumb.width()), thumb.width(),
                           thumb, client);
    return layout;
}

int PositionBarPercentAt(int x, int nWidth)
{
    // The inverse of the thumb position, without clamping: x 50 in a width of 200 gives 25.
    return nWidth > 0 ? x * 100 / nWidth : 0;
}

TabStripLayout LayOutTabStrip(const QRect& client, const TabStripPictures& pictures, const std::vector<int>& textWidths,
                              int nTextHeight, int nSelected, int nTextTop, int nTabTop)
{
    TabStripLayout layout;
    const int nLeft = pictures.selLeft.width(), nRight = pictures.selRight.width();
    const auto slices = BackgroundSlices(pictures.back, client.width(), 6, pictures.back.width() - 12);
    for (size_t i = 0; i < slices.size(); ++i)
        layout.background[i] = {slices[i].source, slices[i].target.translated(client.topLeft())};
    const int nLabels = static_cast<int>(textWidths.size());
    // A selection outside the labels gives no selected tab.
    layout.bChosen = nSelected >= 0 && nSelected < nLabels;
    int x = client.left() + 3;
    for (int i = 0; i < nLabels; ++i) {
        const int nText = textWidths[i];
        int nStep;
        if (i == nSelected) {
            const int nTop = client.top() + nTabTop;
            layout.selLeft = QRect(QPoint(x, nTop), pictures.selLeft);
            layout.selMid = QRect(x + nLeft, nTop, nText + 18, pictures.selLeft.height());
            layout.selRight = QRect(QPoint(layout.selMid.right() + 1, nTop), pictures.selRight);
            // The selected label's box starts 2 pixels higher than the others and its text offset
            // is 2 larger, so every label's text lands at the same height.
            const QRect rect(QPoint(x + nLeft + 12, client.top() + 2),
                             QPoint(x + nLeft + 12 + nText, client.top() + nTextHeight + 6) - QPoint(1, 1));
            layout.labels.push_back({rect, rect.topLeft() + QPoint(0, nTextTop + 2)});
            nStep = nText + 18;
        } else {
            const QRect rect(QPoint(x + 10 + nLeft, client.top() + 4),
                             QPoint(x + 10 + nLeft + nText, client.top() + nTextHeight + 7) - QPoint(1, 1));
            layout.labels.push_back({rect, rect.topLeft() + QPoint(0, nTextTop)});
            nStep = nText + 2;
        }
        // Example: with 4-pixel side pictures, labels 40 and 30 wide and the first one selected,
        // the first label advances x by 4 + 4 + 58 = 66, so the second starts at the client's left
        // plus 69.
        x += nLeft + nRight + nStep;
        // No separator follows the last label or the selected one.
        if (i != nLabels - 1 && i != nSelected)
            layout.separators.emplace_back(x, client.top() + nTextTop);
    }
    return layout;
}

} // namespace ui
