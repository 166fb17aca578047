// The burn step of the main window: the burn view with what it works with (the desktop's answers, the
// burning engines), made when the program registers its pages and freed after the window is gone.
#pragma once

// Registers the burn step's page, tells the page about output types the window chooses, and reports
// the burn view's option page to the menu updates.
void RegisterBurnStep();
// The option page the burn view shows; -1 without a burn view.
int CurrentBurnOptionPage();
// After the main window (and with it the page) is gone.
void FreeBurnStep();
