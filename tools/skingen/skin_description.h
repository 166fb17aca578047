// What the generated skin holds: its folder, window colours, tab bars, button bars, the dialogs' pictures
// and the resource library's bitmaps, with their sizes and labels.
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

struct BarButton {
    int x, y, width, height;
    std::string label; // drawn on the button, after the icon when it has one
    std::string tip;   // its tooltip
    std::string icon;  // the icon theme's action icon drawn on it; empty: none
};

// A button bar: four strips of the whole bar, one per state, with its buttons' rectangles.
struct ButtonBar {
    std::string name; // element name; also the bitmap folder below the skin root
    int width;
    int height;
    std::vector<BarButton> buttons;
    int buttonHeight = 0; // written as "button_height" when not 0 (the album button bar)
};

// The four strips in the order normal, highlighted, clicked, disabled: attribute and file names.
inline constexpr const char* kStripNames[] = {"normal", "highlighted", "clicked", "disabled"};

// What a picture shows in the drawn skin; the flat skin fills it with one colour.
enum class Look {
    Panel,      // a shaded panel with the label centred
    Frame,      // a frame of the colour around a white middle, of the picture's border widths
    Arrow,      // a sort arrow in the three grey tones the program maps to the system's 3-D colours
    AlbumRow,   // an album list row in the colour, with a picture well on its left
    Cells,      // a strip of equal cells, one per hex colour word of the label, each a shaded tile on black
    Hint,       // a dialog's header band in the colour with the icon theme's icon named by the label
    ThemeIcons, // square pictures on the key colour, one per word of the label: the icon theme's icon of
                // that name in the colour; an empty word leaves its square blank
    Sign,       // one picture shown without a mask: the icon theme's icon named by the label (none when
                // empty) in the colour, its edges smoothed into the key colour that fills the picture
};

// What each tile of a Cells strip shows above the foot its item writes in (20 pixels of it).
enum class Card {
    None,
    Title,   // a title card: a screen with a heading and a shorter line under it
    Credits, // rolling credits: a screen of centred lines, an arrow up beside them
};

struct Picture {
    std::string file;
    int width;
    int height;
    Look look;
    unsigned colour; // 0xRRGGBB
    // Panel: the text; ThemeIcons: one word per image of the strip; Arrow: "up" or "down"; Hint, Sign:
    // the icon's name
    std::string label;
    unsigned key = 0xFFFFFF; // ThemeIcons, Sign: the colour around the words or pictures
    // Frame: the border's widths left, top, right, bottom; all 0 gives an even border of a twentieth
    // of the shorter side.
    struct Border {
        int left = 0, top = 0, right = 0, bottom = 0;
    } border = {};
    Card card = Card::None; // Cells: what each tile shows
};

// A folder of pictures named in the skin file, each picture by its "id".
struct PictureGroup {
    std::string element; // element name in "skin_minor"
    std::string folder;
    const char* attribute; // the attribute of "bitmap" that names the file
    std::vector<Picture> pictures;
};

struct SkinDescription {
    std::string folder;
    // main_dlg, organize_page, menu_page, burn_page, photo_configure, tab_page (0x00BBGGRR)
    std::vector<unsigned> windowColours;
    std::vector<TabBar> tabBars;
    std::vector<ButtonBar> stepBars;   // children of "skins"
    std::vector<ButtonBar> dialogBars; // children of "skin_minor"
    PictureGroup misc;
    PictureGroup hints;
    PictureGroup formats;
    // output_format_group's colours: bk_color, bk_select_color, text_color, text_select_color (0x00BBGGRR)
    std::vector<unsigned> formatColours;
    // album_list: normal, selected, grayed, normal_video, selected_video, grayed_video
    std::string albumListFolder;
    std::vector<Picture> albumRows;
    // The resource library's bitmaps, named by their ids.
    std::vector<Picture> resources;
};

const SkinDescription& Skin();

} // namespace skingen
