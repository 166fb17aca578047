// Where the preview windows go and how large their frames are: pure functions of the sizes, so that
// the widgets only apply them.
#pragma once

struct PreviewRect {
    int x = 0, y = 0, nWidth = 0, nHeight = 0;
    bool operator==(const PreviewRect&) const = default;
};

// The frame the slideshow preview renders for a video area: within 1024 x 768, keeping the area's
// proportions. A zero width keeps the size as it is.
PreviewRect PreviewFrameSize(int nAreaWidth, int nAreaHeight);
// Rows of 24-bit pixels fill whole 32-bit words when the width is a multiple of 4.
int RoundFrameWidth(int nWidth);

// The placement of a preview in its page by the project's TV aspect (bWide: 16:9, else 4:3). The page's
// width less nSideRoom and its height less nTopRoom give the room; a width beyond nMaxWidth (16:9) or 512
// (4:3) is cut to it, one below 256 raised to it.
struct PreviewFit {
    int nSideRoom = 128;
    int nTopRoom = 0;
    int nMaxWideWidth = 640;
};
PreviewRect FitPreview(int nPageWidth, int nPageHeight, bool bWide, const PreviewFit& fit);

// The album preview page: the preview and its three bars, 26 high, Play 64 and the others 48 wide (play from the start, play from the
// current item, stop) to its right.
struct AlbumPreviewLayout {
    PreviewRect preview;
    PreviewRect bars[3];
};
AlbumPreviewLayout LayoutAlbumPreviewContainer(int nPageWidth, int nPageHeight, bool bWide);
// The photo editor's preview page: the preview only.
PreviewRect LayoutPreviewContainer2Page(int nPageWidth, int nPageHeight, bool bWide);
// The video album preview page: the preview with a play bar and a stop bar.
struct VideoPreviewLayout {
    PreviewRect preview;
    PreviewRect bars[2];
};
VideoPreviewLayout LayoutVideoAlbumPreviewContainer(int nPageWidth, int nPageHeight, bool bWide);
