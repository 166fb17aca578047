#include "testsupport/file_bytes.h"
#include "testsupport/fixture_cache.h"
#include "testsupport/fixtures.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <string>
#include <thread>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

struct ArgsCase {
    const char* pszName;
    std::vector<std::string> args;
    bool bGenerated;
};

const ArgsCase kArgs[] = {
    {"OneGraph", {"-f", "lavfi", "-i", "color=c=white:size=64x48", "-frames:v", "1"}, true},
    {"PictureAndTone", {"-f", "lavfi", "-i", "testsrc", "-f", "lavfi", "-i", "sine", "-t", "1"}, true},
    {"AFile", {"-i", "/tmp/photo.jpg", "-vf", "scale=64:48"}, false},
    {"AGraphAndAFile", {"-f", "lavfi", "-i", "testsrc", "-i", "/tmp/music.wav", "-t", "1"}, false},
    {"AFileOfAnotherFormat", {"-f", "s16le", "-i", "/tmp/sound.pcm"}, false},
    {"NoInput", {"-f", "lavfi", "-t", "1"}, false},
    // Sources that read a file, present or not.
    {"MovieSource", {"-f", "lavfi", "-i", "movie=/nowhere/clip.avi", "-frames:v", "1"}, false},
    {"AmovieSourceWithAnInstanceName", {"-f", "lavfi", "-i", "amovie@music = filename='/nowhere/a.wav':loop=0"}, false},
    {"MovieInTheFilterOfAGeneratedInput",
     {"-f", "lavfi", "-i", "color=c=red", "-filter_complex", "movie=/nowhere/logo.png[l];[0][l]overlay"},
     false},
    {"MovieFurtherDownAChain", {"-f", "lavfi", "-i", "sine,amix;amovie=/nowhere/a.wav"}, false},
    {"GeneratedWithFilters",
     {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25,format=yuv420p", "-vf", "scale=iw/2:-1,pad=64:48:(ow-iw)/2"},
     true},
};

class GeneratedOnlyCases : public testing::TestWithParam<ArgsCase> {};

TEST_P(GeneratedOnlyCases, OnlyLavfiInputsAreGenerated)
{
    EXPECT_EQ(IsGeneratedOnly(GetParam().args), GetParam().bGenerated);
}

INSTANTIATE_TEST_SUITE_P(FixtureCache, GeneratedOnlyCases, testing::ValuesIn(kArgs),
                         [](const testing::TestParamInfo<ArgsCase>& info) { return info.param.pszName; });

// A make() that writes its text to the output and counts its runs.
struct Maker {
    std::atomic<int> nRuns = 0;
    std::function<void()> For(const fs::path& output, const std::string& text)
    {
        return [this, output, text] {
            ++nRuns;
            WriteText(output, text);
        };
    }
};

const std::vector<std::string> kTone = {"-f", "lavfi", "-i", "sine", "-t", "1"};
const std::string kVersion = "ffmpeg version 5";

} // namespace

// Any lavfi source or filter that reads a file by naming it, whatever the option.
TEST(FixtureCache, AGraphThatNamesAFileIsNotGenerated)
{
    const ScratchFolder folder;
    const std::string file = folder.Write("in.txt", "10 01").string();
    const std::vector<std::string> graphs = {
        "cellauto=f=" + file,
        "cellauto=filename='" + file + "':s=64x48",
        "color=c=red,lut3d=" + file,
        "flite=textfile=" + file,
    };
    for (const std::string& graph : graphs) {
        EXPECT_FALSE(IsGeneratedOnly({"-f", "lavfi", "-i", graph})) << graph;
        EXPECT_FALSE(IsGeneratedOnly({"-f", "lavfi", "-i", "testsrc", "-vf", graph})) << graph;
    }
    EXPECT_FALSE(IsGeneratedOnly({"-f", "lavfi", "-i", "testsrc", "-filter_complex_script", file}));
}

TEST(FixtureCache, MakesEachFileOnceAndCopiesItToEveryOutput)
{
    const ScratchFolder folder;
    Maker maker;
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "a.wav", maker.For(folder / "a.wav", "first"));
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "b.wav", maker.For(folder / "b.wav", "second"));
    EXPECT_EQ(maker.nRuns, 1);
    EXPECT_EQ(ReadText(folder / "b.wav"), "first");

    WriteText(folder / "a.wav", "changed by its test");
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "c.wav", maker.For(folder / "c.wav", "third"));
    EXPECT_EQ(ReadText(folder / "c.wav"), "first") << "a test's changes to its copy stay in its copy";

    // Another format is another file.
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "d.mp3", maker.For(folder / "d.mp3", "mp3"));
    EXPECT_EQ(maker.nRuns, 2);
    EXPECT_EQ(ReadText(folder / "d.mp3"), "mp3");

    // Another version of the tool makes its own, and the first version's copy stays.
    FromFixtureCache(folder / "kept", "ffmpeg version 6", kTone, folder / "e.wav", maker.For(folder / "e.wav", "v6"));
    EXPECT_EQ(maker.nRuns, 3);
    EXPECT_EQ(ReadText(folder / "e.wav"), "v6");
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "f.wav", maker.For(folder / "f.wav", "again"));
    EXPECT_EQ(maker.nRuns, 3);
    EXPECT_EQ(ReadText(folder / "f.wav"), "first");
}

TEST(FixtureCache, AFailedMakeKeepsNothing)
{
    const ScratchFolder folder;
    const auto fail = [&] {
        WriteText(folder / "a.wav", "half");
        throw std::runtime_error("ffmpeg could not");
    };
    EXPECT_THROW(FromFixtureCache(folder / "kept", kVersion, kTone, folder / "a.wav", fail), std::runtime_error);
    Maker maker;
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "b.wav", maker.For(folder / "b.wav", "whole"));
    EXPECT_EQ(maker.nRuns, 1);
    EXPECT_EQ(ReadText(folder / "b.wav"), "whole");
}

namespace {

// True when a process of ours waits for a file lock (a "->" line of /proc/locks names our process).
bool WaitsForALock()
{
    std::ifstream locks("/proc/locks");
    const std::string strPid = " " + std::to_string(::getpid()) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find("FLOCK") != std::string::npos &&
            line.find(strPid) != std::string::npos)
            return true;
    return false;
}

} // namespace

// A test that asks while another makes the file waits for it and copies it instead of making it again.
TEST(FixtureCache, ASecondAskerWaitsForTheFileBeingMade)
{
    const ScratchFolder folder;
    Maker second;
    std::promise<void> asked;
    std::thread other;
    const auto first = [&] {
        WriteText(folder / "a.wav", "made once");
        other = std::thread([&] {
            asked.set_value();
            FromFixtureCache(folder / "kept", kVersion, kTone, folder / "b.wav", second.For(folder / "b.wav", "again"));
        });
        asked.get_future().wait();
        while (!WaitsForALock() && second.nRuns == 0) // made again without waiting: the test fails
            std::this_thread::yield();
    };
    FromFixtureCache(folder / "kept", kVersion, kTone, folder / "a.wav", first);
    other.join();
    EXPECT_EQ(second.nRuns, 0);
    EXPECT_EQ(ReadText(folder / "b.wav"), "made once");
}

namespace {

// A stand-in ffmpeg in its own folder: "-version" prints its version; a run writes the version into
// the output (its last argument) and counts itself in the "runs" file of the scratch folder.
fs::path StandInFfmpeg(const ScratchFolder& folder, const std::string& version)
{
    const fs::path bin = folder / ("bin-" + version);
    fs::create_directories(bin);
    const std::string script = "#!/bin/sh\n"
                               "if [ \"$1\" = -version ]; then echo 'ffmpeg version " +
                               version +
                               "'; exit 0; fi\n"
                               "for last; do :; done\n"
                               "printf " +
                               version + " > \"$last\"\necho run >> '" + (folder / "runs").string() + "'\n";
    WriteText(bin / "ffmpeg", script);
    fs::permissions(bin / "ffmpeg", fs::perms::owner_all);
    return bin;
}

} // namespace

// Through the helper every test uses: a file made by one ffmpeg is not handed out for another.
TEST(FixtureCache, FfmpegKeepsAFileForEachVersion)
{
    const ScratchFolder folder;
    const ScopedEnv buildFolder("LUMIVANE_BIN_DIR", (folder / "build" / "bin").c_str());
    const fs::path five = StandInFfmpeg(folder, "5"), six = StandInFfmpeg(folder, "6");
    const std::vector<std::string> args = {"-f", "lavfi", "-i", "color=c=red:size=64x48", "-frames:v", "1"};
    for (const fs::path& bin : {five, six, five}) {
        const ScopedEnv path("PATH", bin.c_str());
        Ffmpeg(folder / "out.png", args);
        EXPECT_EQ(ReadText(folder / "out.png"), bin.filename().string().substr(4)) << bin;
    }
    EXPECT_EQ(ReadText(folder / "runs"), "run\nrun\n") << "the first version's file is made once";
}

// A graph that reads a file makes a new file whenever it is asked, so that a changed input shows.
TEST(FixtureCache, AGraphThatReadsAFileIsMadeAfresh)
{
    const ScratchFolder folder;
    const ScopedEnv buildFolder("LUMIVANE_BIN_DIR", (folder / "build" / "bin").c_str());
    const fs::path picture = folder / "in.png";
    const std::vector<std::string> args = {"-f", "lavfi", "-i", "movie=" + picture.string(), "-frames:v", "1"};
    std::vector<std::vector<uint8_t>> made;
    for (const char* colour : {"red", "blue"}) {
        Ffmpeg(picture, {"-f", "lavfi", "-i", std::string("color=c=") + colour + ":size=16x16", "-frames:v", "1"});
        made.push_back(ReadBytes(Ffmpeg(folder / "out.png", args)));
    }
    EXPECT_NE(made[0], made[1]) << "the second file was made from the blue picture";
}
