// Menu 194, the organize page's popup menus, as an id table: twelve popups by position (see
// ui/editor_menus.h), each a list of commands.
#pragma once

#include "shell/main_menu.h"

#include <vector>

const std::vector<MenuSpec>& EditorMenuTable();
