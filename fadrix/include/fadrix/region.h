// Pixel regions for transition masks: per-row spans of covered pixels, built from rectangles and
// winding-rule polygons and combined with set operations, then filled straight into an 8-bit mask.
//
// Coordinates: x grows to the right, y grows downwards from the top edge of the frame. A pixel (x, y)
// is covered by a shape when its centre (x + 0.5, y + 0.5) lies inside it; a centre that lies exactly
// on a left or upper edge is inside, one on a right or lower edge is outside. So the polygon
// (L, T), (R, T), (R, B), (L, B) covers exactly the pixels of the rectangle (L, T, R, B): columns L to
// R - 1 and rows T to B - 1, like a rectangle fill.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct TransPoint {
    int x;
    int y;
    bool operator==(const TransPoint&) const = default;
};

// Pixels x0 to x1 - 1 of one row.
struct RegionSpan {
    int x0;
    int x1;
    bool operator==(const RegionSpan&) const = default;
};

class CRegion {
public:
    CRegion() = default;

    // The rectangle (left, top, right, bottom), right and bottom exclusive; empty when right <= left
    // or bottom <= top.
    static CRegion FromRect(int left, int top, int right, int bottom);
    // The closed polygon through the points, filled with the non-zero winding rule.
    static CRegion FromPolygon(std::span<const TransPoint> points);
    // FromPolygon (points).Clip (left, top, right, bottom), working out only the rows inside.
    static CRegion FromPolygon(std::span<const TransPoint> points, int left, int top, int right, int bottom);

    bool IsEmpty() const { return m_spans.empty(); }
    // Rows that may hold spans: Top() to Bottom() - 1.
    int Top() const { return m_top; }
    int Bottom() const { return m_top + RowCount(); }
    std::span<const RegionSpan> Row(int y) const
    {
        if (y < m_top || y >= Bottom())
            return {};
        const uint32_t* start = m_rowStart.data() + (y - m_top);
        return {m_spans.data() + start[0], start[1] - start[0]};
    }
    bool Contains(int x, int y) const;
    int64_t Area() const;

    CRegion operator|(const CRegion& other) const; // union
    CRegion operator&(const CRegion& other) const; // intersection
    CRegion operator-(const CRegion& other) const; // difference
    CRegion operator^(const CRegion& other) const; // exclusive or
    CRegion Clip(int left, int top, int right, int bottom) const&;
    CRegion Clip(int left, int top, int right, int bottom) &&; // reuses this region's memory
    // The image in the horizontal line y = c (a point (x, y) goes to (x, 2c - y)).
    CRegion MirrorRows(int c) const;
    // The image in the vertical line x = c (a point (x, y) goes to (2c - x, y)).
    CRegion MirrorColumns(int c) const;

    // Sets every covered pixel inside width x height to level. Row y of the region is memory row y,
    // or height - 1 - y when bottomUp (the layout of a device-independent bitmap).
    void Fill(uint8_t* mask, int stride, int width, int height, bool bottomUp, uint8_t level) const;

    bool operator==(const CRegion& other) const;

private:
    // The rows of a and b combined: a pixel is in the result when inside (in a, in b) is true.
    template <typename Inside>
    static CRegion CombineRows(const CRegion& a, const CRegion& b, Inside inside);

    int RowCount() const { return m_rowStart.empty() ? 0 : static_cast<int>(m_rowStart.size()) - 1; }
    // Appends one row's spans (sorted, disjoint, not touching) below the rows already present.
    void AppendRow(std::span<const RegionSpan> spans)
    {
        if (m_rowStart.empty())
            m_rowStart.push_back(0);
        m_spans.insert(m_spans.end(), spans.begin(), spans.end());
        m_rowStart.push_back(static_cast<uint32_t>(m_spans.size()));
    }
    // Makes room for rows more rows and spans more spans, so that building allocates once.
    void Reserve(int rows, size_t spans)
    {
        m_rowStart.reserve(m_rowStart.size() + static_cast<size_t>(rows) + 1);
        m_spans.reserve(m_spans.size() + spans);
    }
    // Drops empty rows at both ends; an empty region has no rows at all.
    void Trim();

    int m_top = 0;
    std::vector<uint32_t> m_rowStart; // row r's spans are m_spans[m_rowStart[r] .. m_rowStart[r + 1])
    std::vector<RegionSpan> m_spans;
};
