#include "skin_description.h"

namespace skingen {

const SkinDescription& Skin()
{
    static const SkinDescription skin{
        "default",
        {0xF3E3D6, 0xF8EDE4, 0xF3E3D6, 0xF3E3D6, 0xF0E6DC, 0xFAF3EE},
        {
            {"main_tool_bar", "main_tab", 1024, 60, 198, {"Organize", "Menu", "Burn"}},
            {"edit_tool_bar", "edit_tab", 800, 28, 130, {"Photos", "Music", "Transitions", "Options"}},
            {"menu_tool_bar", "menu_tab", 800, 28, 120, {"Templates", "Background", "Music", "Text", "Buttons"}},
            {"burn_tool_bar", "burn_tab", 800, 28, 130, {"Disc", "Output", "Advanced"}},
            {"photo_tool_bar", "photo_tab", 800, 28, 110, {"Adjust", "Crop", "Rotate", "Effects", "Text", "Pan/Zoom"}},
            {"encode_tool_bar", "encode_tab", 800, 28, 130, {"Encode"}},
            {"edit_tool_bar_video", "edit_video_tab", 800, 28, 130, {"Clips", "Options"}},
        },
    };
    return skin;
}

} // namespace skingen
