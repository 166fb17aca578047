// Fills and pens of the GDI+ side: solid colours, linear gradients (with optional blend stops) and
// tiled picture textures.
#pragma once

#include <memory>
#include <vector>

#include "draw/colour.h"
#include "draw/geometry.h"

class CDrawSurface;
typedef struct _cairo_pattern cairo_pattern_t;

class CDrawBrush {
public:
    struct BlendStop {
        ARGB colour;
        float position; // 0 to 1 along the gradient line
    };

    // A solid fill.
    static CDrawBrush Solid(ARGB colour);
    // A gradient over `rect` from colour 1 to colour 2 along a line at `fAngle` degrees (clockwise,
    // y downwards), not scaled with the rectangle's aspect: the first colour touches the corner that
    // lies furthest against the direction, the second the opposite corner. Outside the rectangle the
    // gradient repeats (tile wrap).
    static CDrawBrush LinearGradient(const CDrawRectF& rect, ARGB colour1, ARGB colour2, float fAngle);
    // The same line with preset blend stops instead of two end colours.
    static CDrawBrush LinearGradient(const CDrawRectF& rect, const std::vector<BlendStop>& stops, float fAngle);
    // A picture tiled from the world origin; the brush keeps its own reference to the pixels.
    static CDrawBrush Texture(std::shared_ptr<const CDrawSurface> pTexture);

    CDrawBrush(const CDrawBrush& other);
    CDrawBrush& operator=(const CDrawBrush& other);
    ~CDrawBrush();

    cairo_pattern_t* Native() const { return m_pPattern; }

private:
    explicit CDrawBrush(cairo_pattern_t* pPattern, std::shared_ptr<const CDrawSurface> pTexture = nullptr);

    cairo_pattern_t* m_pPattern;
    std::shared_ptr<const CDrawSurface> m_pTexture;
};

class CDrawPen {
public:
    enum class Dash { Solid, Dot, DashDot };

    CDrawPen(const CDrawBrush& brush, float fWidth, Dash dash = Dash::Solid)
        : m_brush(brush), m_fWidth(fWidth), m_dash(dash)
    {}
    CDrawPen(ARGB colour, float fWidth, Dash dash = Dash::Solid) : CDrawPen(CDrawBrush::Solid(colour), fWidth, dash) {}

    const CDrawBrush& Brush() const { return m_brush; }
    float Width() const { return m_fWidth; }
    Dash GetDash() const { return m_dash; }

private:
    CDrawBrush m_brush;
    float m_fWidth;
    Dash m_dash;
};
