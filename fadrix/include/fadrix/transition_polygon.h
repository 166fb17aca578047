// The region family of the blended transitions: masks built from polygon regions, each ring of the
// soft edge one region at its own level. CTransitionPolygon plugs the region pipeline into
// CTransitionAlpha; its smaller members (heart, corner doors, diagonals, bow tie, double barn door)
// live here too, the larger families in their own headers.
#pragma once

#include <functional>
#include <memory>

#include "fadrix/transition_alpha.h"

class CTransitionPolygon : public CTransitionAlpha {
public:
    CTransitionPolygon(int id, int bSoftEdge, int bTwoPhase, int nColumns, int nRows, int nSoftWidth);

    void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum) override;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    // The regions of frame k in the tile (L, T, R, B), in drawing order with their levels. The base
    // class draws a heart about the frame's point (W / 2, H / 2), unclipped, at levels up to 255.
    virtual std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                                   int maximum);

protected:
    // The usual soft rings of a shape (see AddSoftRings) for the tile (L, T, R, B).
    std::unique_ptr<_PolygonArray> SoftRings(int L, int T, int R, int B, int maximum,
                                             const std::function<CRegion(int d)>& shape) const;
};

// A region transition that draws one of several styles, chosen when it is made.
class CTransitionStyledPolygon : public CTransitionPolygon {
public:
    CTransitionStyledPolygon(int id, int style, int bSoftEdge, int bTwoPhase, int nColumns, int nRows, int nSoftWidth);

protected:
    int m_nStyle;
};

// A heart about the tile's centre, growing to the tile's height. Its soft edge always has
// soft width + 1 rings, the outermost at level 0, whether or not the soft edge is on.
class CTransitionHeart : public CTransitionPolygon {
public:
    using CTransitionPolygon::CTransitionPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};

// A band about the diagonal from the bottom-left to the top-right corner, widening to the tile.
class CTransitionDoorBottomLeft : public CTransitionPolygon {
public:
    using CTransitionPolygon::CTransitionPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};

// A band about the diagonal from the top-left to the bottom-right corner, widening to the tile.
class CTransitionDoorTopLeft : public CTransitionPolygon {
public:
    using CTransitionPolygon::CTransitionPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};

// A triangle growing from the top-left corner (non-zero style) or the top-right corner (style 0).
class CTransitionDiagonalWipe : public CTransitionStyledPolygon {
public:
    using CTransitionStyledPolygon::CTransitionStyledPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};

// Two triangles on the top and bottom edges meeting in the centre, then two pentagons that close.
class CTransitionBowTie : public CTransitionPolygon {
public:
    using CTransitionPolygon::CTransitionPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};

// The tile minus four shrinking triangles on the middles of its edges: four corner wedges that meet.
class CTransitionDoubleBarnDoor : public CTransitionPolygon {
public:
    using CTransitionPolygon::CTransitionPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};
