// The numbered messages of the burn step: those the main window broadcasts to its pages, those the
// pages send one another, and those they post to the main window.
#pragma once

#include "core/messages.h"

// From the main window to its pages.
constexpr UINT WM_PLACE_STEP_PAGE = 2045; // wParam x | y << 16, lParam width | height << 16
constexpr UINT WM_STORE_PENDING_EDITS = 2046;
constexpr UINT WM_PROJECT_LOADED = 2047; // wParam 1 opened, 0 new
constexpr UINT WM_LANGUAGE_CHANGED = 4824;
constexpr UINT WM_TV_ASPECT_CHANGED = 2260; // also to the previews

// To the main window.
constexpr UINT WM_DISC_CONTENT_CHANGED = 1985;
constexpr UINT WM_STATUS_PANE_TEXT = 5033; // payload: the text of pane 4
constexpr UINT WM_NO_STARBURN_DEVICE = 4030;

// Within the burn step.
constexpr UINT WM_BURN_TAB_SELECTED = 1854;   // wParam tab index
constexpr UINT WM_ENCODE_TAB_SELECTED = 1855; // wParam tab index
constexpr UINT WM_START_BUTTON = 5034;        // wParam button index
constexpr UINT WM_IMAGE_FILE_BUTTON = 8971;   // wParam button index
constexpr UINT WM_LOAD_EJECT_BUTTON = 8972;   // wParam button index
constexpr UINT WM_ENGINE_SETTINGS_CHANGED = 5032;
constexpr UINT WM_NO_RECORDER_FOUND = 1925;
constexpr UINT WM_OPEN_OUTPUT_FOLDER = 4525;
constexpr UINT WM_OPEN_WEB_ALBUM = 10513; // payload: the path of the album's first page
constexpr UINT WM_RELOAD_PROFILE_LIST = 35787;
constexpr UINT WM_STORE_OUTPUT_FOLDER = 35788;
constexpr UINT WM_COMMIT_WEB_ALBUM_FOLDER = 7941;
