// What the Blu-ray job asks of the folder its tool made, on a folder with a real transport stream.
#include "production/bluray_folder_check.h"

#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class BlurayFolderCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = testsupport::SharedScratchFolder() / "bluray-folder-check";
        const fs::path bdmv = s_folder / "BDMV";
        fs::create_directories(bdmv / "PLAYLIST");
        fs::create_directories(bdmv / "STREAM");
        testsupport::WriteText(bdmv / "index.bdmv", "INDX0200");
        testsupport::WriteText(bdmv / "PLAYLIST" / "00000.mpls", "MPLS0200");
        // Twelve seconds of picture and sound.
        testsupport::Ffmpeg(bdmv / "STREAM" / "00000.m2ts",
                            {"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25", "-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=48000", "-t", "12", "-c:v", "libx264", "-c:a", "ac3", "-f",
                             "mpegts"});
    }

    static inline fs::path s_folder;
};

TEST_F(BlurayFolderCheck, TheStreamMayGrowAtEachJoinButNotLoseItsAlbums)
{
    const struct {
        const char* what;
        double dExpectedSeconds;
        int nJoinedFiles;
        bool bTaken;
    } cases[] = {
        {"one album as long as the stream", 12.0, 1, true},
        {"one album a second shorter than the stream", 11.0, 1, false},
        // The tool starts each file on a whole frame after the longer of the last one's picture and
        // sound: 40 short albums may make the stream a second longer than their files together.
        {"40 albums whose joins made the stream longer", 11.0, 40, true},
        {"40 albums of which the stream lost half", 24.0, 40, false},
        {"40 albums of which the stream lost a few", 17.0, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string strProblem = CheckBlurayFolder(s_folder.string(), c.dExpectedSeconds, c.nJoinedFiles);
        if (c.bTaken)
            EXPECT_EQ(strProblem, "");
        else
            EXPECT_NE(strProblem.find("plays 12.0 seconds, not the albums'"), std::string::npos) << strProblem;
    }
}

} // namespace
