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

// Leaves out the ticks under a label, with a column clear on either side of its text.
std::vector<int> TicksClearOfLabels(const std::vector<int>& ticks, const std::vector<GaugeLabel>& labels)
{
    std::vector<int> clear;
    for (int x : ticks) {
        const bool covered = std::any_of(labels.begin(), labels.end(), [x](const GaugeLabel& label) {
            return x >= label.x - 1 && x <= label.x + label.width;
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
            // The end label is placed for narrower letters than ours: it is kept left of the end tick.
            const int x = i == 8 ? std::min(r.left + w - (dvd ? 25 : 30), r.right - 2 - width) : r.left + i * s + 2;
            layout.labels.push_back({x, r.bottom + 1, width, text});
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
