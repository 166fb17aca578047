// The rectangle family of the blended transitions: box, door and bar wipes. Their masks are unions of
// axis-parallel rectangles that grow with the frame number, drawn by the rectangle pipeline of
// CTransitionAlpha (which adds the soft band and the tiling).
#pragma once

#include <memory>

#include "fadrix/transition_alpha.h"

enum BoxWipeStyle {
    BoxWipeTopLeft = 0,
    BoxWipeTopRight = 1,
    BoxWipeBottomRight = 2,
    BoxWipeBottomLeft = 3,
    BoxWipeTopCenter = 4,
    BoxWipeRightCenter = 5,
    BoxWipeBottomCenter = 6,
    BoxWipeLeftCenter = 7,
    BoxWipeBarnVertical = 8,
    BoxWipeBarnHorizontal = 9,
    BoxWipeCornersIn = 10,
    BoxWipeCornersOut = 11,
};

enum EdgeWipeStyle {
    EdgeWipeLeftToRight = 0,
    EdgeWipeLeftRightAndRightLeft = 1,
    EdgeWipeTopToDown = 2,
    EdgeWipeTopDownAndDownTop = 3,
    EdgeWipeFourWay = 4,
};

class CTransitionBoxWipe : public CTransitionAlpha {
public:
    CTransitionBoxWipe(int id, BoxWipeStyle style, int bSoftEdge, int bTwoPhase, int nColumns, int nRows,
                       int nSoftWidth);

    void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum) override;
    // Styles without a name of their own (12 and above) write an empty base name.
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    // The rectangles of frame k in the tile (L, T, R, B); a style outside 1 to 11 draws as style 0.
    virtual std::unique_ptr<_RectArray> CreateTransitionRect(int L, int T, int R, int B, int k);

    // Boxes growing from a corner or from the middle of an edge, doors opening from the centre, and
    // the four-box patterns; each returns the rectangles of frame k in the tile (L, T, R, B).
    std::unique_ptr<_RectArray> CreateRectTopLeft(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectTopRight(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectBottomRight(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectBottomLeft(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectTopCenter(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectRightCenter(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectBottomCenter(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectLeftCenter(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectBarnVertical(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> CreateRectBarnHorizontal(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> FourCornerEdgeWipe(int L, int T, int R, int B, int k);
    std::unique_ptr<_RectArray> FourCornerOutEdgeWipe(int L, int T, int R, int B, int k);
    // A box centred in the tile, growing to cover it at k = N.
    std::unique_ptr<_RectArray> BoxEdgeWipe(int L, int T, int R, int B, int k);

protected:
    BoxWipeStyle m_nStyle;
};

// Bars that cross the tile from one edge, from two opposite edges or in four quarters.
class CTransitionEdgeWipe : public CTransitionBoxWipe {
public:
    CTransitionEdgeWipe(int id, EdgeWipeStyle style, int bSoftEdge, int bTwoPhase, int nColumns, int nRows,
                        int nSoftWidth);

    // Styles above 4 write an empty base name.
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    // A style outside 0 to 4 covers the whole tile.
    std::unique_ptr<_RectArray> CreateTransitionRect(int L, int T, int R, int B, int k) override;

protected:
    EdgeWipeStyle m_nEdgeStyle;
};

// A bar that moves down from the top edge (no catalogue entry offers it).
class CTransitionSlideVerticalEdgeWipe : public CTransitionBoxWipe {
public:
    CTransitionSlideVerticalEdgeWipe(int id, int bSoftEdge, int bTwoPhase, int nColumns, int nRows, int nSoftWidth);

    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_RectArray> CreateTransitionRect(int L, int T, int R, int B, int k) override;
};
