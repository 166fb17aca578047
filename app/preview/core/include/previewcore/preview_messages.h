// The numbered messages between a preview player, its owner page and itself.
#pragma once

#include "core/messages.h"

constexpr UINT WM_PREVIEW_PLAY_REQUESTED = 0x752;   // to the parent: an album starts
constexpr UINT WM_PREVIEW_MENU_RESTART = 0x789;     // to the parent: the menu starts again
constexpr UINT WM_PREVIEW_MENU_DONE = 0x7A6;        // to itself: the menu's music and thread ended
constexpr UINT WM_PREVIEW_PROJECT_OPENED = 0x7FF;   // forget the album
constexpr UINT WM_PREVIEW_PROJECT_SAVING = 0x7FE;   // stop before the project is saved
constexpr UINT WM_PREVIEW_NEW_PROJECT = 0x800;      // stop: the project is replaced
constexpr UINT WM_PREVIEW_SLIDES_DONE = 0x8D2;      // to itself: the workers ended without a stop
constexpr UINT WM_PREVIEW_POSITION = 0x8D3;         // to the parent: position, total (preview frames)
constexpr UINT WM_PREVIEW_ASPECT_CHANGED = 0x8D4;   // lay out again
constexpr UINT WM_PREVIEW_PLAY_VIDEO_ALBUM = 0x8D5; // to the parent: index, album
constexpr UINT WM_PREVIEW_FINISHED = 0xB6D;         // to the parent: 6000 all done, 8 music ended after
constexpr UINT WM_PREVIEW_PAGE_SHOWN = 0x589;       // wParam: shown
constexpr UINT WM_PREVIEW_ALBUM_SELECTED = 0x611;   // the album editor's selection changed
constexpr UINT WM_PREVIEW_BEFORE_FULL_SCREEN = 0x7D2;

constexpr WPARAM kPreviewFinishedAll = 6000;
constexpr WPARAM kPreviewFinishedMusic = 8;
