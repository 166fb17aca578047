/*
 * Tests CDlgProgress, the VCD/SVCD job dialog, by sending it job messages through the fixture's
 * Send and reading control texts by id. They cover the status line and percent bar, a failed burn
 * with its help link, errors and early ends, and shutdown on success. They also cover the cancel
 * question, a job thread that ends without posting its end, and burning the written image with an
 * external engine.
 */
#include "jobdialogs/dlg_progress.h"

#include "job_dialog_test_support.h"

#include "production/job_control.h"
#include "production/vcd_job.h"
#include "production/vcd_job_progress.h"
#include "vcdimage/image_sink.h"

#include <QPushButton>

#include <functional>
#include <string>

namespace {

class DlgProgressTest : public JobDialogTest {
protected:
    // Always a VCD with a total of 10 and a fixed cue path; the sector total comes back from the
    // lambda, and no job is set.
    std::unique_ptr<CDlgProgress> MakeDialog(uint32_t nTotalSectors = 0, bool bShutdown = false)
    {
        auto dialog = std::make_unique<CDlgProgress>(m_control, true, 10, bShutdown, "/tmp/out.cue",
                                                     [nTotalSectors] { return nTotalSectors; });
        dialog->show();
        return dialog;
    }
    static bool HelpLinkShown(QWidget* pDialog)
    {
        return ui::FindCtrl(pDialog, CDlgProgress::IDC_HELP_LINK)->isVisible();
    }
    static std::string Button(QWidget* pDialog)
    {
        // Control id 2 is the button that reads Cancel while running and &Close once finished.
        return static_cast<QPushButton*>(ui::FindCtrl(pDialog, 2))->text().toStdString();
    }

    CJobControl m_control;
};

TEST_F(DlgProgressTest, StatusAndBarFollowTheStream)
{
    auto dialog = MakeDialog();
    // Each job message sets both the status line and the bar's text.
    Send(dialog.get(), WM_VCD_PHOTO_PROGRESS, 1, 3);
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_MESSAGE), "Encoding album photos...");
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_PROGRESS), "66.6%");
    Send(dialog.get(), WM_VCD_DAO_PROGRESS, 9, 0);
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_MESSAGE), "Writing CD...");
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_PROGRESS), "10.0%") << "a total of 0 counts as 100";
    // With a sector total of 0, the sector message resets the bar to 0.0%.
    Send(dialog.get(), WM_VCD_SECTOR);
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_PROGRESS), "0.0%") << "no sectors laid out";
    EXPECT_EQ(Button(dialog.get()), "Cancel");
}

TEST_F(DlgProgressTest, ABurnFailureShowsTheHelpLinkAndIsNeverCongratulated)
{
    auto dialog = MakeDialog();
    // A 1024-character error text goes with the failure.
    Send(dialog.get(), WM_VCD_DAO_FAILED, 0, 0, std::string(1024, 'x'));
    EXPECT_TRUE(HelpLinkShown(dialog.get()));
    // The done message that follows a failure keeps the failure text and turns the button into
    // Close.
    Send(dialog.get(), WM_VCD_DAO_DONE);
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_MESSAGE).substr(0, 34), "The burning process failed. Please");
    EXPECT_EQ(Button(dialog.get()), "&Close");
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open on a failure";
    // Closing a finished dialog asks no question.
    dialog->reject();
    EXPECT_TRUE(m_boxes.empty()) << "a finished job closes without a question";
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DlgProgressTest, AnErrorKeepsTheDialogOpenAndAnEarlyEndClosesIt)
{
    auto dialog = MakeDialog();
    Send(dialog.get(), WM_VCD_JOB_ERROR, 0, 0, "the menus failed");
    EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_MESSAGE), "An error occurred while processing.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(m_boxes.empty()) << "the job reported the error itself";

    auto early = MakeDialog();
    // An early end closes the dialog as rejected, with no box.
    Send(early.get(), WM_VCD_JOB_EARLY_END);
    EXPECT_FALSE(early->isVisible());
    EXPECT_EQ(early->result(), QDialog::Rejected);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DlgProgressTest, TheDiscMadeShutsDownOnlyWhenTheBoxIsChecked)
{
    // m_nShutdowns is not reset between runs, so it reads 0 after the unchecked run and 1 after
    // the checked run.
    for (const bool bShutdown : {false, true}) {
        auto dialog = MakeDialog(0, bShutdown);
        Send(dialog.get(), WM_VCD_DAO_DONE);
        EXPECT_EQ(m_nShutdowns, bShutdown ? 1 : 0);
        EXPECT_EQ(Text(dialog.get(), CDlgProgress::IDC_MESSAGE).starts_with("Congratulations!"), !bShutdown);
    }
}

TEST_F(DlgProgressTest, NoToTheCancelQuestionKeepsTheJob)
{
    // An SVCD dialog with a real job thread that waits for cancellation and then posts the early
    // end.
    CDlgProgress dialog(m_control, false, 100, false, "/tmp/out.cue");
    dialog.SetJob([this] {
        m_control.CancelEvent().Wait();
        m_control.Post(WM_VCD_JOB_EARLY_END, 0, 0);
        return -1;
    });
    dialog.show();
    // No keeps the job: the dialog stays open and the cancel event stays unset.
    m_answers = {EBoxAnswer::No};
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(m_control.CancelEvent().IsSet());
    // Yes sets the cancel event, and the thread then posts the early end that closes the dialog.
    m_answers = {EBoxAnswer::Yes};
    dialog.reject();
    EXPECT_TRUE(dialog.IsJobDone());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The same question, string 57396, is asked on both rejects.
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"57396", "57396"}));
}

TEST_F(DlgProgressTest, AJobThatEndsWithoutItsEndShowsTheError)
{
    CDlgProgress dialog(m_control, true, 10, false, "/tmp/out.cue");
    // The thread returns without posting any message; the dialog must still finish and show the
    // error.
    dialog.SetJob([] { return -1; });
    dialog.show();
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsFinished(); }));
    EXPECT_EQ(Text(&dialog, CDlgProgress::IDC_MESSAGE), "An error occurred while processing.");
}

TEST_F(DlgProgressTest, TheExternalEngineBurnsTheWrittenImage)
{
    struct Case {
        bool bBurned;
        const char* pszStatus; // the start of the status line at the end
        bool bHelpLink;
    };
    for (const Case& c : {Case{true, "Congratulations!", false}, Case{false, "The burning process failed.", true}}) {
        SCOPED_TRACE(c.bBurned);
        // An upper-case extension, which must reach the burner unchanged.
        CDlgProgress dialog(m_control, true, 10, false, "/tmp/Out.CUE");
        std::string strBurned;
        std::string strStatusWhileBurning;
        // The burner sees the writing status already set and drives the bar through the callbacks;
        // the failing case sets an error text.
        dialog.SetExternalImageBurn([&](const std::string& strCuePath, const std::function<void(int)>& fnSetPos,
                                        const std::function<void(const std::string&)>& fnSetText,
                                        std::string& strError) {
            strBurned = strCuePath;
            strStatusWhileBurning = Text(&dialog, CDlgProgress::IDC_MESSAGE);
            fnSetPos(40);
            fnSetText("40%");
            EXPECT_EQ(Text(&dialog, CDlgProgress::IDC_PROGRESS), "40%");
            strError = c.bBurned ? "" : "no disc";
            return c.bBurned;
        });
        // The job writes the image and ends: the burn's end, not the job's, ends the dialog.
        dialog.SetJob([this] {
            m_control.Post(WM_VCD_IMAGE_DONE, 0, 0);
            return 0;
        });
        dialog.show();
        ASSERT_TRUE(PumpUntil([&] { return dialog.IsFinished(); }));
        EXPECT_EQ(strBurned, "/tmp/Out.CUE");
        EXPECT_EQ(strStatusWhileBurning, "Writing Video CD in progress...");
        EXPECT_TRUE(Text(&dialog, CDlgProgress::IDC_MESSAGE).starts_with(c.pszStatus))
            << Text(&dialog, CDlgProgress::IDC_MESSAGE);
        EXPECT_EQ(HelpLinkShown(&dialog), c.bHelpLink);
    }
}

} // namespace
