// The output parameters page and the output profile pages: the profile shown, edits of its
// parameters, the placement of the profile page and the start's guard.
#include "view_fixture.h"

#include "burnview/album_video_profile_page.h"
#include "burnview/burn_opt_web_album_page.h"
#include "burnview/encode_opt_parameters_page.h"
#include "burnview/parameter_grid.h"
#include "burnview/view_messages.h"

#include "korrin/single_flag.h"
#include "production/web_album_style_list.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace {

using Item = _OUTPUT_AV_OPTIONS_NEW::Item;

class ProfilePagesTest : public ViewTest {
protected:
    // The Blu-ray profile is given to the project, and the shared profile manager is filled only
    // when it has no groups. Its first group is made active, so each test starts from a known
    // group.
    ProfilePagesTest()
    {
        m_bluRay.Init();
        m_project.Set_pProfileBlueRay(&m_bluRay);
        CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        if (manager.Get_nProfileGroupCount() == 0)
            manager.InitProfileManager(true);
        manager.Set_pActiveProfileGroup(manager.Get_pProfileGroupArray(0));
    }

    // The project is handed this member's address, so the member must outlive the pages made in a
    // test.
    CAVOutputProfileBlueRay m_bluRay;
};

TEST_F(ProfilePagesTest, BluRayListsItsOwnProfileWithTheFolderFixed)
{
    // With output type 3, the list holds only the project's own Blu-ray profile. The folder,
    // browse and profile controls are disabled.
    CDVDProject::SetEmOutputType(3);
    CEncodeOptParametersPage page(m_shell);
    auto* pProfiles = static_cast<QComboBox*>(ui::FindCtrl(&page, 1210));
    EXPECT_EQ(pProfiles->count(), 1);
    EXPECT_EQ(page.GetShownProfile(), &m_bluRay);
    for (int nID : {1561, 1194, 1195, 1196, 1562, 1210})
        EXPECT_FALSE(ui::FindCtrl(&page, nID)->isEnabled()) << nID;

    CDVDProject::SetEmOutputType(5);
    // Switching to type 5 and reloading lists every profile of the active group and enables the
    // folder edit again.
    ui::SendMessage(&page, WM_RELOAD_PROFILE_LIST, 0, 0);
    EXPECT_EQ(pProfiles->count(),
              CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup()->Get_nProfileCount());
    EXPECT_TRUE(ui::FindCtrl(&page, 1194)->isEnabled());
}

TEST_F(ProfilePagesTest, ParameterEdits)
{
    struct Case {
        const char* pszName;
        int nMaxLength;
        std::string typed; // {} types the value in other letter case
        std::string expected;
        bool bChanged;
    };
    CDVDProject::SetEmOutputType(5);
    CEncodeOptParametersPage page(m_shell);
    CAVOutputProfile& profile = *page.GetShownProfile();
    _OUTPUT_AV_PARAMETER_ITEM& bitRate = profile.Get_oavo()[Item::VideoBitRate];
    bitRate.dwStyle = _OUTPUT_AV_PARAMETER_ITEM::Shown;
    bitRate.valueList = {"1500", "3000"};
    // Typing AUTO over Auto keeps the stored Auto. A maximum length of 6 trims the spaces and then
    // cuts the text to six characters. With no maximum length, the text is stored untouched,
    // spaces included.
    for (const Case& c : {Case{"case only", 0, {}, {}, false}, Case{"long", 6, "  123456789 ", "123456", true},
                          Case{"unlimited", 0, " 2500 ", " 2500 ", true}}) {
        SCOPED_TRACE(c.pszName);
        bitRate.strValue = "Auto";
        bitRate.nMaxLength = c.nMaxLength;
        page.RefreshGrid();
        // The row is read from pUIData after RefreshGrid, and the assertion stops the case if no
        // row was set.
        auto* pRow = static_cast<QTreeWidgetItem*>(bitRate.pUIData);
        ASSERT_NE(pRow, nullptr);
        page.GetGrid()->EditValue(pRow, QString::fromStdString(c.typed.empty() ? "AUTO" : c.typed));
        EXPECT_EQ(bitRate.strValue, c.typed.empty() ? "Auto" : c.expected);
    }
}

TEST_F(ProfilePagesTest, ChoosingTheShownProfileAgainKeepsItsEdits)
{
    CDVDProject::SetEmOutputType(5);
    CEncodeOptParametersPage page(m_shell);
    CAVOutputProfile* pShown = page.GetShownProfile();
    ASSERT_NE(pShown, nullptr);
    pShown->Get_oavo()[Item::VideoSize].strValue = "edited";
    // Reloading while the same profile is still shown keeps its edited value instead of restoring
    // it.
    ui::SendMessage(&page, WM_RELOAD_PROFILE_LIST, 0, 0);
    EXPECT_EQ(pShown->Get_oavo()[Item::VideoSize].strValue, "edited");
}

TEST_F(ProfilePagesTest, ContainerCentresItsPage)
{
    struct Case {
        QSize container;
        QPoint expected;
    };
    const QSize page(400, 300);
    // x is centred even when that makes it negative. y is centred and lifted by 20 in the 400- and
    // 360-high containers, stays at 20 in the 340-high one, and is 0 when the page is taller than
    // the container.
    for (const Case& c : {Case{{600, 400}, {100, 50 - 20}}, Case{{600, 340}, {100, 20}},
                          Case{{600, 360}, {100, 30 - 20}}, Case{{300, 200}, {-50, 0}}}) {
        SCOPED_TRACE(c.container.height());
        EXPECT_EQ(CentredProfilePagePos(c.container, page), c.expected);
    }
}

TEST_F(ProfilePagesTest, SecondStartDuringTheChecksIsIgnored)
{
    CQRXSingleFlag flag("ButtonBurnWritePressed");
    CAlbumVideoProfilePage page(m_shell, nullptr, flag);
    flag.EnterSingle();
    // While the flag is held, Start returns without asking anything.
    page.OnStart();
    EXPECT_TRUE(m_shell.asked.empty());
    flag.ExitSingle();
    // Once the flag is released, Start runs its checks, and the empty project is refused with text
    // 114.
    page.OnStart();
    ASSERT_EQ(m_shell.asked.size(), 1u) << "an empty project is refused";
    EXPECT_EQ(m_shell.asked[0].nTextId, 114u);
    // After the refused start, the flag's count is back at 0.
    EXPECT_EQ(flag.GetRefCount(), 0);
}

TEST_F(ProfilePagesTest, ChoosingAGroupMakesItTheVideoOutput)
{
    CDVDProject::SetEmOutputType(0);
    CQRXSingleFlag flag("ButtonBurnWritePressed");
    CAlbumVideoProfilePage page(m_shell, nullptr, flag);
    auto* pGroups = static_cast<QComboBox*>(ui::FindCtrl(&page, 1243));
    ASSERT_GT(pGroups->count(), 0);
    // Clearing the selection first makes choosing index 0 a real change, so its handler runs.
    pGroups->setCurrentIndex(-1);
    pGroups->setCurrentIndex(0);
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::VideoFile);
    // Exactly one disc-content notice is posted to the main window.
    EXPECT_EQ(m_main.Posted(WM_DISC_CONTENT_CHANGED).size(), 1u);
}

// Both output folder pages: Browse stores the typed folder first and opens the chooser there; a cancel
// keeps it, a chosen folder replaces it in the edit and the stored setting and is created.
TEST_F(ProfilePagesTest, BrowseStoresTheTypedFolderThenTheChosenOne)
{
    CWebAlbumStyleList styles;
    styles.SetTemplateFolder((m_scratch / "web_template").string());
    styles.Load();
    const std::vector<std::function<std::unique_ptr<QWidget>()>> pages = {
        [this] { return std::make_unique<CEncodeOptParametersPage>(m_shell); },
        [&] { return std::make_unique<CBurnOptWebAlbumPage>(styles, m_shell); },
    };
    const std::string typed = (m_scratch / "typed").string();
    const std::string picked = (m_scratch / "picked").string();
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        GetAppSettings().m_avOutputProfile.m_strOutputFolder.clear();
        m_shell.folderAskedAt.clear();
        const std::unique_ptr<QWidget> pPage = pages[i]();
        auto* pFolder = static_cast<QLineEdit*>(ui::FindCtrl(pPage.get(), 1194));
        auto* pBrowse = static_cast<QPushButton*>(ui::FindCtrl(pPage.get(), 1195));
        pFolder->setText(QString::fromStdString("  " + typed + " "));

        m_shell.chosenFolder.reset();
        // With no folder chosen, the click still stores the trimmed typed folder in the edit and
        // the settings.
        pBrowse->click();
        EXPECT_EQ(pFolder->text().toStdString(), typed);
        EXPECT_EQ(GetAppSettings().m_avOutputProfile.m_strOutputFolder, typed);

        m_shell.chosenFolder = picked;
        pBrowse->click();
        // Both clicks opened the chooser at the typed folder, because the cancelled first click
        // had already stored it.
        EXPECT_EQ(m_shell.folderAskedAt, (std::vector<std::string>{typed, typed}));
        EXPECT_EQ(pFolder->text().toStdString(), picked);
        EXPECT_EQ(GetAppSettings().m_avOutputProfile.m_strOutputFolder, picked);
        EXPECT_TRUE(std::filesystem::is_directory(picked));
        // The picked folder is removed so that the next page starts without it.
        std::filesystem::remove(picked);
    }
}

} // namespace
