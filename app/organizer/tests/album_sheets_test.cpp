// The album sheets with their preview pages: pages numbered round, the skin's bars on the pages that
// show them, and the previews stopped when their album goes, another is chosen or its clips change.
#include "organizer_fixture.h"

#include "organizer/organizer_ids.h"
#include "organizer/video_clips_page.h"

#include "preview/album_preview_container.h"
#include "preview/video_album_preview_container.h"
#include "preview/video_album_preview_wnd.h"
#include "testsupport/fixtures.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"

#include <QCoreApplication>

namespace {

class AlbumSheetsTest : public OrganizerTest {
protected:
    AlbumSheetsTest()
    {
        m_editor.reset();
        m_editor = std::make_unique<CAlbumEditorDlg>(nullptr, std::function<AlbumListSkin()>{}, nullptr, &m_skin);
        m_editor->SetPrompts(std::make_unique<ScriptedPrompts>(m_answers));
        m_editor->resize(1000, 600);
    }
    // The pages hand the skin's bars back as they go: the editor goes before the skin.
    ~AlbumSheetsTest() override { m_editor.reset(); }

    CAlbumPreviewContainer& PreviewPage() const { return *m_editor->GetPhotoSheet()->GetPreviewPage(); }
    bool SlideshowRunning() const { return PreviewPage().GetPreview()->IsPreviewRunning(); }
    CDVDAlbumImage* PhotoAlbum(int nIndex) const
    {
        return static_cast<CDVDAlbumImage*>(m_editor->GetAlbumList()->GetAlbum(nIndex));
    }
    // Selects the album, turns to the preview tab and plays the album from its start.
    void PlayOnPreviewPage(int nIndex)
    {
        m_editor->SelectAlbum(PhotoAlbum(nIndex));
        ui::SendMessage(m_editor.get(), kMsgPhotoTabChosen, 3, 0);
        PreviewPage().Play(true);
    }
    // A clip of a real 2-second video file, appended to the album.
    void AddClip(CDVDAlbumMovie* pAlbum)
    {
        if (m_clip.empty())
            m_clip = testsupport::Ffmpeg(m_scratch / "clip.mp4",
                                         {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-pix_fmt",
                                          "yuv420p", "-c:v", "mpeg4"});
        _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
        pClip->strFile = pClip->strFileSrc = m_clip.string();
        pClip->dwTransDuration = 0;
        pClip->segments.push_back({0, 2000, 0, 2000});
        pAlbum->AddVideoItemData(pClip, false);
    }

    // The album's sound plays on no real device.
    testsupport::ScopedEnv m_audio{"SDL_AUDIODRIVER", "dummy"};
    CMinorSkin m_skin;
    std::filesystem::path m_clip;
};

TEST_F(AlbumSheetsTest, PagesAreNumberedRoundAndTheSkinsBarsSitOnThem)
{
    CAlbumPropSheet& photos = *m_editor->GetPhotoSheet();
    CVideoAlbumPropSheet& videos = *m_editor->GetVideoSheet();
    EXPECT_EQ(photos.widget(3), photos.GetPreviewPage());
    EXPECT_EQ(videos.widget(1), videos.GetPreviewPage());
    const struct {
        int n;
        int nPhotoPage;
        int nVideoPage;
    } cases[] = {{3, 3, 1}, {5, 1, 1}, {4, 0, 0}, {2, 2, 0}};
    for (const auto& c : cases) {
        photos.SelectPage(c.n);
        videos.SelectPage(c.n);
        EXPECT_EQ(photos.currentIndex(), c.nPhotoPage) << c.n;
        EXPECT_EQ(videos.currentIndex(), c.nVideoPage) << c.n;
    }

    for (QWidget* pBar : {static_cast<QWidget*>(&m_skin.m_albumPreviewPlayBeginButton),
                          static_cast<QWidget*>(&m_skin.m_albumPreviewPlayCurrentButton),
                          static_cast<QWidget*>(&m_skin.m_albumPreviewStopButton)})
        EXPECT_EQ(pBar->parentWidget(), photos.GetPreviewPage());
    for (QWidget* pBar : {static_cast<QWidget*>(&m_skin.m_albumPreviewPlayBeginButton2),
                          static_cast<QWidget*>(&m_skin.m_albumPreviewStopButton2)})
        EXPECT_EQ(pBar->parentWidget(), videos.GetPreviewPage());
    EXPECT_EQ(videos.GetClipsPage()->ButtonBar(), &m_skin.m_videoClipsToolbar);
    EXPECT_EQ(m_skin.m_videoClipsToolbar.parentWidget(), videos.GetClipsPage());
}

TEST_F(AlbumSheetsTest, ChoosingAnotherAlbumOrDeletingThePlayingOneStopsTheSlideshowPreview)
{
    MakeAlbums("AB");
    for (int i = 0; i < 2; ++i) {
        CDVDAlbumImage* pAlbum = PhotoAlbum(i);
        m_editor->AddPhotoFile(pAlbum, Photo("photos", std::to_string(i) + ".jpg"), nullptr, nullptr);
    }
    m_editor->show();

    PlayOnPreviewPage(0);
    ASSERT_TRUE(SlideshowRunning());
    // The user picks the other album while the preview tab stays up.
    m_editor->GetAlbumList()->setCurrentRow(1);
    ASSERT_EQ(m_editor->GetPhotoSheet()->currentWidget(), &PreviewPage());
    QCoreApplication::processEvents();
    EXPECT_FALSE(SlideshowRunning());

    PlayOnPreviewPage(1);
    ASSERT_TRUE(SlideshowRunning());
    m_answers.deletes.push_back(true);
    m_editor->DeleteSelectedAlbum();
    EXPECT_FALSE(SlideshowRunning());
    EXPECT_EQ(ProjectNames(), std::vector<std::string>{"A"});
}

TEST_F(AlbumSheetsTest, TheVideoPreviewPlaysOnForItsOwnAlbumAndStopsForAnotherOrAClipChange)
{
    CDVDAlbumMovie* pFirst = m_editor->CreateVideoAlbum("One");
    AddClip(pFirst);
    CVideoAlbumPropSheet& sheet = *m_editor->GetVideoSheet();
    CVideoClipsPage& clips = *sheet.GetClipsPage();
    CVideoAlbumPreviewWnd& window = *sheet.GetPreviewPage()->GetVideoWindow();
    clips.FillList(pFirst);
    sheet.GetPreviewPage()->Play();
    ASSERT_TRUE(window.IsPlaying());

    // The album already shown: nothing changes, not even a list behind its album.
    AddClip(pFirst);
    sheet.SetAlbum(pFirst);
    EXPECT_TRUE(window.IsPlaying());
    EXPECT_EQ(clips.RowCount(), 1);

    CDVDAlbumMovie* pSecond = m_project.AllocMovieAlbum();
    m_project.AddAlbum(pSecond);
    sheet.SetAlbum(pSecond);
    EXPECT_FALSE(window.IsPlaying());
    EXPECT_EQ(clips.RowCount(), 0);

    // Removing clips stops the album's preview first.
    sheet.SetAlbum(pFirst);
    ASSERT_EQ(clips.RowCount(), 2);
    sheet.GetPreviewPage()->Play();
    ASSERT_TRUE(window.IsPlaying());
    clips.RemoveAll();
    EXPECT_FALSE(window.IsPlaying());
    EXPECT_EQ(pFirst->Get_nVideoItemCount(), 0);
}

} // namespace
