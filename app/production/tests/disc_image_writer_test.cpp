/*
 * These tests cover the disc image writer, fed through a named pipe by a fixture tool that writes
 * pattern sectors. A full write leaves the exact bytes on disk and posts begin, progress and end
 * messages. An image cut short, or a cancel, leaves neither the image nor its ".part" file and
 * ends on the cancelled message. A missing pipe or file name makes Write return 0.
 */
#include "production/disc_image_writer.h"

#include "core/named_pipe.h"
#include "testsupport/fifo_writer_fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::PatternSectors;
using testsupport::ReadText;
using testsupport::ScratchFolder;

namespace {

// The writer fed by a stand-in for mkisofs.
class DiscImageWriter : public ::testing::Test, protected testsupport::FifoWriterFixture {
protected:
    // The writer gets its image name, its cancel and done events, and the window that takes its
    // messages before any test calls Write. The last test shows that a writer with no name refuses
    // to start.
    DiscImageWriter() : FifoWriterFixture("lv-image-writer-test")
    {
        m_writer.SetDiscImageFileName(m_image.string());
        m_writer.SetNotifyEvent(&cancel, &done);
        m_writer.SetNotifyWnd(hWnd);
    }

    ScratchFolder m_folder;
    // This member is declared after m_folder, so the folder already exists when the path is built
    // from it.
    std::filesystem::path m_image = m_folder / "disc.iso";
    CDiscImageWriter m_writer;
};

} // namespace

TEST_F(DiscImageWriter, WritesTheAnnouncedSectorsAndReportsTheirProgress)
{
    const std::vector<uint8_t> data = PatternSectors(300);
    ASSERT_TRUE(StartTool(data));
    // 300 sectors are announced and the tool writes exactly 300. Write returns 1 when the write
    // has started, and Finish then gathers the messages posted.
    ASSERT_EQ(m_writer.Write(&pipe, 300, 1), 1);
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
    // The tool supplies 10 sectors while 11 are announced. The missing sector makes this a
    // failure.
    ASSERT_TRUE(StartTool(PatternSectors(10), false));
    ASSERT_EQ(m_writer.Write(&pipe, 11, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_TRUE(m_writer.GetLastError());
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
    EXPECT_FALSE(std::filesystem::exists(m_image.string() + ".part"));
}

TEST_F(DiscImageWriter, CancelEndsAWriteThatWaitsForData)
{
    ASSERT_TRUE(StartTool(PatternSectors(1), true));
    ASSERT_EQ(m_writer.Write(&pipe, 100, 1), 1);
    // The test waits for the tool to hold the pipe. The writer then sits waiting for the 99
    // sectors still owed when cancel is set.
    ASSERT_TRUE(WaitUntilToolHolds());
    cancel.Set();
    const std::vector<UINT> messages = Finish();
    EXPECT_EQ(m_writer.GetLastError(), std::errc::operation_canceled);
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
}

TEST_F(DiscImageWriter, CancelEndsAWriteEvenWhileDataAreWaitingInThePipe)
{
    ASSERT_TRUE(StartTool(PatternSectors(16), false));
    JoinTool(); // all of the image lies in the pipe
    // Cancel is set before Write even starts, while all 16 sectors are already readable. The write
    // must still end as cancelled.
    cancel.Set();
    ASSERT_EQ(m_writer.Write(&pipe, 16, 1), 1);
    const std::vector<UINT> messages = Finish();
    EXPECT_EQ(m_writer.GetLastError(), std::errc::operation_canceled);
    EXPECT_EQ(messages.back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(m_image));
}

TEST_F(DiscImageWriter, RefusesToStartWithoutAPipeOrName)
{
    // A null pipe returns 0. A writer with events but no image name returns 0 as well.
    EXPECT_EQ(m_writer.Write(nullptr, 1, 1), 0);
    CDiscImageWriter unnamed;
    unnamed.SetNotifyEvent(&cancel, &done);
    EXPECT_EQ(unnamed.Write(&pipe, 1, 1), 0);
}
