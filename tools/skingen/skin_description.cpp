#include "skin_description.h"

#include <cstdio>
#include <utility>

namespace skingen {

namespace {

struct Label {
    std::string text;
    std::string tip;
    std::string icon = {};
};

// A bar whose buttons lie in one row from its left edge, one gap apart, centred vertically.
ButtonBar Row(std::string name, int width, int height, int buttonWidth, int buttonHeight, int gap,
              const std::vector<Label>& labels)
{
    ButtonBar bar{std::move(name), width, height, {}};
    int x = 0;
    for (const Label& label : labels) {
        bar.buttons.push_back(
            {x, (height - buttonHeight) / 2, buttonWidth, buttonHeight, label.text, label.tip, label.icon});
        x += buttonWidth + gap;
    }
    return bar;
}

std::string FileName(const char* stem, int id)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d.bmp", stem, id);
    return name;
}

// Pictures of one look and size named stem_NN.bmp, one per colour and label.
std::vector<Picture> Numbered(const char* stem, int firstId, int width, int height, Look look,
                              const std::vector<std::pair<unsigned, std::string>>& items)
{
    std::vector<Picture> pictures;
    int id = firstId;
    for (const auto& [colour, label] : items)
        pictures.push_back({FileName(stem, id++), width, height, look, colour, label});
    return pictures;
}

std::vector<Picture> Concat(std::vector<std::vector<Picture>> parts)
{
    std::vector<Picture> all;
    for (std::vector<Picture>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

SkinDescription Describe()
{
    SkinDescription skin;
    skin.folder = "default";
    skin.windowColours = {0xF3E3D6, 0xF8EDE4, 0xF3E3D6, 0xF3E3D6, 0xF0E6DC, 0xFAF3EE};
    skin.tabBars = {
        {"main_tool_bar", "main_tab", 1024, 60, 198, {"Organize", "Menu", "Burn"}},
        {"edit_tool_bar", "edit_tab", 800, 28, 130, {"Photos", "Options", "Theme", "Album Preview"}},
        {"menu_tool_bar", "menu_tab", 800, 28, 120, {"Music", "Background", "Menu Text", "Navigation", "Preview"}},
        {"burn_tool_bar", "burn_tab", 800, 28, 130, {"Disc", "Output", "Advanced"}},
        // The photo editor's pages, in tab order.
        {"photo_tool_bar",
         "photo_tab",
         800,
         28,
         110,
         {"Duration", "Pan & Zoom", "Text", "Clip-Art", "Subtitle", "Image Process"}},
        {"encode_tool_bar", "encode_tab", 800, 28, 130, {"Encode"}},
        {"edit_tool_bar_video", "edit_video_tab", 800, 28, 130, {"Clips", "Album Preview"}},
    };

    // The sizes the windows give the bars' controls; button 8 of the edit bar opens its menu at 576.
    ButtonBar album =
        Row("album_button", 190, 30, 92, 28, 6, {{"New Album", "Add a new album"}, {"Delete", "Delete the album"}});
    album.buttonHeight = 30;
    skin.stepBars = {
        album,
        Row("edit_button", 1000, 30, 72, 26, 0,
            {{"Add", "Add the selected photos"},
             {"Add All", "Add all photos"},
             {"Remove", "Remove the selected photos"},
             {"Left", "Rotate left"},
             {"Right", "Rotate right"},
             {"Edit", "Edit the photos"},
             {"Auto", "Auto-adjust exposure"},
             {"Music", "Add background music"},
             {"More", "More"}}),
        // Eleven buttons within the options page's width at 1024 x 768.
        Row("transition_button", 895, 33, 62, 29, 2,
            {{"Add", "Add music"},
             {"Remove", "Remove music"},
             {"Up", "Move up"},
             {"Down", "Move down"},
             {"Trim", "Trim the music"},
             {"Play", "Play the music", "media-playback-start-symbolic"},
             {"-1 s", "Start one second earlier"},
             {"+1 s", "Start one second later"},
             {"CD", "Import from an audio CD", "media-optical-symbolic"},
             {"Rec", "Record", "media-record-symbolic"},
             {"More", "More", "view-more-horizontal-symbolic"}}),
        Row("burn_button", 160, 60, 156, 56, 0, {{"Burn Now", "Burn now"}}),
    };

    // Buttons that only show an icon.
    const auto icon = [](const char* name, const char* tip) { return Label{"", tip, name}; };
    const Label stop = icon("media-playback-stop-symbolic", "Stop");
    skin.dialogBars = {
        // The preview pages place these bars at 48 x 26 beside the preview, Play at 64 x 26.
        // The preview's hint asks the user to press the <Play> button: this one says so.
        Row("album_preview_play_begin_button", 64, 26, 64, 26, 0,
            {{"Play", "Play from the beginning", "media-playback-start-symbolic"}}),
        Row("album_preview_play_current_button", 48, 26, 48, 26, 0,
            {icon("media-seek-forward-symbolic", "Play from the current photo")}),
        Row("album_preview_stop_button", 48, 26, 48, 26, 0, {stop}),
        Row("photo_edit_navigator_button", 208, 24, 28, 24, 2,
            {icon("go-first-symbolic", "Go to the first photo"),
             icon("go-previous-symbolic", "Go to the previous photo"), icon("go-next-symbolic", "Go to the next photo"),
             icon("go-last-symbolic", "Go to the last photo"), icon("object-rotate-right-symbolic", "Rotate right"),
             icon("object-rotate-left-symbolic", "Rotate left"), icon("view-refresh-symbolic", "Reload the previews")}),
        Row("trans_music_audio_match_button", 43, 20, 21, 20, 1,
            {icon("zoom-fit-best-symbolic", "Match the slideshow to the music"),
             icon("edit-undo-symbolic", "Undo the match")}),
        Row("trans_music_slide_duration_reset_button", 20, 20, 20, 20, 0,
            {icon("document-revert-symbolic", "Reset all durations")}),
        Row("trans_music_trans_oper_button", 137, 16, 45, 16, 1,
            {{"All", "Random transitions from all"},
             {"Set", "Random transitions from the subset"},
             {"None", "No transitions"}}),
        Row("burn_page_browser_button", 36, 22, 36, 22, 0, {{"", "Set disc image file", "document-open-symbolic"}}),
        Row("burn_page_load_eject_button", 74, 22, 36, 22, 2, {{"Load", "Load CD"}, {"Eject", "Eject CD"}}),
        Row("audio_trim_button", 222, 24, 30, 24, 2,
            {icon("selection-start-symbolic", "Start to trim"), icon("selection-end-symbolic", "Stop to trim"),
             icon("media-playback-start-symbolic", "Play"), icon("media-playback-pause-symbolic", "Pause"), stop,
             icon("media-skip-backward-symbolic", "Home"), icon("media-skip-forward-symbolic", "End")}),
        Row("encode_button", 160, 60, 156, 56, 0, {{"Start", "Burn now"}}),
        Row("browse_menu_template_button", 150, 22, 150, 22, 0, {{"More Templates", "More menu templates"}}),
        Row("photo_edit_preview_play_button", 72, 24, 72, 24, 0,
            {{"Preview", "Preview", "media-playback-start-symbolic"}}),
        Row("photo_edit_preview_stop_button", 72, 24, 72, 24, 0, {{"Stop", "Stop", "media-playback-stop-symbolic"}}),
        // One bar per position of the custom pan/zoom page, at the size that page gives its reset buttons.
        Row("photo_edit_reset_button", 52, 22, 52, 22, 0,
            {{"Reset", "Reset the position", "document-revert-symbolic"}}),
        Row("video_clips_toolbar", 216, 26, 72, 26, 0,
            {{"Add", "Add the selected files"}, {"Add All", "Add all files"}, {"Remove", "Remove the selected clips"}}),
    };

    // Icon strips hold one image per word of their label; red (0xFF0000) and white are the keys that the
    // image lists make transparent.
    skin.misc = {"misc_bitmap", "misc", "file",
                 Concat({
                     Numbered("misc", 0, 12, 8, Look::Arrow, {{0, "up"}, {0, "down"}}),
                     Numbered("misc", 2, 112, 86, Look::Frame, {{0xC8C8C8, ""}, {0x3C78D2, ""}, {0xA0B4D2, ""}}),
                     // Shown where a photo's thumbnail is still loading, on the white of its frame.
                     Numbered("misc", 5, 32, 32, Look::Sign, {{0x9098A0, "image-x-generic-symbolic"}}),
                     // A slide's status marks over the foot of its thumbnail: auto-adjusted exposure, (no
                     // use), overlays, subtitle; each a white sign on its own colour (the key).
                     Numbered("misc", 6, 11, 11, Look::Sign,
                              {{0xFFFFFF, "display-brightness-symbolic"},
                               {0xFFFFFF, ""},
                               {0xFFFFFF, "insert-text-symbolic"},
                               {0xFFFFFF, "media-view-subtitles-symbolic"}}),
                     Numbered("misc", 10, 78, 78, Look::Frame, {{0xC8C8C8, ""}, {0x3C78D2, ""}, {0xA0B4D2, ""}}),
                     Numbered("misc", 13, 13, 13, Look::ThemeIcons, {{0x0060C0, "audio-volume-high-symbolic"}}),
                     Numbered("misc", 14, 48, 16, Look::ThemeIcons,
                              {{0x1E3250, "emblem-music-symbolic emblem-photos-symbolic emblem-videos-symbolic"}}),
                     // The music list's marks: 0 music that starts after the slides end, 2 music heard
                     // with them (1 has no use).
                     Numbered("misc", 15, 48, 16, Look::ThemeIcons,
                              {{0x1E3250, "audio-volume-muted-symbolic  emblem-music-symbolic"}}),
                     Numbered("misc", 16, 400, 8, Look::Panel, {{0x9098A0, ""}, {0x3C78D2, ""}}),
                     Numbered("misc", 18, 9, 16, Look::Panel, {{0x1E3250, ""}}),
                 })};
    for (const int id : {14, 15})
        skin.misc.pictures[id].key = 0xFF0000;
    const unsigned statusColours[] = {0xC8820A, 0x808080, 0x3C78D2, 0x3C8C50};
    for (int i = 0; i < 4; ++i)
        skin.misc.pictures[6 + i].key = statusColours[i];
    // The dialogs' header pictures, one per slot, as wide as the inside of the dialogs that show it at
    // their own size (the widest of them where several share a slot); the icon tells what the dialog is
    // about.
    const struct {
        int width;
        unsigned colour;
        const char* icon;
    } hints[] = {
        {360, 0x3C6E9B, "document-edit-symbolic"},          // 0 album name
        {470, 0x3C6E9B, "folder-pictures-symbolic"},        // 1 album properties
        {436, 0x4A7A4A, "camera-photo-symbolic"},           // 2 photo options
        {428, 0x4A7A4A, "view-dual-symbolic"},              // 3 transition options
        {480, 0x5A5A9B, "media-playlist-shuffle-symbolic"}, // 4 random transitions
        {508, 0x8A5A3C, "media-optical-cd-audio-symbolic"}, // 5 audio CD import
        {410, 0x9B3C3C, "audio-input-microphone-symbolic"}, // 6 sound recorder
        {534, 0x8A5A3C, "edit-cut-symbolic"},               // 7 audio trimming
        {420, 0x3C6E9B, "image-x-generic-symbolic"},        // 8
        {420, 0x3C6E9B, "audio-x-generic-symbolic"},        // 9
        {480, 0x2E5A87, "media-optical-dvd-symbolic"},      // 10 the output jobs
        {480, 0x9B6A2E, "dialog-warning-symbolic"},         // 11 error report
        {480, 0x2E5A87, "insert-image-symbolic"},           // 12 the video file job
    };
    skin.hints = {"dialog_hint_bitmap", "hint", "background", {}};
    for (int i = 0; i < 13; ++i)
        skin.hints.pictures.push_back(
            {FileName("hint", i), hints[i].width, 56, Look::Hint, hints[i].colour, hints[i].icon});
    std::vector<std::pair<unsigned, std::string>> formats;
    // Slots 0-4 are the output types DVD, VCD, SVCD, Blu-ray and web album; slot 5 + id the output-profile
    // group of that id in data/profiles (MP4, WebM, AVI, MPEG-2), the rest for groups a profile file adds.
    for (const char* label : {"DVD", "VCD", "SVCD", "BD", "Web", "MP4", "WebM", "AVI", "MPG", "MKV", "MOV", "WMV",
                              "FLV", "3GP", "iPod", "PSP"})
        formats.push_back({0x506E96, label});
    skin.formats = {"output_format_group", "format", "file", Numbered("format", 0, 46, 30, Look::Panel, formats)};
    skin.formatColours = {0xE8E8E8, 0xC0C0C0, 0x808080, 0xFFFFFF};

    skin.albumListFolder = "album_list";
    skin.albumRows = {
        {"normal.bmp", 230, 70, Look::AlbumRow, 0xF0F4FA, ""},
        {"selected.bmp", 230, 70, Look::AlbumRow, 0x789BC8, ""},
        {"grayed.bmp", 230, 70, Look::AlbumRow, 0xC8C8C8, ""},
        {"normal_video.bmp", 230, 70, Look::AlbumRow, 0xFAF4E6, ""},
        {"selected_video.bmp", 230, 70, Look::AlbumRow, 0xC89B78, ""},
        {"grayed_video.bmp", 230, 70, Look::AlbumRow, 0xD2D2C8, ""},
    };
    skin.resources = {
        {"101.bmp", 480, 300, Look::Panel, 0x3C5A82, "Lumivane"},
        // The menu page's TV frame, cut into pieces at fixed places: the preview leaves 15 pixels of it
        // left and top, 23 right and 43 below. The bottom strip is coloured to its top (45), as its
        // stretched middle reaches under the right border, beyond the preview.
        {"102.bmp", 400, 300, Look::Frame, 0x1E3250, "", 0xFFFFFF, {15, 15, 23, 45}},
    };
    return skin;
}

} // namespace

const SkinDescription& Skin()
{
    static const SkinDescription skin = Describe();
    return skin;
}

} // namespace skingen
