// lvdev's transition and panzoom commands, end to end: pictures in, a stream ffprobe reads out.
#include <gtest/gtest.h>

#include <algorithm>

#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

using namespace testsupport;

namespace {

// The fixture finds the built lvdev binary and skips every test when it is absent. It then makes
// two one-frame pictures with ffmpeg's lavfi sources, so each case has real files of different
// sizes and shapes to read.
class LvdevVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_lvdev = BinDir() / "lvdev";
        if (!std::filesystem::exists(m_lvdev))
            GTEST_SKIP() << "lvdev is not built";
        for (const char* name : {"a.png", "b.png"}) {
            // A 640 x 400 test card and a 500 x 500 Mandelbrot make the two inputs differ in both
            // size and aspect.
            const char* source = name[0] == 'a' ? "testsrc2=size=640x400" : "mandelbrot=size=500x500";
            Ffmpeg(m_folder / name, {"-f", "lavfi", "-i", source, "-frames:v", "1"});
        }
    }

    // ffprobe's "width,height,frames" of a stream.
    std::string Probe(const std::filesystem::path& stream)
    {
        // -count_frames makes ffprobe decode the whole stream, so nb_read_frames counts the frames
        // actually written, not a count from a header.
        return ToolAnswer({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                           "stream=width,height,nb_read_frames", "-of", "csv=p=0", stream.string()});
    }

    std::filesystem::path m_lvdev;
    ScratchFolder m_folder;
};

TEST_F(LvdevVideoTest, WritesTransitionsAndPresetsAsStreams)
{
    struct Case {
        std::vector<std::string> args;
        const char* probe;
    };
    const std::string a = (m_folder / "a.png").string();
    const std::string b = (m_folder / "b.png").string();
    // Without --size the transition comes out 720 x 480. The panzoom case asks for 358 x 201 and
    // expects 360 x 202, so the probe checks the size that was written, not the one requested.
    const Case cases[] = {
        {{"transition", "1", a, b, "--size", "320x240", "--frames", "12"}, "320,240,12"},
        {{"transition", "262", a, b, "--frames", "3"}, "720,480,3"},
        {{"panzoom", "15", a, "--size", "358x201", "--frames", "7"}, "360,202,7"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {m_lvdev.string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ToolOptions options;
        // Every case writes to the same out.y4m, and the probe reads it straight after that case's
        // run.
        options.stdoutPath = m_folder / "out.y4m";
        // ASSERT ends the test on a failed run, so Probe never reads a file left over from the
        // case before.
        ASSERT_EQ(RunTool(argv, options).exitCode, 0) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(Probe(options.stdoutPath), c.probe) << c.args[0] << " " << c.args[1];
    }
}

TEST_F(LvdevVideoTest, RefusesWhatItCannotRender)
{
    const std::string a = (m_folder / "a.png").string();
    // The refusals are a transition number out of range, a missing second picture, preset 27 (one
    // past the 27 presets), a --size with no height, and zero frames.
    const std::vector<std::vector<std::string>> cases = {
        {"transition", "9999", a, a},
        {"transition", "1", a, (m_folder / "missing.png").string()},
        {"panzoom", "27", a},
        {"panzoom", "3", a, "--size", "720"},
        {"panzoom", "3", a, "--frames", "0"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::vector<std::string> argv = {m_lvdev.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        ToolOptions options;
        options.stdoutPath = m_folder / "out.y4m";
        const ToolRun run = RunTool(argv, options);
        EXPECT_NE(run.exitCode, 0) << args[1];
        // Each refusal must explain itself in exactly one line of error text.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

} // namespace
