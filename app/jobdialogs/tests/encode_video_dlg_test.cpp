/*
 * Tests CEncodeVideoDlg, the video job dialog, in its DVD and Blu-ray variants. It checks the
 * stage, percentages and file size, and that a success shows its box and tells the notify page
 * while a failure does neither.
 */
#include "jobdialogs/encode_video_dlg.h"

#include "job_dialog_test_support.h"

#include "production/job_control.h"
#include "production/video_job.h"

namespace {

class EncodeVideoDlgTest : public JobDialogTest {
protected:
    void SetUp() override
    {
        JobDialogTest::SetUp();
        // The notify page is a message window that records each message it receives.
        m_hPage = CreateMessageWindow(0, [this](CMessage& message) {
            m_pageMessages.push_back(message.nMessage);
            return LRESULT(0);
        });
    }
    void TearDown() override
    {
        DestroyMessageWindow(m_hPage);
        JobDialogTest::TearDown();
    }

    CJobControl m_control;
    HWND m_hPage = 0;
    std::vector<UINT> m_pageMessages;
};

TEST_F(EncodeVideoDlgTest, ProgressAndASuccessfulEndTellThePage)
{
    for (const bool bBluray : {false, true}) {
        JobDialogInfo info;
        info.nAllFrames = 400;
        CEncodeVideoDlg dialog(m_control, info, bBluray);
        dialog.SetNotifyPage(m_hPage);
        dialog.show();
        // 200 of 400 frames are done before a 200-frame stage.
        m_control.m_nAllFrames = 400;
        m_control.m_nStageTotal = 200;
        m_control.m_nFramesDone = 200;
        Send(&dialog, WM_JOB_ALBUM, 1);
        EXPECT_EQ(Text(&dialog, CEncodeVideoDlg::IDC_STAGE), "Encoding album no. 2 ...");
        // 50 of 200 gives 25.00%; (200 + 50) / 400 gives 62.50% overall; 1500 x 1024 bytes shows
        // as 1,500 KB.
        Send(&dialog, WM_VIDEO_JOB_PROGRESS, 50, 1500 * 1024);
        EXPECT_EQ(Text(&dialog, CEncodeVideoDlg::IDC_DETAILED), "25.00%");
        EXPECT_EQ(Text(&dialog, CEncodeVideoDlg::IDC_OVERALL), "62.50%");
        EXPECT_EQ(Text(&dialog, CEncodeVideoDlg::IDC_FILE_SIZE), "1,500 KB");
        Send(&dialog, WM_VIDEO_JOB_END, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Lets the page receive the message posted at the end.
        PumpMessages();
    }
    // The success box differs between the DVD run (263) and the Blu-ray run (290).
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"263", "290"}));
    EXPECT_EQ(m_pageMessages, (std::vector<UINT>{WM_VIDEO_FILES_MADE, WM_VIDEO_FILES_MADE}));
}

TEST_F(EncodeVideoDlgTest, AFailureClosesWithCancelAndNoCongratulation)
{
    JobDialogInfo info;
    info.bShutdown = true;
    CEncodeVideoDlg dialog(m_control, info, false);
    dialog.SetNotifyPage(m_hPage);
    dialog.show();
    Send(&dialog, WM_VIDEO_JOB_END, 0, 0, "ffmpeg failed");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    PumpMessages();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_pageMessages.empty());
    EXPECT_EQ(m_nShutdowns, 0);
}

} // namespace
