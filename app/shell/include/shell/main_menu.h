// The main window's menu bar (menu 191) as an id table, and the menus built from it: every command item
// carries its command id in QAction::data; a separator is id 0.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

class QImage;
class QMenu;
class QMenuBar;
class QWidget;

struct MenuSpec {
    int nId = 0;                 // 0 for a separator and for a popup
    std::string strText;         // the resource text; empty for a separator
    std::vector<MenuSpec> items; // a popup's items
};

// The table entries, so that tables read like the menus they make.
inline MenuSpec Item(int nId, const char* pszText)
{
    return {nId, pszText, {}};
}
inline MenuSpec Separator()
{
    return {};
}
inline MenuSpec Popup(const char* pszText, std::vector<MenuSpec> items)
{
    return {0, pszText, std::move(items)};
}

// The popups of the menu bar, in order: File, Organize, Menus, Create, Tools, View, Help.
enum EMainMenuPopup { kFileMenu, kOrganizeMenu, kMenusMenu, kCreateMenu, kToolsMenu, kViewMenu, kHelpMenu };

const std::vector<MenuSpec>& MainMenuTable();

// The menu bar of the table, with QMenu popups as the actions' menus.
QMenuBar* BuildMenuBar(const std::vector<MenuSpec>& table, QWidget* pParent);
// One popup of a table as a menu of its own, titled with the popup's text.
QMenu* BuildPopupMenu(const MenuSpec& popup, QWidget* pParent);

// The command id an action carries; 0 for separators and popups.
int ActionCommandId(const class QAction* pAction);
void SetActionCommandId(QAction* pAction, int nId);

// The key a popup is translated by: the id of the first command found by descending the first items
// of the popup; 0 when there is none.
int FirstCommandOfPopup(const QMenu* pMenu);
// Translates every item and popup of the menu, depth first, from the language file's "MENU" section: a
// command by its id, a popup by "<first command>p", else "<first command>p1" ("0p0" for a popup without
// commands). Absent texts leave the item as it is.
void LocalizeMenu(QMenu* pMenu);
void LocalizeMenuBar(QMenuBar* pMenuBar);

// Gives every command item of the menu bar or menu, in its popups too, its picture from the strip:
// picture i (16 x 16, white showing through) belongs to commands[i]. A null strip changes nothing.
void SetMenuIcons(QWidget* pMenu, const QImage& strip, std::span<const int> commands);
