// The numbered messages the main window and its step pages exchange.
#pragma once

#include "core/messages.h"
#include "ui/main_window_broadcasts.h"
#include "ui/page_messages.h"

#include <cstdint>

inline constexpr UINT WM_MAIN_SWITCH_STEP = 1923;        // step 0, 1 or 2: the tab bar was clicked
inline constexpr UINT WM_MAIN_CHECK_DIRECTX = 10880;     // posted at the end of start-up
inline constexpr UINT WM_MAIN_CHECK_SYSTEM = 10881;      // posted at the end of start-up
inline constexpr UINT WM_MAIN_OPEN_COMMAND_LINE = 10882; // posted at the end of start-up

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
