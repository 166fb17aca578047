// The program's pages in the main window: the explore bar and the album editor in the organize step,
// the menu page in the choose-menu step and the burn view in the burn step, with what the menu's updates
// need to know of them. The program and its views register them the same way.
#pragma once

#include <cstdint>

// Before the main window is built.
void RegisterProgramPages();
// At exit, after the main window is gone.
void FreeProgramPages();

// Arms (bOn) the project progress of the main window the UI context names with the text of the string
// id, or ends it; nothing without a main window. The menu view's builds register it.
void SwitchMainWindowProgress(bool bOn, uint32_t nStringId);

struct TVOptionsPage;
class QWidget;
// The burn view's TV options page as the Options dialog's General page embeds it (registered by
// RegisterProgramPages).
TVOptionsPage MakeTVOptionsPage(QWidget* pParent);
