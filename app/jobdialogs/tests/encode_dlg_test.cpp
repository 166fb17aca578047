/*
 * Tests CEncodeDlg, the DVD job dialog. They cover the stage line for menu, job, burn and image
 * messages, and the detailed and overall percentages for encoding, authoring and writing. They
 * also cover closing with OK or Cancel, shutdown, and the cancel question. The encoder arithmetic
 * is steered by setting m_control's m_nStageTotal and m_nFramesDone directly.
 */
#include "jobdialogs/encode_dlg.h"

#include "job_dialog_test_support.h"

#include "burn/burn_engine.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "orbelle/dvd_menu.h"
#include "production/disc_image_writer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_progress.h"

#include <QCheckBox>

namespace {

class EncodeDlgTest : public JobDialogTest {
protected:
    // The info fixes 3 albums, 42 photos and a 700 MB disc; only the frame total and shutdown
    // vary.
    std::unique_ptr<CEncodeDlg> MakeDialog(uint64_t nAllFrames, bool bShutdown = false)
    {
        JobDialogInfo info;
        info.nAlbums = 3;
        info.nPhotos = 42;
        info.nAllFrames = nAllFrames;
        info.nDiscSizeMB = 700;
        info.bShutdown = bShutdown;
        auto dialog = std::make_unique<CEncodeDlg>(m_control, info);
        dialog->show();
        return dialog;
    }

    CJobControl m_control;
};

TEST_F(EncodeDlgTest, StageTextsFollowTheMenuEngineTheJobAndTheEngines)
{
    auto dialog = MakeDialog(1000);
    const struct {
        UINT nMessage;
        WPARAM wParam;
        const char* pszStage;
    } cases[] = {
        {WM_DVDMENU_ENCODE_PROGRESS, 0, "Encode menu background music..."},
        {WM_DVDMENU_ENCODE_PROGRESS, 1, "Encode menu background music finished successfully"},
        {WM_DVDMENU_ENCODE_PROGRESS, 5, "Encode disc menu page no. 3 ..."},
        {WM_DVDMENU_ENCODE_PROGRESS, 2, "Encode disc menu finished successfully"},
        {WM_JOB_ALBUM, 1, "Encoding album no. 2 ..."},
        {WM_DVD_JOB_FOLDER, 0, "Generate DVD folder, please wait..."},
        {WM_BURN_WRITE_BEGIN, 0, "Writing dvd in progress..."},
        {WM_BURN_LEAD_OUT, 2, "Finalizing the disc, please wait..."},
        {WM_IMAGE_WRITE_END, 0, "Writing disc image finished successfully."},
        {6030, 0, "Format DVD-RW begin..."},
    };
    // WM_JOB_ALBUM's wParam is zero-based, so 1 reads album no. 2.
    for (const auto& c : cases) {
        Send(dialog.get(), c.nMessage, c.wParam);
        EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_STAGE), c.pszStage) << c.nMessage << " " << c.wParam;
    }
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_ALBUMS), "3");
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_PHOTOS), "42");
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DISC_SIZE), "700 MB");
}

TEST_F(EncodeDlgTest, EncoderProgressRisesOnlyAndFillsAtMostNinetyFivePerCent)
{
    auto dialog = MakeDialog(2000);
    // Before any stage total is set, the encoder message leaves the detailed text empty.
    Send(dialog.get(), WM_MPEG2ENC_PROGRESS, 100);
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), "") << "a stage total of 0 ignores the encoder";

    // 1000 frames are already done of the 2000 in all, with a 1000-frame stage.
    m_control.m_nStageTotal = 1000;
    m_control.m_nFramesDone = 1000;
    const struct {
        WPARAM nFrame;
        const char* pszDetailed;
        const char* pszOverall;
    } cases[] = {
        {250, "25.00", "58.47"},   {333, "33.30", "62.61"},
        {200, "33.30", "62.61"}, // below the highest frame: nothing changes
        {333, "33.30", "62.61"}, // repeated
        {1000, "100.00", "95.00"},
    };
    // The detailed text is the frame over the stage total, so 250 of 1000 gives 25.00%. A lower or
    // repeated frame changes neither text, and the full stage caps the overall at 95.00%.
    for (const auto& c : cases) {
        Send(dialog.get(), WM_MPEG2ENC_PROGRESS, c.nFrame);
        EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), std::string(c.pszDetailed) + "%") << c.nFrame;
        EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_OVERALL), std::string(c.pszOverall) + "%") << c.nFrame;
    }
}

TEST_F(EncodeDlgTest, HalfAMillionFramesCountWithoutWrapping)
{
    auto dialog = MakeDialog(1000000);
    // Stage and frame counts this large must still give an exact 50.00%.
    m_control.m_nStageTotal = 1000000;
    Send(dialog.get(), WM_MPEG2ENC_PROGRESS, 500000);
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), "50.00%");
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_OVERALL), "47.00%");
}

TEST_F(EncodeDlgTest, AuthoringAndWritingProgress)
{
    auto dialog = MakeDialog(1000);
    // Authoring progress is out of 10000: 12345 is capped at 10000, and 4321 gives 43.21%.
    Send(dialog.get(), WM_DVD_COMPILE_PROGRESS, 12345);
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), "100.00%") << "past 10000 counts as 10000";
    Send(dialog.get(), WM_DVD_COMPILE_PROGRESS, 4321);
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), "43.21%");

    // The size message's wParam counts 2 KB units, so 524288 / 512 = 1024 MB; it also moves the
    // stage to writing.
    Send(dialog.get(), WM_MKISO_SIZE, 1024 * 512);
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DISC_SIZE), "1024 MB");
    EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_STAGE), "Writing DVD data, please wait...");
    for (UINT nMessage : {WM_BURN_WRITE_PROGRESS, WM_IMAGE_WRITE_PROGRESS}) {
        // 50 of 200 gives 25.00% detailed, and the overall rises from 95 by a twentieth of that:
        // 95 + 25 x 0.05 = 96.25%.
        Send(dialog.get(), nMessage, 50, 200);
        EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), "25.00%") << nMessage;
        EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_OVERALL), "96.25%") << nMessage;
        Send(dialog.get(), nMessage, 60, 0); // no total: ignored
        EXPECT_EQ(Text(dialog.get(), CEncodeDlg::IDC_DETAILED), "25.00%") << nMessage;
    }
}

TEST_F(EncodeDlgTest, TheEndClosesWithOkOrShutsDownWhenAsked)
{
    // m_nShutdowns is not reset between runs, so 1 at the end means only the checked box shut
    // down.
    for (const bool bShutdown : {false, true}) {
        auto dialog = MakeDialog(1000, bShutdown);
        // Both runs end accepted and show no box.
        Send(dialog.get(), WM_DVD_JOB_ENDED, 1234);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(m_nShutdowns, bShutdown ? 1 : 0);
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(EncodeDlgTest, AFailedJobClosesWithCancelAndShowsNoMore)
{
    // Shutdown is checked, yet a failure must not shut down.
    auto dialog = MakeDialog(1000, true);
    dialog->SetJob([] { return -1; });
    Send(dialog.get(), WM_DVD_JOB_FAILED, 0, 0, "dvdauthor failed");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(m_nShutdowns, 0);
    EXPECT_TRUE(m_boxes.empty()) << "the job reported its failure itself";
}

TEST_F(EncodeDlgTest, AJobThatEndsWithoutItsEndMessageStillClosesTheDialog)
{
    JobDialogInfo info;
    CEncodeDlg dialog(m_control, info);
    // The thread ends without posting its end, and the dialog still closes as rejected.
    dialog.SetJob([] { return -1; });
    dialog.show();
    ASSERT_TRUE(PumpUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(EncodeDlgTest, CancelAsksAndStopsTheJobOnlyOnYes)
{
    JobDialogInfo info;
    CEncodeDlg dialog(m_control, info);
    // The job waits for cancellation and then posts the failure that closes the dialog.
    dialog.SetJob([this] {
        m_control.CancelEvent().Wait();
        m_control.Post(WM_DVD_JOB_FAILED, 0, 0);
        return -1;
    });
    dialog.show();
    // No on the first reject keeps the job running; Yes on the second cancels it.
    m_answers = {EBoxAnswer::No, EBoxAnswer::Yes};
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(m_control.CancelEvent().IsSet());
    dialog.reject();
    EXPECT_TRUE(dialog.IsJobDone());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // String 152 is the question asked both times.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"152", "152"}));
}

} // namespace
