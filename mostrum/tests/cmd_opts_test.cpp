/*
 * Checks how CCmdOpts and CFFMpegOpts turn options into a tool's argument vector, environment,
 * redirections and log line, and how FindToolIn picks the program a tool name runs. Each option
 * keeps a name and a value. Add with 0 replaces an option of that name where it first stood, and
 * with 1 appends another. Paths are rewritten so that a tool reads each one as a single file
 * argument. The log line comes from the const char* conversion: the environment, then the quoted
 * tool path, then each option. The ToolPath fixture builds a program folder, its gnu subfolder and
 * a bin folder inside a scratch folder.
 */
#include "mostrum/cmd_opts.h"

#include "../src/tool_path.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

namespace {

// The log line without the quoted tool path at its start.
std::string LogTail(CCmdOpts& cmd)
{
    // The const char* conversion yields the whole log line. The tool path in it is quoted as
    // Mostrum_FindTool resolves it, or as the bare tool name when nothing is found.
    const std::string line = static_cast<const char*>(cmd);
    const std::string program = Mostrum_FindTool(cmd.GetTool());
    const std::string prefix = '"' + (program.empty() ? cmd.GetTool() : program) + '"';
    EXPECT_EQ(line.substr(0, prefix.size()), prefix);
    return line.substr(prefix.size());
}

} // namespace

TEST(CmdOpts, ReplaceKeepsTheFirstPlaceAndAppendAddsAnother)
{
    CCmdOpts replaced("mplex");
    replaced.Add(0, "-b", "%s", "5500000");
    replaced.Add(0, "-q", "5");
    replaced.Add(0, "-b", "%d", 2000);
    // -b keeps its first slot although it was set again after -q; only its value changes, to 2000.
    EXPECT_EQ(replaced.GetArguments(), (Args{"-b", "2000", "-q", "5"}));

    CCmdOpts appended("mplex");
    appended.Add(0, "-b", "%s", "5500000");
    appended.Add(1, "-b", "%s", "2000");
    EXPECT_EQ(appended.GetArguments(), (Args{"-b", "5500000", "-b", "2000"}));
}

TEST(CmdOpts, RemoveDeletesEveryOptionOfTheName)
{
    CCmdOpts cmd("mplex");
    for (int i = 0; i < 3; ++i)
        cmd.Add(1, "-f", "%d", i);
    cmd.Add(0, "-V");
    cmd.Remove("-x");
    // Three -f options with values make six arguments, and -V makes seven; removing a name that is
    // absent leaves all seven.
    EXPECT_EQ(cmd.GetArguments().size(), 7u);
    cmd.Remove("-f");
    EXPECT_EQ(cmd.GetArguments(), (Args{"-V"}));
    EXPECT_FALSE(cmd.HasOption("-f"));
}

TEST(CmdOpts, LogLineShowsEveryOptionAsSpaceNameSpaceValue)
{
    CCmdOpts cmd("ffmpeg");
    EXPECT_EQ(LogTail(cmd), "");
    cmd.Add(0, "-y");
    cmd.AddQuoted(1, "-metadata", "title=Summer & sea");
    cmd.AddPath(1, " ", "a.m2v");
    // Each option shows as space, name, space, value. So -y with no value leaves two spaces, and
    // the path with a blank name shows three. The quoted value is still one argument with its
    // spaces and &.
    EXPECT_EQ(LogTail(cmd), " -y  -metadata \"title=Summer & sea\"   \"a.m2v\"");
    cmd.SetEnvironment("VIDEO_FORMAT", "NTSC");
    cmd.SetEnvironment("VIDEO_FORMAT", "PAL");
    // Setting the same variable again replaces it. The environment leads the line; here that is 18
    // characters, up to the tool's opening quote.
    EXPECT_EQ(std::string(cmd).substr(0, 18), "VIDEO_FORMAT=PAL \"");
    EXPECT_EQ(cmd.GetEnvironment(), (Args{"VIDEO_FORMAT=PAL"}));
    EXPECT_EQ(cmd.GetArguments(), (Args{"-y", "-metadata", "title=Summer & sea", "./a.m2v"}));
}

TEST(CmdOpts, AFramePipeInputKeepsTheHeapUnderTheUsersOwnSettings)
{
    struct Case {
        const char* pszOwn; // nullptr: none set
        const char* pszTunables;
    };
    const std::string kHeap = "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864";
    for (const Case& c :
         {Case{nullptr, ""}, Case{"", ""}, Case{"glibc.malloc.trim_threshold=0", ":glibc.malloc.trim_threshold=0"}}) {
        const char* pszSaved = std::getenv("GLIBC_TUNABLES");
        const std::string strSaved = pszSaved ? pszSaved : "";
        // GLIBC_TUNABLES is read while the frame pipe input is added. It is restored right after
        // that, yet the expected value still carries the test's own setting.
        c.pszOwn ? ::setenv("GLIBC_TUNABLES", c.pszOwn, 1) : ::unsetenv("GLIBC_TUNABLES");
        CFFMpegOpts cmd;
        cmd.AddFramePipeInput("/run/lv/yuv");
        pszSaved ? ::setenv("GLIBC_TUNABLES", strSaved.c_str(), 1) : ::unsetenv("GLIBC_TUNABLES");
        // With no own setting, or an empty one, only the heap tunables are set. An own setting
        // follows them after a colon.
        EXPECT_EQ(cmd.GetEnvironment(), (Args{"GLIBC_TUNABLES=" + kHeap + c.pszTunables})) << c.pszTunables;
        EXPECT_EQ(cmd.GetArguments(), (Args{"-f", "yuv4mpegpipe", "-i", "/run/lv/yuv"}));
    }
}

TEST(CmdOpts, PathsAreOneArgumentThatNoToolMistakesForAnOption)
{
    struct Case {
        const char* pszPath;
        const char* pszArgument;
        const char* pszShown;
    };
    // A backslash share path becomes forward slashes. A name that starts with a dash or holds a
    // colon gets ./, so it is neither an option nor an ffmpeg protocol; ../ stays as it is; shell
    // characters pass unchanged. The log shows the slashes turned but no ./, and it quotes without
    // escaping.
    const Case cases[] = {
        {"\\\\server\\share\\a.mpg", "//server/share/a.mpg", "\"//server/share/a.mpg\""},
        {"-x.mpg", "./-x.mpg", "\"-x.mpg\""},
        {"concat:a.mpg", "./concat:a.mpg", "\"concat:a.mpg\""},
        {"../up.mpg", "../up.mpg", "\"../up.mpg\""},
        {"/tmp/it's \"a\" & $HOME; `x`.mpg", "/tmp/it's \"a\" & $HOME; `x`.mpg",
         "\"/tmp/it's \"a\" & $HOME; `x`.mpg\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPath);
        CFFMpegOpts cmd;
        cmd.SetSourceFile(c.pszPath);
        EXPECT_EQ(cmd.GetArguments(), (Args{c.pszArgument}));
        EXPECT_EQ(LogTail(cmd), std::string(" ") + c.pszShown);
    }
}

TEST(CmdOpts, RedirectionsAreNoArguments)
{
    CCmdOpts cmd("spumux");
    // AddPath with a blank name makes a bare file argument. With < or > it sets the standard input
    // or output file instead.
    cmd.AddPath(0, " ", "sub.xml");
    cmd.AddPath(0, "<", "in put.mpg");
    cmd.AddPath(0, ">", "/out/o.mpg");
    EXPECT_EQ(cmd.GetArguments(), (Args{"./sub.xml"}));
    EXPECT_EQ(cmd.GetStdinFile(), "./in put.mpg");
    EXPECT_EQ(cmd.GetStdoutFile(), "/out/o.mpg");
    cmd.Clear();
    EXPECT_EQ(cmd.GetStdinFile(), "");
    EXPECT_TRUE(cmd.GetArguments().empty());
}

class ToolPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_root / "program" / "gnu");
        fs::create_directories(m_root / "bin");
    }

    fs::path Tool(const fs::path& folder, const char* pszName, bool bExecutable = true)
    {
        const fs::path path = folder / pszName;
        std::ofstream(path) << "#!/bin/sh\n";
        // owner_read alone leaves the file not executable, and the search then passes over it.
        fs::permissions(path, bExecutable ? fs::perms::owner_all : fs::perms::owner_read);
        return path;
    }

    std::string Find(std::string_view tool)
    {
        // The search list holds a relative entry, the bin folder, an empty entry and a folder that
        // does not exist.
        const std::string search = "relative:" + (m_root / "bin").string() + "::/nonexistent";
        return FindToolIn(m_root / "program", tool, search);
    }

    testsupport::ScratchFolder m_root;
};

TEST_F(ToolPath, TheProgramsGnuFolderComesBeforePath)
{
    Tool(m_root / "bin", "mpeg2enc");
    const fs::path bundled = Tool(m_root / "program" / "gnu", "mpeg2enc");
    EXPECT_EQ(Find("mpeg2enc"), bundled.string());
}

TEST_F(ToolPath, PathServesWhatTheGnuFolderLacks)
{
    const fs::path onPath = Tool(m_root / "bin", "dvdauthor");
    Tool(m_root / "program" / "gnu", "dvdauthor", false);
    EXPECT_EQ(Find("dvdauthor"), onPath.string());
}

TEST_F(ToolPath, TheSecondMultiplexerIsMplex)
{
    const fs::path mplex = Tool(m_root / "bin", "mplex");
    // mplex_1 is looked up under the name mplex.
    EXPECT_EQ(Find("mplex_1"), mplex.string());
}

TEST_F(ToolPath, AMissingToolIsNotFound)
{
    Tool(m_root / "bin", "tsMuxeR", false);
    // A relative PATH entry would find this one from the current folder; it is never used.
    fs::create_directories(m_root / "relative");
    Tool(m_root / "relative", "tsMuxeR");
    const fs::path oldCurrent = fs::current_path();
    // The current folder is the scratch root, so the relative entry would reach the executable
    // copy if it were used.
    fs::current_path(m_root.Path());
    EXPECT_EQ(Find("tsMuxeR"), "");
    fs::current_path(oldCurrent);
    // A name with a folder part is not found, and neither is an empty name.
    EXPECT_EQ(Find("../bin/tsMuxeR"), "");
    EXPECT_EQ(Find(""), "");
}
