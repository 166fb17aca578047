/*
 * Keeps a region as an ordered list of steps, each a polygon or a nested region with a combine
 * mode, and evaluates it by folding the steps from first to last. PtInRegion folds one boolean per
 * step with Meet and tests each polygon at the pixel centre. RenderRegionMask folds A8 coverage
 * masks with the operators from Operator, which mirror Meet. Nested regions are held through
 * shared pointers, so Combine stores copies of its operands and Offset swaps in moved copies.
 */
#include "draw/region.h"

#include "region_mask.h"

namespace {

void AddShape(cairo_t* cr, const CDrawRegion::Shape& shape)
{
    cairo_new_path(cr);
    for (size_t i = 0; i < shape.points.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, shape.points[i].x, shape.points[i].y);
        else
            cairo_line_to(cr, shape.points[i].x, shape.points[i].y);
    }
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, shape.mode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

bool Meet(bool bSoFar, bool bNew, RegionCombine mode)
{
    switch (mode) {
    case RGN_AND: return bSoFar && bNew;
    case RGN_OR: return bSoFar || bNew;
    case RGN_XOR: return bSoFar != bNew;
    case RGN_DIFF: return bSoFar && !bNew;
    case RGN_COPY: return bNew;
    }
    return bSoFar;
}

// Painting a step's coverage onto the running A8 mask with these operators gives Meet's result per
// pixel. IN keeps only where both are covered, XOR keeps where exactly one is, and DEST_OUT
// removes the new coverage. OVER serves OR, and also COPY, because the mask is cleared before a
// COPY step.
cairo_operator_t Operator(RegionCombine mode)
{
    switch (mode) {
    case RGN_AND: return CAIRO_OPERATOR_IN;
    case RGN_XOR: return CAIRO_OPERATOR_XOR;
    case RGN_DIFF: return CAIRO_OPERATOR_DEST_OUT;
    case RGN_OR:
    case RGN_COPY: break;
    }
    return CAIRO_OPERATOR_OVER;
}

} // namespace

// The corners span pixel centres from left+0.5 to right-0.5, so the right and bottom edges fall
// outside. For {0,0,10,10}, x = 9 tests 9.5 and is in, while x = 10 tests 10.5 and is out.
CDrawRegion CDrawRegion::Rect(const CxRect& r)
{
    CDrawRegion region;
    region.m_steps.push_back(
        {RGN_COPY, {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}, ALTERNATE}, nullptr});
    return region;
}

CDrawRegion CDrawRegion::Polygon(const std::vector<POINT>& points, PolyFillMode mode)
{
    CDrawRegion region;
    // Fewer than three points leave the region with no steps, which tests false everywhere and
    // renders an empty mask.
    if (points.size() >= 3)
        region.m_steps.push_back({RGN_COPY, {points, mode}, nullptr});
    return region;
}

void CDrawRegion::Combine(const CDrawRegion& a, const CDrawRegion& b, RegionCombine mode)
{
    if (mode == RGN_COPY) {
        m_steps = a.m_steps;
        return;
    }
    std::vector<Step> steps;
    // Both operands are copied before m_steps is replaced, so a or b may be this region itself.
    steps.push_back({RGN_COPY, {}, std::make_shared<CDrawRegion>(a)});
    steps.push_back({mode, {}, std::make_shared<CDrawRegion>(b)});
    m_steps = std::move(steps);
}

void CDrawRegion::Offset(int dx, int dy)
{
    for (Step& step : m_steps) {
        if (step.pRegion) {
            // The nested region may be shared with other copies of this region, so it is replaced
            // by a moved copy rather than changed.
            auto pMoved = std::make_shared<CDrawRegion>(*step.pRegion);
            pMoved->Offset(dx, dy);
            step.pRegion = std::move(pMoved);
        }
        for (POINT& p : step.shape.points) {
            p.x += dx;
            p.y += dy;
        }
    }
}

bool CDrawRegion::PtInRegion(int x, int y) const
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(pSurface);
    bool bIn = false;
    for (const Step& step : m_steps) {
        bool bNew;
        if (step.pRegion) {
            bNew = step.pRegion->PtInRegion(x, y);
        } else {
            AddShape(cr, step.shape);
            bNew = cairo_in_fill(cr, x + 0.5, y + 0.5);
        }
        bIn = Meet(bIn, bNew, step.mode);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
    return bIn;
}

cairo_surface_t* RenderRegionMask(const CDrawRegion& region, int nWidth, int nHeight)
{
    cairo_surface_t* pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, nWidth, nHeight);
    cairo_t* cr = cairo_create(pMask);
    // Without anti-aliasing each pixel is fully in or out by its centre, as in PtInRegion.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (const CDrawRegion::Step& step : region.Steps()) {
        if (step.mode == RGN_COPY) {
            // A COPY step restarts the mask from that step's coverage alone, as Meet does.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
        }
        cairo_set_operator(cr, Operator(step.mode));
        if (step.pRegion) {
            cairo_surface_t* pSub = RenderRegionMask(*step.pRegion, nWidth, nHeight);
            cairo_mask_surface(cr, pSub, 0, 0);
            cairo_surface_destroy(pSub);
        } else {
            AddShape(cr, step.shape);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(pMask);
    return pMask;
}
