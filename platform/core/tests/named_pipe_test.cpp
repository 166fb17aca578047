/*
 * Tests the named pipe class, which stands in for pipe names with FIFOs in the run folder.
 * NamedPipePath maps a name to its path, Create makes a FIFO readable and writable by its owner
 * only, and Close removes it. Connect waits for the other side under a timeout, a cancel event or
 * a polled callback, and Write, Read and OpenWriteHandle then move the data. Threads play the tool
 * by opening the FIFO path directly with open, read and write. The tests call Create, then
 * Connect, then the data calls, then Close.
 */
#include "core/named_pipe.h"
#include "core/unique_fd.h"

#include "byte_pattern.h"
#include "core/run_folder.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

using namespace std::chrono_literals;

namespace {

// Reports a failure to find the run folder but still returns the path, so the calling test goes
// on.
fs::path RunFolder()
{
    std::error_code ec;
    fs::path folder = GetRunFolder(ec);
    EXPECT_FALSE(ec) << ec.message();
    return folder;
}

} // namespace

TEST(NamedPipePath, MapsPipeNamesIntoTheRunFolderAndRefusesOthers)
{
    const fs::path folder = RunFolder();
    std::error_code ec;
    // The "\\.\pipe\" prefix is stripped, and the next case shows it is matched regardless of
    // case.
    EXPECT_EQ(NamedPipePath("\\\\.\\pipe\\zorv_lmv_yuv420_pp", ec), folder / "zorv_lmv_yuv420_pp");
    EXPECT_FALSE(ec);
    EXPECT_EQ(NamedPipePath("\\\\.\\PIPE\\zorv_lmv_pcm_pp", ec), folder / "zorv_lmv_pcm_pp");
    // A bare name with no prefix maps into the run folder as well.
    EXPECT_EQ(NamedPipePath("plain", ec), folder / "plain");
    // Empty names, a prefix alone, dot names, and any forward or backslash left after the prefix
    // give an empty path and invalid_argument.
    for (const char* bad : {"", "\\\\.\\pipe\\", ".", "..", "\\\\.\\pipe\\..", "a/b", "../x", "\\\\.\\pipe\\a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(NamedPipePath(bad, ec).empty());
        EXPECT_EQ(ec, std::errc::invalid_argument);
    }
}

TEST(NamedPipe, CreateMakesAPrivateFifoAndCloseRemovesIt)
{
    CNamedPipe pipe;
    // Create returns an error code, so false means success.
    ASSERT_FALSE(pipe.Create("\\\\.\\pipe\\made", CNamedPipe::Direction::ToTool));
    struct stat st {};
    // lstat inspects the path itself without following a link.
    ASSERT_EQ(lstat(pipe.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const fs::path path = pipe.Path();
    pipe.Close();
    // symlink_status makes even a leftover dangling link count as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST(NamedPipe, ClosingAnOlderPipeLeavesANewerOneOfTheSameName)
{
    CNamedPipe older, newer;
    ASSERT_FALSE(older.Create("shared", CNamedPipe::Direction::ToTool));
    const fs::path path = older.Path();
    // Both pipes use the same path; closing the older one must not remove the FIFO left there by
    // the newer one.
    ASSERT_FALSE(newer.Create("shared", CNamedPipe::Direction::ToTool));
    older.Close();
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST(NamedPipe, ProducerWaitingForAConsumerThatNeverComes)
{
    for (auto direction : {CNamedPipe::Direction::ToTool, CNamedPipe::Direction::FromTool}) {
        SCOPED_TRACE(direction == CNamedPipe::Direction::ToTool ? "to the tool" : "from the tool");
        CNamedPipe pipe;
        ASSERT_FALSE(pipe.Create("lonely", direction));
        CEvent cancel;

        // With no consumer, a 100 ms limit ends in TimedOut.
        EXPECT_EQ(pipe.Connect(100, &cancel), CNamedPipe::ConnectResult::TimedOut);

        std::thread canceller([&] {
            std::this_thread::sleep_for(50ms);
            cancel.Set();
        });
        // An unlimited wait ends only because the cancel event is set after 50 ms.
        EXPECT_EQ(pipe.Connect(WAIT_INFINITE, &cancel), CNamedPipe::ConnectResult::Cancelled);
        canceller.join();

        int nAsked = 0;
        // The callback is asked repeatedly while waiting; once it returns true, here on its third
        // call, Connect gives up with Failed.
        EXPECT_EQ(pipe.Connect(WAIT_INFINITE, nullptr, [&] { return ++nAsked == 3; }),
                  CNamedPipe::ConnectResult::Failed);
        EXPECT_FALSE(pipe.IsConnected());
    }
}

TEST(NamedPipe, StreamReachesAConsumerThatOpensLate)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("\\\\.\\pipe\\stream", CNamedPipe::Direction::ToTool));
    // 1 MiB forces Connect to wait for the late opener and Write to block and resume many times.
    const std::string data = BytePattern(1 << 20); // many times what the kernel pipe holds
    std::string received;
    std::thread consumer([&] {
        std::this_thread::sleep_for(100ms);
        const UniqueFd fd(open(pipe.Path().c_str(), O_RDONLY));
        char buffer[4096];
        ssize_t n;
        // The consumer reads until end of file, which comes only once the pipe is closed.
        while ((n = read(fd.Get(), buffer, sizeof(buffer))) > 0)
            received.append(buffer, size_t(n));
    });
    CEvent cancel;
    ASSERT_EQ(pipe.Connect(5000, &cancel), CNamedPipe::ConnectResult::Connected);
    // Write returns an error code, empty when every byte went out.
    EXPECT_FALSE(pipe.Write(data.data(), data.size(), &cancel));
    pipe.Close();
    consumer.join();
    EXPECT_TRUE(received == data) << received.size() << " of " << data.size() << " bytes";
}

TEST(NamedPipe, WritingAfterTheConsumerHasGoneFailsWithBrokenPipe)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("gone", CNamedPipe::Direction::ToTool));
    std::thread consumer([&] {
        const UniqueFd fd(open(pipe.Path().c_str(), O_RDONLY));
        char c;
        // The consumer takes one byte and then closes its end.
        read(fd.Get(), &c, 1);
    });
    ASSERT_EQ(pipe.Connect(5000, nullptr), CNamedPipe::ConnectResult::Connected);
    ASSERT_FALSE(pipe.Write("x", 1, nullptr));
    consumer.join();
    // With no reader left, the next write is reported as broken_pipe.
    EXPECT_EQ(pipe.Write("more", 4, nullptr), std::errc::broken_pipe);
}

TEST(NamedPipe, ABlockedWriteEndsOnCancel)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("stalled", CNamedPipe::Direction::ToTool));
    // Opening read-only and non-blocking returns without a writer; this reader never reads, so the
    // pipe fills.
    const UniqueFd reader(open(pipe.Path().c_str(), O_RDONLY | O_NONBLOCK)); // reads nothing
    ASSERT_TRUE(reader.IsOpen());
    CEvent cancel;
    ASSERT_EQ(pipe.Connect(1000, &cancel), CNamedPipe::ConnectResult::Connected);
    std::thread canceller([&] {
        std::this_thread::sleep_for(50ms);
        cancel.Set();
    });
    // 4 MiB is more than the pipe holds, so Write blocks until the cancel arrives.
    const std::string data = BytePattern(4 << 20);
    EXPECT_EQ(pipe.Write(data.data(), data.size(), &cancel), std::errc::operation_canceled);
    canceller.join();
}

TEST(NamedPipe, ReadsWhatTheToolWritesUntilItCloses)
{
    CNamedPipe pipe;
    ASSERT_FALSE(pipe.Create("image", CNamedPipe::Direction::FromTool));
    const std::string data = BytePattern(300000);
    std::thread tool([&] {
        std::this_thread::sleep_for(50ms);
        const UniqueFd fd(open(pipe.Path().c_str(), O_WRONLY));
        for (size_t done = 0; done < data.size();)
            done += size_t(write(fd.Get(), data.data() + done, std::min<size_t>(7000, data.size() - done)));
    });
    CEvent cancel;
    ASSERT_EQ(pipe.Connect(5000, &cancel), CNamedPipe::ConnectResult::Connected);
    std::string received;
    char buffer[8192];
    size_t n = 0;
    // Read returns an error code and sets n; the loop stops on an error or when n is 0 because the
    // tool has closed its end.
    while (!pipe.Read(buffer, sizeof(buffer), n, &cancel) && n > 0)
        received.append(buffer, n);
    tool.join();
    EXPECT_TRUE(received == data) << received.size() << " of " << data.size() << " bytes";
}

TEST(NamedPipe, RefusesWhatIsPutInPlaceOfTheFifo)
{
    ScratchFolder elsewhere;
    const fs::path otherFifo = elsewhere / "fifo";
    ASSERT_EQ(mkfifo(otherFifo.c_str(), 0600), 0);
    // The held reader would let a write-open on the other FIFO succeed, so Connect cannot rely on
    // the open failing to notice the swap.
    const UniqueFd otherReader(open(otherFifo.c_str(), O_RDONLY | O_NONBLOCK));
    struct Case {
        const char* what;
        // Puts something else under the pipe's name; returns a descriptor to close afterwards, or -1.
        int (*replace)(const fs::path& path, const fs::path& otherFifo);
    };
    const Case cases[] = {
        {"a link to a FIFO with a reader",
         [](const fs::path& path, const fs::path& other) {
             fs::remove(path);
             fs::create_symlink(other, path);
             return -1;
         }},
        {"a plain file",
         [](const fs::path& path, const fs::path&) {
             fs::remove(path);
             testsupport::WriteText(path, "x");
             return -1;
         }},
        {"another FIFO with a reader",
         [](const fs::path& path, const fs::path&) {
             fs::remove(path);
             mkfifo(path.c_str(), 0600);
             return open(path.c_str(), O_RDONLY | O_NONBLOCK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNamedPipe pipe;
        ASSERT_FALSE(pipe.Create("swapped", CNamedPipe::Direction::ToTool));
        // UniqueFd closes the returned descriptor after the case; -1 means there is nothing to
        // close.
        const UniqueFd fd(c.replace(pipe.Path(), otherFifo));
        // Connect must notice that the path no longer holds its own FIFO, and fail with LastError
        // set.
        EXPECT_EQ(pipe.Connect(200, nullptr), CNamedPipe::ConnectResult::Failed);
        EXPECT_TRUE(pipe.LastError());
    }
}

// The frame writer's own descriptor: blocking while the tool reads, refused at once when the tool has
// opened its end and gone again before the descriptor was asked for (a blocking open would then wait
// for a reader for ever).
TEST(NamedPipe, WriteHandleIsRefusedAtOnceWhenTheToolHasGone)
{
    for (const bool bToolStays : {true, false}) {
        SCOPED_TRACE(bToolStays ? "the tool reads" : "the tool has gone");
        CNamedPipe pipe;
        ASSERT_FALSE(pipe.Create("handle", CNamedPipe::Direction::ToTool));
        // Before Connect no handle is given, and LastError says not_connected.
        EXPECT_EQ(pipe.OpenWriteHandle(), -1); // not connected yet
        EXPECT_EQ(pipe.LastError(), std::errc::not_connected);
        // A non-blocking reader lets Connect see a consumer without a second thread.
        const int fdReader = open(pipe.Path().c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fdReader, 0);
        ASSERT_EQ(pipe.Connect(1000, nullptr), CNamedPipe::ConnectResult::Connected);
        if (!bToolStays)
            close(fdReader);
        // The timing check shows the call returned at once instead of waiting for a reader.
        const auto asked = std::chrono::steady_clock::now();
        const int fd = pipe.OpenWriteHandle();
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
        if (bToolStays) {
            ASSERT_GE(fd, 0) << pipe.LastError().message();
            // The handle is blocking, as the frame writer expects.
            EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            EXPECT_EQ(write(fd, "frame", 5), 5);
            char buffer[8] = {};
            // The 5 bytes written through the new handle reach the reader.
            EXPECT_EQ(read(fdReader, buffer, sizeof buffer), 5);
            close(fd);
            close(fdReader);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(pipe.LastError(), std::errc::broken_pipe);
        }
    }
}
