// Where the main window's commands end up outside the window: web pages and help files on the desktop,
// the menu view's Add buttons, the burn view, the Tools dialogs and the organize step's panes.
#include "main_window_fixture.h"
#include "recording_widget.h"

#include "shell/command_ids.h"
#include "shell/dialog_runner.h"
#include "shell/main_menu.h"
#include "shell/main_window_messages.h"
#include "shell/tool_dialogs.h"

#include "core/files.h"
#include "shellcore/app_settings.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"
#include "shelldialogs/web_addresses.h"
#include "ui/ctrl_id.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace cmd;

// Takes the addresses the desktop is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Each address the desktop was asked to open, in order.
    std::vector<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by the name "Open" given to setUrlHandler, so it must stay
    // a slot of this name taking a QUrl.
    void Open(const QUrl& url) { opened.push_back(url); }
};

// Writes the address under the "General" key; an ASSERT failure here ends only this helper, not
// the calling test.
void StoreAddress(const char* pszName, const std::string& strAddress)
{
    CXKRegistrySP holder;
    ASSERT_TRUE(holder.Create(0, 0)->CreateKey("General"));
    ASSERT_TRUE(holder->Write(pszName, strAddress));
}

// True when the widget recorded at least one message with this number and wParam.
bool Got(const RecordingWidget* pWidget, UINT nMessage, WPARAM wParam)
{
    return std::count(pWidget->messages.begin(), pWidget->messages.end(), std::make_pair(nMessage, wParam)) > 0;
}

// Counts messages by number alone, whatever their wParam.
int CountOf(const RecordingWidget* pWidget, UINT nMessage)
{
    return static_cast<int>(std::count_if(pWidget->messages.begin(), pWidget->messages.end(),
                                          [nMessage](const auto& message) { return message.first == nMessage; }));
}

// Creates the widget under pParent, which owns it, and gives it the control id the window looks
// widgets up by.
template <class Widget>
Widget* Child(QWidget* pParent, int nCtrlId)
{
    auto* pChild = new Widget(pParent);
    ui::SetCtrlId(pChild, nCtrlId);
    return pChild;
}

class MainWindowTargetsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every address with these schemes now goes to m_urls instead of the desktop; TearDown
        // removes the handlers before the fixture, and m_urls with it, is destroyed.
        for (const char* pszScheme : {"https", "http", "file"})
            QDesktopServices::setUrlHandler(pszScheme, &m_urls, "Open");
        RegisterStepPage(0, [this](QWidget* pParent) {
            auto* pPage = new QWidget(pParent);
            m_pPhotoPage = Child<RecordingWidget>(pPage, IDD_PHOTO_PAGE);
            m_pAlbumEditor = Child<RecordingWidget>(pPage, IDD_ALBUM_EDITOR);
            return pPage;
        });
        RegisterStepPage(1, [this](QWidget* pParent) {
            m_pMenuPage = new RecordingWidget(pParent);
            // Each of the two pages gets an Add button with the same control id; a click records
            // the page it belongs to.
            for (const int nPage : {IDD_MENU_MUSIC_PAGE, IDD_MENU_BACKGROUND_PAGE}) {
                auto* pAdd = Child<QPushButton>(Child<QWidget>(m_pMenuPage, nPage), IDC_MENU_PAGE_ADD);
                QObject::connect(pAdd, &QPushButton::clicked, [this, nPage] { m_addClicks.push_back(nPage); });
            }
            return m_pMenuPage;
        });
        RegisterStepPage(2, [this](QWidget* pParent) {
            auto* pPage = new QWidget(pParent);
            m_pBurnView = Child<RecordingWidget>(pPage, IDD_BURN_VIEW);
            return pPage;
        });
        // Records each dialog's title and answers Rejected at once, so no dialog waits for a user.
        SetDialogRunner([this](QDialog& dialog) {
            m_dialogTitles.push_back(dialog.windowTitle().toStdString());
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The runner and tool dialogs are cleared before the base TearDown destroys the window.
        SetDialogRunner({});
        RegisterToolDialog(ID_AUDIO_CD_RIPPER, {});
        RegisterToolDialog(ID_SOUND_RECORDER, {});
        for (const char* pszScheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(pszScheme);
        MainWindowTest::TearDown();
    }

    // The window once its start-up messages (the command line's file, which shows the organize step)
    // have come.
    CLumivaneDlg& Started()
    {
        CLumivaneDlg& dlg = Dlg();
        // Handles the start-up messages, after which the organize step is shown.
        QCoreApplication::processEvents();
        return dlg;
    }

    // The update of the command in its popup, as the popup opens.
    bool EnabledAsShown(int nPopup, int nId)
    {
        QMenu* pMenu = Dlg().GetMenuBar()->actions().at(nPopup)->menu();
        emit pMenu->aboutToShow();
        for (QAction* pAction : pMenu->actions())
            if (ActionCommandId(pAction) == nId)
                return pAction->isEnabled();
        ADD_FAILURE() << "no item " << nId;
        return false;
    }

    UrlCatcher m_urls;
    RecordingWidget* m_pPhotoPage = nullptr;
    RecordingWidget* m_pAlbumEditor = nullptr;
    RecordingWidget* m_pMenuPage = nullptr;
    RecordingWidget* m_pBurnView = nullptr;
    std::vector<int> m_addClicks;
    std::vector<std::string> m_dialogTitles;
};

} // namespace

TEST_F(MainWindowTargetsTest, WebCommandsOpenTheWebAddressesOfTheirSettingsOrTheLocalPageAndHelpOpensTheHelpPages)
{
    // No address is set on a first start: the commands still serve, with the page on the addresses.
    EXPECT_TRUE(EnabledAsShown(kHelpMenu, ID_HELP_WEBSITE));
    EXPECT_TRUE(EnabledAsShown(kHelpMenu, ID_HELP_TEMPLATES));
    // Cleared so the one address counted comes from the templates command.
    m_urls.opened.clear();
    Dlg().RouteMenuCommand(ID_HELP_TEMPLATES);
    ASSERT_EQ(m_urls.opened.size(), 1U);
    // With no address stored, the command opens the local web help page.
    EXPECT_EQ(m_urls.opened.front().toLocalFile().toStdString(), GetWebHelpPage().string());
    StoreAddress(kWebsiteAddress, "https://site.test/");
    StoreAddress(kMakerPageAddress2, "https://maker.test/two");
    // A file address is not a web page, so the templates command opens nothing from here on.
    StoreAddress(kMenuTemplatesAddress, "file:///bin/sh");
    EXPECT_TRUE(EnabledAsShown(kHelpMenu, ID_HELP_WEBSITE));

    const struct {
        int nId;
        const char* pszOpened; // null: nothing is opened
    } cases[] = {
        {ID_HELP_WEBSITE, "https://site.test/"},
        {ID_MAKER_PAGE_2, "https://maker.test/two"},
        {ID_MAKER_PAGE_1, "/help/web.htm"}, // no address
        {ID_HELP_TEMPLATES, nullptr},       // an address that is not a web page
        {ID_HELP_CONTENTS, "/help/intro.htm"},
        {ID_HELP_INDEX, "/help/intro.htm"},
        {ID_HELP_START, "/help/start.htm"},
    };
    for (const auto& c : cases) {
        m_urls.opened.clear();
        Dlg().RouteMenuCommand(c.nId);
        if (!c.pszOpened) {
            EXPECT_TRUE(m_urls.opened.empty()) << c.nId;
            continue;
        }
        ASSERT_EQ(m_urls.opened.size(), 1U) << c.nId;
        const QUrl& url = m_urls.opened.front();
        if (url.isLocalFile()) {
            EXPECT_TRUE(url.toLocalFile().endsWith(c.pszOpened)) << url.toString().toStdString();
            // Skipping the leading slash makes "/help/web.htm" a path relative to the program's
            // folder, for example its folder followed by help/web.htm.
            EXPECT_EQ(url.toLocalFile().toStdString(), (GetExeFilePath() / &c.pszOpened[1]).string());
        } else {
            // Web addresses must come out exactly as stored.
            EXPECT_EQ(url.toString().toStdString(), c.pszOpened);
        }
    }
}

TEST_F(MainWindowTargetsTest, MenuCommandsShowTheMenuViewAndClickTheAddButtonOfTheirPage)
{
    // The command shows step 1 and sends the menu page message 1856 with wParam 0 right away.
    Started().RouteMenuCommand(ID_MENU_MUSIC);
    EXPECT_EQ(Dlg().GetCurrentStep(), 1);
    EXPECT_TRUE(Got(m_pMenuPage, 1856, 0));
    EXPECT_TRUE(m_addClicks.empty()) << "the click waits until the page is shown";
    // The click is queued, so it arrives only once events are handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_addClicks, std::vector<int>{IDD_MENU_MUSIC_PAGE});

    Dlg().RouteMenuCommand(ID_MENU_IMAGES);
    // These two commands give only one more click, on the background page, and the menu page gets
    // message 1856 with wParam 2.
    Dlg().RouteMenuCommand(ID_MENU_LAYOUT);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_addClicks, (std::vector<int>{IDD_MENU_MUSIC_PAGE, IDD_MENU_BACKGROUND_PAGE}));
    EXPECT_TRUE(Got(m_pMenuPage, 1856, 2));
}

TEST_F(MainWindowTargetsTest, OptionPagesAndTheCdRippersEngineGoToTheBurnViewInsideItsPage)
{
    // Output type 0 is set before the recorder command shows step 2, after which the burn view has
    // been told to select tab 2.
    CDVDProject::SetEmOutputType(0);
    Started().RouteMenuCommand(ID_VIEW_RECORDER);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dlg().GetCurrentStep(), 2);
    EXPECT_TRUE(Got(m_pBurnView, WM_BURN_TAB_SELECTED, 2));

    // A tool the program has not registered is disabled and opens nothing.
    EXPECT_FALSE(EnabledAsShown(kToolsMenu, ID_AUDIO_CD_RIPPER));
    Dlg().RouteMenuCommand(ID_AUDIO_CD_RIPPER);
    EXPECT_TRUE(m_dialogTitles.empty());

    for (const int nId : {ID_AUDIO_CD_RIPPER, ID_SOUND_RECORDER})
        RegisterToolDialog(nId, [nId](QWidget* pMainWindow) {
            auto pDialog = std::make_unique<QDialog>(pMainWindow);
            pDialog->setWindowTitle(QString::number(nId));
            return pDialog;
        });
    EXPECT_TRUE(EnabledAsShown(kToolsMenu, ID_AUDIO_CD_RIPPER));
    CRecorderSettings& recorder = GetAppSettings().m_recorder;
    // The engine starts at 0: the ripper switches it to 1 and tells the burn view once, and a
    // second ripper command finds it already at 1 and sends nothing.
    recorder.m_nBrevantaBurningEngine = 0;
    Dlg().RouteMenuCommand(ID_SOUND_RECORDER);
    EXPECT_EQ(CountOf(m_pBurnView, WM_ENGINE_SETTINGS_CHANGED), 0) << "the recorder needs no burning engine";
    Dlg().RouteMenuCommand(ID_AUDIO_CD_RIPPER);
    EXPECT_EQ(recorder.m_nBrevantaBurningEngine, 1) << "the CD is read through the recorder engine";
    EXPECT_EQ(CountOf(m_pBurnView, WM_ENGINE_SETTINGS_CHANGED), 1);
    Dlg().RouteMenuCommand(ID_AUDIO_CD_RIPPER);
    EXPECT_EQ(CountOf(m_pBurnView, WM_ENGINE_SETTINGS_CHANGED), 1) << "an engine already chosen is not changed";
    // The recorder's id, then the ripper's twice: the ripper's dialog opens each time, whether or
    // not the engine changed.
    EXPECT_EQ(m_dialogTitles, (std::vector<std::string>{"33934", "33933", "33933"}));

    CRecorderSettings stored;
    // A fresh settings object loaded from storage reads 1, so the change was written out.
    stored.Load();
    EXPECT_EQ(stored.m_nBrevantaBurningEngine, 1) << "the choice is saved";
}

TEST_F(MainWindowTargetsTest, CommandsWithoutItemsReachTheAlbumEditorAndThePhotoPage)
{
    Started().SwitchStep(1);
    ASSERT_EQ(Dlg().GetCurrentStep(), 1);
    Dlg().RouteMenuCommand(ID_PHOTO_PAGE_COMMAND);
    EXPECT_EQ(Dlg().GetCurrentStep(), 0);
    // Switches from step 1 to step 0 and delivers at once, with no event processing, under the
    // same id.
    EXPECT_TRUE(Got(m_pPhotoPage, 0x0111, ID_PHOTO_PAGE_COMMAND)) << "called at once";

    Dlg().SwitchStep(2);
    // Unlike the photo page command, this one reaches the album editor only after events are
    // handled, and under ID_ALBUM_EDITOR_NEW_ALBUM.
    Dlg().RouteMenuCommand(ID_NEW_ALBUM_EDITOR);
    EXPECT_EQ(Dlg().GetCurrentStep(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Got(m_pAlbumEditor, 0x0111, ID_ALBUM_EDITOR_NEW_ALBUM));
}

#include "main_window_targets_test.moc"
