// Iris transitions: a shape centred in each tile that grows until it covers the tile (rectangle,
// diamond, pentagons, hexagons, circle, ellipses, rounded rectangles and stars, some of them turning).
#pragma once

#include "fadrix/transition_polygon.h"

enum IrisShapeStyle {
    IrisRectangle = 0,
    IrisDiamond = 1,
    IrisPentagonUp = 2,
    IrisPentagonDown = 3,
    IrisHexagonHorizontal = 4,
    IrisHexagonVertical = 5,
    IrisHexagonRotate = 6,
    IrisCircle = 7,
    IrisEllipseHorizontal = 8,
    IrisEllipseVertical = 9,
    IrisEyeHorizontal = 10,
    IrisEyeVertical = 11,
    IrisRoundRectHorizontal = 12,
    IrisRoundRectVertical = 13,
    IrisStar4 = 14,
    IrisStar4Rotate = 15,
    IrisStar5 = 16,
    IrisStar5Rotate = 17,
    IrisStar6 = 18,
    IrisStar6Rotate = 19,
};

class CTransitionIrisShape : public CTransitionStyledPolygon {
public:
    // The eye styles (10, 11) and styles above 19 have no shape: they leave the mask at its fill.
    using CTransitionStyledPolygon::CTransitionStyledPolygon;

    int GetTransitionBaseName(char* buffer, unsigned int size) override;
    std::unique_ptr<_PolygonArray> CreateTransitionPolygon(int L, int T, int R, int B, int k, int fill,
                                                           int maximum) override;

    // A rounded rectangle about the tile's centre, wide (horizontal) or tall (vertical), at progress
    // p grown by d; p of 100 or more gives the tile.
    static CRegion RoundRectRgnHorizontal(int L, int T, int R, int B, double p, int d);
    static CRegion RoundRectRgnVertical(int L, int T, int R, int B, double p, int d);
    // A star of n points about the tile's centre whose inner radius reaches pct percent of the tile's
    // smaller side at p = 1; the first inner corner lies at the start angle (degrees, 0 up, clockwise).
    static CRegion StarRgn(int n, double start, int L, int T, int R, int B, double p, int d, double pct);
};
