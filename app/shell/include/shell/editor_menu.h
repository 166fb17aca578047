// Menu 194, the organize page's popup menus, as an id table: twelve popups by position (see
// ui/editor_menus.h), each a list of commands.
#pragma once

#include "shell/main_menu.h"

#include <vector>

const std::vector<MenuSpec>& EditorMenuTable();

// Popup nPopup of menu 194 as the organize page shows it: its items with their pictures (toolbar 276,
// white showing through) and in the user's language. The caller owns it.
QMenu* BuildEditorPopup(size_t nPopup);
