/*
 * Builds the brushes that fill shapes on the GDI+ side as reference-counted cairo patterns: solid
 * colours, linear gradients across a rectangle at an angle, and tiled pictures. Copies share one
 * pattern by taking another reference. A texture brush also holds its surface, so the picture
 * lives as long as any brush that paints with it.
 */
#include "draw/brush.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/surface.h"

namespace {

void AddStop(cairo_pattern_t* pPattern, double dOffset, ARGB c)
{
    cairo_pattern_add_color_stop_rgba(pPattern, dOffset, ArgbRed(c) / 255.0, ArgbGreen(c) / 255.0, ArgbBlue(c) / 255.0,
                                      ArgbAlpha(c) / 255.0);
}

// The gradient line of a rectangle at an angle, not scaled with its aspect: through the centre, long
// enough that the two boundary lines perpendicular to it touch opposite corners.
cairo_pattern_t* GradientLine(const CDrawRectF& rect, float fAngle)
{
    const double dRad = double(fAngle) * std::numbers::pi / 180.0;
    const double dx = std::cos(dRad), dy = std::sin(dRad);
    // Example: a 100 by 50 rectangle gives a half-length of 50 at 0°, 25 at 90°, and about (70.7 +
    // 35.4) / 2 = 53.0 at 45°.
    const double dHalf = (std::fabs(rect.width * dx) + std::fabs(rect.height * dy)) / 2;
    const double cx = rect.x + rect.width / 2.0, cy = rect.y + rect.height / 2.0;
    cairo_pattern_t* pPattern =
        cairo_pattern_create_linear(cx - dx * dHalf, cy - dy * dHalf, cx + dx * dHalf, cy + dy * dHalf);
    // Past either end of the line the colours start over instead of holding the end colour.
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
    return pPattern;
}

} // namespace

CDrawBrush::CDrawBrush(cairo_pattern_t* pPattern, std::shared_ptr<const CDrawSurface> pTexture)
    : m_pPattern(pPattern), m_pTexture(std::move(pTexture))
{}

CDrawBrush::CDrawBrush(const CDrawBrush& other)
    : m_pPattern(cairo_pattern_reference(other.m_pPattern)), m_pTexture(other.m_pTexture)
{}

CDrawBrush& CDrawBrush::operator=(const CDrawBrush& other)
{
    if (this != &other) {
        // The new reference is taken before the old one is dropped, which keeps the pattern alive
        // when both brushes already share it.
        cairo_pattern_t* pOld = m_pPattern;
        m_pPattern = cairo_pattern_reference(other.m_pPattern);
        m_pTexture = other.m_pTexture;
        cairo_pattern_destroy(pOld);
    }
    return *this;
}

CDrawBrush::~CDrawBrush()
{
    cairo_pattern_destroy(m_pPattern);
}

CDrawBrush CDrawBrush::Solid(ARGB c)
{
    return CDrawBrush(
        cairo_pattern_create_rgba(ArgbRed(c) / 255.0, ArgbGreen(c) / 255.0, ArgbBlue(c) / 255.0, ArgbAlpha(c) / 255.0));
}

CDrawBrush CDrawBrush::LinearGradient(const CDrawRectF& rect, ARGB colour1, ARGB colour2, float fAngle)
{
    return LinearGradient(rect, {{colour1, 0.0f}, {colour2, 1.0f}}, fAngle);
}

CDrawBrush CDrawBrush::LinearGradient(const CDrawRectF& rect, const std::vector<BlendStop>& stops, float fAngle)
{
    cairo_pattern_t* pPattern = GradientLine(rect, fAngle);
    for (const BlendStop& stop : stops)
        AddStop(pPattern, std::clamp(double(stop.position), 0.0, 1.0), stop.colour);
    return CDrawBrush(pPattern);
}

CDrawBrush CDrawBrush::Texture(std::shared_ptr<const CDrawSurface> pTexture)
{
    // A null or invalid picture gives a transparent solid brush, so every brush still holds a
    // usable pattern.
    if (!pTexture || !pTexture->IsValid())
        return Solid(0); // paints nothing: fully transparent
    cairo_pattern_t* pPattern = cairo_pattern_create_for_surface(pTexture->Native());
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
    return CDrawBrush(pPattern, std::move(pTexture));
}
