#include "menu_view_fixture.h"
#include "menuview/menu_music_page.h"
#include "audiotools/import_audio_cd_dlg.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "testsupport/fixtures.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

// "Import From AudioCD" makes the Recorder setting name the recorder engine and runs the import dialog
// modally; a file the import reports to the page joins the list.
TEST_F(MenuViewTest, ImportFromAudioCDRunsTheImportAndTakesItsFiles)
{
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 0;
    CMenuMusicPage page(&m_project);
    bool bRan = false;
    QTimer::singleShot(0, [&bRan] {
        if (auto* pDialog = dynamic_cast<CImportAudioCDDlg*>(QApplication::activeModalWidget())) {
            bRan = true;
            pDialog->reject();
        }
    });
    qobject_cast<QPushButton*>(ui::FindCtrl(&page, CMenuMusicPage::IDC_IMPORT_AUDIO_CD))->click();
    EXPECT_TRUE(bRan);
    EXPECT_EQ(GetAppSettings().m_recorder.m_nBrevantaBurningEngine, 1);

    const std::string strTrack = testsupport::MakeTone(m_scratch / "Track 01.wav", 2.0).string();
    ui::PostMessage(&page, WM_CDRIP_FILE_DONE, 0, 0, strTrack);
    QApplication::processEvents();
    const auto* pList = qobject_cast<QListWidget*>(ui::FindCtrl(&page, CMenuMusicPage::IDC_LIST));
    ASSERT_EQ(pList->count(), 1);
    EXPECT_EQ(pList->item(0)->text().toStdString(), strTrack);
}
