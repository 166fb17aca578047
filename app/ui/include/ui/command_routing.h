// Menu and accelerator commands travel as message 0x0111 (command id, 0). A widget that handles a
// command accepts its event (QEvent::accept); one that does not leaves it ignored, as every widget
// that knows nothing of commands does, and the command goes on to its parent, as far as the top-level
// window.
#pragma once

#include "core/messages.h"

class QWidget;

namespace ui {

inline constexpr UINT WM_COMMAND = 0x0111;
// Sent as a menu opens, after the main window has updated its items, so that a page updates the items
// of its own commands: wParam the QMenu, lParam its position among its parent's items.
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;

// Sends the command to the widget and, while nobody handles it, to each of its parents in turn. True
// when one of them handled it.
bool RouteCommand(QWidget* widget, int nCommandId);

} // namespace ui
