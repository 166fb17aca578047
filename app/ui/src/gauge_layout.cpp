#include "ui/gauge_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {

constexpr int kFullScale = 4800; // units: MB in the DVD style, six times MB in the CD style

std::string LabelText(int i, int nStyle)
{
    char text[16];
    if (i == 0)
        std::snprintf(text, sizeof text, "%d MB", 0);
    else if (nStyle == 1)
        std::snprintf(text, sizeof text, "%d.%d G", i * 600 / 1000, i * 600 / 100 % 10);
    else
        std::snprintf(text, sizeof text, "%d M", i * 100);
    return text;
}

// Columns kept clear between a label's text and any tick beside it: the ticks run down into the labels'
// rows, and a tick closer than that reads as a stroke of the first or last letter.
constexpr int kClearColumns = 3;

// Leaves out the ticks under a label or too close beside it.
std::vector<int> TicksClearOfLabels(const std::vector<int>& ticks, const std::vector<GaugeLabel>& labels)
{
    std::vector<int> clear;
    for (int x : ticks) {
        const bool covered = std::any_of(labels.begin(), labels.end(), [x](const GaugeLabel& label) {
            return x >= label.x - kClearColumns && x < label.x + label.width + kClearColumns;
        });
        if (!covered)
            clear.push_back(x);
    }
    return clear;
}

} // namespace

GaugeLayout LayOutGauge(int nClientWidth, int nClientHeight, int nSizeMB, int nStyle, const TextWidth& textWidth)
{
    GaugeLayout layout;
    const CxRect r{2, 0, nClientWidth - 2, nClientHeight - 12};
    const int w = nClientWidth - 4;
    layout.gauge = r;
    const bool dvd = nStyle == 1;

    const int s = static_cast<int>(std::lround(w / 8.0));
    const int k = w >= 321 ? 1 : w >= 161 ? 2 : 4;
    std::vector<int> majorTicks, minorTicks;
    for (int i = 0; i <= 8; ++i) {
        majorTicks.push_back(i == 8 ? r.right - 1 : r.left + i * s);
        if (i < 8)
            minorTicks.push_back(r.left + i * s + s / 2);
        if (i % 2 == 0 && i % k == 0) {
            const std::string text = LabelText(i, nStyle);
            const int width = textWidth(text);
            // Each label starts right of its tick, clear of it; the end label, placed for narrower letters
            // than ours, is kept as clear left of the end tick.
            const int nEndTick = r.right - 1;
            const int x = i == 8 ? std::min(r.left + w - (dvd ? 25 : 30), nEndTick - kClearColumns - width)
                                 : r.left + i * s + 1 + kClearColumns;
            // The letters stand on the client's last row but one: the row under them stays clear, so they
            // never sit on the window's lower edge.
            layout.labels.push_back({x, nClientHeight - 1, width, text});
        }
    }
    layout.majorTicks = TicksClearOfLabels(majorTicks, layout.labels);
    layout.minorTicks = TicksClearOfLabels(minorTicks, layout.labels);
    layout.nMarkX = r.left + static_cast<int>(std::lround(dvd ? w * 4700.0 / 4800 : w * 0.925));

    const int u = std::min(dvd ? nSizeMB : 6 * nSizeMB, kFullScale);
    if (u <= 0)
        return layout;
    const int nMark = dvd ? 4700 : 4440;
    const int nFillEnd =
        r.left + (dvd ? static_cast<int>(std::lround(static_cast<double>(w) * u / kFullScale)) : w * u / kFullScale);
    if (u <= nMark) {
        layout.fill = {r.left + 1, r.top + 1, nFillEnd, r.bottom - 1};
        return layout;
    }
    const int nSplit = r.left + (dvd ? static_cast<int>(std::lround(w * 4700.0 / 4800)) : w * 74 / 80);
    layout.fill = {r.left + 1, r.top + 1, nSplit, r.bottom - 1};
    // Anything past the mark shows at least one pixel of red beside the mark's line, even where the
    // trimmed end would fall short of it.
    const int nRedEnd = std::max(r.left + w * u / kFullScale - 2, nSplit + 2);
    layout.red = {nSplit, r.top + 1, nRedEnd, r.bottom - 1};
    return layout;
}

} // namespace ui
