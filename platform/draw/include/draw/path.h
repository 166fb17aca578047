// A figure of the GDI+ side: text outlines, rectangles, ellipses and polygons, which a graphics fills
// or strokes. Widening makes a path stand for the outline of a stroke along it, as GDI+ widening
// does: filling it then paints the band of the pen's width centred on the original figure, and
// drawing it outlines both edges of that band.
#pragma once

#include <string>
#include <vector>

#include "draw/geometry.h"

class CDrawFont;

class CDrawPath {
public:
    enum class FillMode { Alternate, Winding };

    struct Segment {
        enum Kind { Move, Line, Curve, Close } kind;
        CDrawPointF points[3];
    };

    explicit CDrawPath(FillMode mode = FillMode::Alternate) : m_mode(mode) {}

    // The outline of the text laid out in one line (or several at line breaks) with its layout box's
    // top-left corner at `origin`.
    void AddString(const std::string& strText, const CDrawFont& font, CDrawPointF origin);
    void AddRectangle(const CDrawRectF& rect);
    void AddEllipse(const CDrawRectF& rect);
    void AddPolygon(const std::vector<CDrawPointF>& points);

    void Translate(float dx, float dy);
    // Turns the path into the outline of a stroke of `fWidth` along it. A widened path cannot be
    // widened again: that returns false and changes nothing.
    bool Widen(float fWidth);
    float Widening() const { return m_fWidening; }

    // The bounds of the figure (of the band, for a widened path); all zero for an empty path.
    CDrawRectF GetBounds() const;
    bool IsEmpty() const { return m_segments.empty(); }
    FillMode GetFillMode() const { return m_mode; }
    const std::vector<Segment>& Segments() const { return m_segments; }

private:
    std::vector<Segment> m_segments;
    FillMode m_mode;
    float m_fWidening = 0;
};
