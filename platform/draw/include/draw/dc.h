// The device context of the GDI side, over a CDrawSurface: integer coordinates and the GDI pixel rules
// (a filled rectangle leaves out its right and bottom edges, a line its last pixel, shapes are not
// anti-aliased, colours are 0x00BBGGRR), a current pen, brush, font and text colour, regions and
// clipping, text drawing and measuring, and the image library's drawing interface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cximage/drawcontext.h"
#include "draw/font.h"
#include "draw/geometry.h"
#include "draw/region.h"

class CDrawSurface;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// DrawText formats.
inline constexpr uint32_t DT_LEFT = 0x0000;
inline constexpr uint32_t DT_CENTER = 0x0001;
inline constexpr uint32_t DT_RIGHT = 0x0002;
inline constexpr uint32_t DT_VCENTER = 0x0004;
inline constexpr uint32_t DT_BOTTOM = 0x0008;
inline constexpr uint32_t DT_WORDBREAK = 0x0010;
inline constexpr uint32_t DT_SINGLELINE = 0x0020;
inline constexpr uint32_t DT_NOCLIP = 0x0100;
inline constexpr uint32_t DT_CALCRECT = 0x0400;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;

enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5 };
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum DeviceCap { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

class CDrawDC : public CxDrawContext {
public:
    explicit CDrawDC(CDrawSurface& surface);
    ~CDrawDC() override;
    CDrawDC(const CDrawDC&) = delete;
    CDrawDC& operator=(const CDrawDC&) = delete;

    CDrawSurface& GetSurface() const { return m_surface; }
    // LOGPIXELSX/Y are 96, as on a screen; HORZRES/VERTRES the surface's size.
    int GetDeviceCaps(DeviceCap cap) const;

    // --- Drawing state ---
    void SelectPen(PenStyle style, int nWidth, COLORREF clr);
    // std::nullopt selects the hollow brush.
    void SelectBrush(std::optional<COLORREF> clr);
    void SelectFont(const CDrawFont& font) { m_font = font; }
    const CDrawFont& GetFont() const { return m_font; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    void SetBkMode(BkMode mode) { m_bkMode = mode; }
    void SetBkColor(COLORREF clr) { m_clrBk = clr; }
    // Later drawing changes only pixels inside the region; null removes the clipping.
    void SelectClipRgn(const CDrawRegion* pRegion);

    // --- Shapes ---
    void FillSolidRect(const CxRect& rect, COLORREF clr);
    void InvertRect(const CxRect& rect);
    // A one-pixel frame in the colour, inside the rectangle.
    void FrameRect(const CxRect& rect, COLORREF clr);
    void MoveTo(int x, int y);
    // A line with the current pen from the current point, leaving out its last pixel.
    void LineTo(int x, int y);
    // Outline with the current pen, inside with the current brush.
    void Rectangle(const CxRect& rect);
    void Ellipse(const CxRect& rect);
    void Polygon(const std::vector<POINT>& points, PolyFillMode mode = ALTERNATE);
    // Connected lines with the current pen; the current point is left where it was.
    void Polyline(const std::vector<POINT>& points);
    void FillRgn(const CDrawRegion& region, COLORREF clr);
    // The etched edge of a dialog frame: a shadow line and a highlight line inside each side.
    void DrawEtchedEdge(const CxRect& rect);

    // --- Text with the current font and text colour ---
    // Lays out the text in the rectangle by the DT_* format and draws it; with DT_CALCRECT it only
    // sets the rectangle's right and bottom to fit the text. Returns the text's height.
    int DrawText(const std::string& strText, CxRect& rect, uint32_t nFormat);
    CDrawSize GetTextExtent(const std::string& strText) const;

    // --- The image library's drawing interface (SRCCOPY only; other raster operations are refused) ---
    bool StretchBits(const CxBitmap& bitmap, const CxRect& src, const CxRect& dst, const CxDrawMode& mode) override;

    cairo_t* Native() const { return m_pCairo; }

private:
    // Fills the current cairo path with the current brush (or drops it for the hollow brush).
    void FillWithBrush();

    CDrawSurface& m_surface;
    cairo_t* m_pCairo;
    PenStyle m_penStyle = PS_SOLID;
    int m_nPenWidth = 1;
    COLORREF m_clrPen = 0;
    std::optional<COLORREF> m_clrBrush = 0xFFFFFF;
    CDrawFont m_font;
    COLORREF m_clrText = 0;
    COLORREF m_clrBk = 0xFFFFFF;
    BkMode m_bkMode = OPAQUE;
    POINT m_ptCurrent;
    int m_nPatternPhase = 0;                // pixels drawn by styled pens, so dashes run on
    cairo_surface_t* m_pClipMask = nullptr; // the selected clip region, rendered
};
