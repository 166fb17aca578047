/*
 * Drives the album options page's audio CD import through its message handler. A music-bar command
 * opens the import dialog, and a zero-delay timer finds it as the active modal widget and rejects
 * it. A track-done message adds the ripped file as the album's background music, or shows a
 * message box when the page has no album. The organizer fixture supplies the editor, the scratch
 * folder and the recorded message boxes.
 */
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"
#include "organizer/organizer_ids.h"

#include "audiotools/import_audio_cd_dlg.h"
#include "ui/message_event.h"

#include "shellcore/app_settings.h"
#include "testsupport/fixtures.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

namespace {

using OptionsCDImportTest = OrganizerTest;

// Music bar button 8 runs the import dialog modally, the recorder engine chosen first.
TEST_F(OptionsCDImportTest, MusicBarButtonRunsTheImport)
{
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 0;
    CAlbumOptionsOneDlg* pPage = m_editor->GetPhotoSheet()->GetOptionsPage();
    bool bRan = false;
    // The timer can only fire once an event loop runs, which here is the modal dialog's own loop
    // inside SendMessage; bRan stays false if no import dialog became modal.
    QTimer::singleShot(0, [&bRan] {
        if (auto* pDialog = dynamic_cast<CImportAudioCDDlg*>(QApplication::activeModalWidget())) {
            bRan = true;
            pDialog->reject();
        }
    });
    ui::SendMessage(pPage, kMsgMusicBar, kMusicBarImportAudioCD, 0);
    EXPECT_TRUE(bRan);
    EXPECT_EQ(GetAppSettings().m_recorder.m_nBrevantaBurningEngine, 1);
}

// A ripped track reported to the page becomes the album's music; without an album the user hears so.
TEST_F(OptionsCDImportTest, ReportedTracksBecomeMusic)
{
    const std::string strTrack = testsupport::MakeTone(m_scratch / "Track 02.wav", 2.0).string();
    CAlbumOptionsOneDlg* pPage = m_editor->GetPhotoSheet()->GetOptionsPage();
    pPage->SetAlbum(nullptr);
    // SendMessage is handled before it returns, so the box is already recorded; the PostMessage
    // below is only queued, hence the processEvents before checking.
    ui::SendMessage(pPage, WM_CDRIP_FILE_DONE, 0, 0, strTrack);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Please select an album at first!"});

    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    pAlbum->RemoveAllBackgroundMusic();
    pPage->SetAlbum(pAlbum);
    ui::PostMessage(pPage, WM_CDRIP_FILE_DONE, 0, 0, strTrack);
    QApplication::processEvents();
    ASSERT_EQ(pAlbum->Get_listBkMusic().size(), 1u);
    EXPECT_EQ(pAlbum->Get_listBkMusic().front()->strPath, strTrack);
    EXPECT_EQ(pPage->m_pMusicList->topLevelItem(0)->text(CAlbumOptionsOneDlg::kMusicName).toStdString(),
              "Track 02.wav");
}

} // namespace
