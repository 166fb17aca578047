#include "program_images.h"

namespace skingen {

const std::vector<Picture>& ProgramImages()
{
    static const std::vector<Picture> images = [] {
        // Icons: "General" and "Album Default", 32 pixels square, on the list's transparent magenta.
        Picture icons{"opt_images_list_normal.bmp", 64, 32, Look::Icon, 0x2F5E9A, "G A"};
        icons.key = 0xFF00FF;
        return std::vector<Picture>{{"opt_listbox_select.bmp", 100, 58, Look::Panel, 0xA9C6EA, ""}, icons};
    }();
    return images;
}

} // namespace skingen
