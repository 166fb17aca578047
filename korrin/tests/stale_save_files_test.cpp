// A save killed part-way leaves its temporary file beside the project; the next save of that project
// clears such leftovers of its own, and nothing else.
#include "korrin/dvd_project.h"

#include "testsupport/file_bytes.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using testsupport::WriteText;

TEST(StaleSaveFiles, TheNextSaveRemovesOnlyItsOwnIdleLeftovers)
{
    testsupport::ScratchFolder dir;
    testsupport::ScopedEnv cache{"XDG_CACHE_HOME", (dir / "cache").c_str()};
    fs::create_directory(dir / "outside");
    WriteText(dir / "outside/target", "keep");

    enum Kind { File, Link, Folder };
    struct Case {
        const char* name;
        Kind kind;
        bool bOld;     // untouched for an hour
        bool bRemoved; // by the save
    } cases[] = {
        {".project.lmv.Ab3xY9", File, true, true},    {".project.lmv.000000", File, true, true},
        {".project.lmv.Ab3xY9x", File, true, false},  // not the writer's six characters
        {".project.lmv.Ab3xY", File, true, false},    // nor here
        {".project.lmv.Ab-xY9", File, true, false},   // nor a character it uses
        {".other.lmv.Ab3xY9", File, true, false},     // another file's
        {"project.lmv.Ab3xY9", File, true, false},    // not hidden
        {".project.lmv.Fresh1", File, false, false},  // perhaps a save under way
        {".project.lmv.Link01", Link, true, false},   // a link, neither removed nor followed
        {".project.lmv.Fold01", Folder, true, false}, // not a file
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        switch (c.kind) {
        case File: WriteText(path, "partial"); break;
        case Link: fs::create_symlink(dir / "outside/target", path); break;
        case Folder: fs::create_directory(path); break;
        }
        // The entry's own time, a link's too, never its target's.
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - (c.bOld ? 3600 : 0), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
    }

    CDVDProject project;
    ASSERT_EQ(project.SaveToFile(dir / "project.lmv"), 1);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir / c.name)), !c.bRemoved) << c.name;
    EXPECT_EQ(testsupport::ReadText(dir / "outside/target"), "keep");
}

} // namespace
