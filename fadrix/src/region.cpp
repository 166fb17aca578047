#include "fadrix/region.h"

#include "edge_columns.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

namespace {

// One crossing of a polygon edge with a row's centre line: the first pixel whose centre lies at or
// right of it, and the edge's direction.
struct Crossing {
    int column;
    int winding;
};

// A polygon edge that is not horizontal, crossing the centre lines of rows y0 to y1 - 1, its line
// from its first point to its second in the polygon's order. Its crossing with row y is
// columns[first + y].
struct Edge {
    int y0, y1;
    EdgeLine line;
    int winding;
    ptrdiff_t first;
};

// A row has a handful of crossings: insertion sort beats a general sort.
void SortByColumn(std::vector<Crossing>& crossings)
{
    for (size_t i = 1; i < crossings.size(); ++i) {
        const Crossing c = crossings[i];
        size_t j = i;
        for (; j > 0 && crossings[j - 1].column > c.column; --j)
            crossings[j] = crossings[j - 1];
        crossings[j] = c;
    }
}

} // namespace

CRegion CRegion::FromRect(int left, int top, int right, int bottom)
{
    CRegion region;
    if (right <= left || bottom <= top)
        return region;
    region.m_top = top;
    const size_t rows = static_cast<size_t>(bottom - top);
    region.m_spans.assign(rows, {left, right});
    region.m_rowStart.resize(rows + 1);
    std::iota(region.m_rowStart.begin(), region.m_rowStart.end(), 0u);
    return region;
}

CRegion CRegion::FromPolygon(std::span<const TransPoint> points)
{
    return FromPolygon(points, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
}

CRegion CRegion::FromPolygon(std::span<const TransPoint> points, int left, int top, int right, int bottom)
{
    CRegion region;
    if (points.size() < 3)
        return region;
    // Rows whose centre y + 0.5 lies in [y0, y1) of an edge are the rows y0 to y1 - 1: vertices are
    // integers, so a centre line never passes through a vertex and every crossing is counted once.
    const size_t n = points.size();
    std::vector<Edge> edges;
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const TransPoint& a = points[i];
        const TransPoint& b = points[(i + 1) % n];
        if (a.y == b.y)
            continue;
        const bool down = b.y > a.y;
        edges.push_back({down ? a.y : b.y, down ? b.y : a.y, {a.x, a.y, b.x - a.x, b.y - a.y}, down ? 1 : -1, 0});
    }
    if (edges.empty())
        return region;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    int maxY = INT_MIN;
    for (const Edge& e : edges)
        maxY = std::max(maxY, e.y1);
    const int minY = std::max(edges.front().y0, top);
    maxY = std::min(maxY, bottom);
    if (minY >= maxY || left >= right)
        return region;

    // Each edge's crossings, edge by edge: the divisions do not wait for one another.
    static const EdgeColumnsFunction edgeColumns = BestEdgeColumns();
    size_t crossings = 0;
    for (const Edge& e : edges)
        crossings += static_cast<size_t>(std::max(std::min(e.y1, maxY) - std::max(e.y0, minY), 0));
    std::vector<int> columns(crossings);
    size_t count = 0;
    for (Edge& e : edges) {
        const int from = std::max(e.y0, minY);
        const int to = std::min(e.y1, maxY);
        e.first = static_cast<ptrdiff_t>(count) - from;
        if (from < to) {
            edgeColumns(e.line, from, to, columns.data() + count);
            count += static_cast<size_t>(to - from);
        }
    }

    // Pixel p of a row is covered when the windings of the crossings at or left of its centre, those
    // whose column is p or less, do not add up to 0. So only the columns matter, and crossings in
    // one column may be taken in any order.
    region.m_top = minY;
    region.Reserve(maxY - minY, crossings / 2); // a span takes two crossings
    region.m_rowStart.push_back(0);
    std::vector<const Edge*> active;
    std::vector<Crossing> row;
    size_t next = 0;
    int firstEnd = INT_MAX; // the first row that an active edge no longer crosses
    for (int y = minY; y < maxY; ++y) {
        for (; next < edges.size() && edges[next].y0 <= y; ++next) {
            active.push_back(&edges[next]);
            firstEnd = std::min(firstEnd, edges[next].y1);
        }
        if (y >= firstEnd) {
            std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
            firstEnd = INT_MAX;
            for (const Edge* e : active)
                firstEnd = std::min(firstEnd, e->y1);
        }
        auto columnOf = [&columns, y](const Edge* e) { return columns[static_cast<size_t>(e->first + y)]; };
        if (active.size() == 2) {
            // A closed outline crosses every row as often upwards as downwards: two crossings bound
            // one span, as the walk below would find.
            const int a = columnOf(active[0]);
            const int b = columnOf(active[1]);
            const int x0 = std::max(std::min(a, b), left);
            const int x1 = std::min(std::max(a, b), right);
            if (x0 < x1)
                region.m_spans.push_back({x0, x1});
            region.m_rowStart.push_back(static_cast<uint32_t>(region.m_spans.size()));
            continue;
        }
        row.clear();
        for (const Edge* e : active)
            row.push_back({columnOf(e), e->winding});
        SortByColumn(row);
        const size_t rowStart = region.m_spans.size();
        int winding = 0;
        int start = 0;
        for (const Crossing& c : row) {
            const int before = winding;
            winding += c.winding;
            if (before == 0 && winding != 0) {
                start = c.column;
            } else if (before != 0 && winding == 0) {
                const int x0 = std::max(start, left);
                const int x1 = std::min(c.column, right);
                if (x1 <= x0)
                    continue;
                if (region.m_spans.size() > rowStart && region.m_spans.back().x1 >= x0)
                    region.m_spans.back().x1 = std::max(region.m_spans.back().x1, x1);
                else
                    region.m_spans.push_back({x0, x1});
            }
        }
        region.m_rowStart.push_back(static_cast<uint32_t>(region.m_spans.size()));
    }
    region.Trim();
    return region;
}

bool CRegion::Contains(int x, int y) const
{
    for (const RegionSpan& s : Row(y)) {
        if (x < s.x0)
            return false;
        if (x < s.x1)
            return true;
    }
    return false;
}

int64_t CRegion::Area() const
{
    int64_t area = 0;
    for (const RegionSpan& s : m_spans)
        area += s.x1 - s.x0;
    return area;
}

void CRegion::Trim()
{
    if (m_spans.empty()) {
        *this = CRegion();
        return;
    }
    const int rows = RowCount();
    int first = 0;
    while (m_rowStart[first + 1] == m_rowStart[first])
        ++first;
    int last = rows - 1;
    while (m_rowStart[last + 1] == m_rowStart[last])
        --last;
    if (first == 0 && last == rows - 1)
        return;
    m_rowStart.erase(m_rowStart.begin() + last + 2, m_rowStart.end());
    m_rowStart.erase(m_rowStart.begin(), m_rowStart.begin() + first);
    m_top += first;
}

template <typename Inside>
CRegion CRegion::CombineRows(const CRegion& a, const CRegion& b, Inside inside)
{
    CRegion result;
    // Rows where a side has no spans: the other side's row as it is (its spans are already sorted,
    // disjoint and not touching), or nothing.
    const bool keepA = inside(true, false);
    const bool keepB = inside(false, true);
    // So the result's rows are those of each side whose pixels are kept on their own, or for an
    // intersection the rows both sides have.
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const auto& [region, kept] : {std::pair{&a, keepA}, std::pair{&b, keepB}}) {
        if (!region->IsEmpty() && kept) {
            top = std::min(top, region->Top());
            bottom = std::max(bottom, region->Bottom());
        }
    }
    if (!keepA && !keepB && !a.IsEmpty() && !b.IsEmpty()) {
        top = std::max(a.Top(), b.Top());
        bottom = std::min(a.Bottom(), b.Bottom());
    }
    if (top >= bottom)
        return result;
    result.m_top = top;
    // Every boundary of the result is a boundary of a or b: no more spans than both have.
    result.Reserve(bottom - top, a.m_spans.size() + b.m_spans.size());
    result.m_rowStart.push_back(0);
    std::vector<RegionSpan>& out = result.m_spans;
    for (int y = top; y < bottom; ++y) {
        const std::span<const RegionSpan> ra = a.Row(y);
        const std::span<const RegionSpan> rb = b.Row(y);
        if (rb.empty() || ra.empty()) {
            if (keepA && rb.empty())
                out.insert(out.end(), ra.begin(), ra.end());
            else if (keepB && ra.empty())
                out.insert(out.end(), rb.begin(), rb.end());
            result.m_rowStart.push_back(static_cast<uint32_t>(out.size()));
            continue;
        }
        // Walk the span boundaries of both rows in order; each boundary toggles its side.
        const size_t na = ra.size() * 2;
        const size_t nb = rb.size() * 2;
        size_t i = 0;
        size_t j = 0;
        bool inA = false;
        bool inB = false;
        bool in = false;
        int start = 0;
        while (i < na || j < nb) {
            const int xa = i < na ? ((i & 1) ? ra[i / 2].x1 : ra[i / 2].x0) : INT_MAX;
            const int xb = j < nb ? ((j & 1) ? rb[j / 2].x1 : rb[j / 2].x0) : INT_MAX;
            const int x = std::min(xa, xb);
            if (xa == x) {
                inA = !inA;
                ++i;
            }
            if (xb == x) {
                inB = !inB;
                ++j;
            }
            const bool now = inside(inA, inB);
            if (now == in)
                continue;
            if (now)
                start = x;
            else
                out.push_back({start, x});
            in = now;
        }
        result.m_rowStart.push_back(static_cast<uint32_t>(out.size()));
    }
    result.Trim();
    return result;
}

CRegion CRegion::operator|(const CRegion& other) const
{
    return CombineRows(*this, other, [](bool inA, bool inB) { return inA || inB; });
}
CRegion CRegion::operator&(const CRegion& other) const
{
    return CombineRows(*this, other, [](bool inA, bool inB) { return inA && inB; });
}
CRegion CRegion::operator-(const CRegion& other) const
{
    return CombineRows(*this, other, [](bool inA, bool inB) { return inA && !inB; });
}
CRegion CRegion::operator^(const CRegion& other) const
{
    return CombineRows(*this, other, [](bool inA, bool inB) { return inA != inB; });
}

CRegion CRegion::Clip(int left, int top, int right, int bottom) const&
{
    return CRegion(*this).Clip(left, top, right, bottom);
}

CRegion CRegion::Clip(int left, int top, int right, int bottom) &&
{
    // The intersection with FromRect (left, top, right, bottom), cut out of this region's own rows:
    // spans only shrink or go, so they move down their vector.
    const int first = std::max(Top(), top);
    const int last = std::min(Bottom(), bottom);
    if (IsEmpty() || right <= left || first >= last)
        return {};
    size_t count = 0;
    uint32_t begin = m_rowStart[first - m_top];
    for (int y = first; y < last; ++y) {
        const uint32_t end = m_rowStart[y - m_top + 1];
        m_rowStart[y - first] = static_cast<uint32_t>(count);
        for (uint32_t i = begin; i < end; ++i) {
            const int x0 = std::max(m_spans[i].x0, left);
            const int x1 = std::min(m_spans[i].x1, right);
            if (x0 < x1)
                m_spans[count++] = {x0, x1};
        }
        begin = end;
    }
    m_rowStart[last - first] = static_cast<uint32_t>(count);
    m_rowStart.resize(static_cast<size_t>(last - first) + 1);
    m_spans.resize(count);
    m_top = first;
    Trim();
    return std::move(*this);
}

CRegion CRegion::MirrorRows(int c) const
{
    // Row y's centre y + 0.5 goes to 2c - y - 0.5, the centre of row 2c - 1 - y.
    CRegion result;
    if (IsEmpty())
        return result;
    result.m_top = 2 * c - Bottom();
    result.Reserve(RowCount(), m_spans.size());
    for (int y = Bottom() - 1; y >= Top(); --y)
        result.AppendRow(Row(y));
    return result;
}

CRegion CRegion::MirrorColumns(int c) const
{
    // Pixels x0 .. x1 - 1 go to 2c - x1 .. 2c - x0 - 1.
    CRegion result;
    if (IsEmpty())
        return result;
    result.m_top = m_top;
    result.Reserve(RowCount(), m_spans.size());
    result.m_rowStart.push_back(0);
    for (int y = Top(); y < Bottom(); ++y) {
        const std::span<const RegionSpan> spans = Row(y);
        for (auto it = spans.rbegin(); it != spans.rend(); ++it)
            result.m_spans.push_back({2 * c - it->x1, 2 * c - it->x0});
        result.m_rowStart.push_back(static_cast<uint32_t>(result.m_spans.size()));
    }
    return result;
}

void CRegion::Fill(uint8_t* mask, int stride, int width, int height, bool bottomUp, uint8_t level) const
{
    const int first = std::max(Top(), 0);
    const int last = std::min(Bottom(), height);
    for (int y = first; y < last; ++y) {
        uint8_t* line = mask + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride;
        for (const RegionSpan& s : Row(y)) {
            const int x0 = std::max(s.x0, 0);
            const int x1 = std::min(s.x1, width);
            if (x0 < x1)
                std::memset(line + x0, level, static_cast<size_t>(x1 - x0));
        }
    }
}

bool CRegion::operator==(const CRegion& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() && other.IsEmpty();
    if (Top() != other.Top() || Bottom() != other.Bottom())
        return false;
    for (int y = Top(); y < Bottom(); ++y) {
        const std::span<const RegionSpan> a = Row(y);
        const std::span<const RegionSpan> b = other.Row(y);
        if (!std::equal(a.begin(), a.end(), b.begin(), b.end()))
            return false;
    }
    return true;
}
