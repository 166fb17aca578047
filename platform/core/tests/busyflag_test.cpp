/*
 * Tests CBusyFlag, a named busy counter in one of three scopes: Process, seen only by the object
 * and its copies; User, a lock file in the user's runtime folder that other processes see; Folder,
 * a lock file inside the given folder. Enter and Exit count this object's own entries, and holders
 * share the lock; EnterAlone takes an exclusive claim that fails with device_or_resource_busy
 * while anyone else holds the flag. FlagHolder and EntersAloneElsewhere fork child processes to
 * see the flag from outside, and a lock file disappears with its last holder.
 */
#include "core/busyflag.h"
#include "core/files.h"
#include "core/unique_fd.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/scoped_env.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

namespace {

// Every test gets its own runtime folder, so no lock file of a real session is touched.
class BusyFlagTest : public ::testing::Test {
protected:
    ScratchFolder m_runtime;
    // Declared after m_runtime so the folder exists before the variable is pointed at it.
    ScopedEnv m_env{"XDG_RUNTIME_DIR", m_runtime.Path().c_str()};
};

// Another process that enters the flag, says so, and leaves it when its command pipe closes
// (or dies holding it when killed).
class FlagHolder {
public:
    // The ready pipe carries 'h' once the child holds the flag and 'l' once it has left; closing
    // the command pipe tells the child to leave. The constructor returns only after 'h', so the
    // flag is held by then.
    explicit FlagHolder(const std::string& name, CBusyFlag::Scope scope = CBusyFlag::Scope::User)
    {
        int ready[2], command[2];
        if (pipe(ready) != 0 || pipe(command) != 0)
            throw std::runtime_error("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            // The child must drop its copy of the command write end, or its read below would never
            // see end of file.
            close(command[1]);
            CBusyFlag flag(name, scope);
            flag.Enter();
            const char held = 'h';
            if (write(ready[1], &held, 1) != 1)
                _exit(2);
            char c;
            // Blocks until the parent closes m_command; read then returns 0.
            while (read(command[0], &c, 1) > 0) {}
            flag.Exit();
            const char left = 'l';
            // _exit runs no destructors or test-framework handlers in the child.
            _exit(write(ready[1], &left, 1) == 1 ? 0 : 2);
        }
        close(ready[1]);
        close(command[0]);
        m_ready.Reset(ready[0]);
        m_command.Reset(command[1]);
        char c = 0;
        if (read(m_ready.Get(), &c, 1) != 1 || c != 'h')
            throw std::runtime_error("holder did not start");
    }
    ~FlagHolder()
    {
        Release();
        m_ready.Reset();
        int status;
        // Reaps the child, which Release has already seen leave or die.
        waitpid(m_pid, &status, 0);
    }
    void Release()
    {
        if (!m_command.IsOpen())
            return;
        m_command.Reset();
        char c;
        // Waits for 'l', or for end of file once a killed child's write end is gone, so the flag
        // is free on return.
        while (read(m_ready.Get(), &c, 1) > 0 && c != 'l') {}
    }
    // SIGKILL lets the child die still holding the flag; the lock goes with the process.
    void Kill() { kill(m_pid, SIGKILL); }

private:
    pid_t m_pid = -1;
    UniqueFd m_ready, m_command;
};

// Whether a flag of this name can be entered alone by another process, which leaves it at once.
bool EntersAloneElsewhere(const std::string& name, CBusyFlag::Scope scope = CBusyFlag::Scope::User)
{
    const pid_t pid = fork();
    if (pid == 0) {
        CBusyFlag flag(name, scope);
        // Exit status 0 means EnterAlone gave no error; _exit skips the destructor, so the claim
        // is dropped by the process ending.
        _exit(flag.EnterAlone() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(BusyFlagTest, CountsEntriesAndExits)
{
    for (const auto scope : {CBusyFlag::Scope::Process, CBusyFlag::Scope::User}) {
        CBusyFlag flag("DVDEncodeAndBurn", scope);
        EXPECT_FALSE(flag.IsHeld());
        // Enter and Exit return the count after the change.
        EXPECT_EQ(flag.Enter(), 1);
        EXPECT_EQ(flag.Enter(), 2);
        EXPECT_TRUE(flag.IsHeld());
        EXPECT_EQ(flag.Exit(), 1);
        EXPECT_TRUE(flag.IsHeld());
        EXPECT_EQ(flag.Exit(), 0);
        EXPECT_FALSE(flag.IsHeld());
        // A leave without an enter goes below 0; the next enter only brings it back to 0.
        EXPECT_EQ(flag.Exit(), -1);
        EXPECT_EQ(flag.Enter(), 0);
        EXPECT_FALSE(flag.IsHeld());
    }
}

TEST_F(BusyFlagTest, ProcessScopeStaysInTheObject)
{
    CBusyFlag a("VideoEncodeEx");
    CBusyFlag b("VideoEncodeEx");
    a.Enter();
    // Same name, other object: a process flag is not shared.
    EXPECT_FALSE(b.IsHeld());
    EXPECT_FALSE(fs::exists(m_runtime / "lumivane")) << "no lock file for a process flag";

    const CBusyFlag copy = a;
    // A copy carries the count and the name.
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetName(), "VideoEncodeEx");
}

TEST_F(BusyFlagTest, UserScopeIsSeenByAnotherProcess)
{
    CBusyFlag mine("ButtonBurnWritePressed", CBusyFlag::Scope::User);
    CBusyFlag other("WebAlbumEncode", CBusyFlag::Scope::User);
    {
        FlagHolder holder("ButtonBurnWritePressed");
        EXPECT_TRUE(mine.IsHeld());
        // GetCount is this object's own entries; IsHeld also sees other holders.
        EXPECT_EQ(mine.GetCount(), 0);
        EXPECT_FALSE(other.IsHeld());
        // Both processes may hold it at once: holders share the lock.
        EXPECT_EQ(mine.Enter(), 1);
        EXPECT_EQ(mine.Exit(), 0);
        EXPECT_TRUE(mine.IsHeld());
        holder.Release();
        EXPECT_FALSE(mine.IsHeld());
    }
    {
        // A holder that dies without leaving frees the flag with it.
        FlagHolder holder("ButtonBurnWritePressed");
        EXPECT_TRUE(mine.IsHeld());
        // The killed holder never calls Exit; its destructor still reaps it.
        holder.Kill();
    }
    EXPECT_FALSE(mine.IsHeld());
}

TEST_F(BusyFlagTest, UserScopeCopiesAndSameNamedFlagsSeeEachOther)
{
    CBusyFlag a("VCDEncodeAndBurn", CBusyFlag::Scope::User);
    CBusyFlag b("VCDEncodeAndBurn", CBusyFlag::Scope::User);
    a.Enter();
    EXPECT_TRUE(b.IsHeld());
    {
        CBusyFlag copy = a;
        a.Exit();
        EXPECT_TRUE(b.IsHeld()) << "the copy holds the lock on its own";
    }
    // Leaving the block destroyed the copy, which let go of its hold.
    EXPECT_FALSE(b.IsHeld());
}

TEST_F(BusyFlagTest, NamesCannotLeaveTheLockFolder)
{
    CBusyFlag flag("../../escape/\n", CBusyFlag::Scope::User);
    flag.Enter();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_runtime / "lumivane"))
        names.push_back(entry.path().filename());
    // The slashes and the newline are percent-encoded, so the whole name stays one file name
    // inside the lock folder, which is owner-only.
    EXPECT_EQ(names, std::vector<std::string>{"busy-..%2F..%2Fescape%2F%0A.lock"});
    EXPECT_EQ(fs::status(m_runtime / "lumivane").permissions(), fs::perms::owner_all);
}

TEST_F(BusyFlagTest, EnterAndExitFromManyThreads)
{
    CBusyFlag flag("WebAlbumEncode", CBusyFlag::Scope::User);
    std::vector<std::thread> threads;
    // Four threads each enter and leave 500 times; the count ends at 0 and a fresh flag sees
    // nothing held.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&flag] {
            for (int i = 0; i < 500; ++i) {
                flag.Enter();
                flag.Exit();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(flag.GetCount(), 0);
    EXPECT_FALSE(CBusyFlag("WebAlbumEncode", CBusyFlag::Scope::User).IsHeld());
}

TEST_F(BusyFlagTest, EnteredAloneKeepsEveryOtherClaimOut)
{
    const std::string name = "TempFolder-1-2";
    const std::error_code busy = std::make_error_code(std::errc::device_or_resource_busy);
    CBusyFlag alone(name, CBusyFlag::Scope::User);
    CBusyFlag same(name, CBusyFlag::Scope::User);
    ASSERT_EQ(alone.EnterAlone(), std::error_code());
    EXPECT_EQ(alone.GetCount(), 1);
    EXPECT_EQ(alone.EnterAlone(), busy) << "not twice";
    EXPECT_EQ(same.EnterAlone(), busy) << "not by a second flag of this process";
    // A refused EnterAlone leaves the count at 0, yet the flag shows as held.
    EXPECT_EQ(same.GetCount(), 0);
    EXPECT_TRUE(same.IsHeld());
    EXPECT_FALSE(EntersAloneElsewhere(name));
    {
        const CBusyFlag copy = alone;
        alone.Exit();
        EXPECT_FALSE(EntersAloneElsewhere(name)) << "the copy holds the claim on its own";
    }
    // The copy's destruction was the last hold, so the name is free everywhere.
    EXPECT_FALSE(same.IsHeld());
    EXPECT_TRUE(EntersAloneElsewhere(name));

    // A shared holder elsewhere keeps it out too.
    FlagHolder holder(name);
    EXPECT_EQ(alone.EnterAlone(), busy);
    holder.Release();
    // Once the holder has left, the claim succeeds.
    EXPECT_EQ(alone.EnterAlone(), std::error_code());
}

// Each flag used to leave its lock file for good. The file goes with the last holder, whichever way the
// flag was held, and only then: a flag held after that takes a new file.
TEST_F(BusyFlagTest, TheLastHolderLettingGoRemovesTheLockFile)
{
    const auto LockFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_runtime / "lumivane"))
            names.push_back(entry.path().filename());
        return names;
    };
    const std::vector<std::string> none, one{"busy-TempFolder-3-4.lock"};
    const std::string name = "TempFolder-3-4";
    CBusyFlag first(name, CBusyFlag::Scope::User), second(name, CBusyFlag::Scope::User);
    first.Enter();
    second.Enter();
    first.Exit();
    EXPECT_EQ(LockFiles(), one) << "still held by the second";
    EXPECT_TRUE(first.IsHeld());
    second.Exit();
    EXPECT_EQ(LockFiles(), none);

    // EnterAlone makes a new lock file.
    ASSERT_EQ(first.EnterAlone(), std::error_code());
    {
        const CBusyFlag copy = first;
        first.Exit();
        EXPECT_EQ(LockFiles(), one) << "still held by the copy";
        EXPECT_FALSE(EntersAloneElsewhere(name));
    }
    EXPECT_EQ(LockFiles(), none);

    FlagHolder holder(name);
    // A holder in another process makes the file again; its release removes it.
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(LockFiles(), one);
    holder.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(LockFiles(), none);
}

// A process killed while it held a flag leaves its lock file: the sweep removes it, and nothing that
// is held.
TEST_F(BusyFlagTest, LockFilesOfKilledHoldersAreSweptAndHeldOnesStay)
{
    const auto LockFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_runtime / "lumivane"))
            names.push_back(entry.path().filename());
        // Directory order is unspecified, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        FlagHolder killed("TempFolder-5-6");
        killed.Kill();
    }
    FlagHolder living("DVDEncodeAndBurn");
    CBusyFlag own("VideoEncodeEx", CBusyFlag::Scope::User);
    // Held three ways now: a killed holder's file only, shared by a living process, and
    // exclusively here.
    ASSERT_EQ(own.EnterAlone(), std::error_code());
    ASSERT_EQ(LockFiles(), (std::vector<std::string>{"busy-DVDEncodeAndBurn.lock", "busy-TempFolder-5-6.lock",
                                                     "busy-VideoEncodeEx.lock"}));
    RemoveUnheldBusyLockFiles();
    EXPECT_EQ(LockFiles(), (std::vector<std::string>{"busy-DVDEncodeAndBurn.lock", "busy-VideoEncodeEx.lock"}));
    EXPECT_TRUE(CBusyFlag("DVDEncodeAndBurn", CBusyFlag::Scope::User).IsHeld());
    EXPECT_FALSE(EntersAloneElsewhere("VideoEncodeEx"));
    // The swept flag is free again.
    EXPECT_TRUE(EntersAloneElsewhere("TempFolder-5-6"));
}

// A folder's flag lies in the folder: a process with a runtime folder of its own sees it, whichever way
// it spells the folder's path, and the lock file goes with the last holder.
TEST_F(BusyFlagTest, AFoldersFlagIsSeenInTheFolderItself)
{
    const std::error_code busy = std::make_error_code(std::errc::device_or_resource_busy);
    ScratchFolder work;
    const fs::path out = work / "out";
    fs::create_directory(out);
    fs::create_directory_symlink(out, work / "link");
    // The same folder three ways: as made, through a link, and with a ".." step.
    const std::string spellings[] = {out.string(), (work / "link").string(), (work / "out" / ".." / "out").string()};
    CBusyFlag job(spellings[0], CBusyFlag::Scope::Folder);
    ASSERT_EQ(job.EnterAlone(), std::error_code());
    for (const std::string& strSpelling : spellings) {
        SCOPED_TRACE(strSpelling);
        CBusyFlag second(strSpelling, CBusyFlag::Scope::Folder);
        EXPECT_EQ(second.EnterAlone(), busy);
        EXPECT_TRUE(second.IsHeld());
        ScratchFolder otherRuntime;
        // A different runtime folder for the child shows that the folder's lock does not lie in
        // the runtime folder.
        ScopedEnv elsewhere("XDG_RUNTIME_DIR", otherRuntime.Path().c_str());
        EXPECT_FALSE(EntersAloneElsewhere(strSpelling, CBusyFlag::Scope::Folder));
    }
    job.Exit();
    EXPECT_FALSE(fs::exists(out / ".lumivane-busy.lock"));
    EXPECT_TRUE(EntersAloneElsewhere(spellings[1], CBusyFlag::Scope::Folder));

    {
        FlagHolder holder(spellings[2], CBusyFlag::Scope::Folder);
        // A holder using the ".." spelling keeps this object's claim out.
        EXPECT_EQ(job.EnterAlone(), busy);
    }
    EXPECT_EQ(job.EnterAlone(), std::error_code());
    // A folder that does not exist can't be claimed.
    EXPECT_EQ(CBusyFlag((work / "missing").string(), CBusyFlag::Scope::Folder).EnterAlone(),
              std::errc::no_such_file_or_directory);
}
