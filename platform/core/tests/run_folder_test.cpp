/*
 * Tests MakeRunFolder, GetRunFolder, NoteRunPath and ForgetRunPath. A process gets a private
 * folder named lumivane-<pid> under a runtime folder, or a fresh, uniquely named one in /tmp when
 * the runtime folder is unusable, and normal exit removes it. Making a folder also sweeps the
 * folders of processes that are gone, along with the paths those processes noted as leftovers.
 * Paths held by live runs, or noted as Held, are kept. Most tests fork, so that a child has its
 * own pid, environment and exit handling, and the parent reaps it before checking what remains on
 * disk.
 */
#include "core/run_folder.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

namespace {

// Uses lstat, so a symlink fails S_ISDIR instead of being judged by its target. The 07777 mask
// also counts setuid, setgid and sticky bits, so the mode must be exactly 0700 and owned by the
// effective user.
void ExpectPrivateFolder(const fs::path& folder)
{
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// The name this process's folder must have, e.g. pid 4242 gives runtime/lumivane-4242; a forked
// child has its own pid and so its own name.
fs::path OwnName(const ScratchFolder& runtime)
{
    return runtime / ("lumivane-" + std::to_string(getpid()));
}

} // namespace

// With umask 0777 a plain mkdir would give no permission bits at all, so a 0700 result shows the
// mode is set outside the umask.
TEST(RunFolder, IsMadePrivateUnderTheRuntimeFolderWhateverTheUmask)
{
    ScratchFolder runtime;
    const mode_t oldMask = umask(0777);
    std::error_code ec;
    const fs::path folder = MakeRunFolder(runtime.Path().c_str(), ec);
    // Restored before the first ASSERT, which would return early and leave the whole test binary
    // running under umask 0777.
    umask(oldMask);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(folder, OwnName(runtime));
    ExpectPrivateFolder(folder);
}

TEST(RunFolder, WhatIsFoundUnderItsNameIsTakenOnlyWhenPrivate)
{
    struct Case {
        const char* what;
        void (*plant)(const ScratchFolder& runtime, const fs::path& name);
        bool bAccepted;
    };
    // Each case plants something under OwnName before MakeRunFolder runs; bAccepted says whether
    // that entry may be reused.
    const Case cases[] = {
        {"a private folder left by an earlier process",
         [](const ScratchFolder&, const fs::path& name) { mkdir(name.c_str(), 0700); }, true},
        {"a folder of ours that others could enter (it is tightened)",
         [](const ScratchFolder&, const fs::path& name) {
             mkdir(name.c_str(), 0700);
             // chmod ignores the umask, so the folder is 0755 whatever mkdir's mode became.
             chmod(name.c_str(), 0755);
         },
         true},
        {"a link to a private folder",
         [](const ScratchFolder& runtime, const fs::path& name) {
             // The target is itself a private folder that would pass every check if followed, so
             // refusing it must come from seeing the link.
             mkdir((runtime / "elsewhere").c_str(), 0700);
             symlink((runtime / "elsewhere").c_str(), name.c_str());
         },
         false},
        {"a plain file",
         [](const ScratchFolder& runtime, const fs::path&) {
             // The same name OwnName gives, spelled out here because the lambda gets no name for
             // this case.
             runtime.Write("lumivane-" + std::to_string(getpid()), "x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder runtime;
        c.plant(runtime, OwnName(runtime));
        std::error_code ec;
        const fs::path folder = MakeRunFolder(runtime.Path().c_str(), ec);
        // A refused entry yields an empty path together with an error: there is no fallback to
        // /tmp here, unlike the unusable runtime folders of the next test.
        EXPECT_EQ(!folder.empty(), c.bAccepted);
        EXPECT_EQ(!ec, c.bAccepted);
        // For the 0755 case this shows the folder was tightened to 0700, not just accepted.
        if (c.bAccepted)
            ExpectPrivateFolder(folder);
    }
}

TEST(RunFolder, WithoutAUsableRuntimeFolderAFreshOneIsMadeInTmp)
{
    // Unset, empty, relative, missing and not-a-folder values each count as unusable.
    for (const char* runtime :
         {static_cast<const char*>(nullptr), "", "relative/dir", "/nonexistent/lumivane-runtime", "/dev/null"}) {
        SCOPED_TRACE(runtime ? runtime : "(unset)");
        std::error_code ec;
        const fs::path first = MakeRunFolder(runtime, ec);
        ASSERT_FALSE(ec) << ec.message();
        const fs::path second = MakeRunFolder(runtime, ec);
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_EQ(first.parent_path(), "/tmp");
        // rfind with position 0 is a prefix test: the name must start with lumivane-<pid>- and
        // then carry a suffix.
        EXPECT_EQ(first.filename().string().rfind("lumivane-" + std::to_string(getpid()) + "-", 0), 0u);
        EXPECT_NE(first, second) << "each is a new, unpredictable name";
        ExpectPrivateFolder(first);
        // These live in the real /tmp, which no scratch folder cleans up; both are empty, so
        // fs::remove suffices.
        fs::remove(first);
        fs::remove(second);
    }
}

TEST(RunFolder, IsRemovedWithItsPipesWhenTheProcessExits)
{
    ScratchFolder runtime;
    // Forked so that the exit handlers run in a child, leaving the test process's own run folder
    // untouched.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        std::error_code ec;
        const fs::path folder = GetRunFolder(ec);
        // Checks three things: a folder came back, a FIFO can be made in it, and a second call
        // returns the same folder.
        const bool bOk = !folder.empty() && mkfifo((folder / "pipe").c_str(), 0600) == 0 && GetRunFolder(ec) == folder;
        // std::exit runs exit handlers, unlike the _exit used where a killed process is imitated.
        std::exit(bOk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Empty means both the FIFO and the folder holding it are gone.
    EXPECT_TRUE(fs::is_empty(runtime.Path())) << "lumivane-" << pid << " is still there";
}

// A killed process leaves its run folder: the next one removes the folders of processes that are gone,
// and nothing else.
TEST(RunFolder, FoldersOfProcessesThatAreGoneAreRemoved)
{
    // A child that exits at once and is reaped gives the pid of a process known to be gone.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    ScratchFolder runtime, elsewhere;
    const std::string strDead = "lumivane-" + std::to_string(dead);
    // The test's parent is alive for the whole test, so its name must survive the sweep.
    const std::string strAlive = "lumivane-" + std::to_string(getppid());
    ASSERT_EQ(mkdir((runtime / strDead).c_str(), 0700), 0);
    // A file inside shows the folder is removed with its contents.
    runtime.Write(strDead + "/yuv_pipe", "x");
    ASSERT_EQ(mkdir((runtime / strAlive).c_str(), 0700), 0);
    // lumivane-<pid>-suffix is the /tmp form and is not swept from a runtime folder.
    ASSERT_EQ(mkdir((runtime / (strDead + "-abcdef")).c_str(), 0700), 0);
    std::error_code ec;
    ASSERT_FALSE(MakeRunFolder(runtime.Path().c_str(), ec).empty()) << ec.message();
    EXPECT_FALSE(fs::exists(runtime / strDead));
    EXPECT_TRUE(fs::exists(runtime / strAlive));
    EXPECT_TRUE(fs::exists(runtime / (strDead + "-abcdef"))) << "not a name of ours in a runtime folder";

    // A link under a dead process's name is not followed.
    ScratchFolder again;
    // The link bears the dead process's name but points at elsewhere; keep must still exist
    // afterwards, so the sweep must not recurse through it.
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), (again / strDead).c_str()), 0);
    elsewhere.Write("keep", "x");
    ASSERT_FALSE(MakeRunFolder(again.Path().c_str(), ec).empty()) << ec.message();
    EXPECT_TRUE(fs::exists(elsewhere / "keep"));
}

namespace {

// A process of its own that notes paths in a run folder under `runtime` (after making it, which
// sweeps), then ends at once as a killed one does, or, with bLive, stays until the returned pipe end
// is closed.
pid_t NotingProcess(const ScratchFolder& runtime, const std::vector<std::pair<fs::path, ERunPath>>& paths, bool bLive,
                    int& doneFd)
{
    // ready carries one byte, y or n, telling whether every NoteRunPath succeeded; hold keeps a
    // live child waiting until the caller closes doneFd.
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        bool bOk = true;
        for (const auto& [path, eKind] : paths)
            bOk = bOk && !NoteRunPath(path, eKind);
        char c = bOk ? 'y' : 'n';
        // When the write fails the child exits at once, and the parent's read then sees no y.
        if (write(ready[1], &c, 1) != 1 || !bLive)
            _exit(0); // no exit handlers: the run folder stays, as a killed process leaves it
        // The child drops its copy of hold's write end, or its read below could never see end of
        // file.
        close(hold[1]);
        // Returns 0 only once every write end is closed, i.e. once the caller closes doneFd.
        while (read(hold[0], &c, 1) > 0) {}
        _exit(0);
    }
    // Closing our copy of ready's write end lets read return 0, not block, if the child dies
    // without writing.
    close(ready[1]);
    close(hold[0]);
    char c = 'n';
    if (read(ready[0], &c, 1) != 1 || c != 'y')
        ADD_FAILURE() << "the noting process failed";
    close(ready[0]);
    // Returned even for a child that is not kept alive; the caller closes it.
    doneFd = hold[1];
    return pid;
}

} // namespace

// What a killed run noted as its leftovers goes with its run folder: partial files, the work folder it
// made. What a live run holds or noted itself stays, and so does whatever lies above or below it.
TEST(RunFolder, LeftoversOfKilledRunsGoButNotWhatLiveRunsHold)
{
    ScratchFolder runtime, out;
    fs::create_directories(out / "disc.work" / "Temp" / "1");
    out.Write("disc.work/Temp/1/A01_V.m2v", "x");
    out.Write("disc.iso.part", "x");
    out.Write("same.mpg.part", "x");
    fs::create_directories(out / "other.work" / "Temp" / "2");
    fs::create_directories(out / "kept");
    // live notes same.mpg.part as its leftover and holds other.work/Temp/2, which the dead run
    // noted as its leftover other.work.
    int liveFd = -1, deadFd = -1;
    // The live run works in other.work (which the killed one made) and writes same.mpg.part again.
    const pid_t live = NotingProcess(
        runtime, {{out / "other.work" / "Temp" / "2", ERunPath::Held}, {out / "same.mpg.part", ERunPath::Leftover}},
        true, liveFd);
    const pid_t dead = NotingProcess(runtime,
                                     {{out / "disc.iso.part", ERunPath::Leftover},
                                      {out / "disc.work", ERunPath::Leftover},
                                      {out / "same.mpg.part", ERunPath::Leftover},
                                      {out / "other.work", ERunPath::Leftover},
                                      {out / "kept", ERunPath::Held}},
                                     false, deadFd);
    ASSERT_GT(live, 0);
    ASSERT_GT(dead, 0);
    // Reaped before the sweep so that its pid counts as gone.
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    close(deadFd);
    // Its run folder, with its notes, outlives it, as it would for a killed process.
    ASSERT_TRUE(fs::exists(runtime / ("lumivane-" + std::to_string(dead))));

    std::error_code ec;
    // The test process's own MakeRunFolder performs the sweep.
    ASSERT_FALSE(MakeRunFolder(runtime.Path().c_str(), ec).empty()) << ec.message();
    EXPECT_FALSE(fs::exists(runtime / ("lumivane-" + std::to_string(dead))));
    EXPECT_FALSE(fs::exists(out / "disc.iso.part"));
    EXPECT_FALSE(fs::exists(out / "disc.work"));
    EXPECT_TRUE(fs::exists(out / "same.mpg.part")) << "the live run writes it";
    EXPECT_TRUE(fs::exists(out / "other.work" / "Temp" / "2")) << "the live run works there";
    EXPECT_TRUE(fs::exists(out / "kept")) << "a held path is never a leftover";
    // Closing the hold pipe lets the live child read end of file and exit, so waitpid returns.
    close(liveFd);
    ASSERT_EQ(waitpid(live, nullptr, 0), live);
}

// A path forgotten (renamed into place, or to stay) is no longer the run's leftover.
TEST(RunFolder, AForgottenPathIsNotALeftover)
{
    ScratchFolder runtime, out;
    out.Write("disc.iso.part", "x");
    // The child notes, then forgets, and exits with _exit, so its run folder stays as a killed
    // run's would.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        const bool bOk = !NoteRunPath(out / "disc.iso.part", ERunPath::Leftover);
        ForgetRunPath(out / "disc.iso.part");
        _exit(bOk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::error_code ec;
    // Sweeps the child's leftover folder; the forgotten file must survive it.
    ASSERT_FALSE(MakeRunFolder(runtime.Path().c_str(), ec).empty()) << ec.message();
    EXPECT_TRUE(fs::exists(out / "disc.iso.part"));
}
