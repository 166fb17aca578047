/*
 * Tests CDVDAlbumMovie, the video album, mostly through saving a project and opening it again. The
 * tests cover exact round trips, what reading drops or keeps, the encode snapshot, the installed
 * insert routine, defaults from probing a clip, thumbnail shape and files, DV and PAL detection,
 * splitting segments into clips, and list operations. The media is made once per suite with
 * ffmpeg. Each test gets its own scratch folder, cache folder, project and global-project
 * registration. Edited tests follow one path: SavedText gives the saved text, ReplaceAll edits it,
 * and ReopenEdited writes it and reads it back into m_reopened.
 */
#include "global_project.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include "project_text.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using testsupport::Ffmpeg;
using testsupport::ReadText;
using testsupport::WriteText;

// Clips and music made once for the whole suite.
class AlbumMovieTest : public ::testing::Test {
protected:
    // The clips are shared by every test, so no test may change them. The first has audio and a
    // space in its name. clip_b has no audio. long.mp4 runs 60 s at 5 fps with a key frame every 5
    // frames. pal.dv is a one-second PAL DV clip.
    static void SetUpTestSuite()
    {
        s_media = testsupport::SharedScratchFolder() / "album-movie-media";
        fs::create_directories(s_media);
        Ffmpeg(s_media / "clip a.mpg", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                                        "sine=frequency=440", "-t", "4", "-c:v", "mpeg2video", "-c:a", "mp2"});
        Ffmpeg(s_media / "clip_b.mp4",
               {"-f", "lavfi", "-i", "testsrc=size=128x96:rate=25", "-t", "3", "-c:v", "mpeg4"});
        Ffmpeg(s_media / "long.mp4",
               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "60", "-c:v", "mpeg4", "-g", "5"});
        Ffmpeg(s_media / "pal.dv",
               {"-f", "lavfi", "-i", "testsrc=size=720x576:rate=25", "-t", "1", "-target", "pal-dv"});
        Ffmpeg(s_media / "music one.wav", {"-f", "lavfi", "-i", "sine=frequency=330", "-t", "2"});
        Ffmpeg(s_media / "music2.mp3", {"-f", "lavfi", "-i", "sine=frequency=550", "-t", "3", "-c:a", "libmp3lame"});
    }

    // The project's temp folders must exist before albums write thumbnail files into them.
    void SetUp() override { m_project.CreateAllDirectories(m_project.Get_strTempFilePath()); }
    // The insert routine is global to the class, so it is cleared after each test and one test's
    // routine never reaches the next test.
    void TearDown() override { CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(nullptr); }

    static std::string Media(const char* name) { return (s_media / name).string(); }

    // A video album of two clips, the first cut into two segments, with two music files.
    CDVDAlbumMovie* AddTwoClipAlbum()
    {
        CDVDAlbumMovie* pAlbum = m_project.AllocMovieAlbum();
        m_project.AddAlbum(pAlbum);
        // The name holds XML special characters, so a round trip proves they are escaped and
        // restored.
        pAlbum->Set_strAlbumName("Holiday <clips> & more");
        _DV_LIST_ITEM_DATA* pFirst = pAlbum->AddVideoFile(Media("clip a.mpg"), Media("clip a.mpg"));
        _DV_LIST_ITEM_DATA* pSecond = pAlbum->AddVideoFile(Media("clip_b.mp4"), "");
        EXPECT_TRUE(pFirst && pSecond);
        // Stops before the segment and property writes below would dereference a null clip.
        if (!pFirst || !pSecond)
            return pAlbum;
        const uint32_t d = pFirst->dwDuration;
        // The first two fields are in thousandths of the clip's length, the last two in media
        // milliseconds; 1000 is the whole clip, as the probing test shows. For a 4000 ms clip,
        // 1000000 / 4000 = 250, so the segments cover 0-1 s and 2-3 s. Integer division truncates.
        pFirst->segments = {{0, 1000000 / d, 0, 1000}, {2000000 / d, 3000000 / d, 2000, 3000}};
        // These differ from the probed defaults (2000, 0, 1, 1), so the round trip shows each of
        // them is stored rather than reset.
        pSecond->dwTransDuration = 1500;
        pSecond->nTransEffect = 7;
        pSecond->bEnableDVAudio = 0;
        pSecond->bAudioFadeInOut = 0;
        for (const char* name : {"music one.wav", "music2.mp3"}) {
            _AUDIO_ITEM_DATA* pAudio = CDVDAlbumMovie::AllocAudioItemData();
            pAudio->strFile = Media(name);
            pAudio->nVolume = 80;
            pAudio->bFadeInOut = 0;
            pAlbum->AddAudioItemData(pAudio, false);
        }
        return pAlbum;
    }

    // The saved project opened again into m_reopened (the files it misses in m_missing); its first
    // album if that is a video album, else null.
    CDVDAlbumMovie* Reopen(const fs::path& file)
    {
        m_missing.clear();
        // Every call reopens into the same m_reopened, so pointers from an earlier Reopen refer to
        // that object's albums.
        if (m_reopened.OpenFromFile(file, m_missing, false) != 1) {
            ADD_FAILURE() << "cannot open " << file;
            return nullptr;
        }
        // dynamic_cast gives null if the first album is not a video album.
        return m_reopened.GetAlbumCount() ? dynamic_cast<CDVDAlbumMovie*>(m_reopened.GetDVDAlbumArray()[0]) : nullptr;
    }

    // A project's text, edited by hand, written to a file and opened again.
    CDVDAlbumMovie* ReopenEdited(const std::string& text)
    {
        const fs::path edited = m_dir / "edited.lmv";
        WriteText(edited, text);
        return Reopen(edited);
    }

    // The project as built, saved and read again as text to edit.
    std::string SavedText()
    {
        const fs::path saved = m_dir / "saved.lmv";
        EXPECT_EQ(m_project.SaveToFile(saved), 1);
        return ReadText(saved);
    }

    static inline fs::path s_media;
    testsupport::ScratchFolder m_dir;
    // Members are built in declaration order, so m_dir exists before its path is used here.
    // XDG_CACHE_HOME points into the test's own folder while the fixture lives.
    testsupport::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    CDVDProject m_project;
    // Declared after m_project, which it is built from, and destroyed before it.
    ScopedGlobalProject m_global{m_project};
    CDVDProject m_reopened;
    std::vector<std::string> m_missing;
};

// A record with a thumbnail of the album's size, made without probing.
_DV_LIST_ITEM_DATA* HandMadeClip(const std::string& strFile, int bDV = 0, int nLines = 480)
{
    // No probing happens: the size, DV flag, line count and thumbnail are set by hand. The
    // thumbnail is a 240 x 180 RGB buffer of mid grey.
    _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
    pClip->strFile = strFile;
    pClip->bDVVideo = bDV;
    // The line count is what the PAL check reads; 480 lines make an NTSC DV clip in the DV test.
    pClip->videoFormat.biHeight = nLines;
    pClip->nThumbnailWidth = CDVDAlbumMovie::kThumbnailWidth;
    pClip->nThumbnailHeight = CDVDAlbumMovie::kThumbnailHeight;
    pClip->thumbnailBits.assign(size_t{240} * 180 * 3, 0x80);
    // One segment covers the whole clip, 0 to 1000 thousandths, which is 0 to 10000 ms of media.
    pClip->segments.push_back({0, 1000, 0, 10000});
    return pClip;
}

TEST_F(AlbumMovieTest, ProjectWithVideoAlbumSavesTheSameFileAfterEveryOpen)
{
    AddTwoClipAlbum();
    const fs::path built = m_dir / "built.lmv";
    const fs::path first = m_dir / "first.lmv";
    const fs::path second = m_dir / "second.lmv";
    ASSERT_EQ(m_project.SaveToFile(built), 1);

    ASSERT_NE(Reopen(built), nullptr);
    EXPECT_TRUE(m_missing.empty());
    EXPECT_EQ(m_reopened.Get_bDirty(), 0);
    ASSERT_EQ(m_reopened.SaveToFile(first), 1);
    const CDVDAlbumMovie* pAlbum = Reopen(first);
    ASSERT_EQ(m_reopened.SaveToFile(second), 1);

    // The built file and the first resave must match byte for byte, which shows that reading
    // restores everything that saving writes.
    EXPECT_EQ(ReadText(first), ReadText(built)); // nothing of the album was lost on the way
    EXPECT_EQ(ReadText(second), ReadText(first));
    EXPECT_TRUE(XmllintAccepts(first));
    EXPECT_TRUE(XmllintAccepts(second));

    ASSERT_NE(pAlbum, nullptr);
    EXPECT_TRUE(pAlbum->IsMovieAlbum());
    EXPECT_FALSE(pAlbum->IsImageAlbum());
    EXPECT_EQ(pAlbum->Get_strAlbumName(), "Holiday <clips> & more");
    ASSERT_EQ(pAlbum->Get_nVideoItemCount(), 2);
    const _DV_LIST_ITEM_DATA& clipA = *pAlbum->Get_pVideoItemData(0);
    const _DV_LIST_ITEM_DATA& clipB = *pAlbum->Get_pVideoItemData(1);
    // Start and end are made again from the media times and the clip's probed duration.
    const uint32_t d = clipA.dwDuration;
    // The second segment ends at 3000 ms of media, which must fall inside the clip.
    ASSERT_GT(d, 3000u);
    // The same integer expressions as in AddTwoClipAlbum, so a reopened clip must recompute
    // exactly the same truncated values.
    const std::vector<_SEGMENT_ITEM_DATA> segments = {{uint32_t(0), 1000000 / d, 0, 1000},
                                                      {2000000 / d, 3000000 / d, 2000, 3000}};
    EXPECT_EQ(clipA.segments, segments);
    EXPECT_EQ(clipA.strFileSrc, Media("clip a.mpg"));
    EXPECT_EQ(clipA.bHasAudio, 1);
    EXPECT_EQ(clipB.strFileSrc, Media("clip_b.mp4")); // an empty source is stored as the file played
    EXPECT_EQ(clipB.dwTransDuration, 1500u);
    EXPECT_EQ(clipB.nTransEffect, 7);
    EXPECT_EQ(clipB.bEnableDVAudio, 0);
    EXPECT_EQ(clipB.bAudioFadeInOut, 0);
    EXPECT_EQ(clipB.bHasAudio, 0);
    EXPECT_EQ(pAlbum->Get_nVideoSegmentCount(), 3);
    ASSERT_EQ(pAlbum->Get_nAudioItemCount(), 2);
    const _AUDIO_ITEM_DATA& music = *pAlbum->Get_AudioItemPtrList()[1];
    EXPECT_EQ(music.strFile, Media("music2.mp3"));
    EXPECT_EQ(music.nVolume, 80);
    EXPECT_EQ(music.bFadeInOut, 0);
    // The measured length of music may differ from the 3 s asked of ffmpeg, hence the 100 ms
    // tolerance.
    EXPECT_NEAR(music.dwDuration, 3000, 100);
    EXPECT_EQ(music.waveFormat.nSamplesPerSec, 44100u);
    // The thumbnail of the first clip is on disk for the menu.
    EXPECT_TRUE(fs::exists(pAlbum->Get_strAlbumImageFileName()));
    // A video album keeps no menu font or theme of its own.
    EXPECT_EQ(ReadText(first).find("Menu_Text"), std::string::npos);
    EXPECT_EQ(ReadText(first).find("Album_Theme"), std::string::npos);
}

// A clip whose file was replaced by a shorter one keeps the segments the user cut: they are the
// user's, and play whole again when the longer file comes back.
TEST_F(AlbumMovieTest, SegmentsPastAShorterFileAreKept)
{
    AddTwoClipAlbum();
    const fs::path shorter =
        Ffmpeg(m_dir / "shorter.mpg", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "1.5"});
    const CDVDAlbumMovie* pAlbum = ReopenEdited(ReplaceAll(SavedText(), Media("clip a.mpg"), shorter.string()));
    ASSERT_NE(pAlbum, nullptr);
    ASSERT_EQ(pAlbum->Get_nVideoItemCount(), 2);
    const _DV_LIST_ITEM_DATA& clip = *pAlbum->Get_pVideoItemData(0);
    ASSERT_NEAR(clip.dwDuration, 1500, 100);
    ASSERT_EQ(clip.segments.size(), 2u);
    EXPECT_EQ(clip.segments[0].dwMediaEnd, 1000u);
    EXPECT_EQ(clip.segments[1].dwMediaStart, 2000u); // wholly past the file's end
    EXPECT_EQ(clip.segments[1].dwMediaEnd, 3000u);
    // The album length sums the segments' media spans: (1000 - 0) + (3000 - 2000) = 2000 ms. The
    // second clip has no segments cut, so it adds its whole duration.
    EXPECT_EQ(pAlbum->GetAlbumDuration(), 2000u + pAlbum->Get_pVideoItemData(1)->dwDuration);

    const fs::path resaved = m_dir / "resaved.lmv";
    ASSERT_EQ(m_reopened.SaveToFile(resaved), 1);
    const std::string text = ReadText(resaved);
    // Saving again writes the out-of-range segment unchanged.
    EXPECT_NE(text.find("media_start=\"2000\" media_end=\"3000\""), std::string::npos) << text;
}

TEST_F(AlbumMovieTest, ReadingLeavesOutWhatCannotBeUsed)
{
    AddTwoClipAlbum();
    std::string text = SavedText();
    // Four edits: the second clip's file is gone, the second segment loses its end, the first
    // segment becomes zero length, and the first music file points to a video without sound.
    const std::string gone = (m_dir / "gone.mpg").string();
    text = ReplaceAll(text, Media("clip_b.mp4"), gone); // second clip's file is gone
    text = ReplaceAll(text, "media_start=\"2000\" media_end=\"3000\"", "media_start=\"2000\""); // no end
    text = ReplaceAll(text, "media_start=\"0\" media_end=\"1000\"", "media_start=\"0\" media_end=\"0\"");
    text = ReplaceAll(text, Media("music one.wav"), Media("clip_b.mp4")); // music without sound

    const CDVDAlbumMovie* pAlbum = ReopenEdited(text);
    ASSERT_NE(pAlbum, nullptr);
    ASSERT_EQ(pAlbum->Get_nVideoItemCount(), 1);
    // Both segments of the first clip were dropped, yet the clip itself is kept.
    EXPECT_TRUE(pAlbum->Get_pVideoItemData(0)->segments.empty());
    EXPECT_EQ(pAlbum->Get_nAudioItemCount(), 1);
    // Only the missing clip is reported; the dropped segments and the soundless music are not.
    EXPECT_EQ(m_missing, std::vector<std::string>{gone});
}

TEST_F(AlbumMovieTest, SnapshotSurvivesTheFileAndNoticesChanges)
{
    CDVDAlbumMovie* pAlbum = AddTwoClipAlbum();
    // The album's encoded file is its base name with ".mpg" appended.
    const std::string strEncoded = pAlbum->Get_strEncodeFileAllName() + ".mpg";
    WriteText(strEncoded, "encoded");
    // Clearing the dirty flag records the snapshot that IsEncodeFileDirty compares against.
    pAlbum->Put_bEncodeDirty(0);
    EXPECT_EQ(pAlbum->IsEncodeFileDirty(), 0);

    CDVDAlbumMovie* pRead = ReopenEdited(SavedText());
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetEncodeSnapshot(), pAlbum->GetEncodeSnapshot());
    // The snapshot is saved with the project and read back, so a reopened album is clean until
    // something changes.
    EXPECT_EQ(pRead->IsEncodeFileDirty(), 0); // three segments in two clips, as recorded

    // The new content has a different length and content, and the album reports it as changed.
    WriteText(strEncoded, "encoded again");
    EXPECT_EQ(pRead->IsEncodeFileDirty(), 1);
    pRead->Put_bEncodeDirty(0);
    EXPECT_EQ(pRead->IsEncodeFileDirty(), 0);
    pRead->AddAudioItemData(CDVDAlbumMovie::AllocAudioItemData(), false);
    // Editing the album's audio list also marks the encode dirty.
    EXPECT_EQ(pRead->IsEncodeFileDirty(), 1);
}

TEST_F(AlbumMovieTest, AlbumWhoseClipsAllFailKeepsItsNameAndSnapshot)
{
    CDVDAlbumMovie* pAlbum = AddTwoClipAlbum();
    pAlbum->Put_bEncodeDirty(0);
    std::string text = SavedText();
    text = ReplaceAll(text, Media("clip a.mpg"), (m_dir / "none1.mpg").string());
    text = ReplaceAll(text, Media("clip_b.mp4"), (m_dir / "none2.mp4").string());

    const CDVDAlbumMovie* pRead = ReopenEdited(text);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->Get_nVideoItemCount(), 0);
    EXPECT_EQ(pRead->Get_strAlbumName(), "Holiday <clips> & more");
    EXPECT_EQ(pRead->Get_bEncodeDirty(), 0);
    // Even with no clips read, the album keeps its recorded snapshot and stays clean.
    EXPECT_EQ(pRead->GetEncodeSnapshot(), pAlbum->GetEncodeSnapshot());
}

TEST_F(AlbumMovieTest, InstalledInsertRoutineMakesTheClipsWhenReading)
{
    AddTwoClipAlbum();
    const std::string text = SavedText();
    // The routine is a lambda without captures, so it keeps its record in a static. It is cleared
    // here because statics outlive the test.
    static std::vector<std::string> asked;
    asked.clear();
    CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(
        [](CDVDAlbumMovie* pAlbum, _DV_LIST_ITEM_DATA* pBefore, const char* szPath) -> _DV_LIST_ITEM_DATA* {
            asked.emplace_back(szPath);
            // The routine refuses the mp4 as the program's does when a file cannot be used.
            if (std::string(szPath).ends_with(".mp4"))
                return nullptr;
            // InsertVideoFile places the clip before pBefore, so clips keep their saved order.
            return pAlbum->InsertVideoFile(szPath, szPath, pBefore);
        });

    const CDVDAlbumMovie* pRead = ReopenEdited(text);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{Media("clip a.mpg"), Media("clip_b.mp4")}));
    ASSERT_EQ(pRead->Get_nVideoItemCount(), 1);
    // The clip made by the routine still receives the two segments saved for it.
    EXPECT_EQ(pRead->Get_pVideoItemData(0)->segments.size(), 2u);
    // Clips the routine refuses do not mark the reopened project dirty.
    EXPECT_EQ(pRead->Get_bDirty(), 0);
}

TEST_F(AlbumMovieTest, ProbedClipTakesTheDefaults)
{
    int bInterlaced = 1;
    std::unique_ptr<_DV_LIST_ITEM_DATA> pClip(
        CDVDAlbumMovie::AllocVideoItemData(Media("long.mp4"), "chosen.mp4", bInterlaced));
    ASSERT_NE(pClip, nullptr);
    // bInterlaced is an output: the progressive mp4 sets it back to 0.
    EXPECT_EQ(bInterlaced, 0);
    ASSERT_EQ(pClip->dwDuration, 60000u);
    EXPECT_EQ(pClip->segments, (std::vector<_SEGMENT_ITEM_DATA>{{0, 1000, 0, 60000}}));
    EXPECT_EQ(pClip->dwStart, 0u);
    EXPECT_EQ(pClip->dwEnd, 60000u);
    // 60 s at 5 fps is 300 frames.
    EXPECT_EQ(pClip->dwTotalFrames, 300u);
    EXPECT_EQ(pClip->dwTransDuration, 2000u);
    EXPECT_EQ(pClip->nTransEffect, 0);
    EXPECT_EQ(pClip->bEnableTrans, 1);
    EXPECT_EQ(pClip->bEnableDVAudio, CDVDAlbumMovie::GetDVAudioEnable());
    EXPECT_EQ(pClip->bAudioFadeInOut, 1);
    EXPECT_EQ(pClip->nAudioVolume, 100);
    EXPECT_EQ(pClip->strFileSrc, "chosen.mp4");
    EXPECT_EQ(pClip->thumbnailBits.size(), size_t{240} * 180 * 3);
    EXPECT_EQ(pClip->thumbnailFormat.biWidth, 240);
    EXPECT_EQ(pClip->thumbnailFormat.biHeight, 180);
    EXPECT_EQ(pClip->thumbnailFormat.biSizeImage, 240u * 180 * 3);

    // An empty path, a missing file and a file with sound only all give null instead of a clip.
    for (const std::string& bad : {std::string(), (m_dir / "nothing.mpg").string(), Media("music one.wav")})
        EXPECT_EQ(CDVDAlbumMovie::AllocVideoItemData(bad, bad, bInterlaced), nullptr) << bad;
}

// A clip's thumbnail shows its picture as a player does (the pixels' shape applied), as large as fits
// in the 240 x 180 picture and centred on black: a portrait clip is not squashed wide.
TEST_F(AlbumMovieTest, TheThumbnailShowsTheClipInItsShape)
{
    const struct {
        const char* pszName;
        const char* pszSize;
        const char* pszSampleAspect;
        // Expected sizes follow from fitting the displayed shape into 240 x 180. Portrait: 180 *
        // 1080 / 1920 = 101.25 wide. HD: 240 * 720 / 1280 = 135 high. Anamorphic: 720 * 32 / 27 =
        // 853.3 display width over 480 lines is 16:9, so also 240 x 135.
        int nWidth, nHeight; // of the white picture in the thumbnail
    } cases[] = {
        {"portrait", "1080x1920", "1", 100, 180},
        {"landscape HD", "1280x720", "1", 240, 135},
        {"anamorphic 16:9 NTSC", "720x480", "32/27", 240, 135},
        {"4:3", "640x480", "1", 240, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strClip =
            Ffmpeg(m_dir / (std::string(c.pszName) + ".mp4"),
                   {"-f", "lavfi", "-i", std::string("color=c=white:rate=25:size=") + c.pszSize, "-t", "0.2", "-vf",
                    std::string("setsar=") + c.pszSampleAspect, "-c:v", "libx264", "-pix_fmt", "yuv420p"})
                .string();
        int bInterlaced = 0;
        std::unique_ptr<_DV_LIST_ITEM_DATA> pClip(CDVDAlbumMovie::AllocVideoItemData(strClip, strClip, bInterlaced));
        ASSERT_NE(pClip, nullptr);
        ASSERT_EQ(pClip->thumbnailBits.size(), size_t{240} * 180 * 3);
        int nLeft = 240, nRight = -1, nBottom = 180, nTop = -1;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 240; ++x)
                if (pClip->thumbnailBits[(size_t(y) * 240 + x) * 3 + 1] > 128) {
                    nLeft = std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                    // nBottom holds the smallest row index and nTop the largest, whatever the
                    // names say.
                    nBottom = std::min(nBottom, y);
                    nTop = std::max(nTop, y);
                }
        EXPECT_NEAR(nRight - nLeft + 1, c.nWidth, 4);
        EXPECT_NEAR(nTop - nBottom + 1, c.nHeight, 1);
        // For a box centred in 240 columns, left + right = 0 + 239; rows work the same way with
        // 179.
        EXPECT_NEAR(nLeft + nRight, 239, 1) << "centred across";
        EXPECT_NEAR(nBottom + nTop, 179, 1) << "centred down";
        // The clip's own facts stay its stored size.
        EXPECT_EQ(pClip->videoFormat.biWidth, std::stoi(c.pszSize));
    }
}

TEST_F(AlbumMovieTest, DVClipsSetTheInterlacedFlagAndTellPAL)
{
    CDVDAlbumMovie album(&m_project);
    int bIsDV = -1;
    int bIsPAL = -1;
    album.GetIsDVVideoAndPALFlag(bIsDV, bIsPAL);
    // An album with no clips reports neither DV nor PAL.
    EXPECT_EQ(std::make_pair(bIsDV, bIsPAL), std::make_pair(0, 0));

    ASSERT_NE(album.AddVideoFile(Media("pal.dv"), Media("pal.dv")), nullptr);
    EXPECT_EQ(album.Get_bInterlaced(), 1);
    album.GetIsDVVideoAndPALFlag(bIsDV, bIsPAL);
    EXPECT_EQ(std::make_pair(bIsDV, bIsPAL), std::make_pair(1, 1));

    ASSERT_NE(album.AddVideoFile(Media("clip_b.mp4"), ""), nullptr);
    // Adding a progressive clip after the DV clip clears the album's interlaced flag.
    EXPECT_EQ(album.Get_bInterlaced(), 0);

    CDVDAlbumMovie ntsc(&m_project);
    ntsc.AddVideoItemData(HandMadeClip("plain.mpg"), false);
    // A DV clip with 480 lines is reported as DV but not PAL.
    ntsc.AddVideoItemData(HandMadeClip("ntsc.dv", 1, 480), false);
    ntsc.GetIsDVVideoAndPALFlag(bIsDV, bIsPAL);
    EXPECT_EQ(std::make_pair(bIsDV, bIsPAL), std::make_pair(1, 0));
}

TEST_F(AlbumMovieTest, SplittingSegmentsMakesOneClipEach)
{
    CDVDAlbumMovie album(&m_project);
    _DV_LIST_ITEM_DATA* pLong = album.AddVideoFile(Media("long.mp4"), Media("long.mp4"));
    ASSERT_NE(pLong, nullptr);
    album.AddVideoItemData(HandMadeClip("after.mpg"), false);
    // Three segments of 10 s each; the thousandths match 60 s, for example 166 ≈ 10000 / 60000 *
    // 1000.
    pLong->segments = {{0, 166, 0, 10000}, {333, 500, 20000, 30000}, {666, 833, 40000, 50000}};

    EXPECT_EQ(album.ConveterMediaSegment2VideoItem(album.Get_VideoItemPtrList()), 1);
    ASSERT_EQ(album.Get_nVideoItemCount(), 4);
    EXPECT_EQ(album.Get_pVideoItemData(0)->segments, (std::vector<_SEGMENT_ITEM_DATA>{{0, 166, 0, 10000}}));
    EXPECT_EQ(album.Get_pVideoItemData(1)->segments, (std::vector<_SEGMENT_ITEM_DATA>{{333, 500, 20000, 30000}}));
    EXPECT_EQ(album.Get_pVideoItemData(2)->segments, (std::vector<_SEGMENT_ITEM_DATA>{{666, 833, 40000, 50000}}));
    EXPECT_EQ(album.Get_pVideoItemData(3)->strFile, "after.mpg");
    EXPECT_EQ(album.Get_pVideoItemData(1)->strFile, Media("long.mp4"));
    // Three 10000 ms clips plus the hand-made clip's 10000 ms segment give 40000 ms.
    EXPECT_EQ(album.GetAlbumDuration(), 40000u);
}

TEST_F(AlbumMovieTest, ThumbnailFilesAreWrittenWhenAskedForEachAlbumItsOwn)
{
    // Reading a project writes nothing: a job that refuses it leaves no picture behind.
    AddTwoClipAlbum();
    const fs::path saved = m_dir / "saved.lmv";
    ASSERT_EQ(m_project.SaveToFile(saved), 1);
    const fs::path temp = m_dir / "reopened";
    m_reopened.Put_strTempFilePathBase(temp.string());
    CDVDAlbumMovie* pRead = Reopen(saved);
    ASSERT_NE(pRead, nullptr);
    // The temp folder does not exist until the thumbnail's file name is first asked for.
    EXPECT_FALSE(fs::exists(temp));
    const std::string strFile = pRead->Get_strAlbumImageFileName();
    EXPECT_EQ(fs::path(strFile).parent_path(), fs::path(m_reopened.Get_strTempFilePath()));
    EXPECT_FALSE(testsupport::ReadBytes(strFile).empty()) << strFile;
    // Asking again returns the same name and does not write a new file.
    EXPECT_EQ(pRead->Get_strAlbumImageFileName(), strFile) << "written once";

    // Albums asked one after the other, within a millisecond, each get a file of their own picture.
    std::vector<std::unique_ptr<CDVDAlbumMovie>> albums;
    // 20 albums with greys 0, 12, ..., 228, made in quick succession, so each must get a file name
    // of its own.
    for (uint8_t nGrey = 0; nGrey < 240; nGrey += 12) {
        albums.push_back(std::make_unique<CDVDAlbumMovie>(&m_project));
        _DV_LIST_ITEM_DATA* pClip = HandMadeClip("grey.mpg");
        std::fill(pClip->thumbnailBits.begin(), pClip->thumbnailBits.end(), nGrey);
        albums.back()->AddVideoItemData(pClip, false);
    }
    std::vector<std::string> files;
    for (const auto& pAlbum : albums)
        files.push_back(pAlbum->Get_strAlbumImageFileName());
    for (size_t i = 0; i < files.size(); ++i) {
        CxImage picture;
        ASSERT_TRUE(picture.Load(files[i].c_str())) << files[i];
        // The centre pixel must show that album's own grey, within 3 levels, so no file was
        // overwritten by another album's picture.
        EXPECT_NEAR(picture.GetPixelColor(120, 90).rgbGreen, int(i) * 12, 3) << files[i];
    }
}

TEST_F(AlbumMovieTest, ListOperationsKeepOrderAndThumbnail)
{
    CDVDAlbumMovie album(&m_project);
    _DV_LIST_ITEM_DATA* pA = HandMadeClip("a.mpg");
    _DV_LIST_ITEM_DATA* pB = HandMadeClip("b.mpg");
    _DV_LIST_ITEM_DATA* pC = HandMadeClip("c.mpg");
    // Adding the clips also writes the album's thumbnail from the first clip.
    ASSERT_EQ(album.AddVideoItemData(CVideoItemPtrList{pA, pB, pC}, false), 1);
    const std::string strFirstThumbnail = album.Get_strAlbumImageFileName();
    EXPECT_TRUE(fs::exists(strFirstThumbnail));

    // An index past the end moves the clips to the end.
    EXPECT_EQ(album.MoveVideoItemPos(99, CVideoItemPtrList{pA}), 1);
    EXPECT_EQ(album.Get_VideoItemPtrList(), (CVideoItemPtrList{pB, pC, pA}));
    // Moving before pB puts pA back in front.
    EXPECT_EQ(album.MoveVideoItemPos(pB, CVideoItemPtrList{pA}), 1);
    EXPECT_EQ(album.Get_VideoItemPtrList(), (CVideoItemPtrList{pA, pB, pC}));
    // An empty list of clips to move is refused with 0.
    EXPECT_EQ(album.MoveVideoItemPos(pA, CVideoItemPtrList{}), 0);

    // Removing a clip that is not first makes no new thumbnail; removing the first does.
    m_project.Put_bMenuEncodeDirty(0);
    const std::string strBefore = album.Get_strAlbumImageFileName();
    ASSERT_EQ(album.RemoveVideoItemData(pB), 1);
    EXPECT_EQ(album.Get_strAlbumImageFileName(), strBefore);
    EXPECT_EQ(m_project.Get_bMenuEncodeDirty(), 0);
    ASSERT_EQ(album.RemoveVideoItemData(pA), 1);
    EXPECT_NE(album.Get_strAlbumImageFileName(), strBefore);
    EXPECT_TRUE(fs::exists(album.Get_strAlbumImageFileName()));
    EXPECT_EQ(m_project.Get_bMenuEncodeDirty(), 1);
    // Removing a clip that is no longer in the album returns 0.
    EXPECT_EQ(album.RemoveVideoItemData(pA), 0);
    CVideoItemPtrList removed{pA, pB};
    // The album stops owning removed clips, so the caller frees them.
    EXPECT_EQ(CDVDAlbumMovie::FreeVideoItemDataPtrList(removed), 1);

    // Copies go before the given clip and come back in the output list.
    CVideoItemPtrList copies;
    // Only pC remains, so its single copy goes in front of it.
    EXPECT_EQ(album.DuplicateVideoItemToPos(album.Get_VideoItemPtrList(), pC, copies), 1);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(album.Get_VideoItemPtrList(), (CVideoItemPtrList{copies[0], pC}));
    EXPECT_EQ(copies[0]->strFile, "c.mpg");
    // The copy owns a thumbnail buffer of its own, not a shared one.
    EXPECT_NE(copies[0]->thumbnailBits.data(), pC->thumbnailBits.data());

    // Copies the album with distinct clip records. The copy was never added to the project, so the
    // test deletes it.
    CDVDAlbumMovie* pCopy = m_project.AllocMovieAlbum(&album);
    EXPECT_EQ(pCopy->Get_nVideoItemCount(), 2);
    EXPECT_NE(pCopy->Get_pVideoItemData(0), album.Get_pVideoItemData(0));
    delete pCopy;
}

} // namespace
