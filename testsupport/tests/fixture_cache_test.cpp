#include "testsupport/file_bytes.h"
#include "testsupport/fixture_cache.h"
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

} // namespace

TEST(FixtureCache, MakesEachFileOnceAndCopiesItToEveryOutput)
{
    const ScratchFolder folder;
    Maker maker;
    FromFixtureCache(folder / "kept", kTone, folder / "a.wav", maker.For(folder / "a.wav", "first"));
    FromFixtureCache(folder / "kept", kTone, folder / "b.wav", maker.For(folder / "b.wav", "second"));
    EXPECT_EQ(maker.nRuns, 1);
    EXPECT_EQ(ReadText(folder / "b.wav"), "first");

    WriteText(folder / "a.wav", "changed by its test");
    FromFixtureCache(folder / "kept", kTone, folder / "c.wav", maker.For(folder / "c.wav", "third"));
    EXPECT_EQ(ReadText(folder / "c.wav"), "first") << "a test's changes to its copy stay in its copy";

    // Another format is another file.
    FromFixtureCache(folder / "kept", kTone, folder / "d.mp3", maker.For(folder / "d.mp3", "mp3"));
    EXPECT_EQ(maker.nRuns, 2);
    EXPECT_EQ(ReadText(folder / "d.mp3"), "mp3");
}

TEST(FixtureCache, AFailedMakeKeepsNothing)
{
    const ScratchFolder folder;
    const auto fail = [&] {
        WriteText(folder / "a.wav", "half");
        throw std::runtime_error("ffmpeg could not");
    };
    EXPECT_THROW(FromFixtureCache(folder / "kept", kTone, folder / "a.wav", fail), std::runtime_error);
    Maker maker;
    FromFixtureCache(folder / "kept", kTone, folder / "b.wav", maker.For(folder / "b.wav", "whole"));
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
            FromFixtureCache(folder / "kept", kTone, folder / "b.wav", second.For(folder / "b.wav", "again"));
        });
        asked.get_future().wait();
        while (!WaitsForALock() && second.nRuns == 0) // made again without waiting: the test fails
            std::this_thread::yield();
    };
    FromFixtureCache(folder / "kept", kTone, folder / "a.wav", first);
    other.join();
    EXPECT_EQ(second.nRuns, 0);
    EXPECT_EQ(ReadText(folder / "b.wav"), "made once");
}
