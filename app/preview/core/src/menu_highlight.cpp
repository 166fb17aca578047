/*
 * Moves a menu page's highlight across its albums and its optional previous and next buttons, and
 * works out how many preview frames one menu pass lasts.
 */
#include "previewcore/menu_highlight.h"

#include "previewcore/slide_clock.h"

#include <algorithm>

int NextMenuButton(int nHighlight, const MenuPageData& page)
{
    const int nItems = page.nAlbums + (page.bPrevious ? 1 : 0) + (page.bNext ? 1 : 0);
    // Take 3 albums and only a next button: from 2 the highlight goes to 4, the next button's
    // slot, skipping 3.
    if (nHighlight + 1 >= nItems)
        return nHighlight;
    if (nHighlight < page.nAlbums - 1)
        return nHighlight + 1;
    // Past the albums the "previous" slot is skipped when the page has no such button.
    return page.bPrevious ? nHighlight + 1 : nHighlight + 2;
}

int PreviousMenuButton(int nHighlight, const MenuPageData& page)
{
    if (nHighlight == 0)
        return 0;
    if (nHighlight > page.nAlbums && !page.bPrevious)
        return nHighlight - 2;
    return nHighlight - 1;
}

int MenuPassFrames(int nTotalFrames, int nFps)
{
    if (nFps <= 0)
        return 1;
    // Whole seconds of the clip come first (integer division), then the preview rate, with at
    // least 1. For example, 250 frames at 25 fps is 10 seconds, giving 10 × kPreviewFps.
    return std::max(1, nTotalFrames / nFps * kPreviewFps);
}
