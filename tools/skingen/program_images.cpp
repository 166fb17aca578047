#include "program_images.h"

namespace skingen {

const std::vector<Picture>& ProgramImages()
{
    static const std::vector<Picture> images = [] {
        // Icons: "General" and "Album Default", 32 pixels square, on the list's transparent magenta.
        Picture icons{"opt_images_list_normal.bmp",
                      64,
                      32,
                      Look::ThemeIcons,
                      0x2F5E9A,
                      "emblem-system-symbolic emblem-photos-symbolic"};
        icons.key = 0xFF00FF;
        // The timeline's item backgrounds: normal, under the mouse, selected, both; the title and credit
        // items show what they stand for; the music clip's band in three pieces, selected then normal.
        const std::string states = "E8ECF2 F4F0D8 9CC0F0 B8D4F8";
        Picture title{"timeline-album-title.bmp", 280, 70, Look::Cells, 0, states};
        title.card = Card::Title;
        Picture credits{"timeline-album-credit.bmp", 280, 70, Look::Cells, 0, states};
        credits.card = Card::Credits;
        return std::vector<Picture>{
            {"opt_listbox_select.bmp", 100, 58, Look::Panel, 0xA9C6EA, ""},
            icons,
            {"timeline-photo-item.bmp", 400, 100, Look::Cells, 0, states},
            {"timeline-transition-item.bmp", 200, 50, Look::Cells, 0, states},
            title,
            credits,
            {"timeline-music-item.bmp", 54, 30, Look::Cells, 0, "3C78D2 3C78D2 3C78D2 C8DCF0 C8DCF0 C8DCF0"}};
    }();
    return images;
}

} // namespace skingen
