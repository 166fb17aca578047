// lvdev video --bluray on a disk that fills while the Blu-ray tool writes: the job says the disk is full
// and takes away the folder the tool left half made, and its temporary folder with it.
#include "lvdev_disk_run.h"

#include "testsupport/private_mount.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LvdevBlurayFullDisk, TheJobSaysTheDiskIsFullAndLeavesNoHalfFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    const testsupport::ScratchFolder folder;
    const lvdevtest::DiskRunFolder made = lvdevtest::WriteDiskRunProject(folder.Path());
    // Once ffmpeg has made the album's file the disk is filled but for 32 kB: the Blu-ray tool meets
    // the full disk while it writes the stream.
    std::ofstream(made.tools / "ffmpeg")
        << "#!/bin/sh\n/usr/bin/ffmpeg \"$@\" || exit\n"
           "head -c 100M /dev/zero > \"$DISK_FILL\"\ntruncate -s -32K \"$DISK_FILL\"\n";
    fs::permissions(made.tools / "ffmpeg", fs::perms::owner_all);
    const fs::path out = folder / "out";
    fs::create_directories(out);
    testsupport::PrivateMount disk(out, 32 << 20);
    const testsupport::ToolRun run =
        lvdevtest::RunLvdevOnDisk(folder.Path(), made, out, {"video", made.project.string(), out.string(), "--bluray"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("tsMuxeR ended with exit code 1: No space left on device."), std::string::npos)
        << run.output;
    EXPECT_EQ(lvdevtest::LeftIn(out), (std::vector<std::string>{"fill", "lvdev.log"}))
        << "the temporary folder goes with what the job wrote there";
}

} // namespace
