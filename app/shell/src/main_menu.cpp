/*
 * Builds Qt menus from a static table of specs, where each spec is a submenu, a separator or a
 * command, and stores each command's integer id in its QAction's data. MainMenuTable supplies the
 * table, and BuildMenuBar or BuildPopupMenu turn specs into menus through the recursive AddItems.
 * LocalizeMenu, LocalizeMenuBar and SetMenuIcons later walk the finished actions and look up
 * captions and icons by those stored ids. Menus must therefore be built through these functions
 * before they are translated or given icons.
 */
#include "shell/main_menu.h"

#include "shell/menu_toolbar.h"

#include "shellcore/localization.h"

#include "ui/menu_vw.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>

namespace {

// A spec that has children becomes a submenu and its own id is ignored. A childless spec with id 0
// becomes a separator, and any other spec becomes a command. Children are checked first, so a
// popup spec with id 0 still becomes a submenu.
void AddItems(QMenu* pMenu, const std::vector<MenuSpec>& items)
{
    for (const MenuSpec& item : items) {
        if (!item.items.empty()) {
            QMenu* pPopup = pMenu->addMenu(QString::fromStdString(item.strText));
            AddItems(pPopup, item.items);
        } else if (item.nId == 0) {
            pMenu->addSeparator();
        } else {
            // The id travels in the action's data so ActionCommandId can read it back later, for
            // translation and for matching icons.
            SetActionCommandId(pMenu->addAction(QString::fromStdString(item.strText)), item.nId);
        }
    }
}

// Walks the actions depth-first and replaces each caption only when the language file has text for
// it. When the lookup comes back empty, the caption from the table stays.
void TranslateActions(const QList<QAction*>& actions, const CLanguageFile& language)
{
    for (QAction* pAction : actions) {
        std::string strText;
        if (QMenu* pPopup = pAction->menu()) {
            // A submenu has no id of its own, so it is keyed by the first command inside it. A
            // popup whose first item is 57600 tries "57600p" and then "57600p1". A popup with no
            // command at its head (nFirst is 0) tries only "0p0".
            const int nFirst = FirstCommandOfPopup(pPopup);
            strText = nFirst ? language.GetMenuText(std::to_string(nFirst) + "p") : std::string();
            if (strText.empty())
                strText = language.GetMenuText(nFirst ? std::to_string(nFirst) + "p1" : std::string("0p0"));
        } else {
            // A separator's id is 0 as well, so an entry "0" turns every separator into that text.
            strText = language.GetMenuText(std::to_string(ActionCommandId(pAction)));
            // A separator cannot show text, so one that received a translation is turned back into
            // a plain item.
            if (!strText.empty() && pAction->isSeparator())
                pAction->setSeparator(false);
        }
        if (!strText.empty())
            pAction->setText(QString::fromStdString(strText));
        // The owner-drawn menus of the program's own class keep their captions (colour swatches).
        QMenu* pPopup = pAction->menu();
        if (pPopup && !dynamic_cast<CMenuVW*>(pPopup))
            TranslateActions(pPopup->actions(), language);
    }
}

// Only command actions get icons. Submenu actions are skipped and descended into. Commands missing
// from the map keep whatever icon they already had.
void SetIcons(const QList<QAction*>& actions, const std::map<int, QIcon>& icons)
{
    for (QAction* pAction : actions) {
        if (QMenu* pPopup = pAction->menu()) {
            SetIcons(pPopup->actions(), icons);
            continue;
        }
        if (const auto icon = icons.find(ActionCommandId(pAction)); icon != icons.end())
            pAction->setIcon(icon->second);
    }
}

} // namespace

// The table is a function-local static, built once on first call and shared by every caller. In
// the captions, '&' marks the mnemonic, "&&" shows a literal ampersand, and text after a tab is
// shown as shortcut text.
const std::vector<MenuSpec>& MainMenuTable()
{
    static const std::vector<MenuSpec> table = {
        Popup("&File",
              {Item(57600, "&New Project\t\tCtrl+N"), Item(57601, "&Open\tCtrl+O"), Item(57603, "&Save\tCtrl+S"),
               Item(57604, "Save &As..."), Separator(), Item(33922, "Explore &Temporary Folder"), Separator(),
               Popup("Recent Files", {Item(33988, "&Reset Recent File List"), Separator(), Item(57616, "Recent File")}),
               Separator(), Item(32791, "&Exit")}),
        Popup("Or&ganize", {Item(32789, "&Add Photos..."),
                            Item(33996, "Add &Video Clips..."),
                            Item(32853, "&Remove Photos"),
                            Item(32854, "Re&move All Photos"),
                            Item(32807, "Add Background &Music..."),
                            Separator(),
                            Item(32879, "Select All Ph&otos"),
                            Separator(),
                            Item(32858, "Add &Text or Artclip"),
                            Item(33926, "&Custom Transition && Pan && Zoom ..."),
                            Item(32857, "Auto Adjust &Exposure"),
                            Item(32855, "Rotate &90 Degree Clockwise"),
                            Item(32856, "&Rotate 90 Degree Counterclockwise"),
                            Separator(),
                            Item(32860, "&Set as Album Thumbnail"),
                            Item(32859, "Randomize S&lide Order"),
                            Separator(),
                            Item(32790, "&New Album"),
                            Item(32802, "&Delete Album"),
                            Item(32851, "&Property of Album"),
                            Separator(),
                            Item(32821, "Batch &Collect"),
                            Item(32852, "Album Pre&view"),
                            Item(32822, "Display Album with &Full Screen"),
                            Separator(),
                            Item(33984, "TV Aspect Ratio:  4 x 3"),
                            Item(33985, "TV Aspect Ratio: 16 x 9(widescreen)"),
                            Item(33986, "TV Aspect Ratio: None"),
                            Separator(),
                            Item(33997, "Photo Scale to Fit"),
                            Item(33998, "Photo Scale to Fill")}),
        Popup("&Menus",
              {Item(32844, "Add Menu Background &Music"), Item(32845, "Add Menu Background &Images"),
               Item(32846, "&Edit Menu Layout"), Item(33930, "DVD Menu &Navigator"), Item(32847, "&Preview All")}),
        Popup("&Create", {Item(33948, "Create &DVD Video Disc"), Item(33947, "Create &VCD 2.0 Still Images Video Disc"),
                          Item(33949, "Create &SVCD Video Disc"), Item(34001, "Create Blu-ray Disc"), Separator(),
                          Item(33980, "Create &Web Album"), Separator()}),
        Popup("&Tools", {Item(33933, "&Audio CD Ripper"), Item(33934, "Sound &Recorder")}),
        Popup("&View",
              {Item(32785, "Or&ganize Photos view"), Item(32786, "&Choose Menus view"), Item(32787, "&Burn DVD view"),
               Separator(), Item(32803, "&Show File Folder List Panel"), Separator(), Item(32788, "&Options..."),
               Separator(), Item(32848, "DVD/CD &File System Options"), Item(32849, "TV System Options"),
               Item(32850, "DVD/CD Recorder Options"), Item(33946, "Encode Parameters Setting Options"), Separator(),
               Popup("Language", {Item(33990, "Auto Selected"), Separator()})}),
        Popup("&Help", {Item(32795, "Contents\t\tF1"), Item(32799, "&Website"), Separator(),
                        Item(33979, "More DVD Menu Template..."), Item(32801, "Check for upgrades..."), Separator(),
                        Item(32792, "About")}),
    };
    return table;
}

// Each top-level spec becomes one menu on the bar, and its own id goes unused. The bar is parented
// to pParent, so Qt deletes it along with that parent.
QMenuBar* BuildMenuBar(const std::vector<MenuSpec>& table, QWidget* pParent)
{
    auto* pBar = new QMenuBar(pParent);
    for (const MenuSpec& popup : table)
        AddItems(pBar->addMenu(QString::fromStdString(popup.strText)), popup.items);
    return pBar;
}

// Builds a standalone menu from a single popup spec, for use as a context menu.
QMenu* BuildPopupMenu(const MenuSpec& popup, QWidget* pParent)
{
    auto* pMenu = new QMenu(QString::fromStdString(popup.strText), pParent);
    AddItems(pMenu, popup.items);
    return pMenu;
}

int ActionCommandId(const QAction* pAction)
{
    // QVariant::toInt yields 0 for actions that never had data set, so separators and submenu
    // actions read as id 0.
    return pAction->data().toInt();
}

void SetActionCommandId(QAction* pAction, int nId)
{
    pAction->setData(nId);
}

// Follows leading submenus down to the first real action. The File popup above yields 57600. A
// menu that is empty, or that starts with a separator, yields 0.
int FirstCommandOfPopup(const QMenu* pMenu)
{
    const QList<QAction*> actions = pMenu->actions();
    if (actions.isEmpty())
        return 0;
    if (const QMenu* pPopup = actions.front()->menu())
        return FirstCommandOfPopup(pPopup);
    return ActionCommandId(actions.front());
}

// The language file is opened again on every call, so a language switch takes effect the next time
// a menu is localized.
void LocalizeMenu(QMenu* pMenu)
{
    TranslateActions(pMenu->actions(), CLanguageFile(GetLanguageFilePath()));
}

void LocalizeMenuBar(QMenuBar* pMenuBar)
{
    TranslateActions(pMenuBar->actions(), CLanguageFile(GetLanguageFilePath()));
}

// The strip holds square cells of kMenuIconSize side by side, and cell i becomes the icon for
// commands[i]. The loop stops at the first cell that does not lie fully inside the image. With a
// cell size of 16 and a 40-pixel-wide strip, cells at x 0 and 16 fit but the one at 32 does not,
// so only two commands get icons.
void SetMenuIcons(QWidget* pMenu, const QImage& strip, std::span<const int> commands)
{
    std::map<int, QIcon> icons;
    for (size_t i = 0; i < commands.size(); ++i) {
        const QRect cell(static_cast<int>(i) * kMenuIconSize, 0, kMenuIconSize, kMenuIconSize);
        if (!strip.rect().contains(cell))
            break;
        // The copy is converted to ARGB32 so it has an alpha channel. Pure white pixels, compared
        // on RGB only, then become fully transparent, which makes white the background key.
        QImage picture = strip.copy(cell).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    picture.setPixel(x, y, qRgba(255, 255, 255, 0));
        // emplace keeps the first icon when a command id appears twice in the list.
        icons.emplace(commands[i], QIcon(QPixmap::fromImage(picture)));
    }
    SetIcons(pMenu->actions(), icons);
}
