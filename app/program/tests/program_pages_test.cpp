#include "program/program_pages.h"

#include "main_window_fixture.h"

#include "shell/command_ids.h"
#include "shell/dialog_runner.h"
#include "shell/organize_page.h"

#include "shelldialogs/about_dlg.h"
#include "shelldialogs/new_version_dlg.h"
#include "shelldialogs/options_dlg.h"
#include "menuview/page_menu.h"
#include "organizer/album_editor_dlg.h"
#include "preview/explore_bar_dlg.h"
#include "ui/command_routing.h"
#include "ui/ctrl_id.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace {

class ProgramPagesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterProgramPages();
        // Dialogs are recorded and cancelled, never shown.
        SetDialogRunner([this](QDialog& dialog) {
            m_dialogs.push_back(&dialog);
            m_matched.push_back(m_match && m_match(dialog));
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        SetDialogRunner({});
        RegisterOrganizePane(CPageEditorNew::IDD_EXPLORE_BAR, {});
        RegisterOrganizePane(CPageEditorNew::IDD_ALBUM_EDITOR, {});
        MainWindowTest::TearDown();
        FreeProgramPages();
    }

    std::function<bool(QDialog&)> m_match;
    std::vector<QDialog*> m_dialogs;
    std::vector<bool> m_matched;
};

template <class Dialog>
bool Is(QDialog& dialog)
{
    return dynamic_cast<Dialog*>(&dialog) != nullptr;
}

} // namespace

TEST_F(ProgramPagesTest, TheMainWindowHostsTheProgramsPages)
{
    CLumivaneDlg& dlg = Dlg();
    EXPECT_NE(dynamic_cast<CExploreBarDlg*>(ui::FindCtrl(&dlg, CPageEditorNew::IDD_EXPLORE_BAR)), nullptr);
    EXPECT_NE(dynamic_cast<CAlbumEditorDlg*>(ui::FindCtrl(&dlg, CPageEditorNew::IDD_ALBUM_EDITOR)), nullptr);
    EXPECT_NE(dynamic_cast<CPageMenu*>(ui::FindCtrl(&dlg, CPageMenu::IDD)), nullptr);
}
