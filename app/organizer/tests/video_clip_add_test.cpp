// A real clip added to the selected video album by each way in: the clip page shows it at once, with
// its picture and length, without the album being selected again. The explore bar lists no clips, so
// the page's Add asks the main window for "Add Video Clips..." and its Add All adds what the bar
// holds, as the bar's own Add All does.
#include "organizer_fixture.h"

#include "organizer/video_clips_page.h"

#include "core/messages.h"
#include "organizer/explore_bar_dlg.h"
#include "testsupport/fixtures.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

class VideoClipAddTest : public OrganizerTest {
protected:
    VideoClipAddTest()
    {
        CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(CVideoClipsPage::InsertVideoFilesProc);
        // The main window's part: its "Add Video Clips..." command reaches the editor.
        m_hMainWnd = CreateMessageWindow(0, [this](CMessage& message) {
            if (message.nMessage == ui::WM_COMMAND && message.wParam == CVideoClipsPage::kCmdAddVideoClips)
                m_editor->OnAddVideoClips();
            return LRESULT{0};
        });
        CDVDProject::SetGlobalMainHWnd(m_hMainWnd);
        // The bar and the editor share a window, as on the organize page.
        m_editor->setParent(&m_window);
        auto* pLayout = new QVBoxLayout(&m_window);
        pLayout->addWidget(m_editor.get(), 2);
        pLayout->addWidget(m_bar, 1);
        m_window.resize(1000, 900);
        m_window.show();
        std::filesystem::create_directories(m_scratch / "Clips");
        m_strClip = testsupport::Ffmpeg(m_scratch / "Clips" / "walk.mp4",
                                        {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=25", "-t", "1.2", "-c:v",
                                         "libx264", "-pix_fmt", "yuv420p"})
                        .string();
        m_bar->ShowFolder((m_scratch / "Clips").string());
        m_bar->WaitForThumbnails();
    }
    ~VideoClipAddTest() override
    {
        m_editor->setParent(nullptr);
        CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(nullptr);
        CDVDProject::SetGlobalMainHWnd(0);
        DestroyMessageWindow(m_hMainWnd);
    }

    CVideoClipsPage& Page() const { return *m_editor->GetVideoSheet()->GetClipsPage(); }

    QWidget m_window;
    CExploreBarDlg* m_bar = new CExploreBarDlg(&m_window);
    std::string m_strClip;
    HWND m_hMainWnd = 0;
};

TEST_F(VideoClipAddTest, EachWayInShowsTheClipOnThePageAtOnce)
{
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"Add Video Clips...",
         [&] {
             m_answers.files = {{m_strClip}};
             EXPECT_TRUE(m_editor->OnAddVideoClips());
         }},
        {"the page's Add",
         [&] {
             m_answers.files = {{m_strClip}};
             Page().OnAddFiles();
             PumpMessages();
         }},
        {"a drop from the desktop", [&] { m_editor->AddDroppedFiles({m_strClip}); }},
    };
    CDVDAlbumMovie* pAlbum = m_editor->CreateVideoAlbum("Walks");
    ASSERT_EQ(m_editor->GetSelectedMovieAlbum(), pAlbum);
    int nClips = 0;
    for (const auto& [pszRoad, add] : roads) {
        add();
        ++nClips;
        ASSERT_EQ(pAlbum->Get_nVideoItemCount(), nClips) << pszRoad;
        ASSERT_EQ(Page().RowCount(), nClips) << pszRoad;
        const _DV_LIST_ITEM_DATA* pShown = Page().ClipAt(nClips - 1);
        EXPECT_EQ(pShown, pAlbum->Get_pVideoItemData(nClips - 1)) << pszRoad;
        EXPECT_EQ(Page().Model().item(nClips - 1, CVideoClipsPage::kColumnName)->text(), "walk.mp4") << pszRoad;
        EXPECT_EQ(Page().Model().item(nClips - 1, CVideoClipsPage::kColumnDuration)->text(), "00:00:01") << pszRoad;
        EXPECT_EQ(pShown->nThumbnailWidth, 240) << pszRoad;
    }
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Walks"});
    EXPECT_TRUE(m_boxes.empty());

    // Add All: the bar's photo goes into a new photo album; the clips stay.
    Photo("Clips", "view.jpg");
    m_bar->ShowFolder((m_scratch / "Clips").string());
    m_bar->WaitForThumbnails();
    Page().OnAddAllFiles();
    EXPECT_EQ(ListNames().size(), 2u);
    EXPECT_EQ(pAlbum->Get_nVideoItemCount(), int(roads.size()));
}

// A file chosen in "Add Video Clips..." that cannot become a clip is named, whatever its extension: a
// text file named like a clip, and one with an extension the explore bar does not list.
TEST_F(VideoClipAddTest, AChosenFileThatCannotBeAClipIsNamed)
{
    std::vector<std::string> asked;
    SetUnsupportedMediaQuestion([&asked](QWidget*, const std::string& strText) {
        asked.push_back(strText);
        return false;
    });
    CDVDAlbumMovie* pAlbum = m_editor->CreateVideoAlbum("Walks");
    for (const char* pszName : {"notes.mp4", "notes.mkv"}) {
        std::ofstream(m_scratch / pszName) << "not a recording";
        m_answers.files = {{(m_scratch / pszName).string()}};
        m_editor->OnAddVideoClips();
    }
    SetUnsupportedMediaQuestion({});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("notes.mp4"), std::string::npos) << asked[0];
    EXPECT_NE(asked[1].find("notes.mkv"), std::string::npos) << asked[1];
    EXPECT_EQ(pAlbum->Get_nVideoItemCount(), 0);
}

// A phone's two clips, a portrait H.264 and a landscape HEVC one of full HD with sound, join a project
// that holds a photo album: both at once through "Add Video Clips..." while the photo album is
// selected (a video album is made for them), then one after the other through the clips page's Add.
// Each comes with its picture, and the program lives.
TEST_F(VideoClipAddTest, APhonesPortraitAndLandscapeHdClipsJoinAProjectWithPhotos)
{
    const auto PhoneClip = [this](const char* pszName, const char* pszSize, std::vector<std::string> codec) {
        std::vector<std::string> args = {"-f", "lavfi", "-i",   std::string("testsrc2=rate=10:size=") + pszSize,
                                         "-f", "lavfi", "-i",   "sine=frequency=440",
                                         "-t", "3",     "-c:a", "aac"};
        args.insert(args.end(), codec.begin(), codec.end());
        return testsupport::Ffmpeg(m_scratch / "Phone" / pszName, args).string();
    };
    std::filesystem::create_directories(m_scratch / "Phone");
    const std::string strPortrait =
        PhoneClip("portrait.mp4", "1080x1920", {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    const std::string strLandscape =
        PhoneClip("landscape.mp4", "1920x1080",
                  {"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=error", "-tag:v", "hvc1"});

    m_answers.files = {{Photo("Photos", "beach.jpg", 800, 600)}};
    ASSERT_TRUE(m_editor->OnAddPhotos());
    ASSERT_NE(m_editor->GetSelectedImageAlbum(), nullptr);

    m_answers.files = {{strPortrait, strLandscape}};
    ASSERT_TRUE(m_editor->OnAddVideoClips());
    CDVDAlbumMovie* pAlbum = m_editor->GetSelectedMovieAlbum();
    ASSERT_NE(pAlbum, nullptr);
    ASSERT_EQ(pAlbum->Get_nVideoItemCount(), 2);

    for (const std::string& strClip : {strPortrait, strLandscape}) {
        m_answers.files = {{strClip}};
        Page().OnAddFiles();
        PumpMessages();
    }
    ASSERT_EQ(pAlbum->Get_nVideoItemCount(), 4);
    ASSERT_EQ(Page().RowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const _DV_LIST_ITEM_DATA* pClip = pAlbum->Get_pVideoItemData(i);
        EXPECT_EQ(pClip->strFile, i % 2 ? strLandscape : strPortrait);
        EXPECT_EQ(pClip->videoFormat.biWidth, i % 2 ? 1920 : 1080);
        EXPECT_EQ(pClip->thumbnailBits.size(), size_t{240} * 180 * 3);
        EXPECT_EQ(pClip->bHasAudio, 1);
    }
    EXPECT_EQ(m_project.GetAlbumCount(), 2);
    EXPECT_TRUE(m_boxes.empty());
    m_window.repaint(); // the page draws the four thumbnails
}

} // namespace
