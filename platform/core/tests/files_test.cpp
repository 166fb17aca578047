/*
 * Tests the file helpers: Windows-style FILETIME and SYSTEMTIME conversions, file status with
 * sizes, times and attributes, folder creation and removal, private folders, and how the config,
 * cache and runtime folders follow the environment. A runtime folder must be one the user owns and
 * can write in; otherwise a folder in /tmp named after the user ID is used.
 */
#include "core/files.h"
#include "core/unique_fd.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/scoped_env.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

namespace {

// lstat, so a link's own mode; 07777 keeps the permission, setuid, setgid and sticky bits.
mode_t ModeOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

} // namespace

TEST(FileTime, ConvertsBetweenUnixAndWindowsTimes)
{
    // 1970-01-01 is the documented 116444736000000000; the others were checked against a calendar.
    struct Case {
        // Times count 100-nanosecond ticks since 1601-01-01: 1709210096 s plus the 11644473600 s
        // between the epochs, times 10^7, plus 789000000 ns / 100, gives 133536836967890000.
        int64_t nUnix;
        uint32_t nNanoseconds;
        FileTime ft;
        // SystemTime order: year, month, day of week from 0 for Sunday, day, hour, minute, second,
        // millisecond; 1970-01-01 was a Thursday, so 4.
        SystemTime st;
    } cases[] = {
        {0, 0, 116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {-11644473600, 0, 0, {1601, 1, 1, 1, 0, 0, 0, 0}},
        {1709210096, 789000000, 133536836967890000ull, {2024, 2, 4, 29, 12, 34, 56, 789}},
        {4102444799, 999999999, 157469183999999999ull, {2099, 12, 4, 31, 23, 59, 59, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUnix);
        EXPECT_EQ(FileTimeFromUnix(c.nUnix, c.nNanoseconds), c.ft);
        EXPECT_EQ(UnixSecondsFromFileTime(c.ft), c.nUnix);
        const SystemTime st = SystemTimeFromFileTime(c.ft);
        EXPECT_EQ(
            std::tie(st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds),
            std::tie(c.st.wYear, c.st.wMonth, c.st.wDayOfWeek, c.st.wDay, c.st.wHour, c.st.wMinute, c.st.wSecond,
                     c.st.wMilliseconds));
        // Back to a FILETIME keeps whole milliseconds.
        EXPECT_EQ(FileTimeFromSystemTime(c.st), c.ft - c.ft % 10'000);
    }
    // A time before 1601 is clamped to 0.
    EXPECT_EQ(FileTimeFromUnix(-11644473601), 0u);
    // The 64-bit value split into its low and high 32 bits.
    EXPECT_EQ(FileTimeLow(0x0123456789ABCDEFull), 0x89ABCDEFu);
    EXPECT_EQ(FileTimeHigh(0x0123456789ABCDEFull), 0x01234567u);
}

TEST(FileTime, RefusesDatesThatDoNotExist)
{
    // A bad month or day, a year before 1601, hour 24, minute 60 and 1000 milliseconds are each
    // refused.
    const SystemTime bad[] = {
        {2023, 2, 0, 29, 0, 0, 0, 0}, // not a leap year
        {2024, 13, 0, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0, 0},  {1600, 12, 0, 31, 23, 59, 59, 999},
        {2024, 1, 0, 1, 24, 0, 0, 0}, {2024, 1, 0, 1, 0, 60, 0, 0}, {2024, 1, 0, 1, 0, 0, 0, 1000},
    };
    for (const SystemTime& st : bad)
        EXPECT_FALSE(FileTimeFromSystemTime(st)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
}

TEST(FileStatus, ReportsSizeTimesAndAttributes)
{
    ScratchFolder temp;
    // A sparse file past 4 GiB shows that the size is not cut to 32 bits.
    const fs::path big = temp / "big.bin";
    UniqueFd fd(open(big.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    ASSERT_TRUE(fd.IsOpen());
    // 5,000,000,123 is above 2^32 = 4,294,967,296.
    ASSERT_EQ(ftruncate(fd.Get(), 5'000'000'123ll), 0);
    // futimens takes the access time, then the modification time.
    const timespec times[2] = {{1'600'000'000, 5'000'000}, {1'700'000'000, 250'000'000}};
    ASSERT_EQ(futimens(fd.Get(), times), 0);
    fd.Reset();

    const auto status = GetFileStatus(big);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->m_size, 5'000'000'123ull);
    EXPECT_EQ(status->m_atime, FileTimeFromUnix(1'600'000'000, 5'000'000));
    EXPECT_EQ(status->m_mtime, FileTimeFromUnix(1'700'000'000, 250'000'000));
    // The change time is set by the kernel and can't be chosen, so only its presence is checked.
    EXPECT_NE(status->m_ctime, 0u);
    // A writable regular file has no attributes.
    EXPECT_EQ(status->m_attribute, 0u);

    const fs::path readOnly = temp.Write("ro.txt", "abc");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // Mode 0444 shows as the read-only attribute.
    EXPECT_EQ(GetFileStatus(readOnly)->m_attribute, kFileAttributeReadOnly);
    EXPECT_EQ(GetFileStatus(readOnly)->m_size, 3u);

    const auto folder = GetFileStatus(temp.Path());
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->m_attribute & kFileAttributeDirectory, kFileAttributeDirectory);
    // A folder reports size 0.
    EXPECT_EQ(folder->m_size, 0u);

    // A link reports what it points to; a missing file or a dangling link reports nothing.
    fs::create_symlink(big, temp / "link");
    EXPECT_EQ(GetFileStatus(temp / "link")->m_size, 5'000'000'123ull);
    fs::create_symlink(temp / "gone", temp / "dangling");
    EXPECT_FALSE(GetFileStatus(temp / "dangling"));
    EXPECT_FALSE(GetFileStatus(temp / "missing"));

    // The jobs' size of an output: 0 for anything that is not a file they can read the size of.
    EXPECT_EQ(FileSize(big), 5'000'000'123ull);
    EXPECT_EQ(FileSize(temp.Path()), 0u);
    EXPECT_EQ(FileSize(temp / "missing"), 0u);
}

TEST(Folders, CreateAllDirectoriesMakesEveryLevel)
{
    ScratchFolder temp;
    const fs::path deep = temp / "a/b/c d/é";
    // Several missing levels, with a space and a non-ASCII name.
    EXPECT_FALSE(CreateAllDirectories(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_FALSE(CreateAllDirectories(deep)) << "an existing folder is fine";

    temp.Write("file", "x");
    // A file in the way is an error, whether it is the wanted level or sits above it.
    EXPECT_TRUE(CreateAllDirectories(temp / "file"));
    EXPECT_TRUE(CreateAllDirectories(temp / "file/below"));
}

TEST(Folders, RemoveTreeNeverFollowsLinks)
{
    ScratchFolder temp;
    // Outside the tree: a folder and a file that links inside the tree point to.
    ASSERT_FALSE(CreateAllDirectories(temp / "outside/sub"));
    temp.Write("outside/sub/keep.txt", "keep");
    const fs::path keepFile = temp.Write("outside/keep2.txt", "keep");

    ASSERT_FALSE(CreateAllDirectories(temp / "tree/x/y"));
    temp.Write("tree/x/y/f.txt", "1");
    temp.Write("tree/top.txt", "2");
    fs::create_directory_symlink(temp / "outside", temp / "tree/x/to-folder");
    fs::create_symlink(keepFile, temp / "tree/x/y/to-file");
    fs::create_symlink(temp / "nowhere", temp / "tree/dangling");
    // The tree holds a link to a folder outside, a link to a file outside, a dangling link and a
    // fifo.
    ASSERT_EQ(mkfifo((temp / "tree/fifo").c_str(), 0600), 0);

    EXPECT_FALSE(RemoveTree(temp / "tree"));
    // symlink_status, so even a dangling link left behind would count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "tree")));
    EXPECT_TRUE(fs::exists(temp / "outside/sub/keep.txt"));
    EXPECT_TRUE(fs::exists(keepFile));

    // A link given as the path is removed; its target stays.
    fs::create_directory_symlink(temp / "outside", temp / "top-link");
    EXPECT_FALSE(RemoveTree(temp / "top-link"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "top-link")));
    EXPECT_TRUE(fs::exists(temp / "outside/sub/keep.txt"));

    // A missing path is not an error.
    EXPECT_FALSE(RemoveTree(temp / "missing"));
    // A plain file given as the path is removed.
    EXPECT_FALSE(RemoveTree(keepFile));
    EXPECT_FALSE(fs::exists(keepFile));
}

TEST(Folders, MakePrivateFolderChecksWhatIsThere)
{
    ScratchFolder temp;
    const fs::path fresh = temp / "fresh";
    // A new folder is made with mode 0700.
    EXPECT_FALSE(MakePrivateFolder(fresh));
    EXPECT_EQ(ModeOf(fresh), 0700u);

    ASSERT_EQ(mkdir((temp / "loose").c_str(), 0755), 0);
    // An existing folder that is too open is tightened to 0700.
    EXPECT_FALSE(MakePrivateFolder(temp / "loose"));
    EXPECT_EQ(ModeOf(temp / "loose"), 0700u);

    ASSERT_EQ(mkdir((temp / "target").c_str(), 0755), 0);
    fs::create_directory_symlink(temp / "target", temp / "link");
    EXPECT_EQ(MakePrivateFolder(temp / "link"), std::errc::operation_not_permitted);
    EXPECT_EQ(ModeOf(temp / "target"), 0755u) << "the link's target is left alone";

    temp.Write("file", "");
    // A file of that name is an error.
    EXPECT_TRUE(MakePrivateFolder(temp / "file"));

    // Only root can give a folder to another owner; one owned by someone else is refused.
    if (geteuid() == 0) {
        ASSERT_EQ(mkdir((temp / "theirs").c_str(), 0700), 0);
        ASSERT_EQ(chown((temp / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_EQ(MakePrivateFolder(temp / "theirs"), std::errc::operation_not_permitted);
    }
}

TEST(Folders, RuntimeLocationsFollowTheEnvironment)
{
    {
        ScopedEnv home("HOME", "/home/ann");
        ScopedEnv cache("XDG_CACHE_HOME", nullptr);
        ScopedEnv config("XDG_CONFIG_HOME", "relative/is/ignored");
        ScopedEnv over("LUMIVANE_CONFIG_DIR", nullptr);
        // With no XDG_CACHE_HOME the cache base lies under HOME/.cache.
        EXPECT_EQ(GetTempBaseFolder(), "/home/ann/.cache/Lumivane");
        EXPECT_EQ(GetConfigFolder(), "/home/ann/.config/Lumivane");
    }
    {
        ScopedEnv cache("XDG_CACHE_HOME", "/x/cache");
        ScopedEnv config("XDG_CONFIG_HOME", "/x/config");
        ScopedEnv over("LUMIVANE_CONFIG_DIR", nullptr);
        EXPECT_EQ(GetTempBaseFolder(), "/x/cache/Lumivane");
        EXPECT_EQ(GetConfigFolder(), "/x/config/Lumivane");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/x/config");
        ScopedEnv over("LUMIVANE_CONFIG_DIR", "/t/settings");
        // The program's own variable overrides XDG_CONFIG_HOME.
        EXPECT_EQ(GetConfigFolder(), "/t/settings");
    }
    // GetExeFilePath gives the folder the test program lies in.
    EXPECT_TRUE(fs::is_regular_file(GetExeFilePath() / "platform_core_tests"));
}

TEST(Folders, UserRuntimeFolderIsPrivate)
{
    ScratchFolder temp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", temp.Path().c_str());
    fs::path folder;
    ASSERT_FALSE(GetUserRuntimeFolder(folder));
    EXPECT_EQ(folder, temp / "lumivane");
    // The folder made in the runtime folder is owner-only.
    EXPECT_EQ(ModeOf(folder), 0700u);
}

// A runtime folder variable that names no folder of ours to make in is as good as none: the locks go to
// the user's folder in /tmp, where the jobs can claim their folders.
TEST(Folders, WithoutAUsableRuntimeFolderTheUsersFolderIsInTmp)
{
    // The fallback folder in /tmp carries the effective user ID in its name.
    const fs::path inTmp = "/tmp/lumivane-" + std::to_string(geteuid());
    ScratchFolder temp;
    // Another user's folder, as su without -l leaves the variable: one we make and give away as root,
    // the root folder otherwise.
    std::string strTheirs = "/";
    if (geteuid() == 0) {
        strTheirs = (temp / "theirs").string();
        fs::create_directory(strTheirs);
        fs::permissions(strTheirs, fs::perms::owner_all);
        ASSERT_EQ(chown(strTheirs.c_str(), 65534, 65534), 0);
    }
    // Ours, but not ours to write in.
    const std::string strReadOnly = (temp / "read-only").string();
    fs::create_directory(strReadOnly);
    fs::permissions(strReadOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Unset, empty, relative, missing, not a folder, another user's, and read-only: none is
    // usable.
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative/dir", "/nonexistent/lumivane-runtime",
                                "/dev/null", strTheirs.c_str(), strReadOnly.c_str()}) {
        SCOPED_TRACE(runtime ? runtime : "(unset)");
        ScopedEnv over("XDG_RUNTIME_DIR", runtime);
        // IsUsableRuntimeDir takes the value as given, null included.
        EXPECT_FALSE(IsUsableRuntimeDir(runtime));
        fs::path folder;
        ASSERT_FALSE(GetUserRuntimeFolder(folder));
        EXPECT_EQ(folder, inTmp);
        // The fallback folder is made if it is missing.
        EXPECT_TRUE(fs::is_directory(folder));
    }
    // A missing runtime folder is not created.
    EXPECT_FALSE(fs::exists("/nonexistent/lumivane-runtime"));
}
