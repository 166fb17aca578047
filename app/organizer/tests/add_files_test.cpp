// Adding photos, music and clips: which album they go to, the size floors of music, the folder
// question of a drop, and the rows the photo page shows for them.
#include "explore_bar_beside.h"
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"

namespace {

using AddFilesTest = OrganizerTest;

// A file is usable only above its floor: 30,720 bytes for mp3 and 307,200 for wav, whatever the
// extension's case. A file exactly at the floor is refused, and so is a file that does not exist.
TEST_F(AddFilesTest, MusicNeedsMoreThanItsFloorAndAWavMoreThanAnMp3)
{
    struct Case {
        const char* name;
        size_t nBytes;
        bool bUsable;
    };
    // Each pair straddles a floor by one byte; the 200 KB wav shows that the wav floor is higher
    // than the mp3 one.
    const Case cases[] = {
        {"small.mp3", 20 * 1024, false}, {"floor.mp3", 30720, false},      {"above.mp3", 30721, true},
        {"big.mp3", 200 * 1024, true},   {"small.wav", 200 * 1024, false}, {"floor.WAV", 307200, false},
        {"above.Wav", 307201, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAlbumEditorDlg::IsUsableMusicFile(FileOfSize(c.name, c.nBytes)), c.bUsable) << c.name;
    EXPECT_FALSE(CAlbumEditorDlg::IsUsableMusicFile((m_scratch / "missing.mp3").string()));
}

// The text file is ignored. The two photos make one album named after their folder, and each keeps
// its path exactly as given. The first photo becomes the album's picture, the rows are numbered
// from 0001, and both new rows are selected.
TEST_F(AddFilesTest, DroppedFilesKeepTheirPathsAndMakeAnAlbumNamedAfterTheirFolder)
{
    const std::string strPhoto = Photo("Holiday", "Beach.JPG");
    const std::string strOther = Photo("Holiday", "Sea.jpeg");
    FileOfSize("notes.txt", 10);
    m_editor->AddDroppedFiles({strPhoto, (m_scratch / "notes.txt").string(), strOther});
    ASSERT_EQ(ListNames(), std::vector<std::string>{"Holiday"});
    auto* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0));
    ASSERT_EQ(pAlbum->GetDVDImageCount(), 2);
    EXPECT_EQ(pAlbum->GetDVDImageArray().GetAt(0)->Get_strPathName(), strPhoto); // case kept
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), pAlbum->GetDVDImageArray().GetAt(0));
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber), (std::vector<std::string>{"0001", "0002"}));
    EXPECT_EQ(Column(CAlbumPhotoDlg::kName), (std::vector<std::string>{"Beach.JPG", "Sea.jpeg"}));
    EXPECT_EQ(PhotoPage()->SelectedRows(), (std::vector<int>{0, 1})); // the added photos are selected
}

// Only the first folder of the drop is asked about, and its answer also covers Party. A No leaves
// only the loose photo. In the second drop, one Yes with sub-folders adds Trip's a, Day2/b and
// Party's c, so the count goes from 1 to 4.
TEST_F(AddFilesTest, ADroppedFolderAsksOnceAndItsAnswerHoldsForTheWholeDrop)
{
    const ExploreBarBeside beside(*m_editor); // the organize view's bar, which walks the folders
    const std::string strLoose = Photo("Loose", "one.jpg");
    Photo("Trip", "a.jpg");
    Photo("Trip/Day2", "b.jpg");
    Photo("Party", "c.jpg");
    const std::string strTrip = (m_scratch / "Trip").string();
    const std::string strParty = (m_scratch / "Party").string();

    m_answers.addDirectory = {{false, 0}};
    m_editor->AddDroppedFiles({strTrip, strLoose, strParty});
    EXPECT_EQ(m_answers.questions,
              std::vector<std::string>{"Do you want to add photos of " + strTrip + " to the album?"});
    auto* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0));
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 1); // No: only the photo

    m_answers.questions.clear();
    m_answers.addDirectory = {{true, 1}};
    m_editor->AddDroppedFiles({strTrip, strParty});
    EXPECT_EQ(m_answers.questions.size(), 1u);
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 4); // Yes with sub-folders: a, Day2/b and c
}

// tiny.mp3, at 20 KB, is under the mp3 floor, and short.wav, at 200 KB, is under the wav floor, so
// the music list keeps its size and the sheet stays on page 0. garbage.mp3 passes the floor, and
// adding it turns the sheet to the options page.
TEST_F(AddFilesTest, MusicGoesToTheActivePhotoAlbumThroughTheFloors)
{
    MakeAlbums("A");
    auto* pAlbum = static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(0));
    const size_t nBefore = pAlbum->Get_listBkMusic().size();
    CDVDAlbumImage* pTarget = pAlbum;
    EXPECT_EQ(m_editor->AddMusicToAlbum(pTarget, FileOfSize("tiny.mp3", 20 * 1024)), 1); // refused, still 1
    EXPECT_EQ(m_editor->AddMusicFile(FileOfSize("short.wav", 200 * 1024), 1), 1);
    EXPECT_EQ(pAlbum->Get_listBkMusic().size(), nBefore);
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 0); // kept the page
    m_editor->AddMusicFile(FileOfSize("garbage.mp3", 200 * 1024), 0);
    EXPECT_EQ(m_editor->GetPhotoSheet()->currentIndex(), 1); // the options page with the music list
}

// The clips page registers the routine that makes a clip of a file; a stand-in records its calls.
std::vector<std::string> g_insertedClips;
// Records "album:path" for each insertion and returns the address of one static clip, so callers
// get a non-null result.
_DV_LIST_ITEM_DATA* RecordClip(CDVDAlbumMovie* pAlbum, _DV_LIST_ITEM_DATA*, const char* szPath)
{
    g_insertedClips.push_back(pAlbum->Get_strAlbumName() + ":" + szPath);
    static _DV_LIST_ITEM_DATA clip;
    return &clip;
}

// The routine registered before the test is put back at the end. With photo album A selected,
// adding a clip creates a video album after B and inserts the clip there. The second call finds no
// chosen files and returns false.
TEST_F(AddFilesTest, AClipAddedUnderAPhotoAlbumMakesAVideoAlbumAtTheEnd)
{
    const InsertVideoFilesProc pBefore = CDVDAlbumMovie::GetProcInsertVideoFilesFuncPtr();
    CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(RecordClip);
    g_insertedClips.clear();
    MakeAlbums("AB");
    m_editor->SelectAlbum(m_editor->GetAlbumList()->GetAlbum(0));
    m_answers.files = {{(m_scratch / "clip.MP4").string()}};
    EXPECT_TRUE(m_editor->OnAddVideoClips());
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"A", "B", "My Video Clips"}));
    EXPECT_EQ(g_insertedClips, std::vector<std::string>{"My Video Clips:" + (m_scratch / "clip.MP4").string()});
    EXPECT_FALSE(m_editor->OnAddVideoClips()); // cancelled
    CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(pBefore);
}

// The video album stays empty, and the two photos make a new album named after their folder, which
// becomes the current one.
TEST_F(AddFilesTest, PhotosChosenWhileAVideoAlbumIsSelectedGoToANewPhotoAlbum)
{
    CDVDAlbumMovie* pVideo = m_editor->CreateVideoAlbum("Clips");
    m_answers.files = {{Photo("Garden", "rose.png"), Photo("Garden", "tulip.bmp")}};
    EXPECT_TRUE(m_editor->OnAddPhotos());
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Clips", "Garden"}));
    EXPECT_EQ(pVideo->Get_nVideoItemCount(), 0);
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(m_editor->GetCurrentAlbum())->GetDVDImageCount(), 2);
}

// With four rows present, the explored photo is numbered from the list's count, so it gets "0005".
TEST_F(AddFilesTest, RowsCountFromTheListAndShowSizesInKilobytes)
{
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    for (int i = 0; i < 4; ++i)
        m_editor->AddPhotoFile(pAlbum, Photo("Rows", "p" + std::to_string(i) + ".jpg"), nullptr, nullptr);
    m_editor->ShowSelectedAlbumInPhotoPage(1);
    CDVDImage explored(nullptr);
    explored.Put_strPathName(FileOfSize("big.jpg", 1536000));
    ASSERT_NE(m_editor->AddExplorePhoto(pAlbum, &explored), nullptr);
    ASSERT_EQ(PhotoList()->topLevelItemCount(), 5);
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber)[4], "0005");

    // A reader stops at the picture's end: zeros after it make the file 1,536,000 bytes long.
    const std::string strSized = Photo("Rows", "sized.jpg", 640, 480);
    std::filesystem::resize_file(strSized, 1536000);
    CDVDImage photo(nullptr);
    photo.Put_strPathName(strSized);
    // Before the picture is read, only one text comes back; after GetThumbnail, every column is
    // filled. 1,536,000 bytes / 1024 is exactly 1500, shown as "1,500 KB".
    EXPECT_EQ(CAlbumPhotoDlg::RowTexts(photo, 12, "%04d", true).size(), 1u); // not read yet
    photo.GetThumbnail(false, false);                                        // as the loader does
    const std::vector<std::string> texts = CAlbumPhotoDlg::RowTexts(photo, 12, "%04d", true);
    ASSERT_EQ(texts.size(), size_t(CAlbumPhotoDlg::kColumnCount));
    EXPECT_EQ(texts[CAlbumPhotoDlg::kNumber], "0012");
    EXPECT_EQ(texts[CAlbumPhotoDlg::kName], "sized.jpg");
    EXPECT_EQ(texts[CAlbumPhotoDlg::kSize], "1,500 KB");
    EXPECT_EQ(texts[CAlbumPhotoDlg::kDimensions], "  640 x 480");
    EXPECT_EQ(texts[CAlbumPhotoDlg::kPath], (m_scratch / "Rows").string());
}

} // namespace
