// Where the choose-menu page puts its controls for a page rectangle, and where it draws the frame
// around the menu preview. Rectangles are (left, top, right, bottom) in the page's client coordinates,
// right and bottom outside the rectangle.
#pragma once

#include "cximage/dib.h"

struct MenuPageLayoutInput {
    CxRect page;
    CxRect list;        // the template list as it is now
    CxRect buttonBar;   // empty when the page has no button bar
    CxRect label;       // "Menu Template"
    CxRect previewArea; // the white area around the preview
    int nTabHeight = 0; // 0 when there is no tab bar
    bool bWide = false; // the project's TV aspect is 16:9
};

struct MenuPageLayout {
    CxRect list;
    CxRect buttonBar;
    CxRect label;
    CxRect previewArea;
    CxRect preview; // the menu preview, the preview player and the video-album window
    CxRect tabBar;
    CxRect optionArea; // what the option pages are placed in
};

constexpr int kMissingTabBarHeight = 39;

MenuPageLayout LayoutMenuPage(const MenuPageLayoutInput& in);
// The outer rectangle of the frame drawn around the preview inside the preview area.
CxRect MenuPreviewFrameRect(const CxRect& previewArea, bool bWide);
// An option page of the size placed in the option area: centred across, 6 pixels below its top.
CxRect PlaceOptionPage(const CxRect& optionArea, int nWidth, int nHeight);
