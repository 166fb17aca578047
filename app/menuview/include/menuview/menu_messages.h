// The numbered messages of the disc menu view: those the choose-menu page takes from the main window,
// the preview players and its own pages, and those it sends to them.
#pragma once

#include "core/messages.h"

// From the main window.
constexpr UINT WM_MENU_PAGE_AREA = 2045;         // (x | y << 16, width | height << 16)
constexpr UINT WM_MENU_TV_LAYOUT_CHANGED = 2260; // lay out again
constexpr UINT WM_MENU_BEFORE_SAVE = 2046;
constexpr UINT WM_MENU_PROJECT_CHANGED = 2047; // a project was opened or created
constexpr UINT WM_MENU_LANGUAGE_CHANGED = 4824;

// To the main window.
constexpr UINT WM_MENU_DISC_CONTENT_CHANGED = 1985; // the status and the size estimate follow

// Inside the view.
constexpr UINT WM_MENU_TAB_SELECTED = 1856;     // (tab 0..4, 0) from the tab bar
constexpr UINT WM_MENU_PREVIEW_COMMAND = 2925;  // (command, 0)
constexpr UINT WM_MENU_MORE_TEMPLATES = 9715;   // from the button bar
constexpr UINT WM_MENU_REPARSE_REQUEST = 1917;  // an option page changed what the menu shows
constexpr UINT WM_MENU_TEXT_CLICKED = 1920;     // the preview static selected a menu text
constexpr UINT WM_MENU_SHOWN_OR_HIDDEN = 0x589; // (shown flag, page handle) to every descendant
constexpr UINT WM_MENU_TRACK_IMPORTED = 1954;   // (0, 0) with the WAV file's path as payload

// From the preview players.
constexpr UINT WM_MENU_ALBUM_STARTS = 1874;
constexpr UINT WM_MENU_MENU_ENTERED = 1929;
constexpr UINT WM_MENU_PLAY_POSITION = 2259; // (frames at 20 a second, 0)
constexpr UINT WM_MENU_PLAY_VIDEO_ALBUM = 2261;
constexpr UINT WM_MENU_VIDEO_ALBUM_ENDED = 9320;

// Commands of WM_MENU_PREVIEW_COMMAND.
enum PreviewCommand : int {
    kPreviewUp = 1,
    kPreviewDown = 2,
    kPreviewLeft = 3,
    kPreviewRight = 4,
    kPreviewActivate = 5,
    kPreviewPlayMenu = 6,
    kPreviewEnterMenu = 7,
    kPreviewStop = 8,
    kPreviewFirstAlbum = 9,
    kPreviewLastAlbum = 17,
    kPreviewAlbumEnded = 6000,
};
