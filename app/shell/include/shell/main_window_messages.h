// The numbered messages the main window and its step pages exchange.
#pragma once

#include "core/messages.h"

#include <cstdint>

inline constexpr UINT WM_MAIN_SWITCH_STEP = 1923;        // step 0, 1 or 2: the tab bar was clicked
inline constexpr UINT WM_MAIN_ALBUMS_CHANGED = 1985;     // a page changed the albums: the status follows
inline constexpr UINT WM_MAIN_STATUS_TEXT = 5033;        // payload: the text of status pane 4
inline constexpr UINT WM_MAIN_CHECK_DIRECTX = 10880;     // posted at the end of start-up
inline constexpr UINT WM_MAIN_CHECK_SYSTEM = 10881;      // posted at the end of start-up
inline constexpr UINT WM_MAIN_OPEN_COMMAND_LINE = 10882; // posted at the end of start-up
inline constexpr UINT WM_PAGE_AREA = 2045;               // wParam left | top << 16, lParam width | height << 16
inline constexpr UINT WM_PAGE_PROJECT_LOADED = 2047;     // wParam 1 after an open, 0 after New
inline constexpr UINT WM_PAGE_PROJECT_CLOSING = 2044;    // the albums are about to go: pages forget them
// To the album editor after New or Open was cancelled at the save question: it shows its list's album
// again, with wParam 1 forgetting the album it showed first.
inline constexpr UINT WM_RESELECT_ALBUM = 2049;

// The step pages' control ids, in step order: organize, choose menu, burn.
inline constexpr int IDD_PAGE_ORGANIZE = 150;
inline constexpr int IDD_PAGE_MENU = 147;
inline constexpr int IDD_PAGE_BURN = 175;
// Inside the steps: the burn view the burn step's page holds, the menu view's music and background
// pages, and the organize step's photo page and album editor.
inline constexpr int IDD_BURN_VIEW = 149;
inline constexpr int IDD_MENU_MUSIC_PAGE = 172;
inline constexpr int IDD_MENU_BACKGROUND_PAGE = 173;
inline constexpr int IDD_PHOTO_PAGE = 153;
inline constexpr int IDD_ALBUM_EDITOR = 152;
// To the burn view: show option page wParam; the recorder engine settings changed.
inline constexpr UINT WM_BURN_OPTION_PAGE = 1854;
inline constexpr UINT WM_BURN_ENGINE_CHANGED = 5032;

// Two 16-bit values in one parameter, low word first, as 2045 carries them.
constexpr uint32_t MakeWordPair(int nLow, int nHigh)
{
    return static_cast<uint16_t>(nLow) | static_cast<uint32_t>(static_cast<uint16_t>(nHigh)) << 16;
}
constexpr int LowWord(uint64_t value)
{
    return static_cast<int16_t>(value & 0xFFFF);
}
constexpr int HighWord(uint64_t value)
{
    return static_cast<int16_t>((value >> 16) & 0xFFFF);
}
