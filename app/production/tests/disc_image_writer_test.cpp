#include "production/disc_image_writer.h"

#include "core/named_pipe.h"
#include "testsupport/fifo_feeder.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::ReadText;
using testsupport::ScratchFolder;

namespace {

// The writer fed by a stand-in for mkisofs that writes `data` into the pipe's FIFO and
// then (unless told to hold) closes it.
class DiscImageWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            m_messages.push_back(message.nMessage);
            return 0;
        });
        ASSERT_FALSE(m_pipe.Create("lv-image-writer-test", CNamedPipe::Direction::FromTool));
        m_writer.SetDiscImageFileName(m_image.string());
        m_writer.SetNotifyEvent(&m_cancel, &m_done);
        m_writer.SetNotifyWnd(m_hWnd);
    }
    void TearDown() override
    {
        m_tool.Join();
        DestroyMessageWindow(m_hWnd);
    }
    void StartTool(std::vector<uint8_t> data, bool bHold)
    {
        m_tool.Start(m_pipe.Path(), std::move(data), bHold ? &m_cancel : nullptr);
        ASSERT_EQ(m_pipe.Connect(5000, &m_cancel), CNamedPipe::ConnectResult::Connected);
    }
    std::vector<UINT> Finish()
    {
        EXPECT_TRUE(m_done.Wait(10000));
        PumpMessages();
        return m_messages;
    }

    ScratchFolder m_folder;
    std::filesystem::path m_image = m_folder / "disc.iso";
    CNamedPipe m_pipe;
    CEvent m_cancel, m_done;
    CDiscImageWriter m_writer;
    HWND m_hWnd = 0;
    std::vector<UINT> m_messages;
    testsupport::FifoFeeder m_tool;
};

std::vector<uint8_t> Sectors(size_t nSectors)
{
    std::vector<uint8_t> data(nSectors * CDiscImageWriter::kSectorBytes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + i / 2048);
    return data;
}

} // namespace

TEST_F(DiscImageWriter, WritesTheAnnouncedSectorsAndReportsTheirProgress)
{
    const std::vector<uint8_t> data = Sectors(300);
    StartTool(data, false);
    ASSERT_EQ(m_writer.Write(&m_pipe, 300, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_FALSE(m_writer.GetLastError());
    EXPECT_EQ(ReadText(m_image), std::string(data.begin(), data.end()));
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front(), WM_IMAGE_WRITE_BEGIN);
    EXPECT_EQ(messages[1], WM_IMAGE_WRITE_PROGRESS);
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_END);
}

TEST_F(DiscImageWriter, AnImageCutShortIsAFailureAndLeavesNoFile)
{
    StartTool(Sectors(10), false);
    ASSERT_EQ(m_writer.Write(&m_pipe, 11, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_TRUE(m_writer.GetLastError());
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
    EXPECT_FALSE(std::filesystem::exists(m_image.string() + ".part"));
}

TEST_F(DiscImageWriter, CancelEndsAWriteThatWaitsForData)
{
    StartTool(Sectors(1), true);
    ASSERT_EQ(m_writer.Write(&m_pipe, 100, 1), 1);
    m_cancel.Set();
    const std::vector<UINT> messages = Finish();
    EXPECT_EQ(m_writer.GetLastError(), std::errc::operation_canceled);
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
}

TEST_F(DiscImageWriter, CancelEndsAWriteEvenWhileDataAreWaitingInThePipe)
{
    StartTool(Sectors(16), false);
    m_tool.Join(); // all of the image lies in the pipe
    m_cancel.Set();
    ASSERT_EQ(m_writer.Write(&m_pipe, 16, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_EQ(m_writer.GetLastError(), std::errc::operation_canceled);
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
}

TEST_F(DiscImageWriter, RefusesToStartWithoutAPipeOrName)
{
    EXPECT_EQ(m_writer.Write(nullptr, 1, 1), 0);
    CDiscImageWriter unnamed;
    unnamed.SetNotifyEvent(&m_cancel, &m_done);
    EXPECT_EQ(unnamed.Write(&m_pipe, 1, 1), 0);
}
