/*
 * Lays out the menu page in pixels. The list sits against the right edge and the button bar lies
 * under it. The preview area fills the space to the left and ends 220 pixels above the bottom. The
 * preview is fitted inside that area at 16:9 or 4:3, and the tab bar and the option area go below
 * it. The preview frame rectangle and the placement of option pages are also worked out here.
 */
#include "menuview/menu_page_layout.h"

namespace {

// Width and height parts of the aspect ratio, as in 16:9 or 4:3.
struct Aspect {
    int b;
    int c;
};

Aspect AspectOf(bool bWide)
{
    return bWide ? Aspect{16, 9} : Aspect{4, 3};
}

CxRect Sized(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

} // namespace

MenuPageLayout LayoutMenuPage(const MenuPageLayoutInput& in)
{
    MenuPageLayout out;
    const CxRect& p = in.page;
    const int nBarHeight = in.buttonBar.Height();

    out.list = in.list;
    out.list.right = p.right - 10;
    out.list.left = out.list.right - in.list.Width();
    // Room for the bar and an 8-pixel gap is kept only when the bar has a height.
    out.list.bottom = p.bottom - 8 - (nBarHeight > 0 ? nBarHeight + 8 : 0);

    out.buttonBar = Sized(out.list.left, p.bottom - 8 - nBarHeight, in.buttonBar.Width(), nBarHeight);
    out.label = Sized(out.list.left, out.list.top - 20, in.label.Width(), in.label.Height());

    out.previewArea = in.previewArea;
    out.previewArea.right = out.list.left - 10;
    out.previewArea.bottom = p.bottom - 220;

    const CxRect& f = out.previewArea;
    const Aspect a = AspectOf(in.bWide);
    const int W = f.Width();
    const int H = f.Height();
    int w = 0;
    int h = 0;
    // Comparing truncated per-unit sizes decides which side limits the fit. Example for 4:3 with W
    // 640 and H 400: 400/3 is 133 and 640/4 is 160, so height limits, h is 388 and w is 517. The
    // preview then starts 75 pixels right of the area and 20 down, and is 481 by 332.
    if (H / a.c < W / a.b) {
        h = H - 12;
        w = a.b * (H - 12) / a.c;
    } else {
        w = W - 12;
        h = w * a.c / a.b;
    }
    out.preview = Sized(f.left + 20 + (W - w - 12) / 2, f.top + 20 + (H - h - 12) / 2, w - 36, h - 56);

    // A zero or negative tab height is replaced by kMissingTabBarHeight.
    const int nTabHeight = in.nTabHeight > 0 ? in.nTabHeight : kMissingTabBarHeight;
    out.tabBar = {f.left, f.bottom + 10, out.list.left - 10, f.bottom + 10 + nTabHeight};
    out.optionArea = {out.tabBar.left, out.tabBar.bottom, out.tabBar.right, p.bottom - 4};
    return out;
}

CxRect MenuPreviewFrameRect(const CxRect& f, bool bWide)
{
    const Aspect a = AspectOf(bWide);
    const int W = f.Width();
    const int H = f.Height();
    int nInnerWidth = 0;
    int nInnerHeight = 0;
    int left = 0;
    int top = 0;
    // Uses the same fit as LayoutMenuPage but with a 6-pixel left and 5-pixel top inset. The
    // result is widened by one pixel on each side and made two pixels taller.
    if (H / a.c < W / a.b) {
        nInnerHeight = H - 12;
        nInnerWidth = (H - 12) * a.b / a.c;
        left = f.left + 6 + (W - nInnerWidth - 12) / 2;
        top = f.top + 5;
    } else {
        nInnerWidth = W - 12;
        nInnerHeight = nInnerWidth * a.c / a.b;
        left = f.left + 6;
        top = f.top + 5 + (H - nInnerHeight - 12) / 2;
    }
    return {left - 1, top, left + nInnerWidth + 1, top + nInnerHeight + 2};
}

CxRect PlaceOptionPage(const CxRect& area, int nWidth, int nHeight)
{
    // The page is centred horizontally, 6 pixels below the area's top; a page wider than the area
    // starts left of it.
    return Sized(area.left + (area.Width() - nWidth) / 2, area.top + 6, nWidth, nHeight);
}
