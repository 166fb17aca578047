/*
 * Tests CByteQueue, a bounded byte queue between a writer and a reader thread: a long stream
 * through a small ring, a read after CloseWrite, writes after CloseRead, and blocked calls woken
 * by a cancel event. Write and Read return an error_code that is empty on success, and Read gives
 * 0 bytes at the end of the stream.
 */
#include "core/byte_queue.h"

#include "byte_pattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace std::chrono_literals;

TEST(ByteQueue, StreamPassesIntactThroughARingMuchSmallerThanIt)
{
    // Odd sizes everywhere, so that writes and reads wrap around the ring at every possible place.
    CByteQueue queue(1009);
    const std::string data = BytePattern(2'000'003);
    std::thread writer([&] {
        size_t done = 0;
        // Chunk sizes run 1, 18, 35, and so on, wrapping past 3001: 2993 is followed by 3010, then
        // 26.
        for (size_t chunk = 1; done < data.size(); chunk = chunk % 3001 + 17) {
            const size_t cb = std::min(chunk, data.size() - done);
            if (queue.Write(data.data() + done, cb)) {
                ADD_FAILURE() << "write failed at " << done;
                break;
            }
            done += cb;
        }
        // Closed on every path, so the reader sees the end even after a failed write.
        queue.CloseWrite();
    });
    std::string received;
    char buffer[777];
    size_t n = 0;
    // Stops on an error or on an empty read, which marks the end.
    while (!queue.Read(buffer, sizeof(buffer), n) && n > 0)
        received.append(buffer, n);
    writer.join();
    // Compared with == so a mismatch prints the sizes, not two megabytes.
    EXPECT_TRUE(received == data) << received.size() << " of " << data.size() << " bytes";
}

TEST(ByteQueue, ReadReturnsWhatIsThereThenTheEndOfTheStream)
{
    CByteQueue queue(1 << 20);
    ASSERT_FALSE(queue.Write("hello", 5));
    queue.CloseWrite();
    char buffer[100];
    size_t n = 0;
    ASSERT_FALSE(queue.Read(buffer, sizeof(buffer), n));
    EXPECT_EQ(std::string(buffer, n), "hello");
    // Once drained and closed, a read gives no error and 0 bytes.
    ASSERT_FALSE(queue.Read(buffer, sizeof(buffer), n));
    EXPECT_EQ(n, 0u);
}

TEST(ByteQueue, WritesFailOnceTheReaderHasClosed)
{
    CByteQueue queue(16);
    const std::string data = BytePattern(64);
    std::thread reader([&] {
        char buffer[4];
        size_t n = 0;
        queue.Read(buffer, sizeof(buffer), n);
        queue.CloseRead();
    });
    // This write fills the queue and waits for room that never comes.
    EXPECT_EQ(queue.Write(data.data(), data.size()), std::errc::broken_pipe);
    reader.join();
    EXPECT_EQ(queue.Write("x", 1), std::errc::broken_pipe);
}

TEST(ByteQueue, BlockedReaderAndWriterReturnOnCancel)
{
    CByteQueue empty(8);
    CByteQueue full(8);
    // Exactly filled, so the next write must wait.
    ASSERT_FALSE(full.Write("12345678", 8));
    CEvent cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(50ms);
        cancel.Set();
    });
    std::error_code readResult, writeResult;
    std::thread reader([&] {
        char buffer[8];
        size_t n = 0;
        readResult = empty.Read(buffer, sizeof(buffer), n, &cancel);
    });
    writeResult = full.Write("9", 1, &cancel);
    reader.join();
    canceller.join();
    EXPECT_EQ(readResult, std::errc::operation_canceled);
    EXPECT_EQ(writeResult, std::errc::operation_canceled);
}
