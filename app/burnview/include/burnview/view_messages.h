// The numbered messages of the burn step: those the pages send one another and those they post to the
// main window; what the main window broadcasts and the messages shared with other windows are named in
// the toolkit's headers.
#pragma once

#include "core/messages.h"
#include "ui/main_window_broadcasts.h"
#include "ui/page_messages.h"

// To the main window.
constexpr UINT WM_NO_STARBURN_DEVICE = 4030;

// Within the burn step.
constexpr UINT WM_ENCODE_TAB_SELECTED = 1855; // wParam tab index
constexpr UINT WM_START_BUTTON = 5034;        // wParam button index
constexpr UINT WM_IMAGE_FILE_BUTTON = 8971;   // wParam button index
constexpr UINT WM_LOAD_EJECT_BUTTON = 8972;   // wParam button index
constexpr UINT WM_NO_RECORDER_FOUND = 1925;
constexpr UINT WM_RELOAD_PROFILE_LIST = 35787;
constexpr UINT WM_STORE_OUTPUT_FOLDER = 35788;
constexpr UINT WM_COMMIT_WEB_ALBUM_FOLDER = 7941;
