/*
 * Exercises CDVDProject's process-wide settings and its static text and path helpers, a new
 * project's defaults, album reordering and dirty tracking, the search for video albums with
 * nothing to play and clips whose files are gone, and photo reordering and duration undo in
 * CDVDAlbumImage. The static settings are read back through their getters right after each setter,
 * because they outlive any single project. The other tests build projects and albums in memory,
 * apart from one clip file written to a scratch folder.
 */
#include "global_project.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/break_link_info.h"
#include "korrin/dvd_project.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectSettings, StaticValuesAreReduced)
{
    CDVDProject::SetEmOutputType(7);
    // The value 7 is reduced to VCD, which counts as a burn-disc output.
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::VCD);
    EXPECT_TRUE(CDVDProject::IsBurnDiscOutputType());
    // While photo-to-video mode is on, the getter reports VideoFile whatever type is stored. It is
    // switched off again before the following checks.
    CDVDProject::SetRunPhotoToVideoMode(true);
    EXPECT_EQ(CDVDProject::GetEmOutputType(), _EmOutputType::VideoFile);
    EXPECT_FALSE(CDVDProject::IsBurnDiscOutputType());
    CDVDProject::SetRunPhotoToVideoMode(false);
    // The value 3 is reduced to Internal.
    CDVDProject::SetEmVideoEncodeEngine(3);
    EXPECT_EQ(CDVDProject::GetEmVideoEncodeEngine(), _EmVideoEncodeEngine::Internal);

    CDVDProject::SetProjectExtName("lmv");
    // An empty extension is ignored and "lmv" stays. Likewise, a template that does not exist
    // leaves the default read beforehand.
    CDVDProject::SetProjectExtName("");
    EXPECT_EQ(CDVDProject::GetProjectExtName(), "lmv");
    const std::string strTemplate = CDVDProject::GetDefaultDVDMenuTemplate();
    CDVDProject::SetDefaultDVDMenuTemplate("no-such-template.xml");
    EXPECT_EQ(CDVDProject::GetDefaultDVDMenuTemplate(), strTemplate);

    CDVDProject project;
    const ScopedGlobalProject global(project);
    // With the project made global through ScopedGlobalProject, a null setter call leaves it in
    // place.
    CDVDProject::SetGlobalDVDProject(nullptr);
    EXPECT_EQ(CDVDProject::GetGlobalDVDProject(), &project);
    EXPECT_NE(CDVDProject::GetExeFilePath().back(), '/');
}

TEST(ProjectSettings, PathAndNameFilters)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\a\\\\b//c", "C:\\a\\b\\c"},
        {"\\\\server\\share\\\\x", "\\\\server\\share\\\\x"}, // a leading pair keeps every later one
        {"a/\\b\\/c", "a\\b\\c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDVDProject::CheckPathFileName(c.in), c.out) << c.in;
    std::string strName = "a:b?c";
    // Each ':' and '?' is replaced by the character given.
    CDVDProject::FilterFileNameIllegalChar(strName, '_');
    EXPECT_EQ(strName, "a_b_c");
}

TEST(ProjectSettings, LineEndsAndPathCharacters)
{
    std::string strText = "a\nb";
    // Unix2Dos refuses rather than truncates when the size is too small, and the text is left as
    // it was.
    EXPECT_FALSE(CDVDProject::Unix2Dos(strText, 4)); // "a\r\nb" and its zero need 5 bytes
    EXPECT_EQ(strText, "a\nb");
    EXPECT_TRUE(CDVDProject::Unix2Dos(strText, 5));
    EXPECT_EQ(strText, "a\r\nb");
    // Only CR LF pairs become LF; the lone CR between y and z stays. Empty text returns false.
    strText = "x\r\ny\rz\r\n";
    EXPECT_TRUE(CDVDProject::Dos2Unix(strText));
    EXPECT_EQ(strText, "x\ny\rz\n");
    strText.clear();
    EXPECT_FALSE(CDVDProject::Dos2Unix(strText));

    std::string strPath = "C:\\a*b\\\\c:d|e";
    // Traced: each backslash becomes '/', '*', ':' after the drive and '|' become '_', except the
    // drive's colon, and the doubled backslash after b becomes "_/".
    CDVDProject::FilterPathIllegalChar(strPath, '_');
    EXPECT_EQ(strPath, "C:/a_b_/c_d_e");
}

TEST(Project, NewProjectDefaults)
{
    CDVDProject project;
    EXPECT_TRUE(project.Get_bEmpty());
    EXPECT_EQ(project.GetProjectTitle(), "My Photo Album");
    EXPECT_EQ(project.Get_nThumbnailSize(), 80);
    // A new project starts with the menu marked for encoding, but the project itself is not dirty.
    EXPECT_EQ(project.Get_bMenuEncodeDirty(), 1);
    EXPECT_EQ(project.Get_bDirty(), 0);
    EXPECT_EQ(project.GetOutputDiscFormat(), EDiscFormat::DVD);
    const _PROJECT_OPTIONS_DATA& options = *project.GetOptionsData();
    EXPECT_EQ(options.optTVData.nCropPercent, 5);
    EXPECT_EQ(options.optDiskMenuData.dwDVDMenuDuration, 40u);
    EXPECT_EQ(options.optDiskMenuData.nPlayMode, 2);
    EXPECT_EQ(options.optRecorderData.nCopies, 1);
    // The default volume label starts with "Photo Album of " and stays within kMaxVolumeLabel.
    EXPECT_EQ(options.optUDFData.szVolumeLabel.rfind("Photo Album of ", 0), 0u);
    EXPECT_LE(options.optUDFData.szVolumeLabel.size(), _UDF_OPTIONS_DATA::kMaxVolumeLabel);

    project.SetProjectTitle("my photo album");
    EXPECT_EQ(project.Get_bDirty(), 0); // the same text in other letter case changes nothing
    // With no albums, index 0 is refused and the active index stays -1.
    project.Put_nActiveAlbumIndex(0);
    EXPECT_EQ(project.Get_nActiveAlbumIndex(), -1);
}

TEST(Project, MoveAlbumPosPutsTheAlbumBeforeTheTarget)
{
    struct Case {
        int nTarget, nMoved;
        const char* order; // album names after the move
    } cases[] = {
        {0, 2, "CAB"}, // from after the target
        {2, 0, "BAC"}, // from before: the target's index is taken after the removal
        {1, 1, "ABC"}, // the same album: refused
    };
    for (const Case& c : cases) {
        CDVDProject project;
        for (const char* name : {"A", "B", "C"}) {
            CDVDAlbumImage* album = project.AllocImageAlbum();
            album->Set_strAlbumName(name);
            project.AddAlbum(album);
        }
        const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
        // albums is a reference to the project's array, so it shows the order after the move.
        project.MoveAlbumPos(albums[c.nTarget], albums[c.nMoved]);
        std::string order;
        for (const CDVDAlbumBase* album : albums)
            order += album->Get_strAlbumName();
        EXPECT_EQ(order, c.order);
    }
}

TEST(Project, DirtyOfAnyAlbumMakesTheProjectDirty)
{
    CDVDProject project;
    CDVDAlbumImage* album = project.AllocImageAlbum();
    project.AddAlbum(album);
    // Starts from a clean state, so the only dirty flag afterwards is the one set on the album.
    project.ClearAllDirty();
    album->Put_bDirty(1);
    // The project's own flag is cleared, yet Get_bDirty reports 1 because an album is dirty.
    // ClearAllDirty clears the albums as well.
    project.Put_bDirty(0);
    EXPECT_EQ(project.Get_bDirty(), 1);
    project.ClearAllDirty();
    EXPECT_EQ(project.Get_bDirty(), 0);
}

TEST(Project, VideoAlbumsWithNothingToPlayAreEmptyAndTheirMissingClipsBrokenLinks)
{
    testsupport::ScratchFolder folder;
    const std::string strClip = (folder / "clip.mp4").string();
    const std::string strGone = (folder / "gone.mp4").string();
    testsupport::WriteText(strClip, "a clip");
    CDVDProject project;
    // Each clip as a file and whether it keeps a segment.
    auto addAlbum = [&](const std::vector<std::pair<std::string, bool>>& clips) {
        CDVDAlbumMovie* pAlbum = project.AllocMovieAlbum();
        project.AddAlbum(pAlbum);
        for (const auto& [strFile, bSegment] : clips) {
            _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
            pClip->strFile = strFile;
            if (bSegment)
                pClip->segments.push_back({0, 1000, 0, 1500});
            pAlbum->AddVideoItemData(pClip, false);
        }
        return pAlbum;
    };
    // The four albums: no clips; two clips without segments; one clip with a segment, so not
    // empty; and segments on both clips but the second clip's file never written.
    CDVDAlbumMovie* pNoClips = addAlbum({});
    CDVDAlbumMovie* pNoSegments = addAlbum({{strClip, false}, {strClip, false}});
    addAlbum({{strClip, false}, {strClip, true}});
    CDVDAlbumMovie* pMissing = addAlbum({{strClip, true}, {strGone, true}});

    CDVDAlbumArray emptyAlbums;
    CAlbumBreakLinkInfoArray report;
    // emptyAlbums receives, in album order, each album with nothing to play. report gets one entry
    // for the album with a missing file, listing only that file, with no photo album attached
    // since it is a video album.
    project.FindInvalidObject(emptyAlbums, report);
    ASSERT_EQ(emptyAlbums.GetCount(), 2);
    EXPECT_EQ(emptyAlbums[0], pNoClips);
    EXPECT_EQ(emptyAlbums[1], pNoSegments);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]->Get_pAlbumBase(), pMissing);
    EXPECT_EQ(report[0]->Get_pImageAlbum(), nullptr);
    EXPECT_EQ(report[0]->GetStringArrayFileName(), std::vector<std::string>{strGone});
}

TEST(PhotoAlbum, MovingPhotosGroupsThemBeforeTheTarget)
{
    CDVDProject project;
    CDVDAlbumImage album(&project);
    CDVDImage* photos[4];
    for (CDVDImage*& photo : photos) {
        photo = new CDVDImage(nullptr);
        album.AddDVDImage(photo);
    }
    CDVDImageArray moved;
    // Moved in the order 3, 1, 0 before photo 1, giving 3, 0, 1, 2. The moved photos are grouped
    // in the order given in front of the target.
    moved.Add(photos[3]);
    moved.Add(photos[1]); // the target itself stays in place
    moved.Add(photos[0]);
    EXPECT_EQ(album.MoveDVDImagePos(photos[1], moved), 1);
    const CDVDImageArray& order = album.GetDVDImageArray();
    ASSERT_EQ(order.GetCount(), 4);
    EXPECT_EQ(order[0], photos[3]);
    EXPECT_EQ(order[1], photos[0]);
    EXPECT_EQ(order[2], photos[1]);
    EXPECT_EQ(order[3], photos[2]);
}

TEST(PhotoAlbum, DurationUndoIsLostWhenThePhotosChange)
{
    CDVDProject project;
    CDVDAlbumImage album(&project);
    auto* photo = new CDVDImage(nullptr);
    album.AddDVDImage(photo);
    photo->Put_nTwoDuration(9);
    // CopyDVDImageDuration stores the current durations, Reset sets each stored original to -1,
    // and Undo brings back the 9 from the copy.
    album.CopyDVDImageDuration();
    album.ResetDVDImageDuration();
    EXPECT_EQ(photo->Get_nOrgTwoDuration(), -1);
    EXPECT_EQ(album.UndoDVDImageDuration(), 1);
    EXPECT_EQ(photo->Get_nOrgTwoDuration(), 9);

    album.CopyDVDImageDuration();
    // Adding a photo after the copy makes the copy stale, so Undo returns 0.
    album.AddDVDImage(new CDVDImage(nullptr));
    EXPECT_EQ(album.UndoDVDImageDuration(), 0);
}

} // namespace
