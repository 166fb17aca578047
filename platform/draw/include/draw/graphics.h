// The GDI+ side of the drawing layer: anti-aliased fills and strokes of paths in floating-point world
// coordinates under a transform, text measuring and drawing, and pictures composed with their alpha.
#pragma once

#include <string>

#include "draw/brush.h"
#include "draw/geometry.h"
#include "draw/path.h"

class CDrawFont;
class CDrawSurface;
typedef struct _cairo cairo_t;

class CDrawGraphics {
public:
    enum class Interpolation { NearestNeighbor, Bilinear, HighQualityBicubic };

    explicit CDrawGraphics(CDrawSurface& surface);
    ~CDrawGraphics();
    CDrawGraphics(const CDrawGraphics&) = delete;
    CDrawGraphics& operator=(const CDrawGraphics&) = delete;

    // Smoothing of edges (text included); on by default.
    void SetAntiAlias(bool bOn);
    void SetInterpolation(Interpolation mode) { m_interpolation = mode; }

    // Transforms apply before the current one (GDI+ prepend order), in world units.
    void ScaleTransform(float sx, float sy);
    void TranslateTransform(float dx, float dy);
    void ResetTransform();

    void FillPath(const CDrawBrush& brush, const CDrawPath& path);
    void DrawPath(const CDrawPen& pen, const CDrawPath& path);
    void FillRectangle(const CDrawBrush& brush, const CDrawRectF& rect);
    void DrawRectangle(const CDrawPen& pen, const CDrawRectF& rect);

    // Paints rectangle `src` of the picture (pixels) into `dst` (world units), composed over what is
    // there by its alpha and scaled with the interpolation mode.
    void DrawImage(const CDrawSurface& image, const CDrawRectF& dst, const CDrawRectF& src);

    // The layout box of the text at `origin` (no wrapping).
    CDrawRectF MeasureString(const std::string& strText, const CDrawFont& font, CDrawPointF origin) const;
    void DrawString(const std::string& strText, const CDrawFont& font, const CDrawBrush& brush, CDrawPointF origin);

    cairo_t* Native() const { return m_pCairo; }

private:
    void SetSource(const CDrawBrush& brush);
    void ApplyPen(const CDrawPen& pen, float fExtraWidth);

    cairo_t* m_pCairo;
    Interpolation m_interpolation = Interpolation::Bilinear;
    bool m_bAntiAlias = true;
};
