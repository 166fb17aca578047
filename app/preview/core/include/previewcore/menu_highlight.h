// The disc-menu preview's remote control: which item of a menu page is highlighted after a move, and
// how long one pass of the menu's animation lasts in preview frames.
#pragma once

// Items of a page: 0 .. nAlbums-1 its albums, nAlbums its "previous" button, nAlbums+1 its "next" one.
struct MenuPageData {
    int nAlbums = 0;
    bool bPrevious = false;
    bool bNext = false;
};

int NextMenuButton(int nHighlight, const MenuPageData& page);
int PreviousMenuButton(int nHighlight, const MenuPageData& page);
// Preview frames of one pass of a menu of nTotalFrames at nFps; at least 1, so that a menu shorter
// than a second still advances.
int MenuPassFrames(int nTotalFrames, int nFps);
