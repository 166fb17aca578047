/*
 * Shape transitions drawn through an 8-bit mask the size of the frame. SetWidthHeight sizes the
 * mask, and Transition has the virtual TransitionAlphaChanel fill it for frame k before blending
 * the two pictures through it into the output. Shapes fill the mask with DrawRectMask or
 * DrawRegionMask, which split the frame into column-by-row tiles and ask a source for each tile,
 * while AddSoftRings builds the graded rings of a soft edge. The name adds markers for soft edge,
 * two phases and tiling to the style's base name.
 */
#include "fadrix/transition_alpha.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "blend.h"
#include "core/text.h"
#include "cximage/ximage.h"

CTransitionAlpha::CTransitionAlpha(int id, int bSoftEdge, int bTwoPhase, int nColumns, int nRows, int nSoftWidth)
    : CTransition(id),
      // The soft width divides the ring levels and the angular soft extension.
      m_nSoftWidth(std::max(nSoftWidth, 1)), m_bSoftEdge(bSoftEdge), m_nColumns(std::max(nColumns, 1)),
      m_nRows(std::max(nRows, 1)), m_bTwoPhase(bTwoPhase)
{}

CTransitionAlpha::~CTransitionAlpha() = default;

void CTransitionAlpha::SetWidthHeight(int width, int height)
{
    // This is taken before the base call, because that call records the new size.
    const bool sameSize = m_pOutXImage && width == m_nWidth && height == m_nHeight;
    CTransition::SetWidthHeight(width, height);
    if (sameSize)
        return;
    m_mask.clear();
    // With no output, the mask stays empty and Transition draws nothing.
    m_nRoiWidth = m_pOutXImage ? width : 0;
    m_nRoiHeight = m_pOutXImage ? height : 0;
    m_mask.assign(static_cast<size_t>(m_nRoiWidth) * static_cast<size_t>(m_nRoiHeight), 255);
}

void CTransitionAlpha::Transition(int k, CxImage* output)
{
    if (!HasFrameSizedImages(output) || m_mask.empty())
        return;
    const int n = m_nTotalFrames;
    const CxImage* under = m_pImageA;
    const CxImage* over = m_pImageB;
    if (!m_bTwoPhase) {
        // With one phase, the shape grows over all N frames up to level 255. With two phases and N
        // 30, frame 10 draws shape frame 20 at level 128, and frame 20 draws shape frame 20 again
        // with the pictures swapped.
        TransitionAlphaChanel(m_mask.data(), k, 0, 255);
    } else if (2 * k < n) {
        // The shape grows at double speed up to an even mix of the two pictures...
        TransitionAlphaChanel(m_mask.data(), 2 * k, 0, 128);
    } else {
        // ...then A's remainder shrinks back along the same path over B.
        TransitionAlphaChanel(m_mask.data(), 2 * (n - k), 0, 128);
        std::swap(under, over);
    }
    // The output's row stride also serves for the inputs, because HasFrameSizedImages has made all
    // three the same size and depth.
    BlendThroughMask(under->GetBits(), over->GetBits(), static_cast<int>(output->GetEffWidth()), m_mask.data(),
                     m_nRoiWidth, output->GetBits(), m_nRoiWidth, m_nRoiHeight);
}

void CTransitionAlpha::TransitionAlphaChanel(unsigned char*, int, int, int) {}

int CTransitionAlpha::GetTransitionBaseName(char*, unsigned int)
{
    return 1;
}

int CTransitionAlpha::GetTransitionName(char* buffer, unsigned int size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    GetTransitionBaseName(buffer, size);
    // The base name is stored with leading blanks.
    const char* prefix = m_bSoftEdge && m_bTwoPhase ? "(2.S)" : m_bSoftEdge ? "(S)" : m_bTwoPhase ? "(2)" : "   ";
    // strnlen stops at size, so a base name with no terminator is not read past the buffer.
    std::string name = prefix + Trim(std::string_view(buffer, strnlen(buffer, size)));
    if (m_nColumns > 1 || m_nRows > 1) {
        char tiles[32];
        std::snprintf(tiles, sizeof tiles, "(%dx%d)", m_nColumns, m_nRows);
        name += tiles;
    }
    return CopyTransitionName(buffer, size, name.c_str());
}

// Integer division spreads the remainder: width 100 in 3 columns gives 0-33, 33-66 and 66-100, so
// neighbouring tiles share an edge and leave no gap.
CTransitionAlpha::Tile CTransitionAlpha::TileAt(int column, int row) const
{
    const int w = m_nRoiWidth;
    const int h = m_nRoiHeight;
    return {w * column / m_nColumns, h * row / m_nRows, w * (column + 1) / m_nColumns, h * (row + 1) / m_nRows};
}

void CTransitionAlpha::DrawRectMask(unsigned char* mask, int k, int fill, int maximum, const RectSource& source) const
{
    const int w = m_nRoiWidth;
    const int h = m_nRoiHeight;
    std::memset(mask, fill, static_cast<size_t>(w) * h);
    const int s = RingCount();
    // Rings are painted from outermost to innermost, each one over the last. With 4 rings and
    // maximum 255, rectangles grown by 3, 2, 1 and 0 pixels get levels 64, 128, 192 and 255.
    for (int i = s - 1; i >= 0; --i) {
        const auto level = static_cast<uint8_t>(maximum - i * maximum / s);
        for (int c = 0; c < m_nColumns; ++c) {
            for (int r = 0; r < m_nRows; ++r) {
                // The source is called again for every ring, and a tile with no rectangles is
                // skipped.
                const std::unique_ptr<_RectArray> rects = source(TileAt(c, r), k);
                if (!rects)
                    continue;
                for (const CxRect& rect : rects->rects) {
                    CRegion::FromRect(rect.left - i, rect.top - i, rect.right + i, rect.bottom + i)
                        .Fill(mask, w, w, h, true, level);
                }
            }
        }
    }
}

void CTransitionAlpha::DrawRegionMask(unsigned char* mask, int k, int fill, int maximum,
                                      const RegionSource& source) const
{
    const int w = m_nRoiWidth;
    const int h = m_nRoiHeight;
    std::memset(mask, fill, static_cast<size_t>(w) * h);
    for (int c = 0; c < m_nColumns; ++c) {
        for (int r = 0; r < m_nRows; ++r) {
            const std::unique_ptr<_PolygonArray> regions = source(TileAt(c, r), k, fill, maximum);
            if (!regions)
                continue;
            // Entries are filled in order, so later entries cover earlier ones.
            for (const _PolygonArray::Entry& entry : regions->entries)
                entry.region.Fill(mask, w, w, h, true, static_cast<uint8_t>(entry.level));
        }
    }
}

void CTransitionAlpha::AddSoftRings(_PolygonArray& out, const Tile& tile, int maximum,
                                    const std::function<CRegion(int d)>& shape) const
{
    const int s = RingCount();
    for (int j = 0; j < s; ++j) {
        // Each clip keeps a ring inside its own tile. With 4 rings and maximum 255, the levels are
        // 63, 127, 191 and 255.
        out.Add(shape(RingOffset(j)).Clip(tile.left, tile.top, tile.right, tile.bottom), (j + 1) * maximum / s);
    }
}
