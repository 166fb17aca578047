#include "core/run_folder.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

namespace {

void ExpectPrivateFolder(const fs::path& folder)
{
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

fs::path OwnName(const ScratchFolder& runtime)
{
    return runtime / ("lumivane-" + std::to_string(getpid()));
}

} // namespace

TEST(RunFolder, IsMadePrivateUnderTheRuntimeFolderWhateverTheUmask)
{
    ScratchFolder runtime;
    const mode_t oldMask = umask(0777);
    std::error_code ec;
    const fs::path folder = MakeRunFolder(runtime.Path().c_str(), ec);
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
    const Case cases[] = {
        {"a private folder left by an earlier process",
         [](const ScratchFolder&, const fs::path& name) { mkdir(name.c_str(), 0700); }, true},
        {"a folder of ours that others could enter (it is tightened)",
         [](const ScratchFolder&, const fs::path& name) {
             mkdir(name.c_str(), 0700);
             chmod(name.c_str(), 0755);
         },
         true},
        {"a link to a private folder",
         [](const ScratchFolder& runtime, const fs::path& name) {
             mkdir((runtime / "elsewhere").c_str(), 0700);
             symlink((runtime / "elsewhere").c_str(), name.c_str());
         },
         false},
        {"a plain file",
         [](const ScratchFolder& runtime, const fs::path&) {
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
        EXPECT_EQ(!folder.empty(), c.bAccepted);
        EXPECT_EQ(!ec, c.bAccepted);
        if (c.bAccepted)
            ExpectPrivateFolder(folder);
    }
}

TEST(RunFolder, WithoutAUsableRuntimeFolderAFreshOneIsMadeInTmp)
{
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        SCOPED_TRACE(runtime ? runtime : "(unset)");
        std::error_code ec;
        const fs::path first = MakeRunFolder(runtime, ec);
        ASSERT_FALSE(ec) << ec.message();
        const fs::path second = MakeRunFolder(runtime, ec);
        ASSERT_FALSE(ec) << ec.message();
        EXPECT_EQ(first.parent_path(), "/tmp");
        EXPECT_EQ(first.filename().string().rfind("lumivane-" + std::to_string(getpid()) + "-", 0), 0u);
        EXPECT_NE(first, second) << "each is a new, unpredictable name";
        ExpectPrivateFolder(first);
        fs::remove(first);
        fs::remove(second);
    }
}

TEST(RunFolder, IsRemovedWithItsPipesWhenTheProcessExits)
{
    ScratchFolder runtime;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        std::error_code ec;
        const fs::path folder = GetRunFolder(ec);
        const bool bOk = !folder.empty() && mkfifo((folder / "pipe").c_str(), 0600) == 0 && GetRunFolder(ec) == folder;
        std::exit(bOk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_empty(runtime.Path())) << "lumivane-" << pid << " is still there";
}

// A killed process leaves its run folder: the next one removes the folders of processes that are gone,
// and nothing else.
TEST(RunFolder, FoldersOfProcessesThatAreGoneAreRemoved)
{
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    ScratchFolder runtime, elsewhere;
    const std::string strDead = "lumivane-" + std::to_string(dead);
    const std::string strAlive = "lumivane-" + std::to_string(getppid());
    ASSERT_EQ(mkdir((runtime / strDead).c_str(), 0700), 0);
    runtime.Write(strDead + "/yuv_pipe", "x");
    ASSERT_EQ(mkdir((runtime / strAlive).c_str(), 0700), 0);
    ASSERT_EQ(mkdir((runtime / (strDead + "-abcdef")).c_str(), 0700), 0);
    std::error_code ec;
    ASSERT_FALSE(MakeRunFolder(runtime.Path().c_str(), ec).empty()) << ec.message();
    EXPECT_FALSE(fs::exists(runtime / strDead));
    EXPECT_TRUE(fs::exists(runtime / strAlive));
    EXPECT_TRUE(fs::exists(runtime / (strDead + "-abcdef"))) << "not a name of ours in a runtime folder";

    // A link under a dead process's name is not followed.
    ScratchFolder again;
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), (again / strDead).c_str()), 0);
    elsewhere.Write("keep", "x");
    ASSERT_FALSE(MakeRunFolder(again.Path().c_str(), ec).empty()) << ec.message();
    EXPECT_TRUE(fs::exists(elsewhere / "keep"));
}
