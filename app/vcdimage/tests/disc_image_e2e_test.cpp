// Whole VCD 2.0 and SVCD images from MPEG streams made at test time, read back by vcd-info, vcdxrip and
// cd-info, and compared with what vcdimager makes from the same streams.
#include "vcdimage/vcd_author.h"

#include "test_support.h"
#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

using testsupport::SharedScratchFolder;

namespace {

namespace fs = std::filesystem;
using testsupport::ToolOptions;

// Streams long enough to make CD tracks of 4 seconds at least: the reference author writes shorter
// tracks as they come, where ours lengthens them.
constexpr int kReferenceSeconds = 8;
using testsupport::ToolRun;

// Runs a tool, in `workingDir` when given; its exit status and all it printed, errors included.
ToolRun RunLogged(const std::vector<std::string>& argv, const fs::path& workingDir = {})
{
    ToolOptions options;
    options.errorsIntoOutput = true;
    options.workingDir = workingDir;
    return testsupport::RunTool(argv, options);
}

// A copy of a fixture under a name of its own: writing a segment removes its file.
fs::path Copy(const fs::path& from, const std::string& name)
{
    const fs::path to = SharedScratchFolder() / name;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
}

std::unique_ptr<MpegSource> Source(const fs::path& path)
{
    return MpegSource_Create(OpenFileSource(path.string()));
}

std::unique_ptr<PbcNode> PlayList(const std::string& id, const std::string& item, const std::string& previous,
                                  const std::string& next, int wait = 0)
{
    auto node = PbcNode_Create(PBC_PLAY_LIST);
    node->id = id;
    node->itemIds = {item};
    node->previousId = previous;
    node->nextId = next;
    node->returnId = "menu";
    node->waitTime = wait;
    return node;
}

struct Disc {
    fs::path cue;
    fs::path bin;
    std::vector<fs::path> videos;
};

// Two video tracks, two stills and a menu: the selection list shows the first still and offers both
// tracks; the second track is followed by the second still, which returns to the menu. The MPEG data
// is written unchanged (no scan offsets rewritten), so that ripped tracks compare equal to the inputs.
Disc WriteMenuDisc(bool bSvcd)
{
    const std::string name = bSvcd ? "menu-svcd" : "menu-vcd";
    const std::string target = bSvcd ? "pal-svcd" : "pal-vcd";
    Disc disc{SharedScratchFolder() / (name + ".cue"),
              SharedScratchFolder() / (name + ".bin"),
              {vcdtest::MakeVideoFixture(target, kReferenceSeconds, "testsrc"),
               vcdtest::MakeVideoFixture(target, kReferenceSeconds, "rgbtestsrc")}};
    VcdAuthorPtr author(VcdAuthor_Create(bSvcd ? VCD_TYPE_SVCD : VCD_TYPE_VCD_20));
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_VOLUME_LABEL, "LUMIVANE");
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_ALBUM_ID, "LUMIVANE");

    auto menu = PbcNode_Create(PBC_SELECTION_LIST);
    menu->id = "menu";
    menu->baseSelection = 1;
    menu->optionIds = {"play-1", "play-2"};
    menu->defaultId = "play-1";
    menu->timeoutId = "play-1";
    menu->timeoutTime = 60;
    menu->loopCount = 1;
    menu->previousId = "menu";
    menu->nextId = "play-1";
    menu->itemId = "still-1";
    EXPECT_EQ(0, VcdAuthor_AddPbcNode(author.get(), std::move(menu)));
    EXPECT_EQ(0, VcdAuthor_AddPbcNode(author.get(), PlayList("play-1", "movie-1", "menu", "play-2")));
    EXPECT_EQ(0, VcdAuthor_AddPbcNode(author.get(), PlayList("play-2", "movie-2", "play-1", "still-2-list")));
    EXPECT_EQ(0, VcdAuthor_AddPbcNode(author.get(), PlayList("still-2-list", "still-2", "play-2", "menu", 5)));

    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(author.get(),
                                          Source(Copy(vcdtest::MakeStillFixture(bSvcd, "smptebars"), name + "-s1.mpg")),
                                          "still-1"));
    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(author.get(),
                                          Source(Copy(vcdtest::MakeStillFixture(bSvcd, "testsrc"), name + "-s2.mpg")),
                                          "still-2"));
    EXPECT_EQ(0, VcdAuthor_AddSequenceItem(author.get(), Source(disc.videos[0]), "movie-1", "chapter-1"));
    EXPECT_EQ(1, VcdAuthor_AddSequenceItem(author.get(), Source(disc.videos[1]), "movie-2", "chapter-2"));

    const int64_t sectors = VcdAuthor_BeginOutput(author.get());
    EXPECT_GT(sectors, 0) << author->error;
    SetVcdSinkMode(VCD_SINK_IMAGE_FILES);
    VcdWriteOwner owner;
    owner.totalSectors = static_cast<uint32_t>(sectors);
    auto sink = CreateCueBinSink(disc.cue.string(), disc.bin.string(), &owner);
    EXPECT_EQ(0, VcdAuthor_WriteImage(author.get(), sink.get(), nullptr, nullptr, &owner)) << author->error;
    SetVcdSinkMode(0);
    return disc;
}

std::string VcdInfo(const fs::path& cue, std::vector<std::string> options)
{
    std::vector<std::string> argv{"vcd-info", "--cue-file=" + cue.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    const ToolRun run = RunLogged(argv);
    EXPECT_EQ(0, run.exitCode) << run.output;
    return run.output;
}

void ExpectNoWarnings(const std::string& report)
{
    std::smatch match;
    EXPECT_FALSE(std::regex_search(report, match, std::regex("(WARN|warning|ERROR|error)", std::regex::icase)))
        << match.str() << "\n"
        << report;
}

// The report without the lines that name the image file.
std::string Comparable(std::string report)
{
    return std::regex_replace(report, std::regex("[^\n]*(\\.cue|\\.bin|vcd-info)[^\n]*\n"), "");
}

class DiscImage : public testing::TestWithParam<bool> {};

TEST_P(DiscImage, ToolsOfOthersReadTheMenuDiscAsTheReferenceAuthorWritesIt)
{
    const bool bSvcd = GetParam();
    const Disc disc = WriteMenuDisc(bSvcd);
    ASSERT_TRUE(fs::exists(disc.bin));

    const std::string report = VcdInfo(disc.cue, {"-f", "-T", "-I", "-E", "-p", "-L"});
    ExpectNoWarnings(report);
    EXPECT_NE(std::string::npos, report.find(bSvcd ? "SVCD detected" : "VCD 2.0 detected")) << report;
    EXPECT_NE(std::string::npos, report.find("CD-ROM TRACKS (1 - 3)")) << report;
    EXPECT_NE(std::string::npos, report.find(" entries: 2")) << report;
    EXPECT_NE(std::string::npos, report.find("number of segments: 2")) << report;
    EXPECT_NE(std::string::npos, report.find("maximum lid: 4")) << report;
    EXPECT_NE(std::string::npos, report.find("play-item[0]: SEGMENT[1] (0x03e9)")) << report;
    EXPECT_NE(std::string::npos, report.find("wait: 5s")) << report;

    // The tracks come back as they went in.
    const fs::path rip = SharedScratchFolder() / (bSvcd ? "rip-svcd" : "rip-vcd");
    fs::create_directories(rip);
    const ToolRun ripped = RunLogged({"vcdxrip", "--cue-file=" + disc.cue.string()}, rip);
    ASSERT_EQ(0, ripped.exitCode) << ripped.output;
    EXPECT_EQ(0, RunLogged({"cmp", (rip / "avseq01.mpg").string(), disc.videos[0].string()}).exitCode);
    EXPECT_EQ(0, RunLogged({"cmp", (rip / "avseq02.mpg").string(), disc.videos[1].string()}).exitCode);

    // The reference author, given what was ripped (streams and playback control), lays out the same disc.
    const ToolRun rebuilt =
        RunLogged({"vcdxbuild", "--cue-file=reference.cue", "--bin-file=reference.bin", "videocd.xml"}, rip);
    ASSERT_EQ(0, rebuilt.exitCode) << rebuilt.output;
    const std::vector<std::string> sections{"-F", "-T", "-I", "-E", "-p", "-L", "-B"};
    EXPECT_EQ(Comparable(VcdInfo(rip / "reference.cue", sections)), Comparable(VcdInfo(disc.cue, sections)));

    const ToolRun toc = RunLogged({"cd-info", "--no-cddb", "--no-device-info", "--cue-file", disc.cue.string()});
    ASSERT_EQ(0, toc.exitCode);
    const std::string& tracks = toc.output;
    EXPECT_NE(std::string::npos, tracks.find("CD-ROM Track List (1 - 3)")) << tracks;
    EXPECT_NE(std::string::npos, tracks.find("  2: ")) << tracks;
    EXPECT_NE(std::string::npos, tracks.find("170: ")) << tracks;
    EXPECT_NE(std::string::npos, tracks.find("CD-RTOS and ISO 9660")) << tracks;
}

INSTANTIATE_TEST_SUITE_P(VcdAndSvcd, DiscImage, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Svcd" : "Vcd20"; });

} // namespace

namespace {

// lvdev writes plain track discs; vcdimager given the same streams lays them out alike.
TEST(LvdevVcdImage, MatchesTheReferenceAuthor)
{
    struct Case {
        const char* target;
        const char* format;
        std::vector<std::string> flags;
    };
    const std::string lvdev = (testsupport::BinDir() / "lvdev").string();
    for (const Case& c : {Case{"ntsc-vcd", "vcd2", {}}, Case{"pal-svcd", "svcd", {"--svcd"}}}) {
        const fs::path a = vcdtest::MakeVideoFixture(c.target, kReferenceSeconds, "testsrc");
        const fs::path b = vcdtest::MakeVideoFixture(c.target, kReferenceSeconds, "smptebars");
        const fs::path ours = SharedScratchFolder() / (std::string("lvdev-") + c.target);
        std::vector<std::string> argv{lvdev, "vcdimage", ours.string()};
        argv.insert(argv.end(), c.flags.begin(), c.flags.end());
        argv.insert(argv.end(), {a.string(), b.string()});
        const ToolRun written = RunLogged(argv);
        ASSERT_EQ(0, written.exitCode) << written.output;
        EXPECT_EQ("", written.output);

        const fs::path reference = SharedScratchFolder() / (std::string("vcdimager-") + c.target);
        const ToolRun referenceRun =
            RunLogged({"vcdimager", "-t", c.format, "--update-scan-offsets", "-c", reference.string() + ".cue", "-b",
                       reference.string() + ".bin", a.string(), b.string()});
        ASSERT_EQ(0, referenceRun.exitCode) << referenceRun.output;
        const std::vector<std::string> sections{"-f", "-F", "-T", "-I", "-E", "-B"};
        const std::string report = VcdInfo(ours.string() + ".cue", sections);
        ExpectNoWarnings(report);
        EXPECT_EQ(Comparable(VcdInfo(reference.string() + ".cue", sections)), Comparable(report)) << c.target;

        // Sector for sector the same, scan offsets included; only the volume descriptor names its author.
        std::vector<uint8_t> ourBin = testsupport::ReadBytes(ours.string() + ".bin");
        std::vector<uint8_t> referenceBin = testsupport::ReadBytes(reference.string() + ".bin");
        ASSERT_EQ(referenceBin.size(), ourBin.size()) << c.target;
        const size_t pvd = 16 * 2352;
        std::fill(ourBin.begin() + pvd, ourBin.begin() + pvd + 2352, 0);
        std::fill(referenceBin.begin() + pvd, referenceBin.begin() + pvd + 2352, 0);
        EXPECT_TRUE(ourBin == referenceBin) << c.target;
    }

    const ToolRun usage = RunLogged({lvdev, "vcdimage", (SharedScratchFolder() / "none").string()});
    EXPECT_NE(0, usage.exitCode);
    EXPECT_NE(std::string::npos, usage.output.find("usage")) << usage.output;
    const ToolRun missing =
        RunLogged({lvdev, "vcdimage", (SharedScratchFolder() / "none").string(), "/nonexistent.mpg"});
    EXPECT_NE(0, missing.exitCode);
}

// A CD track shorter than 4 seconds is refused by recorders: a 3-second stream becomes a track that
// cdrdao counts as 4 seconds, wherever it lies on the disc, and the disc still reads as it should.
TEST(LvdevVcdImage, TracksOfShortStreamsLastFourSeconds)
{
    const std::string lvdev = (testsupport::BinDir() / "lvdev").string();
    for (const bool bSvcd : {false, true}) {
        SCOPED_TRACE(bSvcd ? "SVCD" : "VCD");
        const std::string target = bSvcd ? "pal-svcd" : "pal-vcd";
        const fs::path a = vcdtest::MakeVideoFixture(target, 3, "testsrc");
        const fs::path b = vcdtest::MakeVideoFixture(target, 3, "smptebars");
        const fs::path out = SharedScratchFolder() / ("short-" + target);
        std::vector<std::string> argv{lvdev, "vcdimage", out.string()};
        if (bSvcd)
            argv.push_back("--svcd");
        argv.insert(argv.end(), {a.string(), b.string()});
        const ToolRun written = RunLogged(argv);
        ASSERT_EQ(0, written.exitCode) << written.output;

        const ToolRun toc = RunLogged({"cdrdao", "show-toc", out.string() + ".cue"});
        EXPECT_EQ(0, toc.exitCode) << toc.output;
        EXPECT_NE(std::string::npos, toc.output.find("TRACK  3")) << toc.output;
        EXPECT_EQ(std::string::npos, toc.output.find("shorter than 4 seconds")) << toc.output;
        EXPECT_EQ(std::string::npos, toc.output.find("inconsistent")) << toc.output;

        const std::string report = VcdInfo(out.string() + ".cue", {"-f", "-T", "-I", "-E"});
        ExpectNoWarnings(report);
        EXPECT_NE(std::string::npos, report.find(bSvcd ? "SVCD detected" : "VCD 2.0 detected")) << report;
        EXPECT_NE(std::string::npos, report.find(" entries: 2")) << report;
    }
}

// --burn writes the image files and then hands the cue sheet to cdrdao as the program's VCD/SVCD burn
// does, showing the disc writer's messages as that job's dialog does. No recorder is here: a cdrdao of the test's own, first on PATH, records how it was called and
// answers as the real one does; the real cdrdao then reads the cue sheet it was given.
TEST(LvdevVcdImage, BurnWritesTheImageAndHandsItsCueSheetToCdrdao)
{
    const std::string lvdev = (testsupport::BinDir() / "lvdev").string();
    const fs::path video = vcdtest::MakeVideoFixture("ntsc-vcd", 2, "testsrc");
    const fs::path tools = SharedScratchFolder() / "fake-cdrdao";
    fs::create_directories(tools);
    const fs::path called = tools / "called";
    struct Case {
        const char* what;
        const char* drive;
        const char* answer; // the fake's output and exit status
        int exitCode;
        const char* expected; // in lvdev's output
    };
    const Case cases[] = {
        {"written", "/dev/sr7",
         "printf 'Wrote 1 of 2 MB (Buffers 100%%  96%%).\\rWrote 2 of 2 MB (Buffers 100%%  96%%).\\r'\nexit 0", 0,
         "lvdev vcdimage: Congratulations! Your photo album CD has been made."},
        {"refused by the drive", "/dev/sr7", "echo 'ERROR: Unit not ready, giving up.'\nexit 1", 1,
         "lvdev vcdimage: The burning process failed."},
        {"a pseudo-drive", "stdio:/dev/null", "exit 0", 1, "cdrdao writes CD images to recorders only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(called);
        std::ofstream(tools / "cdrdao") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << called.string() << "'\n"
                                        << c.answer << "\n";
        fs::permissions(tools / "cdrdao", fs::perms::owner_all);
        const fs::path out = SharedScratchFolder() / "burned";
        ToolOptions options;
        options.errorsIntoOutput = true;
        options.environment = {"PATH=" + tools.string() + ":" + std::getenv("PATH")};
        const ToolRun burn =
            testsupport::RunTool({lvdev, "vcdimage", out.string(), "--burn", c.drive, video.string()}, options);
        EXPECT_EQ(c.exitCode, burn.exitCode) << burn.output;
        EXPECT_NE(std::string::npos, burn.output.find(c.expected)) << burn.output;
        ASSERT_TRUE(fs::exists(out.string() + ".bin"));
        if (std::string(c.drive).starts_with("stdio:")) {
            EXPECT_FALSE(fs::exists(called));
            continue;
        }
        // Every message of the disc writer as its text, never its number.
        EXPECT_NE(std::string::npos, burn.output.find("lvdev vcdimage: Initializing cd recorder...\n")) << burn.output;
        EXPECT_EQ(std::string::npos, burn.output.find("message")) << burn.output;
        if (c.exitCode != 0) {
            EXPECT_NE(std::string::npos, burn.output.find("cdrdao could not write the disc (exit status 1): ERROR: "
                                                          "Unit not ready, giving up."))
                << burn.output;
        }
        EXPECT_EQ(testsupport::ReadText(called),
                  "write\n--device\n" + std::string(c.drive) + "\n-n\n" + out.string() + ".cue\n");
        const ToolRun toc = RunLogged({"cdrdao", "show-toc", out.string() + ".cue"});
        EXPECT_EQ(0, toc.exitCode) << toc.output;
        EXPECT_NE(std::string::npos, toc.output.find("MODE2")) << toc.output;
    }
}

} // namespace
