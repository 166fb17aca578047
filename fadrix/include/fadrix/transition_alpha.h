// The base of every blended transition: for frame k it draws an 8-bit grey mask of the frame size
// (0 shows image A, 255 image B) and blends the two pictures through it. Only the mask's shape tells
// one of these transitions from another; the soft edge, the two-phase mode and the tiling chosen by
// the constructor are handled here and in the two mask pipelines (rectangles and regions) that the
// shape families plug into.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cximage/dib.h"
#include "fadrix/region.h"
#include "fadrix/transition.h"

// The rectangles of one tile for one frame (left, top, right, bottom; right and bottom exclusive).
struct _RectArray {
    std::vector<CxRect> rects;
};

// The regions of one tile for one frame, filled in order at their levels (low 8 bits), so that a later
// region overwrites an earlier one.
struct _PolygonArray {
    struct Entry {
        CRegion region;
        int level;
    };
    std::vector<Entry> entries;

    void Add(CRegion region, int level) { entries.push_back({std::move(region), level}); }
};

class CTransitionAlpha : public CTransition {
public:
    // A soft width below 1 counts as 1; fewer than one column or row counts as one.
    CTransitionAlpha(int id, int bSoftEdge, int bTwoPhase, int nColumns, int nRows, int nSoftWidth);
    ~CTransitionAlpha() override;

    // The catalogue name: a prefix for the soft edge and two phases, the trimmed base name and, when
    // tiled, "(columns x rows)". When the full name does not fit, the buffer keeps the base name and
    // the result is 0.
    int GetTransitionName(char* buffer, unsigned int size) override;
    // Draws the mask of the frame and blends A and B through it into output.
    void Transition(int k, CxImage* output) override;
    // Also sizes the mask.
    void SetWidthHeight(int width, int height) override;

    // Draws the mask of frame k: inside of the shape at level maximum, the rest at fill. The mask has
    // the frame's width a row and its rows in memory order: the first is the bottom row of the
    // picture, as in the images. The class itself draws nothing.
    virtual void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum);
    // Writes the base name of the style; the class itself writes nothing and returns 1.
    virtual int GetTransitionBaseName(char* buffer, unsigned int size);

    // --- Shape helpers (point arrays belong to the caller) ---

    // One rectangle (x, y, x + w, y + h).
    static std::unique_ptr<_RectArray> CreateRect(int x, int y, int w, int h);
    // The rectangle minus the region.
    static CRegion InvertRegion(const CRegion& region, int left, int top, int right, int bottom);
    // Points (x, 2c - y) and (2c - x, y).
    static std::vector<TransPoint> MirrorHorizontal(std::span<const TransPoint> src, int c);
    static std::vector<TransPoint> MirrorVertical(std::span<const TransPoint> src, int c);
    // n + extra points on the ellipse of the box (left, top, right, bottom) scaled by pct x s / 100 and
    // grown by add; point i at start + i x sweep / n degrees (0 up, clockwise). The extra points are
    // left at (0, 0) for the caller to set.
    static std::vector<TransPoint> CreateConvexPoly(int n, double start, int left, int top, int right, int bottom,
                                                    double s, int add, double pct, double sweep, int extra);
    // A regular n-gon about the box's centre whose radius grows with the square of s.
    static std::vector<TransPoint> ConvexPolyIris(int n, double start, int left, int top, int right, int bottom,
                                                  double s, int add, double pct);
    // An arrowhead: tip at start, barbs at start + 140 and + 220, notch at start + 180 degrees.
    static std::vector<TransPoint> CreateArrowHeadPoly(double start, int left, int top, int right, int bottom, double s,
                                                       int add, double pct);
    // A star of 2n points alternating between the radius factors 1 and 2.
    static CRegion CreateConcavePoly(int n, double start, int left, int top, int right, int bottom, double s,
                                     double pct);
    // 60 points of a rounded rectangle: straight parts of w x h about (x, y), corner radius r.
    static std::vector<TransPoint> RoundRectCalc(int x, int y, int w, int h, int r);
    // Sets every pixel of the digital line from (x0, y0) to (x1, y1), both ends included.
    static void DrawLine(unsigned char* buffer, int stride, int x0, int y0, int x1, int y1, unsigned char value);

protected:
    struct Tile {
        int left, top, right, bottom;
    };
    using RectSource = std::function<std::unique_ptr<_RectArray>(const Tile& tile, int k)>;
    using RegionSource = std::function<std::unique_ptr<_PolygonArray>(const Tile& tile, int k, int fill, int maximum)>;

    // The rectangle pipeline: fills the mask with fill, then for i = S - 1 down to 0 fills every tile's
    // rectangles, grown by i pixels on every side, at level maximum - i x maximum / S (S = the soft
    // width with the soft edge on, else 1).
    void DrawRectMask(unsigned char* mask, int k, int fill, int maximum, const RectSource& source) const;
    // The region pipeline: fills the mask with fill, then every tile's regions in order at their levels.
    void DrawRegionMask(unsigned char* mask, int k, int fill, int maximum, const RegionSource& source) const;
    // The usual rings of a region family's soft edge: S rings j = 0 to S - 1, ring j the shape of
    // offset d = S - j (0 without soft edge) clipped to the tile, at level (j + 1) x maximum / S. The
    // last ring, drawn on top, is the shape itself at the full level. A shape may come clipped to the
    // tile already (clipping commutes with the set operations shapes are made of), which spares
    // working out rows that the tile drops.
    void AddSoftRings(_PolygonArray& out, const Tile& tile, int maximum,
                      const std::function<CRegion(int d)>& shape) const;
    // Rings counted as the families count them: S, and the offset of ring j.
    int RingCount() const { return m_bSoftEdge ? m_nSoftWidth : 1; }
    int RingOffset(int j) const { return m_bSoftEdge ? m_nSoftWidth - j : 0; }

    std::vector<unsigned char> m_mask; // m_nRoiWidth a row, rows bottom-up
    int m_nRoiWidth = 0;
    int m_nRoiHeight = 0;
    int m_nSoftWidth;
    int m_bSoftEdge;
    int m_nColumns;
    int m_nRows;
    int m_bTwoPhase;

private:
    Tile TileAt(int column, int row) const;
};
