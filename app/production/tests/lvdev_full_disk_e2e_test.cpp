// lvdev vcd and lvdev video on a disk that is full: the job's message says so, not only that a tool
// failed.
#include "lvdev_disk_run.h"

#include "testsupport/private_mount.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LvdevFullDisk, TheJobsSayTheDiskIsFull)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    const testsupport::ScratchFolder folder;
    const lvdevtest::DiskRunFolder made = lvdevtest::WriteDiskRunProject(folder.Path());
    // Tools that fill the disk and fail, as ones that meet a full disk do: mplex on the stills, ffmpeg
    // on the album's file, once it has taken the sound (as the job waits for it to) or before. Every
    // other run goes to the real tool.
    const fs::path& tools = made.tools;
    const auto Filler = [&](const char* pszTool, const char* pszOnly, const char* pszFirst) {
        std::ofstream(tools / pszTool) << "#!/bin/sh\ncase \"$*\" in *" << pszOnly << "*) " << pszFirst
                                       << "head -c 100M /dev/zero > \"$DISK_FILL\"; exit 1;; esac\nexec /usr/bin/"
                                       << pszTool << " \"$@\"\n";
        fs::permissions(tools / pszTool, fs::perms::owner_all);
    };
    Filler("mplex", "_x.m1v", "");
    const std::string strOpenSound = "for a; do [ \"$last\" = -i ] && [ -z \"$sound\" ] && sound=$a; last=$a; done; "
                                     "exec 3<> \"$sound\"; ";

    struct Case {
        const char* name;
        uint64_t nBytes;
        std::vector<std::string> args; // after lvdev; OUT stands for the small disk
        std::string ffmpegFirst;       // what ffmpeg does before it fills the disk
        const char* pszSays;
    };
    const Case cases[] = {
        {"vcd",
         32 << 20,
         {"vcd", made.project.string(), "OUT/disc"},
         "",
         "Error while multiplexing the stills of album no. 1: No space left on device."},
        {"video",
         1 << 20,
         {"video", made.project.string(), "OUT"},
         strOpenSound,
         "(exit code 1): No space left on device."},
        // ffmpeg's end comes before the job sees the sound's pipe opened: still the full disk is named.
        {"video-early",
         1 << 20,
         {"video", made.project.string(), "OUT"},
         "",
         "(exit code 1): No space left on device."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filler("ffmpeg", "trip_Trip", c.ffmpegFirst.c_str());
        const fs::path out = folder / c.name;
        fs::create_directories(out);
        testsupport::PrivateMount disk(out, c.nBytes);
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(arg.rfind("OUT", 0) == 0 ? out.string() + arg.substr(3) : arg);
        const testsupport::ToolRun run = lvdevtest::RunLvdevOnDisk(folder.Path(), made, out, args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.pszSays), std::string::npos) << run.output;
    }
}

} // namespace
