// The numbered messages between a preview player, its owner page and itself.
#pragma once

#include "core/messages.h"

constexpr UINT WM_PREVIEW_PLAY_REQUESTED = 0x752;   // to the parent: an album starts
constexpr UINT WM_PREVIEW_MENU_RESTART = 0x789;     // to the parent: the menu starts again
constexpr UINT WM_PREVIEW_MENU_DONE = 0x7A6;        // to itself: the menu's music and thread ended
constexpr UINT WM_PREVIEW_SLIDES_DONE = 0x8D2;      // to itself: the workers ended without a stop
constexpr UINT WM_PREVIEW_POSITION = 0x8D3;         // to the parent: position, total (preview frames)
constexpr UINT WM_PREVIEW_PLAY_VIDEO_ALBUM = 0x8D5; // to the parent: index, album
// To the parent: kPreviewFinishedAll all done, kPreviewFinishedMusic the music ended after; the menu
// view's preview buttons send their commands to the page by it too.
constexpr UINT WM_PREVIEW_COMMAND = 0xB6D;
constexpr UINT WM_PREVIEW_ALBUM_SELECTED = 0x611; // the album editor's selection changed
constexpr UINT WM_PREVIEW_BEFORE_FULL_SCREEN = 0x7D2;

constexpr WPARAM kPreviewFinishedAll = 6000;
constexpr WPARAM kPreviewFinishedMusic = 8;
