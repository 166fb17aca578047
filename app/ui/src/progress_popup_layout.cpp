#include "ui/progress_popup_layout.h"

namespace ui {

int ProgressPercent(int nPos, int nLower, int nUpper)
{
    if (nLower >= nUpper)
        return 0;
    // In 64 bits, as a whole int range times 200 does not fit in 32; floor division keeps "half up"
    // for positions below the range too.
    const long long nRange = static_cast<long long>(nUpper) - nLower;
    const long long nTwice = (static_cast<long long>(nPos) - nLower) * 200 + nRange;
    const long long nDivisor = 2 * nRange;
    long long nPercent = nTwice / nDivisor;
    if (nTwice % nDivisor != 0 && nTwice < 0)
        --nPercent;
    return static_cast<int>(nPercent);
}

ProgressPopupLayout LayOutProgressPopup(const ProgressPopupMetrics& metrics)
{
    ProgressPopupLayout layout;
    layout.text = QRect(10, 10, metrics.nTextWidth, metrics.nTextHeight);
    const int nButtonWidth = metrics.cancelText.width() + 4 * metrics.edge.width();
    const int nButtonHeight = metrics.cancelText.height() + 3 * metrics.edge.height();
    const int nTextRight = layout.text.x() + layout.text.width();
    const QRect button(nTextRight - nButtonWidth, layout.text.y() + layout.text.height() + 10, nButtonWidth,
                       nButtonHeight);
    layout.client = QSize(nTextRight + 10, button.y() + button.height() + 10);
    if (metrics.bButtonBesideBar)
        layout.button = button;
    if (metrics.bShowBar) {
        // Beside a visible button the bar ends 10 pixels left of it, else it runs under the collapsed one.
        const int nBarRight = metrics.bButtonBesideBar ? button.x() - 10 : nTextRight;
        layout.bar = QRect(layout.text.x(), button.y() + metrics.edge.height(), nBarRight - layout.text.x(),
                           nButtonHeight - 2 * metrics.edge.height());
    }
    return layout;
}

} // namespace ui
