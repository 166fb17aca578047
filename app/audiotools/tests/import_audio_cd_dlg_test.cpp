/*
 * Tests the audio CD import dialog against a generated CD image of three tracks, which an
 * environment variable makes the dialog list as a device. The fixture puts the project's temporary
 * folder in a scratch folder and records message-box texts instead of showing them. It also
 * selects SDL's dummy audio driver, so ripping and playing need neither a disc nor a sound device.
 * The tests cover the length and selection texts, rows from the table of contents, extraction with
 * its posted notice, refused commands, cancelled playing and the one-time switch of the recorder
 * engine setting.
 */
#include "audiotools/import_audio_cd_dlg.h"

#include "windowtests/message_recorder.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/icon_button.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

#include "korrin/dvd_project.h"
#include "testsupport/cd_image.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The row must exist, since topLevelItem returns null past the last one.
std::string Cell(const CImportAudioCDDlg& dialog, int nRow, int nColumn)
{
    return dialog.m_pTracks->topLevelItem(nRow)->text(nColumn).toStdString();
}

class ImportAudioCDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ripped files land under this base, inside the scratch folder.
        m_project.Put_strTempFilePathBase((m_folder / "temp").string());
        CDVDProject::SetGlobalDVDProject(&m_project);
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
    }
    void TearDown() override
    {
        // Both globals point into this fixture, so they are cleared before it is destroyed.
        ui::SetMessageBoxHandler({});
        CDVDProject::SetGlobalDVDProject(nullptr);
    }

    // A dialog showing the image as its drive, its table read.
    std::unique_ptr<CImportAudioCDDlg> OpenDialog()
    {
        auto pDialog = std::make_unique<CImportAudioCDDlg>();
        const int nImage = pDialog->m_pDevice->findText(QString::fromStdString(m_image.cue.string()));
        EXPECT_GE(nImage, 0);
        pDialog->m_pDevice->setCurrentIndex(nImage);
        // setCurrentIndex does not emit activated, so the signal is raised by hand for the dialog
        // to read the image's table.
        emit pDialog->m_pDevice->activated(nImage);
        return pDialog;
    }

    // Lets events run until the dialog is idle again; false after ten seconds.
    static bool WaitUntilIdle(const CImportAudioCDDlg& dialog)
    {
        // Polls every 5 ms while running queued events; idle needs both the work state and an
        // enabled Close button.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            QApplication::processEvents();
            if (dialog.GetWorkState() == CCDAudioImport::kIdle && dialog.m_pClose->isEnabled())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    testsupport::ScratchFolder m_folder;
    // Members initialize in declaration order: the image needs the scratch folder, and the
    // variable needs the image's cue path. The tracks are 300, 450 and 600 sectors.
    testsupport::AudioCDImage m_image = testsupport::MakeAudioCDImage(m_folder.Path(), {15000 / 50, 450, 600});
    testsupport::ScopedEnv m_images{kCDImagesVariable, m_image.cue.c_str()};
    testsupport::ScopedEnv m_audio{"SDL_AUDIODRIVER", "dummy"};
    CDVDProject m_project;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST(ImportAudioCDFormat, LengthsAndSelection)
{
    // Lengths are in CD frames, 75 a second: 15000 / 75 = 200 s = 03:20.
    EXPECT_EQ(CImportAudioCDDlg::FormatTrackLength(15000), "03:20");
    EXPECT_EQ(CImportAudioCDDlg::FormatSelection(3, 45000), "Total 3 tracks selected, Length : 10:00: 0");
    // 4500 + 75 * 7 + 12 = 5037 frames, which is 60 s, then 7 s, then 12 frames, so 01:07:12. A
    // zero frame field shows as a space and 0, as in 10:00: 0.
    EXPECT_EQ(CImportAudioCDDlg::FormatSelection(1, 4500 + 75 * 7 + 12), "Total 1 tracks selected, Length : 01:07:12");
    EXPECT_EQ(CImportAudioCDDlg::FormatSelection(0, 0), "No tracks selected.");
}

// The rows are the image's tracks, with the lengths cd-info's starts give.
TEST_F(ImportAudioCDTest, RowsFollowTheTableOfContents)
{
    auto pDialog = OpenDialog();
    const std::vector<uint32_t> starts = testsupport::CdInfoTrackStarts(m_image.cue);
    // There is one more start than there are tracks; the last start bounds the third track.
    ASSERT_EQ(starts.size(), 4u);
    ASSERT_EQ(pDialog->m_pTracks->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(*pDialog, i, CImportAudioCDDlg::kColumnNumber), "0" + std::to_string(i + 1));
        EXPECT_EQ(Cell(*pDialog, i, CImportAudioCDDlg::kColumnTitle), "Track 0" + std::to_string(i + 1));
        EXPECT_EQ(Cell(*pDialog, i, CImportAudioCDDlg::kColumnLength),
                  CImportAudioCDDlg::FormatTrackLength(starts[size_t(i) + 1] - starts[size_t(i)]));
    }
    EXPECT_EQ(pDialog->m_pStatus->text().toStdString(), "No tracks selected.");
    pDialog->m_pTracks->topLevelItem(2)->setCheckState(0, Qt::Checked);
    // Track 3's 600 frames are 8 s exactly, so the frame field shows 0.
    EXPECT_EQ(pDialog->m_pStatus->text().toStdString(), "Total 1 tracks selected, Length : 00:08: 0");
}

// Extracting the second track writes "Track 02.wav" into the disc's folder, tells the opener its path
// and shows the track and the run as done.
TEST_F(ImportAudioCDTest, ExtractReportsEachFileToTheOpener)
{
    MessageRecorder opener;
    auto pDialog = OpenDialog();
    pDialog->SetNotifyWindow(opener.Handle(), WM_CDRIP_FILE_DONE);
    pDialog->m_pTracks->topLevelItem(1)->setCheckState(0, Qt::Checked);
    pDialog->m_pExtract->click();
    // Read straight after the click, while the rip is still running.
    EXPECT_FALSE(pDialog->m_pClose->isEnabled()) << "busy while ripping";
    EXPECT_EQ(pDialog->m_pExtract->text().toStdString(), "&Cancel");
    ASSERT_TRUE(WaitUntilIdle(*pDialog));
    EXPECT_EQ(Cell(*pDialog, 1, CImportAudioCDDlg::kColumnStatus), "Extracted OK");
    EXPECT_EQ(Cell(*pDialog, 0, CImportAudioCDDlg::kColumnStatus), "");
    EXPECT_EQ(pDialog->m_pStatus->text().toStdString(), "Audio CD tracks ripped successfully!");
    EXPECT_EQ(pDialog->m_pExtract->text().toStdString(), "&Extract");

    char szFolder[32];
    // The disc id is written in upper-case hex.
    std::snprintf(szFolder, sizeof szFolder, "AudioCD/DISC#%X/", pDialog->ComputeDiscId());
    const std::filesystem::path wav = m_folder / "temp" / szFolder / "Track 02.wav";
    const std::vector<CMessage>& posted = opener.Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].nMessage, WM_CDRIP_FILE_DONE);
    EXPECT_EQ(posted[0].payload, wav.string());
    // A 44-byte WAV header plus the 450 sectors of track 2.
    EXPECT_EQ(std::filesystem::file_size(wav), 44u + 450 * kCDAudioSectorSize);
}

// Extract and Play need checked rows, and a disc to have rows at all.
TEST_F(ImportAudioCDTest, CommandsWithoutTracksAreRefused)
{
    auto pDialog = OpenDialog();
    pDialog->m_pExtract->click();
    pDialog->m_pPlay->click();
    EXPECT_EQ(m_boxes,
              (std::vector<std::string>{"Please select at least one track.", "Please select at least one track."}));

    const testsupport::ScopedEnv noImages(kCDImagesVariable, nullptr);
    CImportAudioCDDlg empty;
    QApplication::processEvents(); // the table is read by a posted message
    if (empty.m_pDevice->count() > 0)
        GTEST_SKIP() << "this machine has a CD drive";
    EXPECT_EQ(empty.m_pStatus->text().toStdString(), "No audio cd found, please insert an audio cd.");
    m_boxes.clear();
    empty.m_pExtract->click();
    EXPECT_EQ(m_boxes, std::vector<std::string>{"No item found, please insert an Audio CD or refresh TOC."});
}

// Cancel stops a track that plays and gives the controls back at once; the cell is cleared.
TEST_F(ImportAudioCDTest, CancelEndsPlaying)
{
    auto pDialog = OpenDialog();
    pDialog->m_pTracks->topLevelItem(2)->setCheckState(0, Qt::Checked);
    pDialog->m_pPlay->click();
    ASSERT_EQ(pDialog->GetWorkState(), CCDAudioImport::kPlaying);
    EXPECT_TRUE(pDialog->m_pStop->isEnabled());
    EXPECT_FALSE(pDialog->m_pExtract->isEnabled());
    pDialog->m_pCancel->click();
    // State and buttons change at once; the status cell is read only after events have run.
    EXPECT_EQ(pDialog->GetWorkState(), CCDAudioImport::kIdle);
    EXPECT_TRUE(pDialog->m_pClose->isEnabled());
    EXPECT_FALSE(pDialog->m_pStop->isEnabled());
    QApplication::processEvents();
    EXPECT_EQ(Cell(*pDialog, 2, CImportAudioCDDlg::kColumnStatus), "");
}

// Before the import opens the Recorder setting names the recorder engine, and the main window's pages
// hear that the engine settings changed.
TEST(ImportAudioCDEngine, SwitchesToTheRecorderEngineOnce)
{
    testsupport::ScratchFolder config;
    const testsupport::ScopedEnv settingsFolder{"LUMIVANE_CONFIG_DIR", config.Path().c_str()};
    WidgetMessageRecorder main;
    auto* pPage = new WidgetMessageRecorder(&main);
    ui::SetMainWindow(&main);
    GetAppSettings().m_recorder.m_nBrevantaBurningEngine = 0;
    SelectRecorderEngineForCDImport();
    // Called twice, yet only one message is recorded: the second call sends no notice.
    SelectRecorderEngineForCDImport();
    ui::SetMainWindow(nullptr);
    EXPECT_EQ(GetAppSettings().m_recorder.m_nBrevantaBurningEngine, 1);
    CRecorderSettings stored;
    // A fresh load shows the change was stored, not only held in memory.
    stored.Load();
    EXPECT_EQ(stored.m_nBrevantaBurningEngine, 1);
    EXPECT_EQ(pPage->Received(), (std::vector<RecordedMessage>{{5032, 0, 0}}));
}
