/*
 * Tests Zorv_CreateFile and Zorv_CFileGetStatus against the real file system inside a scratch
 * folder. Each creation disposition is run on a present or absent file with a given access. The
 * test checks whether a handle opens, whether it is a close-on-exec descriptor, whether writing
 * works and what the file holds afterwards. The status tests read the returned record at fixed
 * byte offsets and check how folders, missing paths and the files-only flag are treated.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/unique_fd.h"
#include "mervail/files.h"
#include "support.h"

namespace mervail_test {
namespace {

// One disposition case; when the file is present it starts out holding "old text".
struct OpenCase {
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::uint32_t access;
    std::uint32_t disposition;
    bool fileExists;
    // Whether a handle is expected; when none is, the file's existence must be the same as before
    // the call.
    bool opens;
    const char* contentAfterWrite; // what the file holds after "xy" is written at the start
};

class CreateFileCases : public testing::TestWithParam<OpenCase> {};

TEST_P(CreateFileCases, FollowTheCreationDisposition)
{
    const OpenCase c = GetParam();
    ScratchFolder folder;
    const auto path = folder / "file.txt";
    if (c.fileExists) {
        std::ofstream(path) << "old text";
    }
    // The returned handle is used as a POSIX descriptor below, passed straight to fcntl, write and
    // close.
    const ZorvHandle h = Zorv_CreateFile(path.c_str(), c.access, ZORV_FILE_SHARE_READ, nullptr, c.disposition,
                                         ZORV_FILE_ATTRIBUTE_NORMAL, ZORV_INVALID_HANDLE_VALUE);
    ASSERT_EQ(c.opens, h != ZORV_INVALID_HANDLE_VALUE) << c.name << ": " << std::strerror(errno);
    if (h == ZORV_INVALID_HANDLE_VALUE) {
        // A refused open must neither create a missing file nor remove a present one.
        EXPECT_EQ(c.fileExists, std::filesystem::exists(path)) << c.name;
        return;
    }
    EXPECT_EQ(FD_CLOEXEC, fcntl(h, F_GETFD) & FD_CLOEXEC) << c.name;
    if (c.access & ZORV_GENERIC_WRITE) {
        // The write lands at offset 0 and overwrites rather than appends, so "old text" opened
        // without truncation becomes "xyd text".
        ASSERT_EQ(2, write(h, "xy", 2)) << c.name;
    } else {
        // A read-only handle must refuse the write.
        EXPECT_EQ(-1, write(h, "xy", 2)) << c.name << ": read-only handle wrote";
    }
    close(h);
    EXPECT_EQ(c.contentAfterWrite, ReadText(path)) << c.name;
}

constexpr std::uint32_t kReadWrite = ZORV_GENERIC_READ | ZORV_GENERIC_WRITE;

INSTANTIATE_TEST_SUITE_P(
    Dispositions, CreateFileCases,
    testing::Values(
        OpenCase{"create always, new", kReadWrite, ZORV_CREATE_ALWAYS, false, true, "xy"},
        OpenCase{"create always, existing", ZORV_GENERIC_WRITE, ZORV_CREATE_ALWAYS, true, true, "xy"},
        OpenCase{"create new, existing", kReadWrite, ZORV_CREATE_NEW, true, false, ""},
        OpenCase{"open existing, missing", ZORV_GENERIC_READ, ZORV_OPEN_EXISTING, false, false, ""},
        OpenCase{"open existing for reading", ZORV_GENERIC_READ, ZORV_OPEN_EXISTING, true, true, "old text"},
        OpenCase{"open always, existing", ZORV_GENERIC_WRITE, ZORV_OPEN_ALWAYS, true, true, "xyd text"},
        OpenCase{"truncate existing", ZORV_GENERIC_WRITE, ZORV_TRUNCATE_EXISTING, true, true, "xy"},
        OpenCase{"truncate without write access", ZORV_GENERIC_READ, ZORV_TRUNCATE_EXISTING, true, false, ""},
        OpenCase{"unknown disposition", kReadWrite, 9, false, false, ""}));

TEST(CreateFile, RefusesAFolder)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "dir");
    EXPECT_EQ(ZORV_INVALID_HANDLE_VALUE,
              Zorv_CreateFile((folder / "dir").c_str(), ZORV_GENERIC_READ, ZORV_FILE_SHARE_READ, nullptr,
                              ZORV_OPEN_EXISTING, ZORV_FILE_FLAG_SEQUENTIAL_SCAN, ZORV_INVALID_HANDLE_VALUE));
    // errno must say the path is a directory.
    EXPECT_EQ(EISDIR, errno);
}

TEST(CFileGetStatus, FillsTheRecordWhereCallersReadIt)
{
    ScratchFolder folder;
    const auto path = folder / "photo.jpg";
    {
        // Sparse, so that a size beyond 32 bits costs nothing: 5 GiB + 7 bytes.
        const UniqueFd fd(open(path.c_str(), O_CREAT | O_WRONLY, 0644));
        ASSERT_TRUE(fd.IsOpen());
        // 5 GiB is 5 * 2^30 = 2^32 + 2^30, so the size splits into a high word of 1 and a low word
        // of 2^30 + 7.
        ASSERT_EQ(0, ftruncate(fd.Get(), (5LL << 30) + 7));
    }
    // 2021-03-04 05:06:07 UTC.
    const timespec times[2] = {{1614834367, 0}, {1614834367, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));

    unsigned char record[324];
    // The 0xCC fill shows any field the call leaves unwritten. Reading raw bytes checks the
    // offsets callers rely on, not the struct's member names.
    std::memset(record, 0xCC, sizeof record);
    ASSERT_NE(0, Zorv_CFileGetStatus(path.c_str(), reinterpret_cast<ZorvFileStatus*>(record), 1));
    std::uint16_t systemTime[8];
    // Eight 16-bit fields start at byte 16: year, month, then, skipping index 2, day, hour, minute
    // and second.
    std::memcpy(systemTime, record + 16, sizeof systemTime);
    EXPECT_EQ(2021, systemTime[0]);
    EXPECT_EQ(3, systemTime[1]);
    EXPECT_EQ(4, systemTime[3]);
    EXPECT_EQ(5, systemTime[4]);
    EXPECT_EQ(6, systemTime[5]);
    EXPECT_EQ(7, systemTime[6]);
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, record + 52, 4);
    // The size's high word comes first, at byte 48, and the low word follows at 52.
    std::memcpy(&high, record + 48, 4);
    EXPECT_EQ(1u << 30 | 7u, low);
    EXPECT_EQ(1u, high);
    // The path is stored as a NUL-terminated string starting at byte 64.
    EXPECT_STREQ(path.c_str(), reinterpret_cast<const char*>(record + 64));
}

TEST(CFileGetStatus, FoldersCountUnlessOnlyFilesAreWanted)
{
    ScratchFolder folder;
    const auto dir = folder / "group";
    std::filesystem::create_directory(dir);
    ZorvFileStatus status{};
    // With 0 as the last argument a folder is accepted, and its attribute carries the directory
    // bit.
    ASSERT_NE(0, Zorv_CFileGetStatus(dir.c_str(), &status, 0));
    EXPECT_EQ(kFileAttributeDirectory, status.m_attribute & kFileAttributeDirectory);
    // With 1 only files count, so the same folder gives 0.
    EXPECT_EQ(0, Zorv_CFileGetStatus(dir.c_str(), &status, 1));
    // A missing path and an empty one both give 0.
    EXPECT_EQ(0, Zorv_CFileGetStatus((folder / "missing.mp3").c_str(), &status, 0));
    EXPECT_EQ(0, Zorv_CFileGetStatus("", &status, 0));
}

} // namespace
} // namespace mervail_test
