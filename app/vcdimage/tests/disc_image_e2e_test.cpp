// Whole VCD 2.0 and SVCD images from MPEG streams made at test time, read back by vcd-info, vcdxrip and
// cd-info, and compared with what vcdimager makes from the same streams.
#include "vcdimage/vcd_author.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;
using vcdtest::ReadText;
using vcdtest::RunTool;

// A copy of a fixture under a name of its own: writing a segment removes its file.
fs::path Copy(const fs::path& from, const std::string& name)
{
    const fs::path to = vcdtest::TempDir() / name;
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
    Disc disc{vcdtest::TempDir() / (name + ".cue"), vcdtest::TempDir() / (name + ".bin"),
              {vcdtest::MakeVideoFixture(target, 2, "testsrc"), vcdtest::MakeVideoFixture(target, 2, "rgbtestsrc")}};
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

    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(author.get(), Source(Copy(vcdtest::MakeStillFixture(bSvcd, "smptebars"), name + "-s1.mpg")), "still-1"));
    EXPECT_EQ(0, VcdAuthor_AddSegmentItem(author.get(), Source(Copy(vcdtest::MakeStillFixture(bSvcd, "testsrc"), name + "-s2.mpg")), "still-2"));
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
    const fs::path out = vcdtest::TempDir() / (cue.stem().string() + "-info.txt");
    std::vector<std::string> argv{"vcd-info", "--cue-file=" + cue.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    EXPECT_EQ(0, RunTool(argv, out)) << ReadText(out);
    return ReadText(out);
}

void ExpectNoWarnings(const std::string& report)
{
    std::smatch match;
    EXPECT_FALSE(std::regex_search(report, match, std::regex("(WARN|warning|ERROR|error)", std::regex::icase)))
        << match.str() << "\n" << report;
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
    const fs::path rip = vcdtest::TempDir() / (bSvcd ? "rip-svcd" : "rip-vcd");
    fs::create_directories(rip);
    const fs::path log = vcdtest::TempDir() / "rip.txt";
    ASSERT_EQ(0, RunTool({"vcdxrip", "--cue-file=" + disc.cue.string()}, log, {}, rip)) << ReadText(log);
    EXPECT_EQ(0, RunTool({"cmp", (rip / "avseq01.mpg").string(), disc.videos[0].string()}));
    EXPECT_EQ(0, RunTool({"cmp", (rip / "avseq02.mpg").string(), disc.videos[1].string()}));

    // The reference author, given what was ripped (streams and playback control), lays out the same disc.
    ASSERT_EQ(0, RunTool({"vcdxbuild", "--cue-file=reference.cue", "--bin-file=reference.bin", "videocd.xml"}, log, {},
                         rip))
        << ReadText(log);
    const std::vector<std::string> sections{"-F", "-T", "-I", "-E", "-p", "-L", "-B"};
    EXPECT_EQ(Comparable(VcdInfo(rip / "reference.cue", sections)), Comparable(VcdInfo(disc.cue, sections)));

    const fs::path toc = vcdtest::TempDir() / "cd-info.txt";
    ASSERT_EQ(0, RunTool({"cd-info", "--no-cddb", "--no-device-info", "--cue-file", disc.cue.string()}, toc));
    const std::string tracks = ReadText(toc);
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
    const char* binDir = std::getenv("LUMIVANE_BIN_DIR");
    ASSERT_NE(nullptr, binDir);
    const std::string lvdev = (fs::path(binDir) / "lvdev").string();
    for (const Case& c : {Case{"ntsc-vcd", "vcd2", {}}, Case{"pal-svcd", "svcd", {"--svcd"}}}) {
        const fs::path a = vcdtest::MakeVideoFixture(c.target, 2, "testsrc");
        const fs::path b = vcdtest::MakeVideoFixture(c.target, 2, "smptebars");
        const fs::path ours = vcdtest::TempDir() / (std::string("lvdev-") + c.target);
        std::vector<std::string> argv{lvdev, "vcdimage", ours.string()};
        argv.insert(argv.end(), c.flags.begin(), c.flags.end());
        argv.insert(argv.end(), {a.string(), b.string()});
        const fs::path log = vcdtest::TempDir() / "lvdev.txt";
        ASSERT_EQ(0, RunTool(argv, log)) << ReadText(log);
        EXPECT_EQ("", ReadText(log));

        const fs::path reference = vcdtest::TempDir() / (std::string("vcdimager-") + c.target);
        ASSERT_EQ(0, RunTool({"vcdimager", "-t", c.format, "--update-scan-offsets", "-c", reference.string() + ".cue",
                              "-b", reference.string() + ".bin", a.string(), b.string()},
                             log))
            << ReadText(log);
        const std::vector<std::string> sections{"-f", "-F", "-T", "-I", "-E", "-B"};
        const std::string report = VcdInfo(ours.string() + ".cue", sections);
        ExpectNoWarnings(report);
        EXPECT_EQ(Comparable(VcdInfo(reference.string() + ".cue", sections)), Comparable(report)) << c.target;

        // Sector for sector the same, scan offsets included; only the volume descriptor names its author.
        std::vector<uint8_t> ourBin = vcdtest::ReadBytes(ours.string() + ".bin");
        std::vector<uint8_t> referenceBin = vcdtest::ReadBytes(reference.string() + ".bin");
        ASSERT_EQ(referenceBin.size(), ourBin.size()) << c.target;
        const size_t pvd = 16 * 2352;
        std::fill(ourBin.begin() + pvd, ourBin.begin() + pvd + 2352, 0);
        std::fill(referenceBin.begin() + pvd, referenceBin.begin() + pvd + 2352, 0);
        EXPECT_TRUE(ourBin == referenceBin) << c.target;
    }

    const fs::path log = vcdtest::TempDir() / "lvdev.txt";
    EXPECT_NE(0, RunTool({lvdev, "vcdimage", (vcdtest::TempDir() / "none").string()}, log));
    EXPECT_NE(std::string::npos, ReadText(log).find("usage")) << ReadText(log);
    EXPECT_NE(0, RunTool({lvdev, "vcdimage", (vcdtest::TempDir() / "none").string(), "/nonexistent.mpg"}, log));
}

} // namespace
