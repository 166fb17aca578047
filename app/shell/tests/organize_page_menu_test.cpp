// The organize page's popup menus: the getters hand out the right popups, the main window's
// "Add Blank Image" popup sits in two of them, and a language change rebuilds them in the new
// language with that popup in the same places.
#include "main_window_fixture.h"
#include "scoped_language_file.h"

#include "shell/main_menu.h"
#include "shell/organize_page.h"

#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/editor_menus.h"
#include "ui/message_event.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

using OrganizePageMenuTest = MainWindowTest;

int FirstCommand(const QMenu* pMenu)
{
    // A missing popup yields 0, so the comparison fails instead of crashing.
    return pMenu ? FirstCommandOfPopup(pMenu) : 0;
}

// Where the popup's "Add Blank Image" items are.
std::vector<int> BlankImagePlaces(const QMenu* pMenu, const QMenu* pBlankImage)
{
    std::vector<int> places;
    const QList<QAction*> items = pMenu->actions();
    // Every position whose item opens the given popup; empty when there is none, several when it
    // appears more than once.
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->menu() == pBlankImage)
            places.push_back(i);
    return places;
}

TEST_F(OrganizePageMenuTest, EachGetterHandsOutItsPopupWithTheBlankImagePopupInPlace)
{
    CLumivaneDlg& dlg = Dlg();
    // Set once Dlg() has built the window and its organize page.
    const CPageEditorNew* pPage = GetUIContext().m_pOrganizePage;
    ASSERT_NE(pPage, nullptr);
    struct Case {
        // A pointer to one of the page's const popup getters, paired with the command the popup
        // must start with; the editor and video clip popups both start with 32918.
        QMenu* (CPageEditorNew::*pfnGet)() const;
        int nFirstCommand;
    } const cases[] = {
        {&CPageEditorNew::GetEditorMenu, 32918},     {&CPageEditorNew::GetFileMenu, 32927},
        {&CPageEditorNew::GetAlbumMenu, 32925},      {&CPageEditorNew::GetMoreMenu, 32808},
        {&CPageEditorNew::GetTransitionMenu, 33931}, {&CPageEditorNew::GetTimelineMenu, 32834},
        {&CPageEditorNew::GetMusicListMenu, 33936},  {&CPageEditorNew::GetTimelineMoreMenu, 33935},
        {&CPageEditorNew::GetVideoClipsMenu, 32918},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstCommand((pPage->*c.pfnGet)()), c.nFirstCommand) << c.nFirstCommand;
    // A pane reaches the same popups through the window tree.
    const QWidget* pExploreBar = ui::FindCtrl(pPage, CPageEditorNew::IDD_EXPLORE_BAR);
    EXPECT_EQ(FindEditorPopup(pExploreBar, kEditorFilePopup), pPage->GetFileMenu());

    QMenu* pBlankImage = dlg.GetBlankImageMenu();
    ASSERT_NE(pBlankImage, nullptr);
    // One popup object is shared, at position 16 of the editor popup and position 1 of the More
    // popup.
    EXPECT_EQ(BlankImagePlaces(pPage->GetEditorMenu(), pBlankImage), std::vector<int>{16});
    EXPECT_EQ(BlankImagePlaces(pPage->GetMoreMenu(), pBlankImage), std::vector<int>{1});
    EXPECT_EQ(pPage->GetEditorMenu()->actions().at(16)->text(), "Add Blank Image");
}

TEST_F(OrganizePageMenuTest, ALanguageChangeRebuildsTheMenusWithTheBlankImagePopupOnce)
{
    CLumivaneDlg& dlg = Dlg();
    // Keys translate items by command: 32927 starts the File popup and 32918 the video clip popup.
    const ScopedLanguageFile language("[MENU]\n32927=&Grosse Symbole\n32918=&Entfernen\n");
    dlg.OnLanguageChanged();
    // The menus are read only after the language change and this broadcast to every descendant.
    ui::SendMessageToDescendants(&dlg, 4824, 0, 0);
    const CPageEditorNew* pPage = GetUIContext().m_pOrganizePage;
    EXPECT_EQ(pPage->GetFileMenu()->actions().at(0)->text(), "&Grosse Symbole");
    EXPECT_EQ(pPage->GetVideoClipsMenu()->actions().at(0)->text(), "&Entfernen");
    QMenu* pBlankImage = dlg.GetBlankImageMenu();
    EXPECT_EQ(BlankImagePlaces(pPage->GetEditorMenu(), pBlankImage), std::vector<int>{16});
    EXPECT_EQ(BlankImagePlaces(pPage->GetMoreMenu(), pBlankImage), std::vector<int>{1});
    // Exactly one submenu remains in the editor popup, the shared Add Blank Image popup.
    int nPopups = 0;
    for (const QAction* pAction : pPage->GetEditorMenu()->actions())
        nPopups += pAction->menu() != nullptr;
    EXPECT_EQ(nPopups, 1) << "the old popup went with the old menu bar";
}

} // namespace
