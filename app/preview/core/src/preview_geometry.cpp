#include "previewcore/preview_geometry.h"

#include <algorithm>

namespace {

constexpr int kBarWidth = 48;
// The first bar, Play, shows its word beside its icon (the preview's hint asks for the <Play> button).
constexpr int kPlayBarWidth = 64;
constexpr int kBarHeight = 26;
// What the bars keep clear of the page's right edge.
constexpr int kEdgeRoom = 8;

// Bars stacked from y0 at the given pitch, 40 pixels right of the preview.
template <size_t N>
void PlaceBars(const PreviewRect& preview, int y0, int nPitch, PreviewRect (&bars)[N])
{
    for (size_t i = 0; i < N; ++i)
        bars[i] = {preview.x + preview.nWidth + 40, y0 + static_cast<int>(i) * nPitch,
                   i == 0 ? kPlayBarWidth : kBarWidth, kBarHeight};
}

// A preview centred so near the right edge that the bars beside it would be cut off or touch the edge
// moves left as far as they need, when the page has the room for both.
void KeepBarsInside(PreviewRect& preview, int nPageWidth)
{
    const int nRoom = nPageWidth - preview.nWidth - 40 - kPlayBarWidth - kEdgeRoom;
    if (preview.x > nRoom && nRoom >= 0)
        preview.x = nRoom;
}

} // namespace

PreviewRect PreviewFrameSize(int nAreaWidth, int nAreaHeight)
{
    PreviewRect frame{0, 0, nAreaWidth, nAreaHeight};
    if (nAreaWidth == 0)
        return frame;
    const double r = static_cast<double>(nAreaHeight) / nAreaWidth;
    if (frame.nWidth > 1024) {
        frame.nWidth = 1024;
        frame.nHeight = static_cast<int>(r * 1024);
    }
    if (frame.nHeight > 768) {
        frame.nHeight = 768;
        frame.nWidth = static_cast<int>(768 / r);
    }
    return frame;
}

int RoundFrameWidth(int nWidth)
{
    return (nWidth + 3) & ~3;
}

PreviewRect FitPreview(int nPageWidth, int nPageHeight, bool bWide, const PreviewFit& fit)
{
    const int c = bWide ? 16 : 4;
    const int b = bWide ? 9 : 3;
    const int nUnit = std::min((nPageHeight - fit.nTopRoom) / b, (nPageWidth - fit.nSideRoom) / c);
    PreviewRect rect{0, 0, c * nUnit, b * nUnit};
    const int nMax = bWide ? fit.nMaxWideWidth : 512;
    if (rect.nWidth > nMax)
        rect = {0, 0, nMax, nMax * b / c};
    else if (rect.nWidth < 256)
        rect = {0, 0, 256, 256 * b / c};
    rect.x = (nPageWidth - rect.nWidth) / 2;
    if (rect.x < 0)
        rect.x = 20;
    rect.y = (nPageHeight - rect.nHeight) / 2;
    return rect;
}

AlbumPreviewLayout LayoutAlbumPreviewContainer(int nPageWidth, int nPageHeight, bool bWide)
{
    AlbumPreviewLayout layout;
    layout.preview = FitPreview(nPageWidth, nPageHeight, bWide, {});
    KeepBarsInside(layout.preview, nPageWidth);
    PlaceBars(layout.preview, (nPageHeight - 240) / 2, 96, layout.bars);
    return layout;
}

PreviewRect LayoutPreviewContainer2Page(int nPageWidth, int nPageHeight, bool bWide)
{
    return FitPreview(nPageWidth, nPageHeight, bWide, {80, 60, 592});
}

VideoPreviewLayout LayoutVideoAlbumPreviewContainer(int nPageWidth, int nPageHeight, bool bWide)
{
    VideoPreviewLayout layout;
    layout.preview = FitPreview(nPageWidth, nPageHeight, bWide, {});
    KeepBarsInside(layout.preview, nPageWidth);
    PlaceBars(layout.preview, (nPageHeight - 160) / 2, 112, layout.bars);
    return layout;
}
