// lvdev's jobs where what they depend on fails them: a runtime folder variable that names no folder, a
// folder another job holds, a tool that fails. A job that is refused or fails says why, in the words of
// the tool that failed, and leaves its log and nothing else it made.
#include "lvdev_disk_run.h"

#include "production/job_output_folder.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fnmatch.h>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One job of lvdev: its arguments after the project, OUT standing for the test's output folder.
struct JobCommand {
    const char* name;
    std::vector<std::string> args;
};

class LvdevJobEnds : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_made = lvdevtest::WriteDiskRunProject(m_folder.Path());
        m_clips = lvdevtest::WriteClipsProject(m_folder.Path());
    }

    // lvdev's job on the project into out, with the environment added.
    testsupport::ToolRun Lvdev(const JobCommand& job, const fs::path& project, const fs::path& out,
                               std::vector<std::string> environment = {}) const
    {
        std::vector<std::string> args = {job.args.front(), project.string()};
        for (size_t i = 1; i < job.args.size(); ++i)
            args.push_back(job.args[i].rfind("OUT", 0) == 0 ? out.string() + job.args[i].substr(3) : job.args[i]);
        return lvdevtest::RunLvdevOnDisk(m_folder.Path(), m_made, out, std::move(args), std::move(environment));
    }

    // A stand-in for the tool that does what strFirst says, then complains and fails, in the runs whose
    // arguments hold `only`, and runs the real tool in the others.
    void FailingTool(const char* pszTool, const char* pszOnly, const std::string& strFirst = {}) const
    {
        const fs::path path = m_made.tools / pszTool;
        std::ofstream(path) << "#!/bin/sh\ncase \"$*\" in *" << pszOnly << "*) " << strFirst
                            << "echo 'stand-in: no room for the stream' >&2; exit 1;; esac\nexec /usr/bin/" << pszTool
                            << " \"$@\"\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    // What is left under the folder and not matched by one of the patterns (fnmatch, relative paths).
    static std::vector<std::string> LeftBut(const fs::path& folder, const std::vector<std::string>& patterns)
    {
        std::vector<std::string> left = lvdevtest::LeftIn(folder);
        std::erase_if(left, [&](const std::string& s) {
            return std::any_of(patterns.begin(), patterns.end(),
                               [&](const std::string& p) { return fnmatch(p.c_str(), s.c_str(), FNM_PATHNAME) == 0; });
        });
        return left;
    }

    testsupport::ScratchFolder m_folder;
    lvdevtest::DiskRunFolder m_made;
    fs::path m_clips;
};

// A runtime folder variable that names a folder that is gone (a login's, ended with it), another user's
// (what su without -l leaves) or one of ours we may not write in is as good as none: the jobs claim their
// folders in the user's folder in /tmp instead, and make nothing in it.
TEST_F(LvdevJobEnds, ARuntimeFolderThatIsNotOursIsAsGoodAsNone)
{
    const fs::path gone = m_folder / "run-gone";
    const fs::path readOnly = m_folder / "run-read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<fs::path> runtimes = {gone, readOnly};
    if (geteuid() == 0) { // only root can give a folder away
        const fs::path theirs = m_folder / "run-theirs";
        fs::create_directory(theirs);
        fs::permissions(theirs, fs::perms::owner_all);
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        runtimes.push_back(theirs);
    }
    const JobCommand jobs[] = {
        {"dvd", {"dvd", "OUT"}},
        {"vcd", {"vcd", "OUT/disc"}},
        {"svcd", {"vcd", "OUT/disc", "--svcd"}},
        {"video album", {"videoalbum", "0", "OUT"}},
        {"video", {"video", "OUT"}},
        {"blu-ray", {"video", "OUT", "--bluray"}},
    };
    for (const fs::path& runtime : runtimes) {
        for (const JobCommand& job : jobs) {
            SCOPED_TRACE(std::string(job.name) + " with " + runtime.filename().string());
            const fs::path out = m_folder / (std::string(job.name) + "-" + runtime.filename().string());
            const fs::path& project = job.args.front() == "videoalbum" ? m_clips : m_made.project;
            const testsupport::ToolRun run = Lvdev(job, project, out, {"XDG_RUNTIME_DIR=" + runtime.string()});
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(runtime == gone ? !fs::exists(gone) : fs::is_empty(runtime));
        }
    }
}

// A job refused because another holds its output folder, or because what it would write cannot be
// named, leaves its log and nothing else: no temporary folder, no empty output folder.
TEST_F(LvdevJobEnds, ARefusedJobLeavesItsLogAndNothingElse)
{
    // An album name longer than a file name may be.
    const fs::path longName = m_folder / "long.lmv";
    {
        std::ifstream in(m_made.project);
        std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        strText.replace(strText.find("name=\"Trip\""), 11, "name=\"" + std::string(300, 'a') + "\"");
        std::ofstream(longName) << strText;
    }
    struct Case {
        JobCommand job;
        bool bHeld; // another job holds OUT; otherwise the project is the one of the long album name
        const char* pszSays;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{"dvd", {"dvd", "OUT"}}, true, "Another job is writing to the folder OUT", {"lvdev.log"}},
        {{"vcd", {"vcd", "OUT/disc"}},
         true,
         "Another job is writing to the folder OUT",
         {"disc.work", "disc.work/lvdev.log"}},
        {{"svcd", {"vcd", "OUT/disc", "--svcd"}},
         true,
         "Another job is writing to the folder OUT",
         {"disc.work", "disc.work/lvdev.log"}},
        {{"video", {"video", "OUT"}}, false, "cannot become a video file in OUT/MPEG", {"lvdev.log"}},
        {{"blu-ray", {"video", "OUT", "--bluray"}}, true, "Another job is writing to the folder OUT", {"lvdev.log"}},
        {{"web album", {"webalbum", "OUT"}}, true, "Another job is writing to the folder OUT", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job.name);
        const fs::path out = m_folder / c.job.name;
        fs::create_directories(out);
        testsupport::ToolRun run;
        {
            CJobOutputFolder held;
            std::string strError;
            ASSERT_TRUE(!c.bHeld || held.Take(out.string(), strError)) << strError;
            run = Lvdev(c.job, c.bHeld ? m_made.project : longName, out);
        }
        EXPECT_EQ(run.exitCode, 1) << run.output;
        std::string strSays = c.pszSays;
        if (const size_t nAt = strSays.find("OUT"); nAt != std::string::npos)
            strSays.replace(nAt, 3, out.string());
        EXPECT_NE(run.output.find(strSays), std::string::npos) << run.output;
        EXPECT_EQ(lvdevtest::LeftIn(out), c.left);
    }
}

// A tool that fails ends the job with the tool's own words, in a photo album as in a video album, in
// lvdev videoalbum as in the jobs; what the job made goes, its log stays (and a video album's menu
// picture, made before the job began).
TEST_F(LvdevJobEnds, AFailedJobSaysWhyInTheToolsWordsAndLeavesItsLog)
{
    // What a stand-in encoder does before it fails: nothing, or read some of the stream it was given.
    const std::string strReads =
        "for a; do [ \"$last\" = -i ] && in=$a; last=$a; done; head -c 100000 \"$in\" > /dev/null; ";
    const std::vector<std::string> videoAlbumLeft = {"lvdev.log", "Temp", "Temp/*", "Temp/*/*.jpg"};
    const std::vector<std::string> svcdVideoAlbumLeft = {"disc.work/lvdev.log", "disc.work", "disc.work/Temp",
                                                         "disc.work/Temp/*", "disc.work/Temp/*/*.jpg"};
    struct Case {
        JobCommand job;
        bool bClips; // the project of one video album, else of one photo album
        const char* pszTool;
        const char* pszOnly;   // the tool fails where its arguments hold this
        std::string strFirst;  // what it does before it fails
        const char* pszSaidBy; // the run that failed last (mplex's second build is "mplex_1")
        const char* pszSays;
        std::vector<std::string> left; // what may be left (fnmatch patterns); the first, the log, must be
    };
    const Case cases[] = {
        {{"dvd", {"dvd", "OUT"}},
         false,
         "mplex",
         "",
         "",
         "mplex_1",
         "Error while multiplex audio and video.",
         {"lvdev.log"}},
        {{"dvd video", {"dvd", "OUT"}},
         false,
         "ffmpeg",
         "mpeg2enc_pp",
         "",
         "ffmpeg",
         "Error while encoding the video of album \"Trip\".",
         {"lvdev.log"}},
        {{"vcd", {"vcd", "OUT/disc"}},
         false,
         "mplex",
         "",
         "",
         "mplex_1",
         "Error while multiplexing the stills of album no. 1.",
         {"disc.work/lvdev.log", "disc.work"}},
        {{"svcd", {"vcd", "OUT/disc", "--svcd"}},
         false,
         "mplex",
         "",
         "",
         "mplex_1",
         "Error while multiplexing the video and sound of the album \"Trip\".",
         {"disc.work/lvdev.log", "disc.work"}},
        {{"video", {"video", "OUT"}},
         false,
         "ffmpeg",
         "trip_Trip",
         "",
         "ffmpeg",
         "ffmpeg could not make the video file of album \"Trip\" (exit code 1).",
         {"lvdev.log"}},
        {{"blu-ray", {"video", "OUT", "--bluray"}},
         false,
         "ffmpeg",
         "",
         "",
         "ffmpeg",
         "ffmpeg could not make the video file of album \"Trip\" (exit code 1).",
         {"lvdev.log"}},
        {{"dvd of clips", {"dvd", "OUT"}},
         true,
         "ffmpeg",
         "temp.m2v",
         "",
         "ffmpeg",
         "Failed while encoding the video album \"Clips\".",
         videoAlbumLeft},
        {{"dvd of clips, stream read", {"dvd", "OUT"}},
         true,
         "ffmpeg",
         "temp.m2v",
         strReads,
         "ffmpeg",
         "Failed while encoding the video album \"Clips\".",
         videoAlbumLeft},
        {{"svcd of clips", {"vcd", "OUT/disc", "--svcd"}},
         true,
         "ffmpeg",
         "temp.m2v",
         "",
         "ffmpeg",
         "Failed while encoding the video album \"Clips\".",
         svcdVideoAlbumLeft},
        {{"svcd of clips, stream read", {"vcd", "OUT/disc", "--svcd"}},
         true,
         "ffmpeg",
         "temp.m2v",
         strReads,
         "ffmpeg",
         "Failed while encoding the video album \"Clips\".",
         svcdVideoAlbumLeft},
        {{"video album", {"videoalbum", "0", "OUT"}},
         true,
         "ffmpeg",
         "temp.m2v",
         "",
         "ffmpeg",
         "Failed while encoding the video album \"Clips\".",
         {"lvdev.log"}},
        {{"video album, stream read", {"videoalbum", "0", "OUT"}},
         true,
         "ffmpeg",
         "temp.m2v",
         strReads,
         "ffmpeg",
         "Failed while encoding the video album \"Clips\".",
         {"lvdev.log"}},
        {{"video album mplex", {"videoalbum", "0", "OUT"}},
         true,
         "mplex",
         "",
         "",
         "mplex_1",
         "Error while mplex file : ",
         {"lvdev.log"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job.name);
        const fs::path out = m_folder / c.job.name;
        FailingTool(c.pszTool, c.pszOnly, c.strFirst);
        const testsupport::ToolRun run = Lvdev(c.job, c.bClips ? m_clips : m_made.project, out);
        fs::remove(m_made.tools / c.pszTool);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.pszSays), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string(". ") + c.pszSaidBy +
                                  " ended with exit code 1, saying: \"stand-in: no room for the stream\"."),
                  std::string::npos)
            << run.output;
        for (const char* pszNotSaid : {"cancel", "finished successfully"})
            EXPECT_EQ(run.output.find(pszNotSaid), std::string::npos) << run.output;
        EXPECT_TRUE(fs::exists(out / c.left.front()));
        EXPECT_EQ(LeftBut(out, c.left), std::vector<std::string>{});
    }
}

} // namespace
