// Two runs of lvdev videoalbum on one project and one OUTDIR share the project's stored temporary
// folder: the second is refused while the first works there, whatever its runtime folder, and the
// first makes its stream undisturbed.
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::RunTool;
using testsupport::ToolRun;

namespace {

constexpr const char* kStamp = "250101120000";

TEST(LvdevVideoAlbumClaim, ASecondRunOnTheSameTemporaryFolderIsRefused)
{
    const testsupport::ScratchFolder folder;
    const fs::path clip = testsupport::Ffmpeg(folder / "clip.mp4",
                                              {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                                               "sine=frequency=440", "-t", "1", "-c:v", "libx264", "-c:a", "aac"});
    const fs::path out = folder / "out";
    const fs::path temp = out / "Temp" / kStamp;
    const fs::path project = folder / "clips.lmv";
    std::ofstream(project) << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                              "<Pictavo_Project version=\"7.00\" album_count=\"1\">\n"
                              " <Temp_File_Path>"
                           << temp.string()
                           << "</Temp_File_Path>\n"
                              " <Album_Data id=\"0\" type=\"movie\" name=\"Clips\">\n"
                              "  <Video_Staff_Data id=\"0\" segment_count=\"1\"><File_Name>"
                           << clip.string() << "</File_Name><File_Name_Src>" << clip.string()
                           << "</File_Name_Src><Media_Segment id=\"0\" start=\"0\" end=\"1000\" media_start=\"0\""
                              " media_end=\"1000\"/></Video_Staff_Data>\n"
                              " </Album_Data>\n"
                              "</Pictavo_Project>\n";

    // The first run's video encoder says it has started, then waits at the gate before it encodes:
    // the first run holds its folder at a known point for as long as the test wants.
    const fs::path ready = folder / "ready", gate = folder / "gate", bin = folder / "bin";
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    fs::create_directories(bin);
    const std::string strPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    std::ofstream(bin / "ffmpeg") << "#!/bin/sh\necho started > '" << ready.string() << "'\nread go < '"
                                  << gate.string() << "'\nPATH='" << strPath << "' exec ffmpeg \"$@\"\n";
    fs::permissions(bin / "ffmpeg", fs::perms::owner_all);

    const auto Lvdev = [&](std::vector<std::string> environment) {
        environment.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
        return RunTool({(testsupport::BinDir() / "lvdev").string(), "videoalbum", project.string(), "0", out.string()},
                       {.environment = std::move(environment)});
    };
    ToolRun first;
    int guard = -1; // tells the test, when the first run ends without reaching its encoder, that it did
    std::thread firstRun([&] {
        first = Lvdev({"PATH=" + bin.string() + ":" + strPath});
        guard = open(ready.c_str(), O_RDWR | O_CLOEXEC);
        [[maybe_unused]] const ssize_t n = write(guard, "ended\n", 6);
    });
    std::string strSaid;
    std::getline(std::ifstream(ready), strSaid);
    if (strSaid != "started") {
        firstRun.join();
        close(guard);
        FAIL() << "the first run ended before encoding: " << first.errors;
    }

    // Whatever runtime folder the second run is given, the claim is on the folder itself.
    const fs::path otherRuntime = folder / "other-runtime";
    fs::create_directory(otherRuntime);
    fs::permissions(otherRuntime, fs::perms::owner_all);
    for (const std::string& strRuntime : {std::string(), otherRuntime.string()}) {
        SCOPED_TRACE("runtime folder: " + strRuntime);
        const ToolRun second =
            Lvdev(strRuntime.empty() ? std::vector<std::string>{} : std::vector{"XDG_RUNTIME_DIR=" + strRuntime});
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.errors.find("Another job is using the temporary folder " + temp.string()), std::string::npos)
            << second.errors;
    }
    std::ofstream(gate) << "go\n";
    firstRun.join();
    close(guard);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string strStream = first.output.substr(0, first.output.find('\n'));
    EXPECT_EQ(strStream.rfind(temp.string() + "/", 0), 0u) << strStream;
    EXPECT_GT(fs::file_size(strStream), 0u);
}

} // namespace
