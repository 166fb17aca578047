#include "../src/album_run.h"

#include "production/job_control.h"
#include "production/job_end.h"

#include "core/event.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// What an album's last step ended with.
AlbumTail Tail(bool bWritten, std::string strError = {})
{
    AlbumTail tail;
    tail.bWritten = bWritten;
    tail.strError = std::move(strError);
    return tail;
}

// Three photo albums and steps that note what the run asks of them, in order. Album i counts for
// 10^i frames, so that the frames done tell which albums the run passed.
class AlbumRun : public ::testing::Test {
protected:
    AlbumRun()
    {
        for (int i = 0; i < 3; ++i)
            m_project.AddAlbum(m_project.AllocImageAlbum());
        m_steps.fnMake = [this](int i, AlbumTailStep&) {
            Note("make " + std::to_string(i));
            return true;
        };
        m_steps.fnMade = [this](int i, const AlbumTail* pTail) {
            Note("made " + std::to_string(i) + (pTail ? pTail->bWritten ? " written" : " not written" : ""));
            return true;
        };
        m_steps.fnFrames = [this](const CDVDAlbumBase& album) {
            uint64_t nFrames = 1;
            for (int i = 0; m_project.GetDVDAlbumArray()[i] != &album; ++i)
                nFrames *= 10;
            return nFrames;
        };
    }

    bool Run() { return RunAlbums(m_control, m_ending, m_project.GetDVDAlbumArray(), m_steps); }
    void Note(const std::string& strWhat)
    {
        std::lock_guard lock(m_lock);
        m_notes.push_back(strWhat);
    }

    CDVDProject m_project;
    CJobControl m_control;
    CJobEnding m_ending{m_control};
    AlbumRunSteps m_steps;
    std::mutex m_lock; // the last steps note from threads of their own
    std::vector<std::string> m_notes;
};

// Album 0's last step runs while the next album made (album 2: album 1 is kept from an earlier run) is
// made, and album 0 is handed over once the step has ended; album 2 leaves no last step.
TEST_F(AlbumRun, ALastStepRunsBesideTheNextAlbumAndItsAlbumIsMadeOnceItEnds)
{
    CEvent nextBegun;
    bool bBeside = false;
    m_steps.fnStale = [this](const CDVDAlbumBase& album) { return &album != m_project.GetDVDAlbumArray()[1]; };
    m_steps.fnReused = [this](CDVDAlbumBase&) { Note("kept 1"); };
    m_steps.fnMake = [&](int i, AlbumTailStep& tail) {
        Note("make " + std::to_string(i));
        if (i == 0) {
            tail = [&] {
                bBeside = nextBegun.Wait(10000);
                Note("tail 0");
                return Tail(true);
            };
        } else {
            nextBegun.Set();
        }
        return true;
    };
    EXPECT_TRUE(Run());
    EXPECT_TRUE(bBeside) << "the last step ran only after the next album was made";
    EXPECT_EQ(m_notes, (std::vector<std::string>{"make 0", "kept 1", "make 2", "tail 0", "made 0 written", "made 2"}));
    EXPECT_EQ(m_control.m_nFramesDone.load(), 111u);
    EXPECT_EQ(m_ending.GetEnd(), EJobEnd::Finished);
}

// The album before one that fails is still handed over, with what its last step ended with; the run
// then stops.
TEST_F(AlbumRun, AFailedAlbumEndsTheRunAfterTheLastStepBeforeIt)
{
    m_steps.fnMake = [this](int i, AlbumTailStep& tail) {
        Note("make " + std::to_string(i));
        if (i == 0)
            tail = [] { return Tail(false, "mplex failed"); };
        return i != 1;
    };
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_notes, (std::vector<std::string>{"make 0", "make 1", "made 0 not written"}));
    EXPECT_EQ(m_control.m_nFramesDone.load(), 1u);
}

// A cancel while an album is made ends the run before the next one, once the album's last step has
// ended; the job's end is the cancel.
TEST_F(AlbumRun, ACancelEndsTheRunBetweenAlbumsAfterTheLastStepLeft)
{
    m_steps.fnMake = [this](int i, AlbumTailStep& tail) {
        Note("make " + std::to_string(i));
        m_control.CancelEvent().Set();
        tail = [] { return Tail(true); };
        return true;
    };
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_notes, (std::vector<std::string>{"make 0", "made 0 written"}));
    EXPECT_EQ(m_ending.GetEnd(), EJobEnd::Cancelled);
}

} // namespace
