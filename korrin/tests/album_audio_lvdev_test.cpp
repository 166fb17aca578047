// lvdev album-audio runs beside the program's data: the silence that fills an album without music.
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "testsupport/fixtures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/locations.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

std::string Lvdev()
{
    return (BinDir() / "lvdev").string();
}

} // namespace

// Album 0 has no music: 24 s of silence; album 1 has a 5-second song, not looped, so silence closes
// the gap after it. Both decode to exactly their length.
TEST(AlbumAudioLvdev, DecodesAnyAlbumOfAProjectFile)
{
    ScratchFolder dir;
    const auto song = MakeTone(dir / "song.mp3", 5.0);
    const auto photo = Ffmpeg(dir / "photo.jpg", {"-f", "lavfi", "-i", "color=gray:size=64x48", "-frames:v", "1"});
    CDVDProject project;
    project.NewProject();
    for (int nAlbum = 0; nAlbum < 2; ++nAlbum) {
        CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
        project.AddAlbum(pAlbum);
        for (int i = 0; i < 3; ++i) {
            auto* pPhoto = new CDVDImage(pAlbum);
            pPhoto->Put_strPathName(photo.string());
            pPhoto->Put_nOneDuration(2);
            pPhoto->Put_nTwoDuration(6);
            pAlbum->AddDVDImage(pPhoto);
        }
        if (nAlbum == 1) {
            ASSERT_EQ(pAlbum->AddBackgroundMusic(song.string()), 1);
            pAlbum->Set_dwTransDurationType(1); // no looping
        }
    }
    const auto lmv = dir / "p.lmv";
    ASSERT_EQ(project.SaveToFile(lmv.string()), 1);

    for (int nAlbum = 0; nAlbum < 2; ++nAlbum) {
        SCOPED_TRACE(nAlbum);
        const auto pcm = dir / ("a" + std::to_string(nAlbum) + ".pcm");
        const ToolRun run =
            RunTool({Lvdev(), "album-audio", lmv.string(), std::to_string(nAlbum), "44100", pcm.string()});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(std::filesystem::file_size(pcm), 24u * 44100 * 4);
    }
    EXPECT_LT(MeanVolume(dir / "a0.pcm", 44100, 2, 0, 24), -90);  // nothing but silence
    EXPECT_GT(MeanVolume(dir / "a1.pcm", 44100, 2, 1.5, 2), -40); // the song
    EXPECT_LT(MeanVolume(dir / "a1.pcm", 44100, 2, 6, 18), -90);  // then silence to the end

    EXPECT_EQ(RunTool({Lvdev(), "album-audio", lmv.string(), "7", "44100", (dir / "x.pcm").string()}).exitCode, 1);
    EXPECT_EQ(RunTool({Lvdev(), "album-audio", lmv.string(), "0", "fast", (dir / "x.pcm").string()}).exitCode, 2);
}

// The sound files shipped beside the program are what the jobs take them for.
TEST(ShippedSound, FilesHaveTheFormatsTheJobsNeed)
{
    const struct {
        const char* name;
        const char* codec;
        const char* rate;
        uintmax_t cbMin;
    } cases[] = {
        {"music/silence.mp3", "mp3", "44100", 1},     // decoded for albums and menus without music
        {"music/default.mp3", "mp3", "44100", 30721}, // the music dialogs refuse files of 30720 bytes or less
        {"default.mp2", "mp2", "44100", 1},           // VCD and SVCD
        {"default_48k.mp2", "mp2", "48000", 1},       // DVD
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = BinDir() / c.name;
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_GE(std::filesystem::file_size(path), c.cbMin);
        const auto probe = Ffprobe(path, "stream=codec_name,sample_rate,channels");
        EXPECT_EQ(probe.at("codec_name").at(0), c.codec);
        EXPECT_EQ(probe.at("sample_rate").at(0), c.rate);
        EXPECT_EQ(probe.at("channels").at(0), "2");
    }
}
