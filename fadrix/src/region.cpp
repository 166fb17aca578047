#include "fadrix/region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// One crossing of a polygon edge with a row's centre line.
struct Crossing {
    double x;
    int winding;
};

// First pixel whose centre lies at or right of x.
int FirstPixelFrom(double x)
{
    return static_cast<int>(std::ceil(x - 0.5));
}

} // namespace

CRegion CRegion::FromRect(int left, int top, int right, int bottom)
{
    CRegion region;
    if (right <= left || bottom <= top)
        return region;
    region.m_top = top;
    const RegionSpan span{left, right};
    for (int y = top; y < bottom; ++y)
        region.AppendRow({&span, 1});
    return region;
}

CRegion CRegion::FromPolygon(std::span<const TransPoint> points)
{
    CRegion region;
    if (points.size() < 3)
        return region;
    int minY = INT_MAX;
    int maxY = INT_MIN;
    for (const TransPoint& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (minY == maxY)
        return region;

    // Rows whose centre y + 0.5 lies in [minY, maxY): vertices are integers, so a centre line never
    // passes through a vertex and every crossing is counted once.
    region.m_top = minY;
    std::vector<Crossing> crossings;
    std::vector<RegionSpan> spans;
    const size_t n = points.size();
    for (int y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const TransPoint& a = points[i];
            const TransPoint& b = points[(i + 1) % n];
            if (a.y == b.y)
                continue;
            const bool down = b.y > a.y;
            const int y0 = down ? a.y : b.y;
            const int y1 = down ? b.y : a.y;
            if (yc < y0 || yc >= y1)
                continue;
            const double x = a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        spans.clear();
        int winding = 0;
        double start = 0;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.winding;
            if (before == 0 && winding != 0) {
                start = c.x;
            } else if (before != 0 && winding == 0) {
                const int x0 = FirstPixelFrom(start);
                const int x1 = FirstPixelFrom(c.x);
                if (x1 <= x0)
                    continue;
                if (!spans.empty() && spans.back().x1 >= x0)
                    spans.back().x1 = std::max(spans.back().x1, x1);
                else
                    spans.push_back({x0, x1});
            }
        }
        region.AppendRow(spans);
    }
    region.Trim();
    return region;
}

std::span<const RegionSpan> CRegion::Row(int y) const
{
    if (y < m_top || y >= Bottom())
        return {};
    const int r = y - m_top;
    return {m_spans.data() + m_rowStart[r], m_rowStart[r + 1] - m_rowStart[r]};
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

void CRegion::AppendRow(std::span<const RegionSpan> spans)
{
    if (m_rowStart.empty())
        m_rowStart.push_back(0);
    m_spans.insert(m_spans.end(), spans.begin(), spans.end());
    m_rowStart.push_back(static_cast<uint32_t>(m_spans.size()));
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

CRegion CRegion::Combine(const CRegion& a, const CRegion& b, Op op)
{
    CRegion result;
    const bool aEmpty = a.IsEmpty();
    const bool bEmpty = b.IsEmpty();
    if (aEmpty && bEmpty)
        return result;
    const int top = aEmpty ? b.Top() : bEmpty ? a.Top() : std::min(a.Top(), b.Top());
    const int bottom = aEmpty ? b.Bottom() : bEmpty ? a.Bottom() : std::max(a.Bottom(), b.Bottom());
    result.m_top = top;
    std::vector<RegionSpan> row;
    for (int y = top; y < bottom; ++y) {
        const std::span<const RegionSpan> ra = a.Row(y);
        const std::span<const RegionSpan> rb = b.Row(y);
        row.clear();
        // Walk the span boundaries of both rows in order; each boundary toggles its side.
        const size_t na = ra.size() * 2;
        const size_t nb = rb.size() * 2;
        size_t i = 0;
        size_t j = 0;
        bool inA = false;
        bool inB = false;
        bool inside = false;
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
            bool now = false;
            switch (op) {
            case Op::Union: now = inA || inB; break;
            case Op::Intersect: now = inA && inB; break;
            case Op::Subtract: now = inA && !inB; break;
            case Op::Xor: now = inA != inB; break;
            }
            if (now == inside)
                continue;
            if (now)
                start = x;
            else
                row.push_back({start, x});
            inside = now;
        }
        result.AppendRow(row);
    }
    result.Trim();
    return result;
}

CRegion CRegion::operator|(const CRegion& other) const
{
    return Combine(*this, other, Op::Union);
}
CRegion CRegion::operator&(const CRegion& other) const
{
    return Combine(*this, other, Op::Intersect);
}
CRegion CRegion::operator-(const CRegion& other) const
{
    return Combine(*this, other, Op::Subtract);
}
CRegion CRegion::operator^(const CRegion& other) const
{
    return Combine(*this, other, Op::Xor);
}

CRegion CRegion::Clip(int left, int top, int right, int bottom) const
{
    return *this & FromRect(left, top, right, bottom);
}

CRegion CRegion::MirrorRows(int c) const
{
    // Row y's centre y + 0.5 goes to 2c - y - 0.5, the centre of row 2c - 1 - y.
    CRegion result;
    if (IsEmpty())
        return result;
    result.m_top = 2 * c - Bottom();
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
    std::vector<RegionSpan> row;
    for (int y = Top(); y < Bottom(); ++y) {
        const std::span<const RegionSpan> spans = Row(y);
        row.clear();
        for (auto it = spans.rbegin(); it != spans.rend(); ++it)
            row.push_back({2 * c - it->x1, 2 * c - it->x0});
        result.AppendRow(row);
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
