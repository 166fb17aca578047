// The numbered messages one window library sends to a window of another: the step pages to the main
// window, the main window and the shared windows to one step page, the music lists to their page.
// Each is named here once, on the floor that every sender and receiver reaches.
#pragma once

#include "core/messages.h"

// To the main window.
inline constexpr UINT WM_DISC_CONTENT_CHANGED = 1985; // the albums changed: the status and the size estimate follow
inline constexpr UINT WM_STATUS_PANE_TEXT = 5033;     // payload: the text of status pane 4

// To the album editor after New or Open was cancelled at the save question: it shows its list's album
// again, with wParam 1 forgetting the album it showed first.
inline constexpr UINT WM_RESELECT_ALBUM = 2049;
// To the burn view: show option page wParam (also its tab bar's notification); the recorder engine
// settings changed, choose the engine again.
inline constexpr UINT WM_BURN_TAB_SELECTED = 1854;
inline constexpr UINT WM_ENGINE_SETTINGS_CHANGED = 5032;
// To the menu page: show page wParam 0..4 (also its tab bar's notification).
inline constexpr UINT WM_MENU_TAB_SELECTED = 1856;
// To a page with music: a clip was dropped or moved in its list or timeline, the music is written again;
// to the timeline: rebuild its clips.
inline constexpr UINT WM_REBUILD_MUSIC = 3329;
