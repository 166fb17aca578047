// The main window's menu bar: its make-up, its translation, the commands it issues, where commands go
// that the window does not handle, and the enable and check state of its items.
#include "main_window_fixture.h"
#include "scoped_language_file.h"

#include "shell/command_ids.h"
#include "shell/main_menu.h"
#include "shell/main_window_messages.h"
#include "shell/organize_page.h"

#include "shellcore/localization.h"
#include "shellcore/settings_object.h"

#include "korrin/output_profile.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"
#include "ui/menu_vw.h"
#include "ui/message_event.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace cmd;

// The index counts the bar's top-level items, as kFileMenu, kOrganizeMenu and the other popup
// constants do.
QMenu* Popup(const QMenuBar& bar, int nIndex)
{
    return bar.actions().at(nIndex)->menu();
}

QMenu* Popup(const CLumivaneDlg& dlg, int nIndex)
{
    return Popup(*dlg.GetMenuBar(), nIndex);
}

// Looks only at the popup's direct items, skipping submenu entries, and returns null when none
// carries the id; callers that dereference the result rely on the item being there.
QAction* Item(const QMenu* pMenu, int nId)
{
    for (QAction* pAction : pMenu->actions())
        if (!pAction->menu() && ActionCommandId(pAction) == nId)
            return pAction;
    return nullptr;
}

// The photo page of the organize step, with its photo list, noting the commands it gets. It takes
// every command but kRefused.
class FakePhotoPage : public QWidget {
public:
    // WM_COMMAND with this id is reported unhandled, so routing goes on past the page and
    // RouteCommand can end with false.
    static constexpr int kRefused = 40999;

    explicit FakePhotoPage(QWidget* pParent) : QWidget(pParent), m_pList(new QTreeWidget(this))
    {
        ui::SetCtrlId(this, 153);
        ui::SetCtrlId(m_pList, 1022);
        // A child with no control id and no event override, used to route commands up from below
        // the page.
        m_pChild = new QWidget(this);
    }
    // The list is cleared first, then the first nSelected of nItems rows are selected; nSelected
    // must not exceed nItems, or topLevelItem returns null. MultiSelection lets several rows be
    // selected together.
    void Fill(int nItems, int nSelected)
    {
        m_pList->clear();
        for (int i = 0; i < nItems; ++i)
            new QTreeWidgetItem(m_pList, QStringList{QString::number(i)});
        m_pList->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int i = 0; i < nSelected; ++i)
            m_pList->topLevelItem(i)->setSelected(true);
    }

    QTreeWidget* m_pList;
    QWidget* m_pChild;
    // The wParam of each WM_COMMAND this page accepted, in arrival order.
    std::vector<int> commands;
    std::vector<std::pair<WPARAM, LPARAM>> menusOpened; // WM_INITMENUPOPUP's parameters

protected:
    // Every message other than WM_COMMAND, and the kRefused command, is reported unhandled;
    // WM_INITMENUPOPUP is noted before that check, so it is recorded yet still unhandled.
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() != ui::MessageEvent::EventType())
            return QWidget::event(pEvent);
        const CMessage& message = static_cast<ui::MessageEvent*>(pEvent)->Message();
        if (message.nMessage == ui::WM_INITMENUPOPUP)
            menusOpened.emplace_back(message.wParam, message.lParam);
        if (message.nMessage != ui::WM_COMMAND || message.wParam == kRefused)
            return false;
        commands.push_back(static_cast<int>(message.wParam));
        pEvent->accept();
        return true;
    }
};

class MainWindowMenuTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The factory runs when Dlg() builds the window, so m_pPhotoPage stays null until the
        // first Dlg() call.
        RegisterStepPage(0, [this](QWidget* pParent) {
            auto* pPage = new QWidget(pParent);
            m_pPhotoPage = new FakePhotoPage(pPage);
            return pPage;
        });
    }

    bool PhotoPageGot(int nId)
    {
        // Pending events are handled first so commands that travel through the event queue have
        // arrived before the list is searched.
        QCoreApplication::processEvents();
        return std::find(m_pPhotoPage->commands.begin(), m_pPhotoPage->commands.end(), nId) !=
               m_pPhotoPage->commands.end();
    }

    FakePhotoPage* m_pPhotoPage = nullptr;
};

} // namespace

TEST_F(MainWindowMenuTest, TheMenuBarIsBuiltWithItsRunTimeParts)
{
    // The profile manager is set up before the window is built; with no profile files, the Create
    // menu still ends with the first profile group's item.
    CDVDProject::GetAVOutputProfileManager().InitProfileManager(false, "/nonexistent/");
    const CLumivaneDlg& dlg = Dlg();
    QStringList titles;
    for (QAction* pAction : dlg.GetMenuBar()->actions())
        titles << pAction->text();
    EXPECT_EQ(titles, (QStringList{"&File", "Or&ganize", "&Menus", "&Create", "&Tools", "&View", "&Help"}));

    // The Add Blank Image popup must be the Organize menu's second item and a CMenuVW with 18
    // entries, the last being the custom entry.
    const QList<QAction*> organize = Popup(dlg, kOrganizeMenu)->actions();
    auto* pBlank = dynamic_cast<CMenuVW*>(organize.at(1)->menu());
    ASSERT_NE(pBlank, nullptr) << "Add Blank Image is the Organize menu's second item";
    EXPECT_EQ(organize.at(1)->text(), "Add Blank Image");
    ASSERT_EQ(pBlank->actions().size(), 18);
    EXPECT_EQ(pBlank->GetItemData(1).szText, "16777215");
    EXPECT_EQ(ActionCommandId(pBlank->actions().at(17)), ID_BLANK_IMAGE_CUSTOM);

    for (QAction* pAction : Popup(dlg, kViewMenu)->actions())
        EXPECT_NE(pAction->text(), "Language") << "the language popup is taken out";
    const QList<QAction*> create = Popup(dlg, kCreateMenu)->actions();
    EXPECT_EQ(ActionCommandId(create.back()), ID_PROFILE_GROUP_FIRST);
    EXPECT_TRUE(create.back()->text().startsWith("Create ")) << create.back()->text().toStdString();
    EXPECT_EQ(Item(Popup(dlg, kHelpMenu), ID_HELP_ABOUT)->text(), "&About Lumivane ...");
    EXPECT_EQ(Item(Popup(dlg, kFileMenu), ID_FILE_SAVE)->shortcut(), QKeySequence(QKeySequence::Save));
}

TEST_F(MainWindowMenuTest, TheLanguageFileTranslatesItemsAndPopupsByTheirCommands)
{
    // A bare command id translates the item with that command; an id followed by "p" or "p1"
    // translates a popup, "p1" being used when there is no "p" key; the written "\n" becomes a
    // line break. The 32861 line targets a colour swatch, whose caption must not change.
    const ScopedLanguageFile language("[MENU]\n"
                                      "57600p=&Datei\n"
                                      "57600=&Neu\\nProjekt\n"
                                      "33988p1=&Zuletzt\n"
                                      "32861=not a colour\n"
                                      "32789p=&Ordnen\n");
    const CLumivaneDlg& dlg = Dlg();
    EXPECT_EQ(dlg.GetMenuBar()->actions().at(kFileMenu)->text(), "&Datei");
    EXPECT_EQ(Item(Popup(dlg, kFileMenu), ID_FILE_NEW)->text(), "&Neu\nProjekt");
    // With no key for the item, its text keeps its tab and shortcut.
    EXPECT_EQ(Item(Popup(dlg, kFileMenu), ID_FILE_OPEN)->text(), "&Open\tCtrl+O") << "absent: as it was";
    QMenu* pRecent = nullptr;
    for (QAction* pAction : Popup(dlg, kFileMenu)->actions())
        if (pAction->menu())
            pRecent = pAction->menu();
    ASSERT_NE(pRecent, nullptr);
    EXPECT_EQ(pRecent->title(), "&Zuletzt") << "without a \"p\" key the \"p1\" key";
    EXPECT_EQ(dlg.GetMenuBar()->actions().at(kOrganizeMenu)->text(), "&Ordnen");
    const auto* pBlank = dynamic_cast<CMenuVW*>(Popup(dlg, kOrganizeMenu)->actions().at(1)->menu());
    ASSERT_NE(pBlank, nullptr);
    EXPECT_NE(pBlank->actions().at(0)->text(), "not a colour") << "the colour swatches keep their captions";
    EXPECT_EQ(pBlank->GetItemData(0).szText, "0");

    // After a language change the bar is built again, with one "Add Blank Image" popup.
    Dlg().OnLanguageChanged();
    // Counts the items whose popup is a CMenuVW; exactly one shows the rebuild did not add a
    // second Add Blank Image popup.
    int nBlankImagePopups = 0;
    for (QAction* pAction : Popup(Dlg(), kOrganizeMenu)->actions())
        nBlankImagePopups += dynamic_cast<CMenuVW*>(pAction->menu()) != nullptr;
    EXPECT_EQ(nBlankImagePopups, 1);
}

TEST_F(MainWindowMenuTest, CommandsGoToTheirPageAndUnhandledOnesToThePhotoPage)
{
    CLumivaneDlg& dlg = Dlg();
    // The step index travels in wParam; here it switches to step 2.
    ui::SendMessage(&dlg, WM_MAIN_SWITCH_STEP, 2, 0);
    dlg.RouteMenuCommand(ID_ADD_VIDEO_CLIPS);
    EXPECT_EQ(dlg.GetCurrentStep(), 2) << "Add Video Clips leaves the step as it is";
    dlg.RouteMenuCommand(ID_REMOVE_PHOTOS);
    EXPECT_EQ(dlg.GetCurrentStep(), 0) << "an Organize command shows the organize step first";
    EXPECT_TRUE(PhotoPageGot(ID_PHOTO_REMOVE)) << "under the photo page's own id";
    dlg.RouteMenuCommand(ID_BLANK_IMAGE_FIRST + 3);
    EXPECT_TRUE(PhotoPageGot(ID_BLANK_IMAGE_FIRST + 3));

    // An id the window has no handler for, passed on to the photo page.
    const int nUnknown = 40123;
    dlg.RouteMenuCommand(nUnknown);
    EXPECT_TRUE(PhotoPageGot(nUnknown)) << "a command the window does not handle";

    // Up the parents from a widget that does not handle it, as far as one that does.
    EXPECT_TRUE(ui::RouteCommand(m_pPhotoPage->m_pChild, 40124));
    EXPECT_TRUE(PhotoPageGot(40124));
    // From the page container the command climbs to the main window, which switches from step 0,
    // left by the Organize command above, to step 2.
    EXPECT_TRUE(ui::RouteCommand(m_pPhotoPage->parentWidget(), ID_VIEW_BURN)) << "the main window takes it at last";
    EXPECT_EQ(dlg.GetCurrentStep(), 2);
    // The child does not handle it, the photo page refuses it and no parent takes it, so routing
    // reports false.
    EXPECT_FALSE(ui::RouteCommand(m_pPhotoPage->m_pChild, FakePhotoPage::kRefused));
}

TEST_F(MainWindowMenuTest, CreateCommandsChooseTheOutputAndWrapTheProfileGroups)
{
    CDVDProject::GetAVOutputProfileManager().InitProfileManager(false, "/nonexistent/");
    CLumivaneDlg& dlg = Dlg();
    const int nGroups = CDVDProject::GetAVOutputProfileManager().Get_nProfileGroupCount();
    ASSERT_GE(nGroups, 1);
    // One Create command sets both the static output type and the project's disc format, and shows
    // step 2.
    dlg.RouteMenuCommand(ID_CREATE_SVCD);
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::SVCD);
    EXPECT_EQ(Project().GetOutputDiscFormat(), EDiscFormat::SVCD);
    EXPECT_EQ(dlg.GetCurrentStep(), 2);

    // With three groups, for example, ID_PROFILE_GROUP_FIRST + 3 wraps round and picks group 0.
    dlg.RouteMenuCommand(ID_PROFILE_GROUP_FIRST + nGroups); // one past the last group: the first
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::VideoFile);
    EXPECT_EQ(CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup(),
              CDVDProject::GetAVOutputProfileManager().Get_pProfileGroupArray(0));
    // Of the Create items only the active group's is checked afterwards; SVCD is not.
    const CommandState state = dlg.GatherCommandState();
    EXPECT_TRUE(GetCommandUpdate(ID_PROFILE_GROUP_FIRST, state).bChecked);
    EXPECT_FALSE(GetCommandUpdate(ID_CREATE_SVCD, state).bChecked);
    // The test ends on DVD output, which the static output type keeps after the test's project is
    // gone.
    dlg.RouteMenuCommand(ID_CREATE_DVD);
}

TEST_F(MainWindowMenuTest, OpeningAPopupUpdatesItsItemsFromThePages)
{
    CLumivaneDlg& dlg = Dlg();
    QMenu* pOrganize = Popup(dlg, kOrganizeMenu);
    m_pPhotoPage->Fill(3, 0);
    // Emitting aboutToShow stands for the popup opening, which is when its items are updated; with
    // three rows and none selected, removing selected photos is off while removing all is on.
    emit pOrganize->aboutToShow();
    EXPECT_FALSE(Item(pOrganize, ID_REMOVE_PHOTOS)->isEnabled());
    EXPECT_TRUE(Item(pOrganize, ID_REMOVE_ALL_PHOTOS)->isEnabled());
    m_pPhotoPage->Fill(3, 1);
    emit pOrganize->aboutToShow();
    EXPECT_TRUE(Item(pOrganize, ID_REMOVE_PHOTOS)->isEnabled());
    EXPECT_TRUE(Item(pOrganize, ID_SET_THUMBNAIL)->isEnabled());

    dlg.RouteMenuCommand(ID_TV_ASPECT_16_9);
    // Adds to the state the window gathers; here it claims a preview is running. TearDown removes
    // the provider.
    RegisterCommandStateProvider([](CommandState& state) { state.bPreviewRunning = true; });
    emit pOrganize->aboutToShow();
    EXPECT_TRUE(Item(pOrganize, ID_TV_ASPECT_16_9)->isChecked());
    EXPECT_FALSE(Item(pOrganize, ID_TV_ASPECT_4_3)->isChecked());
    // The aspect chosen stays checked while the other choices are disabled during a preview.
    EXPECT_FALSE(Item(pOrganize, ID_TV_ASPECT_4_3)->isEnabled()) << "not while a preview plays";

    QMenu* pView = Popup(dlg, kViewMenu);
    emit pView->aboutToShow();
    EXPECT_TRUE(Item(pView, ID_VIEW_ORGANIZE)->isChecked());
    EXPECT_FALSE(Item(pView, ID_VIEW_BURN)->isChecked());

    // Each opening goes on to the photo page, which updates its own items: the menu and its position.
    ASSERT_EQ(m_pPhotoPage->menusOpened.size(), 4U);
    EXPECT_EQ(m_pPhotoPage->menusOpened[0], std::make_pair(reinterpret_cast<WPARAM>(pOrganize), LPARAM{kOrganizeMenu}));
    EXPECT_EQ(m_pPhotoPage->menusOpened[3], std::make_pair(reinterpret_cast<WPARAM>(pView), LPARAM{kViewMenu}));
}

TEST_F(MainWindowMenuTest, ItemsTakeTheirPicturesFromTheStripWithWhiteShowingThrough)
{
    // Two pictures: red with a white top-left corner, then blue.
    QImage strip(2 * 16, 16, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            strip.setPixel(x, y, x < 4 && y < 4 ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
    QWidget parent;
    // A bar built on its own, outside the main window; the parent widget owns it.
    QMenuBar* pBar = BuildMenuBar(MainMenuTable(), &parent);
    // Commands take the strip's pictures in order, one 16-pixel cell each: ID_FILE_SAVE's cell
    // would start at x 32, past the strip's end, so it gets no picture.
    const int commands[] = {ID_FILE_OPEN, ID_HELP_ABOUT, ID_FILE_SAVE}; // the strip has no third picture
    SetMenuIcons(pBar, strip, commands);

    const QImage open = Item(Popup(*pBar, kFileMenu), ID_FILE_OPEN)->icon().pixmap(16, 16).toImage();
    // Pixel (1,1) lies in the white corner and must be see-through; (8,8) keeps the red.
    EXPECT_EQ(qAlpha(open.pixel(1, 1)), 0) << "white shows through";
    EXPECT_EQ(open.pixel(8, 8), qRgb(255, 0, 0));
    const QImage about = Item(Popup(*pBar, kHelpMenu), ID_HELP_ABOUT)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(about.pixel(8, 8), qRgb(0, 0, 255)) << "a popup's items too";
    EXPECT_TRUE(Item(Popup(*pBar, kFileMenu), ID_FILE_SAVE)->icon().isNull());
    // An item not in the list gets no picture at all.
    EXPECT_TRUE(Item(Popup(*pBar, kFileMenu), ID_FILE_NEW)->icon().isNull());
}

TEST_F(MainWindowMenuTest, PhotoScaleChangesMarkTheProjectOnlyWhenTheModeChanges)
{
    CLumivaneDlg& dlg = Dlg();
    AddPhotoAlbum();
    // The album added above marked the project changed; clearing it leaves only the scale commands
    // to mark it.
    Project().ClearAllDirty();
    ui::SendMessage(&dlg, WM_MAIN_SWITCH_STEP, 1, 0);
    dlg.RouteMenuCommand(ID_PHOTO_SCALE_FIT);
    EXPECT_FALSE(Project().Get_bDirty()) << "the mode was already 0";
    EXPECT_EQ(dlg.GetCurrentStep(), 1) << "the photo-scale commands leave the step as it is";
    dlg.RouteMenuCommand(ID_PHOTO_SCALE_FILL);
    // The scale mode is 1 after the Fill command, and the change marks the project.
    EXPECT_EQ(Project().Get_nPhotoScaleMode(), 1);
    EXPECT_TRUE(Project().Get_bDirty());
    // Puts the mode back to 0 before the test ends.
    dlg.RouteMenuCommand(ID_PHOTO_SCALE_FIT);
}

TEST_F(MainWindowMenuTest, OneOfChoicesShowRadioMarksEachSetOnItsOwn)
{
    CLumivaneDlg& dlg = Dlg();
    // Both set to 0, which the Create check below expects to show as the DVD item.
    Project().SetOutputDiscFormat(0);
    CDVDProject::SetEmOutputType(0);
    dlg.SwitchStep(0);
    // Opens a popup the way the bar does, so its checks reflect the current state before they are
    // read.
    const auto shown = [&dlg](int nPopup) {
        QMenu* pMenu = Popup(dlg, nPopup);
        emit pMenu->aboutToShow();
        return pMenu;
    };
    // A radio item is checkable and sits in an exclusive group.
    const auto radio = [](const QAction* pAction) {
        return pAction->isCheckable() && pAction->actionGroup() && pAction->actionGroup()->isExclusive();
    };
    QMenu* pOrganize = shown(kOrganizeMenu);
    // The aspect item that must be checked follows the project's TV correction: 1 gives 4:3, 2
    // gives 16:9, any other value the no-correction item.
    const int nAspect = Project().GetTVCorrection();
    QAction* pAspect = Item(pOrganize, nAspect == 1   ? ID_TV_ASPECT_4_3
                                       : nAspect == 2 ? ID_TV_ASPECT_16_9
                                                      : ID_TV_ASPECT_NONE);
    QAction* pScale = Item(pOrganize, Project().Get_nPhotoScaleMode() == 0 ? ID_PHOTO_SCALE_FIT : ID_PHOTO_SCALE_FILL);
    ASSERT_TRUE(pAspect && pScale);
    EXPECT_TRUE(radio(pAspect) && radio(pScale));
    EXPECT_TRUE(pAspect->isChecked() && pScale->isChecked()) << "the aspect and the scale are chosen apart";
    // Separate groups, so choosing an aspect never unchecks the scale.
    EXPECT_NE(pAspect->actionGroup(), pScale->actionGroup());
    EXPECT_FALSE(Item(pOrganize, ID_NEW_ALBUM)->isCheckable());

    QMenu* pCreate = shown(kCreateMenu);
    QAction* pDvd = Item(pCreate, ID_CREATE_DVD);
    EXPECT_TRUE(radio(pDvd) && pDvd->isChecked());
    // The checked radio item hides its picture, while File Open still shows its own.
    EXPECT_FALSE(pDvd->isIconVisibleInMenu()) << "the mark, not the item's picture drawn sunken";
    EXPECT_EQ(Item(pCreate, ID_CREATE_VCD)->actionGroup(), pDvd->actionGroup());
    EXPECT_TRUE(Item(shown(kFileMenu), ID_FILE_OPEN)->isIconVisibleInMenu());

    QMenu* pView = shown(kViewMenu);
    EXPECT_TRUE(radio(Item(pView, ID_VIEW_ORGANIZE)) && Item(pView, ID_VIEW_ORGANIZE)->isChecked());
    EXPECT_TRUE(radio(Item(pView, ID_VIEW_TV_SYSTEM)));
    // The step items and the TV system item are separate choices, each in a group of its own.
    EXPECT_NE(Item(pView, ID_VIEW_ORGANIZE)->actionGroup(), Item(pView, ID_VIEW_TV_SYSTEM)->actionGroup());
}

TEST_F(MainWindowTest, TheFolderPanelCommandSaysWhatItWillDoAndLeavesTheStepAlone)
{
    CLumivaneDlg& dlg = Dlg();
    QCoreApplication::processEvents(); // the start-up messages
    // Found by its control id; the cast yields null if the widget there is of another class.
    auto* pOrganize = dynamic_cast<CPageEditorNew*>(ui::FindCtrl(&dlg, IDD_PAGE_ORGANIZE));
    ASSERT_NE(pOrganize, nullptr);
    QMenu* pView = Popup(dlg, kViewMenu);
    // Reopens the View popup on each call, so the caption read is the one updated for the current
    // panel state.
    const auto text = [pView] {
        emit pView->aboutToShow();
        return Item(pView, ID_VIEW_EXPLORE_BAR)->text().toStdString();
    };
    EXPECT_EQ(text(), "&Hide File Folder List Panel");
    // Toggling from step 2 shows the command works from any step and leaves the step where it was.
    dlg.SwitchStep(2);
    dlg.RouteMenuCommand(ID_VIEW_EXPLORE_BAR);
    // The panel's state is checked only after pending events are handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.GetCurrentStep(), 2);
    EXPECT_FALSE(pOrganize->IsExploreBarShown());
    EXPECT_EQ(text(), "&Show File Folder List Panel");
    dlg.RouteMenuCommand(ID_VIEW_EXPLORE_BAR);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pOrganize->IsExploreBarShown());
    EXPECT_EQ(text(), "&Hide File Folder List Panel");
}
