// Box and door wipes: rectangles growing from a corner, from the middle of an edge or from the centre.
#include <array>

#include "fadrix/transition_boxwipe.h"
#include "style_names.h"

namespace {

// Base names by style, stored with the three leading blanks of every catalogue base name.
constexpr std::array<const char*, 12> kBoxNames = {
    "   Box Wipe - T. to L.",      "   Box Wipe - T. to R.",    "   Box Wipe - B. to R.",
    "   Box Wipe - B. to L.",      "   Box Wipe - Top Center",  "   Box Wipe - Right Center",
    "   Box Wipe - Bottom Center", "   Box Wipe - Left Center", "   Door Wipe - vertical",
    "   Door Wipe - horizontal",   "   Box Wipe - Corners In",  "   Box Wipe - Corners Out",
};

// Converts the two corners into the origin-plus-size form that CTransitionAlpha::CreateRect takes.
// At k = 0 the callers pass a zero width or height through unchanged.
std::unique_ptr<_RectArray> OneRect(int left, int top, int right, int bottom)
{
    return CTransitionAlpha::CreateRect(left, top, right - left, bottom - top);
}

// Extents in floating point about the tile's integer centre at g = k / N, truncated.
struct CentredExtents {
    // The progress fraction k / n. It is 0 at k = 0 and 1 at k = n, and callers reuse it to scale
    // the extent that is not centred.
    double g;
    int x0, x1; // the tile's centre column -/+ g W / 2
    int y0, y1; // the tile's centre row -/+ g H / 2
};

// Halves the scaled size around an integer centre and truncates toward zero. Example: L = 0, R =
// 101, T = 0, B = 50, k = 1, n = 4 gives g = 0.25, cx = 50, hw = 12.625, so x0 = 37 and x1 = 62;
// cy = 25, hh = 6.25, so y0 = 18 and y1 = 31.
CentredExtents Centred(int L, int T, int R, int B, int k, int n)
{
    const double g = static_cast<double>(k) / n;
    // The integer division rounds an odd span's centre down. With L = 0, R = 101 and g = 1, this
    // gives x0 = 0 and x1 = 100.
    const int cx = (L + R) / 2;
    const int cy = (T + B) / 2;
    const double hw = g * (R - L) / 2;
    const double hh = g * (B - T) / 2;
    return {g, static_cast<int>(cx - hw), static_cast<int>(cx + hw), static_cast<int>(cy - hh),
            static_cast<int>(cy + hh)};
}

// Appends the rectangles of part to all.
void Append(_RectArray& all, std::unique_ptr<_RectArray> part)
{
    // Copies part's rectangles onto the end of all, keeping their order. The part array is
    // released when the function returns.
    all.rects.insert(all.rects.end(), part->rects.begin(), part->rects.end());
}

} // namespace

// Forwards everything except the style to CTransitionAlpha. The kept m_nStyle is what
// CreateTransitionRect and GetTransitionBaseName switch on.
CTransitionBoxWipe::CTransitionBoxWipe(int id, BoxWipeStyle style, int bSoftEdge, int bTwoPhase, int nColumns,
                                       int nRows, int nSoftWidth)
    : CTransitionAlpha(id, bSoftEdge, bTwoPhase, nColumns, nRows, nSoftWidth), m_nStyle(style)
{}

// DrawRectMask gets its rectangles from this lambda, which is given a Tile's bounds and a frame
// number. fill and maximum are used only by DrawRectMask.
void CTransitionBoxWipe::TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum)
{
    DrawRectMask(mask, k, fill, maximum, [this](const Tile& t, int frame) {
        return CreateTransitionRect(t.left, t.top, t.right, t.bottom, frame);
    });
}

// StyleName picks the entry of kBoxNames for m_nStyle, and CopyTransitionName writes it into
// buffer within size.
int CTransitionBoxWipe::GetTransitionBaseName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, StyleName(kBoxNames, m_nStyle));
}

// BoxWipeTopLeft has no case of its own. It, and any style not listed, takes the default top-left
// corner box.
std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateTransitionRect(int L, int T, int R, int B, int k)
{
    switch (m_nStyle) {
    case BoxWipeTopRight: return CreateRectTopRight(L, T, R, B, k);
    case BoxWipeBottomRight: return CreateRectBottomRight(L, T, R, B, k);
    case BoxWipeBottomLeft: return CreateRectBottomLeft(L, T, R, B, k);
    case BoxWipeTopCenter: return CreateRectTopCenter(L, T, R, B, k);
    case BoxWipeRightCenter: return CreateRectRightCenter(L, T, R, B, k);
    case BoxWipeBottomCenter: return CreateRectBottomCenter(L, T, R, B, k);
    case BoxWipeLeftCenter: return CreateRectLeftCenter(L, T, R, B, k);
    case BoxWipeBarnVertical: return CreateRectBarnVertical(L, T, R, B, k);
    case BoxWipeBarnHorizontal: return CreateRectBarnHorizontal(L, T, R, B, k);
    case BoxWipeCornersIn: return FourCornerEdgeWipe(L, T, R, B, k);
    case BoxWipeCornersOut: return FourCornerOutEdgeWipe(L, T, R, B, k);
    default: return CreateRectTopLeft(L, T, R, B, k);
    }
}

// Corner boxes: integer sizes W k / N by H k / N.
std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectTopLeft(int L, int T, int R, int B, int k)
{
    // Multiplying before dividing keeps the integer box exact at k = n. Example: W = 100, H = 60,
    // k = 1, n = 3 gives right = L + 33 and bottom = T + 20.
    const int n = m_nTotalFrames;
    return OneRect(L, T, L + (R - L) * k / n, T + (B - T) * k / n);
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectTopRight(int L, int T, int R, int B, int k)
{
    const int n = m_nTotalFrames;
    // Anchored at the right edge: the left side moves from R toward L as k grows.
    return OneRect(R - (R - L) * k / n, T, R, T + (B - T) * k / n);
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectBottomRight(int L, int T, int R, int B, int k)
{
    const int n = m_nTotalFrames;
    // Anchored at the bottom-right corner, so both the left and top sides move inward from R and
    // B.
    return OneRect(R - (R - L) * k / n, B - (B - T) * k / n, R, B);
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectBottomLeft(int L, int T, int R, int B, int k)
{
    const int n = m_nTotalFrames;
    // Anchored at the bottom-left corner: the right side grows from L, and the top rises from B.
    return OneRect(L, B - (B - T) * k / n, L + (R - L) * k / n, B);
}

// Edge-centred boxes and doors.
std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectTopCenter(int L, int T, int R, int B, int k)
{
    // The width is centred on the tile, while the height g H grows down from the top edge and is
    // truncated.
    const CentredExtents c = Centred(L, T, R, B, k, m_nTotalFrames);
    return OneRect(c.x0, T, c.x1, T + static_cast<int>((B - T) * c.g));
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectRightCenter(int L, int T, int R, int B, int k)
{
    const CentredExtents c = Centred(L, T, R, B, k, m_nTotalFrames);
    // The left side is L + W (1 − g). For W = 100 and g = 0.25 it sits at L + 75.
    return OneRect(static_cast<int>((R - L) * (1 - c.g) + L), c.y0, R, c.y1);
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectBottomCenter(int L, int T, int R, int B, int k)
{
    const CentredExtents c = Centred(L, T, R, B, k, m_nTotalFrames);
    // The top side is B − g H, truncated, so the box rises from the bottom edge with a centred
    // width.
    return OneRect(c.x0, static_cast<int>(B - c.g * (B - T)), c.x1, B);
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectLeftCenter(int L, int T, int R, int B, int k)
{
    const CentredExtents c = Centred(L, T, R, B, k, m_nTotalFrames);
    // The right side is L + g W, so the box grows rightward from the left edge with a centred
    // height.
    return OneRect(L, c.y0, static_cast<int>(c.g * (R - L) + L), c.y1);
}

// A full-height strip opening from the centre.
std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectBarnVertical(int L, int T, int R, int B, int k)
{
    // Only the horizontal extent from Centred is used. The strip always spans T to B.
    const CentredExtents c = Centred(L, T, R, B, k, m_nTotalFrames);
    return OneRect(c.x0, T, c.x1, B);
}

// A full-width strip opening from the centre.
std::unique_ptr<_RectArray> CTransitionBoxWipe::CreateRectBarnHorizontal(int L, int T, int R, int B, int k)
{
    const CentredExtents c = Centred(L, T, R, B, k, m_nTotalFrames);
    // Only the vertical extent from Centred is used. The strip always spans L to R.
    return OneRect(L, c.y0, R, c.y1);
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::FourCornerEdgeWipe(int L, int T, int R, int B, int k)
{
    // Splits the tile at its midpoints. Each quadrant gets a corner box anchored at the tile's own
    // outer corner, so the four boxes grow toward the centre together.
    const int mx = L + (R - L) / 2;
    const int my = T + (B - T) / 2;
    // The first quadrant's array becomes the container, and the other three are appended in the
    // order top-right, bottom-right, bottom-left.
    auto rects = CreateRectTopLeft(L, T, mx, my, k);
    Append(*rects, CreateRectTopRight(mx, T, R, my, k));
    Append(*rects, CreateRectBottomRight(mx, my, R, B, k));
    Append(*rects, CreateRectBottomLeft(L, my, mx, B, k));
    return rects;
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::FourCornerOutEdgeWipe(int L, int T, int R, int B, int k)
{
    // Same quadrant split as FourCornerEdgeWipe, but each quadrant gets a box growing from its own
    // centre.
    const int mx = L + (R - L) / 2;
    const int my = T + (B - T) / 2;
    auto rects = BoxEdgeWipe(L, T, mx, my, k);
    Append(*rects, BoxEdgeWipe(mx, T, R, my, k));
    Append(*rects, BoxEdgeWipe(mx, my, R, B, k));
    Append(*rects, BoxEdgeWipe(L, my, mx, B, k));
    return rects;
}

std::unique_ptr<_RectArray> CTransitionBoxWipe::BoxEdgeWipe(int L, int T, int R, int B, int k)
{
    const int n = m_nTotalFrames;
    const int mx = (L + R) / 2;
    const int my = (T + B) / 2;
    // Forming k times the span in double avoids int overflow and early truncation. Example: L = 0,
    // R = 50, T = 0, B = 30, k = 1, n = 2 gives mx = 25 and hw = 12.5, so the box runs x 12..37
    // and y 7..22.
    const double hw = static_cast<double>(k) * (R - L) / 2 / n;
    const double hh = static_cast<double>(k) * (B - T) / 2 / n;
    return OneRect(static_cast<int>(mx - hw), static_cast<int>(my - hh), static_cast<int>(mx + hw),
                   static_cast<int>(my + hh));
}
