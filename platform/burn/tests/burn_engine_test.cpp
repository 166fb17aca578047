#include "burn/burn_engine.h"

#include "testsupport/fifo_feeder.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace testsupport;

namespace {

std::vector<uint8_t> Sectors(size_t nSectors)
{
    std::vector<uint8_t> data(nSectors * 2048);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + i / 2048);
    return data;
}

// The engine on a pseudo-drive, fed through a named pipe by a stand-in for mkisofs.
class BurnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            m_messages.push_back(message.nMessage);
            return 0;
        });
        ASSERT_EQ(m_engine.Initialize(0), 1);
        ASSERT_GE(m_engine.GetCDBurnerCount(), 1);
        ASSERT_EQ(m_engine.SetWorkCDBurner(m_engine.GetCDBurnerCount() - 1), 1);
        m_engine.SetNotifyEvent(&m_cancel, &m_done);
        m_engine.SetNotifyWnd(m_hWnd);
        ASSERT_FALSE(m_pipe.Create("lv-burn-engine-test", CNamedPipe::Direction::FromTool));
    }
    void TearDown() override
    {
        m_release.Set();
        m_tool.Join();
        DestroyMessageWindow(m_hWnd);
    }
    void StartTool(std::vector<uint8_t> data, bool bHold = false)
    {
        m_tool.Start(m_pipe.Path(), std::move(data), bHold ? &m_release : nullptr);
        ASSERT_EQ(m_pipe.Connect(5000, &m_cancel), CNamedPipe::ConnectResult::Connected);
    }
    std::vector<UINT> Finish()
    {
        EXPECT_TRUE(m_done.Wait(10000));
        PumpMessages();
        return m_messages;
    }

    ScratchFolder m_folder;
    std::filesystem::path m_disc = m_folder / "disc.iso";
    std::filesystem::path m_image = m_folder / "image.iso";
    ScopedEnv m_drives{kPseudoDrivesVariable, ("stdio:" + m_disc.string()).c_str()};
    CBurnEngine m_engine;
    CNamedPipe m_pipe;
    CEvent m_cancel, m_done;
    CEvent m_release; // ends a stalled stand-in
    HWND m_hWnd = 0;
    std::vector<UINT> m_messages;
    testsupport::FifoFeeder m_tool;
};

} // namespace

TEST_F(BurnEngine, BurnsTheDiscAndTheImageOfTheFirstCopyAndReportsProgress)
{
    const std::vector<uint8_t> data = Sectors(40);
    StartTool(data);
    ASSERT_EQ(m_engine.Burn(&m_pipe, 40, m_image.string(), 1, 0, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_EQ(m_engine.GetLastBurnError(), "");
    EXPECT_EQ(ReadBytes(m_disc), data);
    EXPECT_EQ(ReadBytes(m_image), data);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.front(), WM_BURN_WRITE_BEGIN);
    EXPECT_EQ(messages.back(), WM_BURN_WRITE_END);
    EXPECT_NE(std::find(messages.begin(), messages.end(), WM_BURN_WRITE_PROGRESS), messages.end());
}

TEST_F(BurnEngine, LaterCopiesWriteNoImage)
{
    StartTool(Sectors(4));
    ASSERT_EQ(m_engine.Burn(&m_pipe, 4, m_image.string(), 0, 0, 1), 1);
    Finish();
    EXPECT_EQ(m_engine.GetLastBurnError(), "");
    EXPECT_EQ(ReadBytes(m_disc), Sectors(4));
    EXPECT_FALSE(std::filesystem::exists(m_image));
}

TEST_F(BurnEngine, AShortImageFailsTheBurnAndLeavesNoImageFile)
{
    StartTool(Sectors(10));
    ASSERT_EQ(m_engine.Burn(&m_pipe, 11, m_image.string(), 1, 0, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_NE(m_engine.GetLastBurnError().find("ended after 10 of 11"), std::string::npos)
        << m_engine.GetLastBurnError();
    EXPECT_EQ(messages.back(), WM_BURN_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
    EXPECT_FALSE(std::filesystem::exists(m_image.string() + ".part"));
}

TEST_F(BurnEngine, CancelEndsABurnWhoseImageStalls)
{
    StartTool(Sectors(2), true);
    ASSERT_EQ(m_engine.Burn(&m_pipe, 50, 0, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    m_cancel.Set();
    const std::vector<UINT> messages = Finish();
    EXPECT_NE(m_engine.GetLastBurnError().find("cancelled"), std::string::npos) << m_engine.GetLastBurnError();
    EXPECT_EQ(messages.back(), WM_BURN_CANCELLED);
}

TEST_F(BurnEngine, ABurnThatCannotStartStillSetsTheDoneEvent)
{
    CBurnEngine unchosen;
    unchosen.SetNotifyEvent(&m_cancel, &m_done);
    EXPECT_EQ(unchosen.Burn(&m_pipe, 4, 0, 1), 0);
    EXPECT_TRUE(m_done.IsSet());
    EXPECT_EQ(unchosen.GetLastBurnError(), "no recorder was chosen");
}

TEST_F(BurnEngine, DiscQuestionsFollowWhatWasBurned)
{
    int nEmpty = -1, nProfile = 0;
    uint8_t info[CBurnEngine::kDiscInfoSize] = {};
    ASSERT_EQ(m_engine.IsDiscEmpty(&nEmpty), 1);
    ASSERT_EQ(m_engine.GetProfile(&nProfile), 1);
    ASSERT_EQ(m_engine.GetDiscInfo(info), 1);
    EXPECT_EQ(nEmpty, 1);
    EXPECT_EQ(nProfile, 0x13);
    EXPECT_EQ(info[2], 0x10);

    StartTool(Sectors(20));
    ASSERT_EQ(m_engine.Burn(&m_pipe, 20, 0, 1), 1);
    Finish();
    ASSERT_EQ(m_engine.GetLastBurnError(), "");
    ASSERT_EQ(m_engine.IsDiscEmpty(&nEmpty), 1);
    EXPECT_EQ(nEmpty, 0);
}
