// The DVD job's progress model: the estimates follow the time the caller gives, before and while the
// disc is written; errors are reported and the end is told apart from a failure.
#include "production/dvd_job_progress.h"

#include "production/disc_image_writer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "burn/burn_engine.h"
#include "mostrum/mpeg_encoder.h"
#include "orbelle/dvd_menu.h"

#include <gtest/gtest.h>

namespace {

class DvdJobProgressTest : public ::testing::Test {
protected:
    DvdJobProgressTest()
    {
        m_control.Begin(0);
        m_control.m_nAllFrames = 2000;
        m_control.m_nFramesDone = 1000;
        m_control.m_nStageTotal = 1000;
        m_progress.Start(5000);
    }

    CJobControl m_control;
    CDvdJobProgress m_progress{m_control};
};

TEST_F(DvdJobProgressTest, TheEstimateComesOnceASecondHasPassedAndScalesTheElapsedTime)
{
    DvdJobViewChange change = m_progress.OnMessage(WM_MPEG2ENC_PROGRESS, 250, 0, 5500);
    EXPECT_EQ(change.detailed.strText, "25.00%");
    EXPECT_EQ(change.overall.nPosition, 58);
    EXPECT_FALSE(change.strEstimate) << "half a second says nothing of the job's length";

    // 20 s at 62 per cent: 32 s in all.
    change = m_progress.OnMessage(WM_MPEG2ENC_PROGRESS, 333, 0, 25000);
    EXPECT_EQ(change.overall.strText, "62.61%");
    EXPECT_EQ(change.strEstimate, " 0m:32s");

    change = m_progress.OnMessage(WM_MPEG2ENC_PROGRESS, 300, 0, 26000);
    EXPECT_FALSE(change.detailed.nPosition) << "a frame below the highest changes nothing";
    EXPECT_FALSE(change.strEstimate);
}

TEST_F(DvdJobProgressTest, WritingEstimatesFromTheEncodingTimeAndTheWritingSoFar)
{
    // The encoding took 60 s; a quarter of the image is written 10 s later: 60 + 40 s.
    DvdJobViewChange change = m_progress.OnMessage(WM_MKISO_SIZE, 1024 * 512, 0, 65000);
    EXPECT_EQ(change.strDiscSize, "1024 MB");
    EXPECT_EQ(change.strStage, "Writing DVD data, please wait...");
    change = m_progress.OnMessage(WM_BURN_WRITE_PROGRESS, 50, 200, 75000);
    EXPECT_EQ(change.detailed.strText, "25.00%");
    EXPECT_EQ(change.overall.strText, "96.25%");
    EXPECT_EQ(change.strEstimate, " 1m:40s");
    EXPECT_FALSE(m_progress.OnMessage(WM_IMAGE_WRITE_PROGRESS, 60, 0, 76000).detailed.nPosition) << "no total";
}

TEST_F(DvdJobProgressTest, ErrorsAreReportedAndTheJobsResultEndsIt)
{
    using EEnd = DvdJobViewChange::EEnd;
    const struct {
        UINT nMessage;
        const char* pszReport; // null: none
        EEnd eEnd;
    } cases[] = {
        {WM_DVDMENU_MULTIPLEX_FAILED, "Error while multiplex audio and video.", EEnd::None},
        {WM_DVD_JOB_ENDED, nullptr, EEnd::Succeeded},
        {WM_DVD_JOB_FAILED, nullptr, EEnd::Failed},
        {WM_JOB_ALBUM, nullptr, EEnd::None},
        {9999, nullptr, EEnd::None},
    };
    for (const auto& c : cases) {
        const DvdJobViewChange change = m_progress.OnMessage(c.nMessage, 0, 0, 6000);
        EXPECT_EQ(change.strErrorReport.value_or("none"), c.pszReport ? c.pszReport : "none") << c.nMessage;
        EXPECT_EQ(change.eEnd, c.eEnd) << c.nMessage;
    }
}

} // namespace
