// The program's pages in the main window: the explore bar and the album editor in the organize step,
// the menu page in the choose-menu step. The program and its views register them the same way.
#pragma once

// Before the main window is built.
void RegisterProgramPages();
// At exit, after the main window is gone.
void FreeProgramPages();
