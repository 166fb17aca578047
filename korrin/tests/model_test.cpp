/*
 * Exercises the photo-album model: the cover and photo list, default durations and dirty flags,
 * fitting display times to music, reuse of an encoded video, photo setters that normalise values,
 * pan/zoom presets, transition-ID picks, the nesting single-entry flag, cached music durations and
 * subtitle-font checks. Tests that install SecondsInName through SetMusicDurationProc reset it to
 * null at their end, since the procedure and g_nMeasured are process-wide. Each test builds its
 * own project and album and writes real files into a ScratchFolder.
 */
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/music_duration.h"
#include "korrin/single_flag.h"
#include "korrin/subtitle_font.h"
#include "korrin/trans_id_map.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Counts SecondsInName calls, so a cached duration (count unchanged) can be told from a fresh
// measurement.
int g_nMeasured = 0;
// Measures by name alone: the stem of ".../100.mp3" parses to 100 and the result is 100000, which
// GetMusicDuration reports as 100, so the procedure returns milliseconds. A non-numeric stem makes
// std::stoul throw.
uint32_t SecondsInName(const std::string& strPath)
{
    ++g_nMeasured;
    return static_cast<uint32_t>(std::stoul(fs::path(strPath).stem().string())) * 1000;
}

// The cover follows the first photo: removing it promotes the next, and an empty album has none.
// RemoveDVDImage returns 1 when it removed the photo and 0 when it was no longer there.
TEST(PhotoAlbum, CoverFollowsThePhotos)
{
    CDVDProject project;
    CDVDAlbumImage album(&project);
    EXPECT_EQ(album.Get_pAlbumImage(), nullptr);
    auto* first = new CDVDImage(nullptr);
    auto* second = new CDVDImage(nullptr);
    album.AddDVDImage(first);
    album.AddDVDImage(second);
    EXPECT_EQ(album.Get_pAlbumImage(), first);
    EXPECT_EQ(album.RemoveDVDImage(first), 1);
    EXPECT_EQ(album.Get_pAlbumImage(), second);
    EXPECT_EQ(album.RemoveDVDImage(first), 0);
    EXPECT_EQ(album.RemoveDVDImage(second), 1);
    EXPECT_EQ(album.Get_pAlbumImage(), nullptr);
    delete first;
    delete second;
}

// Index -1 reads the album-wide value rather than one photo's; a duration type of 4 reads back as
// 1.
TEST(PhotoAlbum, NewAlbumDefaultsAndDirtyRules)
{
    CDVDProject project;
    CDVDAlbumImage album(&project);
    EXPECT_EQ(album.Get_nOneDuration(-1), 2);
    EXPECT_EQ(album.Get_nTwoDuration(-1), 2);
    EXPECT_EQ(album.Get_bLoopAudio(), 1);
    EXPECT_EQ(album.Get_bAutoPanZoom(), 1);
    EXPECT_EQ(album.Get_bEncodeDirty(), 1);
    album.Set_dwTransDurationType(4);
    EXPECT_EQ(album.Get_dwTransDurationType(), 1u);

    album.Put_bEncodeDirty(0);
    album.Put_bDirty(0);
    EXPECT_EQ(album.Get_bEncodeDirty(), 0);
    album.Set_strAlbumName("Trip");
    EXPECT_EQ(album.Get_bDirty(), 1);
    EXPECT_EQ(album.Get_bEncodeDirty(), 0); // a name changes the menu, not the video
    // Raising the general flag by hand also raises the encode flag, unlike the name change above.
    album.Put_bDirty(1);
    EXPECT_EQ(album.Get_bEncodeDirty(), 1);
}

// With 10 photos and 2-second transitions, a 103-second track leaves 83 seconds: 8 per photo with
// 3 over, one each for photos 7, 8 and 9. A refused call returns 0 and leaves every display time
// at its default 2.
TEST(PhotoAlbum, MatchSlideshowToMusic)
{
    testsupport::ScratchFolder folder;
    SetMusicDurationProc(SecondsInName);
    struct Case {
        const char* music; // the file name gives its seconds
        int nTrans;
        int nResult;
        int nFirstDisplay;
        int nLastDisplay;
    } cases[] = {
        {"100.mp3", 2, 1, 8, 8},   // 100 - 20 = 80 over 10 photos
        {"103.mp3", 2, 1, 8, 9},   // the last three get one second more
        {"10.mp3", 2, 0, 2, 2},    // too short: refused, nothing changes
        {"100.mp3", 100, 0, 2, 2}, // transition out of range
    };
    for (const Case& c : cases) {
        CDVDProject project;
        CDVDAlbumImage album(&project);
        for (int i = 0; i < 10; ++i)
            album.AddDVDImage(new CDVDImage(nullptr));
        ASSERT_EQ(album.AddBackgroundMusic(folder.Write(c.music, "x")), 1);
        EXPECT_EQ(album.MatchSlideshowToAudioDuration(c.nTrans), c.nResult) << c.music;
        EXPECT_EQ(album.Get_nTwoDuration(0), c.nFirstDisplay) << c.music;
        EXPECT_EQ(album.Get_nTwoDuration(9), c.nLastDisplay) << c.music;
        EXPECT_EQ(album.Get_nTwoDuration(6), c.nFirstDisplay) << c.music;
    }
    SetMusicDurationProc(nullptr);
}

// With the temp base in the scratch folder, Get_strEncodeFileAllName names a file there, and the
// test creates the encoded .mpg beside it.
TEST(PhotoAlbum, EncodedFileIsReusedOnlyWhileNothingChanged)
{
    testsupport::ScratchFolder folder;
    CDVDProject project;
    project.Put_strTempFilePathBase(folder.Path().string());
    CDVDAlbumImage& album = *project.AllocImageAlbum();
    project.AddAlbum(&album);
    album.AddDVDImage(new CDVDImage(nullptr));
    const std::string encoded = album.Get_strEncodeFileAllName() + ".mpg";
    std::ofstream(encoded) << "mpeg";
    album.Put_bEncodeDirty(0);
    EXPECT_EQ(album.IsEncodeFileDirty(), 0);

    album.Set_nTwoDuration(-1, 7);
    album.Put_bEncodeDirty(0);
    EXPECT_EQ(album.IsEncodeFileDirty(), 0);
    album.Set_nTwoDuration(-1, 2);
    album.Put_bPureDirty(0);
    album.Put_bEncodeDirty(0);
    // Both flags are clear, yet rewriting the file with longer contents makes it dirty, so the
    // check also looks at the file on disk.
    std::ofstream(encoded) << "longer mpeg";
    EXPECT_EQ(album.IsEncodeFileDirty(), 1);
}

// 450 is stored as 90 and 360 as 0, while -90 and 270 are kept. Type 3 reads as 0 and keeps the
// cookie; type 4 reads as 1 and changes it.
TEST(Photo, SettersNormaliseTheirValues)
{
    CDVDImage photo(nullptr);
    struct Angle {
        int nIn, nStored;
    } angles[] = {{450, 90}, {-90, -90}, {360, 0}, {270, 270}};
    for (const Angle& a : angles) {
        photo.Put_nRotateAngle(a.nIn);
        EXPECT_EQ(photo.Get_nRotateAngle(), a.nStored) << a.nIn;
    }
    const uint32_t dwCookie = photo.Get_dwCookie();
    photo.Set_nImageType(3);
    EXPECT_EQ(photo.Get_nImageType(), 0);
    EXPECT_EQ(photo.Get_dwCookie(), dwCookie);
    photo.Set_nImageType(4);
    EXPECT_EQ(photo.Get_nImageType(), 1);
    EXPECT_NE(photo.Get_dwCookie(), dwCookie);
}

TEST(Photo, FilledFromAListingEntryTakesItsPathAndSize)
{
    testsupport::ScratchFolder folder;
    const fs::path file = folder.Path() / "Beach Day.JPG";
    std::ofstream(file) << std::string(3000, 'x');
    CDVDImage photo(nullptr);
    EXPECT_EQ(photo.SetDataFromParam(fs::directory_entry(file), "JPEG image"), 1);
    EXPECT_EQ(photo.Get_strPathName(), file.string());
    EXPECT_EQ(photo.Get_dwFileSize(), 3000u);
    EXPECT_EQ(photo.Get_strLabel(), "Beach Day");
}

// The label is the name after the last '/' or '\' up to its last dot, so a dotted folder is
// ignored and a name without a dot stays whole; a bare name with no separator gives an empty
// label.
TEST(Photo, LabelIsTheFileNameWithoutExtension)
{
    struct Case {
        const char* path;
        const char* label;
    } cases[] = {
        {"/photos/x.jpg", "x"},
        {"C:\\photos\\beach.day.jpg", "beach.day"},
        {"/photos.2024/noext", "noext"},
        {"x.jpg", ""},
    };
    for (const Case& c : cases) {
        CDVDImage photo(nullptr);
        photo.Put_strPathName(c.path);
        EXPECT_EQ(photo.Get_strLabel(), c.label) << c.path;
    }
}

// Custom (-2) parameters equal to preset 1 are stored as that preset; one unit more of zoom_e
// keeps them custom. Intensity equal to the defaults stores nothing and leaves the album clean.
TEST(Photo, CustomPanZoomEqualToAPresetStoresThePreset)
{
    CDVDProject project;
    CDVDAlbumImage album(&project);
    auto* photo = new CDVDImage(nullptr);
    album.AddDVDImage(photo);
    _tagPhotoPanZoomSaveParam zoomIn;
    zoomIn.zoom_e = 13000; // preset 1, "Zoom In"
    photo->Set_nPanZoom(-2, &zoomIn);
    EXPECT_EQ(photo->Get_nPanZoom(), 1);

    _tagPhotoPanZoomSaveParam custom;
    custom.zoom_e = 13001;
    photo->Set_nPanZoom(-2, &custom);
    EXPECT_EQ(photo->Get_nPanZoom(), -2);
    ASSERT_NE(photo->Get_pPhotoPanZoomSaveParam(), nullptr);
    EXPECT_EQ(photo->Get_pPhotoPanZoomSaveParam()->zoom_e, 13001);

    album.Put_bPureDirty(0);
    const _tagPhotoIntensityParam defaults;
    photo->Set_pPhotoIntensityParam(&defaults);
    EXPECT_EQ(photo->Get_pPhotoIntensityParam(), nullptr);
    EXPECT_EQ(album.Get_bDirty(), 0);
}

// An empty map yields "" and 0. With IDs 7 and 8, each of the twenty picks returns "Second". With
// its flag set, LookupTransID compares exactly and misses the lower-case name (-1); without it,
// the call returns 0.
TEST(TransitionIds, RandomPicksAreBounded)
{
    CDVDImageMapTransIDManager map;
    std::string strName;
    int nID = -1;
    map.PickRandom(strName, nID);
    EXPECT_EQ(strName, "");
    EXPECT_EQ(nID, 0);
    map.SetTransID(7, "Only");
    map.PickRandom(strName, nID);
    EXPECT_EQ(nID, 7); // nothing else to choose: never spins
    map.SetTransID(8, "Second");
    for (int i = 0; i < 20; ++i) {
        map.PickRandom(strName, nID);
        EXPECT_EQ(strName, "Second");
    }
    EXPECT_EQ(map.LookupTransID("only", true), -1); // names compare exactly
    EXPECT_EQ(map.LookupTransID("only", false), 0);
}

TEST(TransitionIds, SubsetWhoseNamesShareAnIdentifierStillPicks)
{
    CDVDImage::AddTransID2Cache("Same A", 5);
    CDVDImage::AddTransID2Cache("Same B", 5);
    CDVDImage photo(nullptr);
    for (int i = 0; i < 3; ++i) {
        photo.RandomizeTransEffectFromSubset({"Same A", "Same B"});
        EXPECT_EQ(photo.Get_nTransID(), 5);
    }
}

// EnterSingle returns the new depth, and the flag stays locked until each entry has its exit; an
// extra exit returns -1, after which WaitForSingleExit gives 0 instead of the 1 it gave before any
// entry.
TEST(SingleFlag, CountsEntriesAndExits)
{
    CQRXSingleFlag unnamed("");
    EXPECT_EQ(unnamed.GetName(), "UnName_Flag");

    CQRXSingleFlag flag("ModelTestFlag");
    EXPECT_EQ(flag.WaitForSingleExit(), 1);
    EXPECT_EQ(flag.EnterSingle(), 1);
    EXPECT_EQ(flag.EnterSingle(), 2);
    EXPECT_TRUE(flag.IsLocked());
    flag.ExitSingle();
    EXPECT_TRUE(flag.IsLocked());
    flag.ExitSingle();
    EXPECT_FALSE(flag.IsLocked());
    EXPECT_EQ(flag.ExitSingle(), -1);
    EXPECT_EQ(flag.WaitForSingleExit(), 0);
}

// Durations are cached by path and size: a repeat does not measure, a rewrite to another size
// does, and a path with no file returns 0 without measuring.
TEST(MusicDuration, MeasuredOncePerFileAndSize)
{
    testsupport::ScratchFolder folder;
    SetMusicDurationProc(SecondsInName);
    g_nMeasured = 0;
    const fs::path song = folder.Write("42.mp3", "x");
    EXPECT_EQ(GetMusicDuration(song), 42u);
    EXPECT_EQ(GetMusicDuration(song), 42u);
    EXPECT_EQ(g_nMeasured, 1);
    folder.Write("42.mp3", "a longer file");
    EXPECT_EQ(GetMusicDuration(song), 42u);
    EXPECT_EQ(g_nMeasured, 2);
    EXPECT_EQ(GetMusicDuration((folder.Path() / "7.mp3").string()), 0u); // no such file
    EXPECT_EQ(g_nMeasured, 2);

    // The oldest entry leaves once more than 160 others came after it.
    const fs::path first = folder.Write("1.mp3", "x");
    GetMusicDuration(first);
    // Names 100 to 261 add 162 entries after "1.mp3" and avoid the names 1, 7 and 42 used above.
    for (int i = 100; i < 262; ++i)
        GetMusicDuration(folder.Write(std::to_string(i) + ".mp3", "x"));
    const int nBefore = g_nMeasured;
    GetMusicDuration(first);
    EXPECT_EQ(g_nMeasured, nBefore + 1);
    SetMusicDurationProc(nullptr);
}

// Paths to .otf and to a name without extension, neither written to disk, leave the album clean;
// an existing upper-case .TTF file is taken and marks it dirty. The getter returns empty once that
// file is deleted.
TEST(SubtitleFont, FileNamesAndCharsets)
{
    testsupport::ScratchFolder folder;
    CDVDProject project;
    CDVDAlbumImage album(&project);
    album.Put_bPureDirty(0);
    CDVDSubtitleFont& font = album.GetDVDSubtitleFont();
    font.Set_strFontFileName((folder.Path() / "face.otf").string());
    font.Set_strFontFileName((folder.Path() / "noext").string());
    EXPECT_EQ(album.Get_bDirty(), 0);
    const fs::path ttf = folder.Write("FACE.TTF", "x");
    font.Set_strFontFileName(ttf.string());
    EXPECT_EQ(album.Get_bDirty(), 1);
    EXPECT_EQ(font.Get_strFontFileName(), ttf.string());
    fs::remove(ttf);
    EXPECT_EQ(font.Get_strFontFileName(), "");

    // Index 17 still names windows-1252, and -3 gives iso-8859-1, which is also the first of the
    // 16 listed entries.
    EXPECT_EQ(CDVDSubtitleFont::GetCharsetIndex("GB2312"), 13);
    EXPECT_EQ(CDVDSubtitleFont::GetCharsetIndex("utf-8"), -1);
    EXPECT_EQ(CDVDSubtitleFont::GetCharsetNameFromIndex(17), "windows-1252");
    EXPECT_EQ(CDVDSubtitleFont::GetCharsetNameFromIndex(-3), "iso-8859-1");
    std::vector<std::string> list;
    CDVDSubtitleFont::GetCharsetInfoArray(list);
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0], "iso-8859-1 - Western European (ISO)");
}

} // namespace
