// Region transitions with pointed shapes: triangles and arrowheads growing from the tile's centre,
// vees entering from an edge or opening both ways, and zigzag edges crossing the tile.
#pragma once

#include <vector>

#include "fadrix/transition_polygon.h"

// Styles 0 to 3: triangles pointing up, right, down, left; 4 to 7: arrowheads likewise. Other styles
// draw nothing and have an empty base name.
class CTransitionTriangle : public CTransitionStyledPolygon {
public:
    using CTransitionStyledPolygon::CTransitionStyledPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;
};

// Styles 0 to 3: a vee entering from the top, right, bottom, left edge (pointing down, left, up,
// right); 4 to 7: the same vees as bands opening from the middle vee both ways. Other styles draw
// nothing and have an empty base name.
class CTransitionVee : public CTransitionStyledPolygon {
public:
    using CTransitionStyledPolygon::CTransitionStyledPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;

    // The triangle hanging from the top edge at frame kk, pointing down; its sides pass through the
    // bottom corners at kk = N.
    std::vector<TransPoint> VeeDownPoints(int L, int T, int R, int B, int kk, int d) const;
    // The triangle standing on the right edge at frame kk, pointing left.
    std::vector<TransPoint> VeeLeftPoints(int L, int T, int R, int B, int kk, int d) const;
};

// Styles 0 and 1: a zigzag edge of ten teeth crossing the tile from the left or from the top; 2 and 3:
// zigzag bands opening from the vertical or horizontal middle. Other styles draw nothing and have an
// empty base name.
class CTransitionZigzag : public CTransitionStyledPolygon {
public:
    using CTransitionStyledPolygon::CTransitionStyledPolygon;
    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;

    // 13 points: a straight back edge left of the tile and a zigzag front edge at frame kk.
    std::vector<TransPoint> ZigzagLeftRightPoints(int L, int T, int R, int B, int kk, int d) const;
    // 13 points: a straight back edge above the tile and a zigzag lower edge at frame kk.
    std::vector<TransPoint> ZigzagTopBottomPoints(int L, int T, int R, int B, int kk, int d) const;
};
