// The numbered messages of the disc menu view's own pages; what it takes from the main window and sends
// to it is named in the toolkit's headers, what the preview players post in previewcore's.
#pragma once

#include "core/messages.h"
#include "ui/main_window_broadcasts.h"
#include "ui/page_messages.h"
#include "previewcore/preview_messages.h"

// Inside the view.
constexpr UINT WM_MENU_MORE_TEMPLATES = 9715;  // from the button bar
constexpr UINT WM_MENU_REPARSE_REQUEST = 1917; // an option page changed what the menu shows
constexpr UINT WM_MENU_TEXT_CLICKED = 1920;    // the preview static selected a menu text

// Commands of WM_PREVIEW_COMMAND.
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
