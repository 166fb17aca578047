// Frame sizes and the placement of previews in their pages.
#include "previewcore/preview_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewFrameSize, KeepsWithin1024By768AndRoundsWidthToWords)
{
    struct Case {
        int w, h;
        PreviewRect frame;
    } cases[] = {{1600, 1200, {0, 0, 1024, 768}},
                 {2000, 500, {0, 0, 1024, 256}},
                 {640, 480, {0, 0, 640, 480}},
                 {500, 1000, {0, 0, 384, 768}},
                 {0, 300, {0, 0, 0, 300}}};
    for (const Case& c : cases)
        EXPECT_EQ(PreviewFrameSize(c.w, c.h), c.frame) << c.w << "x" << c.h;
    EXPECT_EQ(RoundFrameWidth(1023), 1024);
    EXPECT_EQ(RoundFrameWidth(1024), 1024);
    EXPECT_EQ(RoundFrameWidth(641), 644);
}

TEST(PreviewContainerLayout, FitsTheAspectAndPlacesTheBars)
{
    const AlbumPreviewLayout standard = LayoutAlbumPreviewContainer(800, 500, false);
    EXPECT_EQ(standard.preview, (PreviewRect{144, 58, 512, 384}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(standard.bars[i], (PreviewRect{696, 130 + 96 * i, i == 0 ? 64 : 48, 26})) << "Play is wider";

    struct Case {
        int w, h;
        bool bWide;
        PreviewRect preview;
    } cases[] = {
        {300, 300, true, {22, 78, 256, 144}},   // raised to the smallest size
        {200, 400, false, {20, 104, 256, 192}}, // too narrow: at x = 20
        {2000, 1000, true, {680, 320, 640, 360}},
        {700, 400, true, {28, 42, 560, 315}},  // centred at 70 the bars would end at 734: moved left
        {737, 640, true, {17, 149, 608, 342}}, // likewise, the organize view's preview tab
        {800, 500, true, {48, 70, 640, 360}},  // the preview page's wide variant
    };
    for (const Case& c : cases) {
        const AlbumPreviewLayout layout = LayoutAlbumPreviewContainer(c.w, c.h, c.bWide);
        EXPECT_EQ(layout.preview, c.preview) << c.w << "x" << c.h;
        // Where the page has room for the preview and the bars beside it, the bars are inside, clear of
        // its edge.
        if (c.w >= c.preview.nWidth + 40 + 64 + 8) {
            EXPECT_LE(layout.bars[0].x + layout.bars[0].nWidth, c.w - 8) << c.w;
        }
        const VideoPreviewLayout video = LayoutVideoAlbumPreviewContainer(c.w, c.h, c.bWide);
        EXPECT_EQ(video.preview, c.preview) << c.w << "x" << c.h;
    }
}

TEST(PreviewContainerLayout, EditorPageAndVideoPageUseTheirOwnRoom)
{
    EXPECT_EQ(LayoutPreviewContainer2Page(2000, 1000, true), (PreviewRect{704, 333, 592, 333}));
    EXPECT_EQ(LayoutPreviewContainer2Page(400, 400, false), (PreviewRect{40, 80, 320, 240}));
    EXPECT_EQ(LayoutPreviewContainer2Page(300, 300, true), (PreviewRect{22, 78, 256, 144}));
    const VideoPreviewLayout video = LayoutVideoAlbumPreviewContainer(800, 500, false);
    EXPECT_EQ(video.preview, (PreviewRect{144, 58, 512, 384}));
    EXPECT_EQ(video.bars[0], (PreviewRect{696, 170, 64, 26}));
    EXPECT_EQ(video.bars[1], (PreviewRect{696, 282, 48, 26}));
}

} // namespace
