// lvdev vcd, lvdev video and lvdev webalbum on a disk that is full: the job's message says so, not only
// that a tool failed, and names the file the disk did not take.
#include "lvdev_disk_run.h"

#include "testsupport/private_mount.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LvdevFullDisk, TheJobsSayTheDiskIsFull)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    const testsupport::ScratchFolder folder;
    const lvdevtest::DiskRunFolder made = lvdevtest::WriteDiskRunProject(folder.Path());
    // Tools that fill the disk and fail, as ones that meet a full disk do: mplex on the stills and on a
    // video album's streams, ffmpeg on the album's file, once it has taken the sound (as the job waits
    // for it to) or before. Every other run goes to the real tool.
    const fs::path& tools = made.tools;
    const auto Filler = [&](const char* pszTool, const char* pszPattern, const char* pszFirst) {
        std::ofstream(tools / pszTool) << "#!/bin/sh\ncase \"$*\" in " << pszPattern << ") " << pszFirst
                                       << "head -c 100M /dev/zero > \"$DISK_FILL\"; exit 1;; esac\nexec /usr/bin/"
                                       << pszTool << " \"$@\"\n";
        fs::permissions(tools / pszTool, fs::perms::owner_all);
    };
    Filler("mplex", "*_x.m1v*|*temp.m2v*", "");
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
        {"videoalbum",
         32 << 20,
         {"videoalbum", lvdevtest::WriteClipsProject(folder.Path()).string(), "0", "OUT"},
         "",
         ".mpg: No space left on device."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Filler("ffmpeg", "*trip_Trip*", c.ffmpegFirst.c_str());
        const fs::path out = folder / c.name;
        fs::create_directories(out);
        testsupport::PrivateMount disk(out, c.nBytes);
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(arg.rfind("OUT", 0) == 0 ? out.string() + arg.substr(3) : arg);
        const testsupport::ToolRun run = lvdevtest::RunLvdevOnDisk(folder.Path(), made, out, args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.pszSays), std::string::npos) << run.output;
        if (c.args.front() == "videoalbum")
            EXPECT_EQ(lvdevtest::LeftIn(out), (std::vector<std::string>{"fill", "lvdev.log"}));
    }
}

// The image itself meets the full disk: its own file is named, with the system's reason, and neither
// half of the image is left.
TEST(LvdevFullDisk, AVcdImageThatDoesNotFitNamesItsFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    const testsupport::ScratchFolder folder;
    const lvdevtest::DiskRunFolder made = lvdevtest::WriteDiskRunProject(folder.Path());
    // Once the menu's segment is made, the disk is filled but for 64 kB: the stills and the menu fit,
    // the image does not.
    std::ofstream(made.tools / "mplex")
        << "#!/bin/sh\n/usr/bin/mplex \"$@\" || exit\ncase \"$*\" in *menu_01.mpg*)\n"
           "head -c 100M /dev/zero > \"$DISK_FILL\"; truncate -s -64K \"$DISK_FILL\";; esac\n";
    fs::permissions(made.tools / "mplex", fs::perms::owner_all);
    const fs::path out = folder / "out";
    fs::create_directories(out);
    testsupport::PrivateMount disk(out, 32 << 20);
    const testsupport::ToolRun run =
        lvdevtest::RunLvdevOnDisk(folder.Path(), made, out, {"vcd", made.project.string(), (out / "disc").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("The disc image " + (out / "disc.cue").string() + " could not be written: the file " +
                              (out / "disc.bin").string() + " cannot be written: No space left on device."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(lvdevtest::LeftIn(out), (std::vector<std::string>{"disc.work", "disc.work/lvdev.log", "fill"}));
}

// A web album whose pictures meet the full disk names the picture and goes whole, so that the next run,
// with room again, writes the album under its own name.
TEST(LvdevFullDisk, AWebAlbumThatDoesNotFitGoesAndTheNextRunTakesItsName)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "small disks of the test's own are mounted as root";
    const testsupport::ScratchFolder folder;
    testsupport::MakeTone(folder / "music.wav", 1);
    menutest::WritePicture(folder / "one.png", 640, 480, 0x00335577, 0x00FFEEDD);
    lvdevtest::WriteHandProject(folder / "trip.lmv", folder / "music.wav",
                                std::vector<fs::path>(20, folder / "one.png"));
    const fs::path out = folder / "out";
    fs::create_directories(out);
    testsupport::PrivateMount disk(out, 8 << 20);
    {
        // The disk filled but for 32 kB: a few pictures fit, not the album's.
        std::ofstream fill(out / "fill", std::ios::binary);
        const std::string strBlock(1 << 16, '\0');
        while (fill.write(strBlock.data(), std::streamsize(strBlock.size()))) {}
    }
    fs::resize_file(out / "fill", fs::file_size(out / "fill") - (32 << 10));
    const std::vector<std::string> args = {(testsupport::BinDir() / "lvdev").string(), "webalbum",
                                           (folder / "trip.lmv").string(), out.string()};
    const testsupport::ToolOptions options{.errorsIntoOutput = true,
                                           .environment = {"XDG_CACHE_HOME=" + (folder / "cache").string()}};
    testsupport::ToolRun run = testsupport::RunTool(args, options);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::regex said("Cannot write " + (out / "WebAlbum/Trip/").string() +
                          "(slides|thumbs)/[^ ]+\\.jpg: No space left on device\\.");
    EXPECT_TRUE(std::regex_search(run.output, said)) << run.output;
    EXPECT_EQ(lvdevtest::LeftIn(out), std::vector<std::string>{"fill"});

    fs::remove(out / "fill");
    run = testsupport::RunTool(args, options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find((out / "WebAlbum/Trip/index.html").string()), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out / "WebAlbum/Trip-0001")) << "no album beside a broken one";
}

} // namespace
