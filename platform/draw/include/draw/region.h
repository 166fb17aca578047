// A region of device pixels made of rectangles and polygons combined by the usual operations. Shapes
// are rasterised by the GDI rules: a pixel belongs to a shape when its centre lies inside; a
// rectangle holds its left and top edges but not its right and bottom ones.
#pragma once

#include <memory>
#include <vector>

#include "cximage/dib.h"

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};

enum RegionCombine { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum PolyFillMode { ALTERNATE = 1, WINDING = 2 };

class CDrawRegion {
public:
    CDrawRegion() = default;
    static CDrawRegion Rect(const CxRect& rect);
    static CDrawRegion Polygon(const std::vector<POINT>& points, PolyFillMode mode = ALTERNATE);

    // This region becomes `a` combined with `b` (`a` alone for RGN_COPY).
    void Combine(const CDrawRegion& a, const CDrawRegion& b, RegionCombine mode);
    void Offset(int dx, int dy);
    bool PtInRegion(int x, int y) const;
    bool IsEmpty() const { return m_steps.empty(); }

    struct Shape {
        std::vector<POINT> points; // a rectangle is its four corners
        PolyFillMode mode = ALTERNATE;
    };
    // One shape, or a whole region, met with what the earlier steps made (RGN_COPY for the first).
    struct Step {
        RegionCombine mode;
        Shape shape;
        std::shared_ptr<const CDrawRegion> pRegion; // set instead of the shape
    };
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
};
