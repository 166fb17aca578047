/*
 * A palette of kCells colours shared by every pop-up through Shared(), ranked by recent use.
 * m_ranks holds each rank from 1 to kCells once, and 1 is the most recent. ChooseOther reuses a
 * cell that already holds the colour, or overwrites the least recently used one. PlacePalette puts
 * the pop-up under its button and moves it to stay on screen.
 */
#include "ui/colour_palette.h"

#include <algorithm>

namespace ui {

namespace {

constexpr COLORREF Rgb(int r, int g, int b)
{
    // Red sits in the low byte: Rgb(255, 0, 0) is 0x0000FF.
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

} // namespace

ColourPalette::ColourPalette()
    : m_colours{Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128),
                Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192), Rgb(192, 220, 192), Rgb(166, 202, 240),
                Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),
                Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255)},
      m_ranks{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}
{}

void ColourPalette::Choose(int nCell)
{
    // Every rank below the chosen one moves down a place, and the chosen cell becomes 1. From the
    // start, choosing cell 2 (rank 5) turns ranks 1 to 4 into 2 to 5, so cell 0 becomes 2 and cell
    // 2 becomes 1.
    const int nRank = m_ranks[nCell];
    for (int& rank : m_ranks)
        if (rank < nRank)
            ++rank;
    m_ranks[nCell] = 1;
}

int ColourPalette::ChooseOther(COLORREF colour)
{
    auto found = std::find(m_colours.begin(), m_colours.end(), colour);
    int nCell = static_cast<int>(found - m_colours.begin());
    if (found == m_colours.end()) {
        // The cell ranked kCells is the least recently chosen; at the start that is cell 10,
        // ranked 20.
        nCell = static_cast<int>(std::find(m_ranks.begin(), m_ranks.end(), kCells) - m_ranks.begin());
        m_colours[nCell] = colour;
    }
    Choose(nCell);
    return nCell;
}

ColourPalette& ColourPalette::Shared()
{
    static ColourPalette palette;
    return palette;
}

QPoint PlacePalette(const QRect& button, QSize palette, QSize screen)
{
    QPoint place(button.left(), button.top() + button.height());
    // If the pop-up would run off the bottom, it opens above the button instead. With button top
    // 900, height 22, a pop-up 120 high and a screen 1024 high, 922 + 120 > 1024, so y becomes
    // 780.
    if (place.y() + palette.height() > screen.height())
        place.setY(button.top() - palette.height());
    const int nOverhang = place.x() + palette.width() - screen.width();
    // Only the right edge is checked; the pop-up moves left by the amount it overhangs.
    if (nOverhang > 0)
        place.rx() -= nOverhang;
    return place;
}

} // namespace ui
