// What the generated skin holds: its folder, window colours and tab bars, with their sizes and labels.
#pragma once

#include <string>
#include <vector>

namespace skingen {

struct TabBar {
    std::string name;   // element name in the skin file
    std::string folder; // bitmap folder below the skin root
    int width;          // of the background
    int height;         // of every picture and of the tab strip
    int tabWidth;
    std::vector<std::string> labels; // one per tab
};

// Tabs start here, from button_x0, one gap apart.
inline constexpr int kFirstTabX = 15;
inline constexpr int kTabGap = 3;
inline constexpr int kButtonX0 = 2;

// Where tab i lies, from button_x0: its hotspot, and where its pictures are drawn.
inline int TabLeft(const TabBar& bar, int i)
{
    return kFirstTabX + i * (bar.tabWidth + kTabGap);
}

struct SkinDescription {
    std::string folder;
    // main_dlg, organize_page, menu_page, burn_page, photo_configure, tab_page (0x00BBGGRR)
    std::vector<unsigned> windowColours;
    std::vector<TabBar> tabBars;
};

const SkinDescription& Skin();

} // namespace skingen
