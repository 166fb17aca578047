/*
 * Checks how the web album dialog reacts to the job's messages: progress text for the album under
 * way, then on the end message either acceptance, a box and the index path sent to the owner view,
 * or a cancel that shows and sends nothing.
 */
#include "jobdialogs/web_album_dlg.h"

#include "job_dialog_test_support.h"

#include "production/job_control.h"
#include "production/web_album_job.h"

namespace {

class WebAlbumDlgTest : public JobDialogTest {
protected:
    void SetUp() override
    {
        JobDialogTest::SetUp();
        // A message window stands in for the owner view and records each message it gets, with its
        // payload.
        m_hView = CreateMessageWindow(0, [this](CMessage& message) {
            m_viewMessages.emplace_back(message.nMessage, message.payload);
            return LRESULT(0);
        });
    }
    void TearDown() override
    {
        DestroyMessageWindow(m_hView);
        JobDialogTest::TearDown();
    }

    CJobControl m_control;
    HWND m_hView = 0;
    std::vector<std::pair<UINT, std::string>> m_viewMessages;
};

TEST_F(WebAlbumDlgTest, ASuccessCongratulatesAndHandsTheIndexToTheView)
{
    CWebAlbumDlg dialog(m_control, 4, [] { return std::string("/out/WebAlbum/Trip/index.html"); });
    dialog.SetOwnerView(m_hView);
    dialog.show();
    // wParam 2 shows as "no.3": the index counts from 0, the text from 1.
    Send(&dialog, WM_JOB_ALBUM, 2);
    EXPECT_EQ(Text(&dialog, CWebAlbumDlg::IDC_MESSAGE), "Creating no.3 web album in all of 4 album(s) ...");
    Send(&dialog, WM_WEBALBUM_JOB_END, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The box and the view's message are checked only after waiting messages are delivered.
    PumpMessages();
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"272"}));
    ASSERT_EQ(m_viewMessages.size(), 1u);
    EXPECT_EQ(m_viewMessages[0], std::make_pair(WM_WEBALBUM_OPEN_INDEX, std::string("/out/WebAlbum/Trip/index.html")));
}

TEST_F(WebAlbumDlgTest, AFailureClosesWithCancelAndTellsNobody)
{
    CWebAlbumDlg dialog(m_control, 1, [] { return std::string("/x/index.html"); });
    dialog.SetOwnerView(m_hView);
    dialog.show();
    Send(&dialog, WM_WEBALBUM_JOB_END, 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    PumpMessages();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_viewMessages.empty());
}

} // namespace
