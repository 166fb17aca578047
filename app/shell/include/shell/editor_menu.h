// Menu 194, the organize page's popup menus, as an id table: twelve popups by position (see
// ui/editor_menus.h), each a list of commands.
#pragma once

#include "shell/main_menu.h"

#include <vector>

class CEditorMenus;
class CMenuVW;
class QMenu;
class QWidget;

const std::vector<MenuSpec>& EditorMenuTable();

// Popup nPopup of menu 194 as the organize page shows it: its items with their pictures (toolbar 276,
// white showing through) and in the user's language. The caller owns it.
QMenu* BuildEditorPopup(size_t nPopup);

// Every popup of menu 194, built as above, into the menus.
void LoadEditorPopups(CEditorMenus& menus);

// The Organize menu's "Add Blank Image" popup: the blank slide colours as swatches, then "More Colors ..."
// and "Custom Blank Image ...", in the user's language. The parent owns it.
CMenuVW* BuildBlankImageMenu(QWidget* pParent);
// Puts that popup into the first popup of menu 194 and into "More" (taking it out of them first).
void InsertBlankImagePopup(CEditorMenus& menus, QMenu* pBlankImage);
