/*
 * Computes how a percentage bar divides its client area: an interior inset by one pixel, a filled
 * part that grows from the left with the position, and the rest. LayOutPercentBar returns the
 * whole layout, while PercentFilledWidth measures only the fill against the full client width.
 */
#include "ui/percent_bar_layout.h"

#include <algorithm>

namespace ui {

namespace {

// How far the position is through the range, 0 to 1; the range must not be empty.
double Fraction(int nPos, int nLower, int nUpper)
{
    // Example: position 30 in 0..200 gives 0.15. Positions outside the range clamp to 0 or 1.
    return std::clamp(static_cast<double>(nPos - nLower) / (nUpper - nLower), 0.0, 1.0);
}

} // namespace

PercentBarLayout LayOutPercentBar(QSize client, int nPos, int nLower, int nUpper)
{
    PercentBarLayout layout;
    // An empty or reversed range returns the default layout with bDrawn unset, before Fraction
    // could divide by zero.
    if (nLower >= nUpper)
        return layout;
    const double f = Fraction(nPos, nLower, nUpper);
    layout.bDrawn = true;
    layout.inner = QRect(QPoint(0, 0), client).adjusted(1, 1, -1, -1);
    // The width is truncated, so an interior 98 pixels wide at 0.5 gives 49.
    const int nBar = static_cast<int>(layout.inner.width() * f);
    layout.bar = QRect(layout.inner.left(), layout.inner.top(), nBar, layout.inner.height());
    layout.rest = layout.inner.adjusted(nBar, 0, 0, 0);
    // This also truncates, so 0.999 shows as 99 and only a full bar shows 100.
    layout.nPercent = static_cast<int>(f * 100);
    return layout;
}

int PercentFilledWidth(int nClientWidth, int nPos, int nLower, int nUpper)
{
    if (nLower >= nUpper)
        return 0;
    return static_cast<int>(Fraction(nPos, nLower, nUpper) * nClientWidth);
}

} // namespace ui
