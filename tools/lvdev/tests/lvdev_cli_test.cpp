// lvdev's command line as a user meets it: help for every command, options anywhere, and one line on
// stderr with status 2 for a mistake.
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolOptions;
using testsupport::ToolRun;

namespace {

class LvdevCli : public ::testing::Test {
protected:
    // Runs the built lvdev in the scratch folder, unless options name another working folder, so
    // relative outputs land where the checks look for them.
    ToolRun Lvdev(std::vector<std::string> args, ToolOptions options = {})
    {
        args.insert(args.begin(), (testsupport::BinDir() / "lvdev").string());
        if (options.workingDir.empty())
            options.workingDir = m_folder.Path();
        // Whatever the tool keeps in the user's folders stays in the test's.
        options.environment = {"XDG_CACHE_HOME=" + (m_folder / "cache").string(),
                               "XDG_CONFIG_HOME=" + (m_folder / "config").string()};
        // The environment was overwritten above, so any entries a caller put in options never
        // reach the tool.
        return RunTool(args, options);
    }

    // Each test gets a fresh folder, and several tests check that it stays empty.
    testsupport::ScratchFolder m_folder;
};

} // namespace

// Every form of help exits 0, with the expected text on stdout and nothing on stderr. Help given
// after a positional, as in sheet out.png --help, still wins.
TEST_F(LvdevCli, HelpExplainsEachCommandAndWritesNothing)
{
    struct Case {
        std::vector<std::string> args;
        const char* expected; // a part of the help
    } cases[] = {
        {{"help"}, "  dvd           the DVD job: a DVD folder and an ISO image from a project\n"},
        {{"--help"}, "`lvdev help COMMAND` or `lvdev COMMAND --help` explains a command and its options."},
        {{"help", "dvd"},
         "  --engine 0|1\n      which MPEG-2 video encoder makes the albums and menus:\n"
         "      0  the ffmpeg program (the default)\n      1  the mpeg2enc program\n"},
        {{"dvd", "-h"},
         "usage: lvdev dvd PROJECT.lmv OUTDIR [--engine 0|1] [--burn DRIVE] [--integrated] [--accept-losses]\n"},
        {{"sheet", "--help"}, "usage: lvdev sheet OUT.png [ID ...]\n"},
        {{"sheet", "out.png", "--help"}, "usage: lvdev sheet OUT.png [ID ...]\n"},
        {{"transition", "-h"}, "W and H each 1 to 100000 (default 720x480)"},
        {{"menus", "--help"}, "  --svcd\n      encode the pages as SVCD menus instead of DVD menus\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Lvdev(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args.back() << run.errors;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.args.back() << "\n" << run.output;
        EXPECT_EQ(run.errors, "") << c.args.back();
    }
    // "--help" and "out.png" were never taken for files to write.
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
}

// Each usage mistake gives status 2, nothing on stdout and exactly one line on stderr that begins
// with the expected text.
TEST_F(LvdevCli, MistakesGiveOneLineAndStatusTwo)
{
    struct Case {
        std::vector<std::string> args;
        const char* expected; // the line on stderr
    } cases[] = {
        {{}, ""},
        {{"nosuch"}, "lvdev: unknown command 'nosuch' (lvdev help lists them)\n"},
        {{"help", "nosuch"}, "lvdev help: no command 'nosuch' (lvdev help lists them)\n"},
        {{"sheet", "--bogus", "out.png"}, "lvdev sheet: unknown option '--bogus'\n"},
        {{"resave", "in.lmv"},
         "lvdev resave: wrong number of arguments (1); usage: lvdev resave IN.lmv OUT.lmv [--accept-losses]\n"},
        {{"dvd", "p.lmv", "out", "--engine=2"}, "lvdev dvd: --engine is 0 or 1, not '2'\n"},
        {{"dvd", "p.lmv", "out", "--engine"}, "lvdev dvd: --engine needs a value (0|1)\n"},
        {{"menus", "p.lmv", "out", "--vcd", "--svcd"}, "lvdev menus: --vcd or --svcd, not both\n"},
        {{"transition", "1", "a.png", "b.png", "--size=720"}, "lvdev: --size wants WxH, not '720'\n"},
        {{"vcdimage", "--svcd", "out"}, "lvdev vcdimage: wrong number of arguments (1)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Lvdev(c.args);
        const std::string name = c.args.empty() ? "no arguments" : c.args[0];
        EXPECT_EQ(run.exitCode, 2) << name;
        // With no arguments the overview goes to stderr over several lines, so only the status and
        // the empty stdout are checked.
        if (!c.args.empty()) {
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << name << ": " << run.errors;
            // rfind at 0 checks only the start of the line, because the vcdimage line goes on
            // after the count.
            EXPECT_EQ(run.errors.rfind(c.expected, 0), 0u) << name << ": " << run.errors;
        }
        EXPECT_EQ(run.output, "") << name;
    }
    // None of the refused commands created a file or folder.
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
}

TEST_F(LvdevCli, OptionsBeforeThePositionalsAndWithEqualsSignsTakeEffect)
{
    // A 64x48 picture made by ffmpeg serves as both ends of the transition.
    const fs::path picture =
        testsupport::Ffmpeg(m_folder / "a.png", {"-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1"});
    ToolOptions options;
    options.stdoutPath = m_folder / "out.y4m";
    const ToolRun run =
        Lvdev({"transition", "--frames=3", "--size", "32x24", "1", picture.string(), picture.string()}, options);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(
        testsupport::ToolAnswer({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                 "stream=width,height,nb_read_frames", "-of", "csv=p=0", options.stdoutPath.string()}),
        "32,24,3");
}

// Project errors give status 1, unlike the 2 of usage mistakes, and the whole of stderr is the one
// expected line.
TEST_F(LvdevCli, ProjectErrorsSayWhatIsWrong)
{
    const std::string missing = (m_folder / "missing.lmv").string();
    const std::string broken =
        m_folder
            .Write("broken.lmv", "<?xml version=\"1.0\"?>\n<Pictavo_Project album_count=\"1\">\n<Album_Data>\n"
                                 "</Pictavo_Project>\n")
            .string();
    struct Case {
        std::vector<std::string> args;
        std::string expected; // the line on stderr
    } cases[] = {
        {{"resave", missing, "out.lmv"}, "lvdev: the project file " + missing + " does not exist\n"},
        {{"dvd", missing, "out"}, "lvdev: the project file " + missing + " does not exist\n"},
        {{"resave", broken, "out.lmv"},
         "lvdev: not a readable project file: " + broken +
             ":4: Opening and ending tag mismatch: Album_Data line 3 and Pictavo_Project\n"},
        {{"prepare", broken, "0", "0", "out.png"},
         "lvdev: not a readable project file: " + broken +
             ":4: Opening and ending tag mismatch: Album_Data line 3 and Pictavo_Project\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Lvdev(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.errors, c.expected) << c.args[0];
    }
    // A failed resave leaves no output file.
    EXPECT_FALSE(fs::exists(m_folder / "out.lmv"));
}

// A disc job refused before it starts leaves neither its output folder nor its work folder behind.
TEST_F(LvdevCli, ARefusedDiscJobLeavesNoFolder)
{
    // This is the header shared by every project that is meant to be refused.
    const std::string strHead = "<?xml version=\"1.0\"?>\n<Pictavo_Project version=\"7.00\" album_count=\"1\">\n";
    const struct Project {
        const char* name;
        std::string text; // none: the file is missing
        const char* reason;
    } projects[] = {
        {"missing.lmv", {}, "does not exist"},
        {"unplayable.lmv",
         strHead + " <Album_Data id=\"0\" type=\"movie\" name=\"V\"><Video_Staff_Data id=\"0\"><File_Name>" +
             (m_folder / "none.mp4").string() + "</File_Name></Video_Staff_Data></Album_Data>\n</Pictavo_Project>\n",
         "has nothing to play"},
        {"template.lmv",
         strHead + " <DVD_Menu><Menu_Template>missing.xml</Menu_Template></DVD_Menu>\n</Pictavo_Project>\n",
         "missing.xml does not exist"},
    };
    for (const Project& project : projects) {
        // An empty text stands for a missing file, so nothing is written.
        if (!project.text.empty())
            m_folder.Write(project.name, project.text);
        // Each project is tried as a DVD job and as a VCD job. Both must refuse it with status 1
        // and the reason, and leave neither out nor out.work.
        for (const bool bDvd : {true, false}) {
            SCOPED_TRACE(std::string(project.name) + (bDvd ? " on a DVD" : " on a VCD"));
            const ToolRun run = Lvdev({bDvd ? "dvd" : "vcd", project.name, "out"});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.errors.find(project.reason), std::string::npos) << run.errors;
            EXPECT_FALSE(fs::exists(m_folder / "out"));
            EXPECT_FALSE(fs::exists(m_folder / "out.work"));
            // The folders are cleared after each run, so a folder one job left cannot fail the
            // next check.
            fs::remove_all(m_folder / "out");
            fs::remove_all(m_folder / "out.work");
        }
    }
}

// The sheet holds every wipe of the table: 133 cells, four a row.
TEST_F(LvdevCli, WipeSheetDrawsEveryWipe)
{
    const ToolRun run = Lvdev({"wipesheet", "wipes.png"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string strPng = testsupport::ReadText(m_folder / "wipes.png");
    ASSERT_GT(strPng.size(), 24u);
    // Reads four bytes as a big-endian unsigned number, the way PNG stores its integers.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(strPng[at])) << 24) | (uint32_t(uint8_t(strPng[at + 1])) << 16) |
               (uint32_t(uint8_t(strPng[at + 2])) << 8) | uint32_t(uint8_t(strPng[at + 3]));
    };
    // After the 8-byte signature come the IHDR's length and type, so the width sits at byte 16 and
    // the height at byte 20. Here the width is 4 + 4 × 308 = 1236.
    EXPECT_EQ(be32(16), 4u + 4 * (3 * 96 + 2 * 4 + 12)); // the IHDR's width and height
    // 133 cells at four a row need 34 rows, the last of which holds one cell, so the height is 4 +
    // 34 × 82 = 2792.
    EXPECT_EQ(be32(20), 4u + 34 * (14 + 64 + 4));
}
