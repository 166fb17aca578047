// The numbered messages the main window and its step pages send to all their windows (every descendant:
// the pages, their dialogs, the preview players, the lists). Each is named here once, so that the
// shell that sends it and the windows on every floor below that take it speak of one number.
#pragma once

#include "core/messages.h"

// From the main window.
inline constexpr UINT WM_APP_ACTIVATED = 2003;       // (1 the program became active, 0 it went to the back)
inline constexpr UINT WM_PROJECT_CLOSING = 2044;     // the albums are about to go: forget them
inline constexpr UINT WM_PAGE_AREA = 2045;           // wParam left | top << 16, lParam width | height << 16
inline constexpr UINT WM_STORE_PENDING_EDITS = 2046; // (1 before New, an open or an output job's copy; else 0)
inline constexpr UINT WM_PROJECT_LOADED = 2047;      // (1 after an open, 0 after New or a new temporary folder)
inline constexpr UINT WM_TV_ASPECT_CHANGED = 2260;   // (0 the aspect correction, 1 the photo scale): lay out again
inline constexpr UINT WM_LANGUAGE_CHANGED = 4824;    // texts, skins and menus again in the language

// From a step page or the album editor.
inline constexpr UINT WM_PAGE_SHOWN = 1417;  // (1 shown, 0 hidden; the page) to every descendant
inline constexpr UINT WM_NEW_PROJECT = 2048; // the project is replaced: players stop
