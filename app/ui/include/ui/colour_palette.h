// The twenty colours every colour button of the program offers, with their order of recent use. One
// palette lives for the whole run; only the palette popup changes it.
#pragma once

#include "cximage/dib.h"

#include <array>
#include <optional>

#include <QRect>
#include <QSize>

namespace ui {

class ColourPalette {
public:
    static constexpr int kCells = 20;

    ColourPalette();

    COLORREF Colour(int nCell) const { return m_colours[nCell]; }
    // 1 = used most recently, kCells = least recently; always a permutation of 1 to kCells.
    int Rank(int nCell) const { return m_ranks[nCell]; }

    // The cell becomes the most recently used; those used more recently than it move down one.
    void Choose(int nCell);
    // The cell of a colour from the system colour dialog: the cell already holding it, else the least
    // recently used cell, which takes the colour. The cell is then chosen.
    int ChooseOther(COLORREF colour);

    // The program's one palette.
    static ColourPalette& Shared();

private:
    std::array<COLORREF, kCells> m_colours;
    std::array<int, kCells> m_ranks;
};

// Where the palette opens for a button (screen coordinates): under the button, left edges together;
// above the button when it would reach below the screen; moved left by what would pass the screen's
// right side.
QPoint PlacePalette(const QRect& button, QSize palette, QSize screen);

} // namespace ui
