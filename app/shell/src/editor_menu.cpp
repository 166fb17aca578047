/*
 * Describes the editor's twelve popup menus as a static table and builds real menus from it.
 * BuildEditorPopup turns one table entry into a QMenu, adds icons from the editor toolbar bitmap
 * and translates the texts; LoadEditorPopups builds every popup in table order and hands the array
 * to CEditorMenus. The main window's "Add Blank Image" popup is made separately, as a colour grid,
 * by BuildBlankImageMenu. InsertBlankImagePopup then places that popup's action into the first
 * popup and into "More".
 */
#include "shell/editor_menu.h"

#include "shell/command_ids.h"
#include "shell/menu_toolbar.h"

#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/blank_image_colours.h"
#include "ui/editor_menus.h"
#include "ui/menu_vw.h"
#include "ui/program_bitmap.h"

#include <QMenu>

#include <array>
#include <utility>

namespace {

// Where the "Add Blank Image" popup goes: into the first popup and into "More".
constexpr std::pair<int, int> kBlankImagePlaces[] = {{kEditorPopup, 16}, {kEditorMorePopup, 1}};

// Shared by the transition popup and its timeline twin, so both list the same commands with the
// same ids.
std::vector<MenuSpec> TransitionItems()
{
    return {Item(33931, "Apply to selected &photo"),
            Item(33932, "Apply to &all photos of current album"),
            Separator(),
            Item(33935, "Randomize photo transitions from SOME pre-selected transitions"),
            Item(33944, "Randomize photo transitions from ALL available transitions"),
            Item(33945, "Disable all transitions between photo slides"),
            Separator(),
            Item(33943, "&Show tooltips in Music && Transition list")};
}

// Shared by the music popup and the timeline's music list popup.
std::vector<MenuSpec> MusicItems()
{
    return {Item(33936, "Add background music"),
            Item(33937, "Remove"),
            Separator(),
            Item(33938, "Move up"),
            Item(33939, "Move down"),
            Separator(),
            Item(33940, "Trim selected music"),
            Separator(),
            Item(33943, "&Show tooltips in Music && Transition list")};
}

// The blank slide colours as the main window's "Add Blank Image" popup lists them.
std::vector<MenuSpec> BlankImageItems()
{
    // Ids count up from 32861, one per table colour, and each item's text is the colour's value in
    // decimal; the two fixed items follow with their own ids.
    std::vector<MenuSpec> items;
    int nId = 32861;
    for (const COLORREF colour : kBlankImageColourTable)
        items.push_back({nId++, std::to_string(colour), {}});
    items.push_back(Item(32877, "More Colors ..."));
    items.push_back(Item(32878, "Custom Blank Image ..."));
    return items;
}

} // namespace

// Built once on first call and then shared. Popups are found by position (kBlankImagePlaces and
// BuildEditorPopup both use indexes), so reordering entries changes which menu each index means. A
// double ampersand in a text shows a literal "&", while a single one marks the mnemonic.
const std::vector<MenuSpec>& EditorMenuTable()
{
    // The "Add Blank Image" popup goes in at run time at position 16 of the first popup and 1 of "More".
    static const std::vector<MenuSpec> table = {
        Popup("_editor_",
              {Item(32918, "Remove\tDelete"), Item(32922, "Remove All"), Separator(),
               Item(32919, "Rotate 90 Degree Clockwise"), Item(32920, "Rotate 90 Degree Counterclockwise"), Separator(),
               Item(32834, "Add Text or Artclip On Pictures..."), Item(33926, "Custom Transition && Pan && Zoom ..."),
               Item(32808, "Toggle Auto-Adjust Exposure"), Separator(), Item(32934, "Select All\tCtrl+A"),
               Item(32783, "Set as Album Thumbnail"), Item(32926, "Randomize Slide Order"),
               Item(33925, "Rearrange to Current Viewing Slide Order"), Item(32809, "Display Album with Full Screen"),
               Separator(), Separator(), Item(33923, "Details"), Item(33924, "Thumbnails")}),
        Popup("_editor_file_",
              {Item(32927, "Large Icons"), Item(32928, "Small Icons"), Item(32817, "List"), Item(32818, "Details"),
               Item(32819, "Thumbnails"), Separator(), Item(32930, "By Name"), Item(32932, "By Size"),
               Item(32931, "By Type"), Item(32933, "By Date"), Item(33920, "By Photo Date"),
               Item(33921, "By Photo Size"), Separator(), Item(32923, "Add to Album"), Item(32924, "Add All "),
               Separator(), Item(32934, "Select All\tCtrl+A")}),
        Popup("_editor_album",
              {Item(32925, "New Album"), Item(32804, "Delete Album"), Item(32805, "Property of Album"), Separator(),
               Item(32820, "Batch Collect"), Item(32809, "Display Album with Full Screen")}),
        Popup("_editor_transition", TransitionItems()),
        Popup("_editor_music", MusicItems()),
        Popup("_editor_more",
              {Item(32808, "Toggle Auto-Adjust Exposure"), Item(32783, "Set as Album Thumbnail"),
               Item(32926, "Randomize Slide Order"), Item(33925, "Rearrange to Current Viewing Slide Order"),
               Separator(), Item(32809, "Display Album with Full Screen")}),
        Popup("_editor_blank_image", BlankImageItems()),
        Popup("_editor_transition_700", TransitionItems()),
        Popup("_editor_timeline_700",
              {Item(32834, "Add Text or Artclip On Pictures..."), Item(33926, "Custom Transition && Pan && Zoom ..."),
               Separator(), Item(32919, "Rotate 90 Degree Clockwise"), Item(32920, "Rotate 90 Degree Counterclockwise"),
               Separator(), Item(32918, "Remove\tDelete")}),
        Popup("_editor_music_list_700", MusicItems()),
        Popup("_editor_tm_more", {Item(33935, "Randomize photo transitions from SOME pre-selected transitions"),
                                  Item(33944, "Randomize photo transitions from ALL available transitions"),
                                  Item(33945, "Disable all transitions between photo slides"), Separator(),
                                  Item(33943, "&Show tooltips in Music && Transition list")}),
        Popup("_editor_video_clips_dlg",
              {Item(32918, "Remove\tDelete"), Item(32922, "Remove All"), Item(32934, "Select All\tCtrl+A"), Separator(),
               Item(33923, "Details"), Item(33924, "Thumbnails")}),
    };
    // Stops the build if the popup count changes without the code that uses it; an index past the
    // table's end throws from .at in BuildEditorPopup.
    static_assert(kEditorPopupCount == 12);
    return table;
}

QMenu* BuildEditorPopup(size_t nPopup)
{
    QMenu* pPopup = BuildPopupMenu(EditorMenuTable().at(nPopup), nullptr);
    SetMenuIcons(pPopup, ui::LoadProgramBitmap(kEditorMenuToolbarId), kEditorMenuIconCommands);
    LocalizeMenu(pPopup);
    return pPopup;
}

void LoadEditorPopups(CEditorMenus& menus)
{
    // Value-initialised so that no slot is ever indeterminate; the loop then fills each slot in
    // table order.
    std::array<QMenu*, kEditorPopupCount> popups{};
    for (size_t i = 0; i < popups.size(); ++i)
        popups[i] = BuildEditorPopup(i);
    menus.SetPopups(popups);
}

CMenuVW* BuildBlankImageMenu(QWidget* pParent)
{
    auto* pBlankImage = new CMenuVW(pParent);
    pBlankImage->SetItemHeight(18);
    pBlankImage->SetItemWidth(6);
    pBlankImage->SetDrawStyle(2);
    int nId = cmd::ID_BLANK_IMAGE_FIRST;
    // Each table colour takes the next id from ID_BLANK_IMAGE_FIRST, with its value as the text
    // and true as the last argument; the two text items after them pass false.
    for (const COLORREF colour : kBlankImageColourTable)
        pBlankImage->AppendItem(0, nId++, std::to_string(colour), 0, 0, true);
    pBlankImage->AppendItem(0, cmd::ID_BLANK_IMAGE_MORE_COLORS, LoadLangString(IDS_MORE_COLORS), 0, 0, false);
    pBlankImage->AppendItem(0, cmd::ID_BLANK_IMAGE_CUSTOM, LoadLangString(IDS_CUSTOM_BLANK_IMAGE), 0, 0, false);
    // The title also becomes the text of the popup's menu action, which is what shows where the
    // popup is inserted.
    pBlankImage->setTitle(QString::fromStdString(LoadLangString(IDS_ADD_BLANK_IMAGE)));
    return pBlankImage;
}

void InsertBlankImagePopup(CEditorMenus& menus, QMenu* pBlankImage)
{
    // One action goes into both popups, because a QAction may sit in several menus at once.
    QAction* pItem = pBlankImage->menuAction();
    pItem->setText(QString::fromStdString(LoadLangString(IDS_ADD_BLANK_IMAGE)));
    for (const auto& [nPopup, nPosition] : kBlankImagePlaces) {
        QMenu* pPopup = menus.GetPopup(nPopup);
        // The action is taken out before the other actions are listed, so the target position
        // counts only the other items and a repeated call moves the item instead of shifting it.
        pPopup->removeAction(pItem);
        const QList<QAction*> items = pPopup->actions();
        // A position past the end appends the item: with 10 items and position 16, it goes last.
        pPopup->insertAction(nPosition < items.size() ? items[nPosition] : nullptr, pItem);
    }
}
