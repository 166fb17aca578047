// Bar wipes: bars that cross the tile from one edge, from two opposite edges or in four quarters.
#include <array>

#include "fadrix/transition_boxwipe.h"
#include "style_names.h"

namespace {

// Indexed through StyleName by m_nEdgeStyle, not by the base m_nStyle.
constexpr std::array<const char*, 5> kEdgeNames = {
    "   Bar Wipe - L. to R.",    "   Bar Wipe - L.R. & R.L.", "   Bar Wipe - Top to Down",
    "   Bar Wipe - T.D. & D.T.", "   Bar Wipe - Four Way",
};

// Appends one rectangle given by its corners, in the brace order of the element type.
void AddRect(_RectArray& rects, int left, int top, int right, int bottom)
{
    rects.rects.push_back({left, top, right, bottom});
}

} // namespace

// The base style is fixed to BoxWipeTopLeft. This class's own overrides switch on m_nEdgeStyle
// instead.
CTransitionEdgeWipe::CTransitionEdgeWipe(int id, EdgeWipeStyle style, int bSoftEdge, int bTwoPhase, int nColumns,
                                         int nRows, int nSoftWidth)
    : CTransitionBoxWipe(id, BoxWipeTopLeft, bSoftEdge, bTwoPhase, nColumns, nRows, nSoftWidth), m_nEdgeStyle(style)
{}

int CTransitionEdgeWipe::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kEdgeNames, m_nEdgeStyle));
}

std::unique_ptr<_RectArray> CTransitionEdgeWipe::CreateTransitionRect(int L, int T, int R, int B, int k)
{
    const int n = m_nTotalFrames;
    const int w = R - L;
    const int h = B - T;
    // The halves are rounded down, so T + 2 * h2 can stop short of B. For example, h = 51 gives h2
    // = 25, and the lower bar ends at T + 50.
    const int h2 = h / 2;
    const int w2 = w / 2;
    auto rects = std::make_unique<_RectArray>();
    switch (m_nEdgeStyle) {
    case EdgeWipeLeftToRight: AddRect(*rects, L, T, L + w * k / n, B); break;
    case EdgeWipeLeftRightAndRightLeft: {
        const int t = w * k / n;
        // The top half's bar grows from the left edge, while the lower half's bar grows from the
        // right edge by the same width t.
        AddRect(*rects, L, T, L + t, T + h2);
        AddRect(*rects, R - t, T + h2, R, T + 2 * h2);
        break;
    }
    case EdgeWipeTopToDown: AddRect(*rects, L, T, R, T + h * k / n); break;
    case EdgeWipeTopDownAndDownTop: {
        const int t = h * k / n;
        AddRect(*rects, L, T, L + w2, T + t);
        AddRect(*rects, L + w2, B - t, R, B);
        break;
    }
    case EdgeWipeFourWay: {
        // Each bar crosses half the tile, so the four quarters fill at the same time.
        const int t1 = static_cast<int>(w * (0.5 * k) / n);
        const int t2 = static_cast<int>(h * (0.5 * k) / n);
        AddRect(*rects, L, T, L + t1, T + h2);
        AddRect(*rects, R - t1, T + h2, R, T + 2 * h2);
        AddRect(*rects, L, B - t2, L + w2, B);
        AddRect(*rects, L + w2, T, L + 2 * w2, T + t2);
        break;
    }
    // An unlisted style covers the whole tile at every frame.
    default: AddRect(*rects, L, T, R, B); break;
    }
    return rects;
}

CTransitionSlideVerticalEdgeWipe::CTransitionSlideVerticalEdgeWipe(int id, int bSoftEdge, int bTwoPhase, int nColumns,
                                                                   int nRows, int nSoftWidth)
    : CTransitionBoxWipe(id, BoxWipeTopLeft, bSoftEdge, bTwoPhase, nColumns, nRows, nSoftWidth)
{}

int CTransitionSlideVerticalEdgeWipe::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "   Bar Wipe - T. to B.");
}

std::unique_ptr<_RectArray> CTransitionSlideVerticalEdgeWipe::CreateTransitionRect(int L, int T, int R, int B, int k)
{
    // CreateRect takes an origin and a size. The bar keeps the full width, and its height is H k /
    // N, starting at T.
    return CreateRect(L, T, R - L, (B - T) * k / m_nTotalFrames);
}
