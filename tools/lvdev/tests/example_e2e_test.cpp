// The example project of examples/lake, made by its script and turned into a disc by lvdev dvd as a
// user would: the disc holds the album's one title with its subtitles, and lvdev showed its progress
// on stderr without any library's chatter.
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

TEST(LakeExample, MakesADiscWithTheAlbumItsSubtitlesAndProgressOnStderr)
{
    const testsupport::ScratchFolder folder;
    const ToolRun made =
        RunTool({(testsupport::SourceDir() / "examples/lake/make-example").string(), folder.Path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    const fs::path project = folder / "lake.lmv";
    ASSERT_EQ(made.output, project.string() + "\n");

    const fs::path out = folder / "disc";
    const ToolRun dvd = RunTool({(testsupport::BinDir() / "lvdev").string(), "dvd", project.string(), out.string()},
                                {.environment = {"XDG_CACHE_HOME=" + (folder / "cache").string(),
                                                 "XDG_CONFIG_HOME=" + (folder / "config").string()}});
    ASSERT_EQ(dvd.exitCode, 0) << dvd.errors;
    // stderr is no terminal here: plain lines, each lvdev's progress, the album's among them.
    EXPECT_EQ(dvd.errors.find('\r'), std::string::npos);
    std::istringstream lines(dvd.errors);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("lvdev dvd: ")) << line;
    EXPECT_NE(dvd.errors.find("lvdev dvd: album 1/1 \"Lake Zürich\": encoding 50%\n"), std::string::npos) << dvd.errors;
    EXPECT_NE(dvd.errors.find("lvdev dvd: disc image 100%\n"), std::string::npos) << dvd.errors;

    ASSERT_TRUE(fs::exists(out / "disc.iso"));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(dvd.output, match, std::regex("(\\S+/DVD_Folder)\n"))) << dvd.output;
    const std::string titles = RunTool({"lsdvd", "-x", match[1].str()}).output;
    // Three photos of one second's transition and two seconds shown: one title of nine seconds, PAL
    // 16:9, AC-3 sound and one subtitle stream.
    EXPECT_TRUE(std::regex_search(titles, std::regex(R"(Title: 01, Length: 00:00:09)"))) << titles;
    EXPECT_EQ(titles.find("Title: 02"), std::string::npos) << titles;
    EXPECT_TRUE(
        std::regex_search(titles, std::regex(R"(VTS: 01, TTN: 01, FPS: 25.00, Format: PAL, Aspect ratio: 16/9)")))
        << titles;
    EXPECT_TRUE(std::regex_search(titles, std::regex(R"(Audio: 1, Language: .*Format: ac3)"))) << titles;
    EXPECT_TRUE(std::regex_search(titles, std::regex(R"(Subtitle: 01)"))) << titles;

    // The title's video holds exactly the album's frames: nine seconds at 25 a second.
    const ToolRun frames = RunTool({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                    "-show_entries", "stream=nb_read_frames", "-of", "default=nw=1:nk=1",
                                    (fs::path(match[1].str()) / "VIDEO_TS/VTS_01_1.VOB").string()});
    EXPECT_EQ(frames.output, "225\n") << frames.errors;
}
