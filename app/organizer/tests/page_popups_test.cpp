// The album pages' context menus are the organize page's popups: a right click over a page's list opens
// the popup of that list, with its items as the page's state allows, and the item chosen reaches the
// page's command.
#include "windowtests/flat_skin_program.h"
#include "editor_popups.h"
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"
#include "organizer/video_clips_page.h"

#include "timeline/timeline_ctrl.h"

#include "shellcore/app_settings.h"
#include "testsupport/fixtures.h"
#include "ui/cool_button_bar.h"
#include "ui/main_skin.h"
#include "ui/message_event.h"

#include "korrin/dvd_image.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTest>

namespace {

class PagePopupsTest : public OrganizerTest {
protected:
    PagePopupsTest() { LoadEditorMenus(m_editor.get()); }
    ~PagePopupsTest() override
    {
        // The pages hold the skin's bars: they go before the skin.
        GetPhotoCache().StopThread();
        m_editor.reset();
    }

    // Album A of three photos, the tab of the photo sheet shown.
    CDVDAlbumImage* ShowPhotoAlbum(int nTab)
    {
        MakeAlbums("A");
        CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
        for (const char* pszName : {"a.jpg", "b.jpg", "c.jpg"})
            m_editor->AddPhotoFile(pAlbum, Photo("Page", pszName), nullptr, nullptr);
        m_editor->ShowSelectedAlbumInPhotoPage(1);
        ui::SendMessage(m_editor.get(), kMsgPhotoTabChosen, WPARAM(nTab), 0);
        m_editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
        QApplication::processEvents();
        return pAlbum;
    }
    // A right click at the middle of the widget, answered by choosing nChoose.
    static OpenedPopup RightClick(QWidget* pWidget, unsigned nChoose)
    {
        return AnswerPopup(nChoose, [pWidget] { RequestContextMenu(pWidget, pWidget->rect().center()); });
    }
    // A button of a skin bar pressed, answered by choosing nChoose.
    static OpenedPopup PressBarButton(QWidget* pPage, unsigned nNotify, int nButton, unsigned nChoose)
    {
        return AnswerPopup(nChoose, [=] { ui::SendMessage(pPage, nNotify, WPARAM(nButton), 0); });
    }
    CMainSkin& Skin()
    {
        if (m_skin.GetSkinFilePath().empty())
            m_skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
        return m_skin;
    }

    CMainSkin m_skin;
};

TEST_F(PagePopupsTest, PhotoListOpensThePhotoPopup)
{
    CDVDAlbumImage* pAlbum = ShowPhotoAlbum(0);
    CAlbumPhotoDlg& page = *PhotoPage();
    SelectRows({});
    QWidget* list = page.GetVisibleView()->viewport();
    const OpenedPopup seen = RightClick(list, CAlbumPhotoDlg::kCmdDetailsView);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.strName, "_editor_");
    EXPECT_FALSE(seen.Enabled(kCmdRemovePhotos)) << "nothing is selected";
    EXPECT_TRUE(seen.Enabled(kCmdRandomizeSlideOrder)) << "three slides";
    EXPECT_TRUE(seen.Checked(CAlbumPhotoDlg::kCmdThumbnailsView));
    EXPECT_FALSE(page.IsThumbnailView());

    SelectRows({1});
    list = page.GetVisibleView()->viewport();
    EXPECT_TRUE(RightClick(list, kCmdRemovePhotos).Enabled(kCmdRemovePhotos));
    EXPECT_EQ(pAlbum->GetDVDImageCount(), 2);
    EXPECT_EQ(Column(CAlbumPhotoDlg::kName), (std::vector<std::string>{"a.jpg", "c.jpg"}));

    // The edit bar and the column headers are no part of the list.
    EXPECT_FALSE(RightClick(page.GetPhotoList()->header(), 0).bOpened);
}

TEST_F(PagePopupsTest, EditBarMoreButtonOpensTheMorePopup)
{
    CDVDAlbumImage* pAlbum = ShowPhotoAlbum(0);
    CAlbumPhotoDlg& page = *PhotoPage();
    page.AttachEditBar(&Skin());
    SelectRows({2});
    const OpenedPopup seen = PressBarButton(&page, kMsgEditBar, 8, kCmdSetAlbumThumbnail);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.strName, "_editor_more");
    EXPECT_TRUE(seen.Enabled(kCmdSetAlbumThumbnail)) << "one photo selected";
    EXPECT_EQ(pAlbum->Get_pAlbumImage(), pAlbum->GetDVDImageArray().GetAt(2));
}

// The slide the options page's timeline made active (its transition item chosen, as opening the
// transition's dialog does) comes up selected on the photo tab, and the edit bar agrees with the
// selection: Remove, both rotations, Edit and Auto are on, as the popup offers them.
TEST_F(PagePopupsTest, ThePhotoTabShowsTheTimelinesSlideSelectedWithTheBarToMatch)
{
    CDVDAlbumImage* pAlbum = ShowPhotoAlbum(1);
    CAlbumPhotoDlg& page = *PhotoPage();
    page.AttachEditBar(&Skin());
    const CCoolButtonBar& bar = *Skin().GetEditButtonBar();
    page.ClearSelection();
    ASSERT_FALSE(bar.IsButtonEnabled(2));
    CTimelineCtrl& timeline = *m_editor->GetPhotoSheet()->GetOptionsPage()->GetTimeline();
    timeline.RebuildVideoTrack();
    CTLVideoTrack& track = *timeline.GetVideoTrack();
    track.SelectItem(track.GetItem(2)); // title, first photo, then the second photo's transition
    ASSERT_EQ(pAlbum->Get_pActiveDVDImage(), pAlbum->GetDVDImageArray().GetAt(1));

    ui::SendMessage(m_editor.get(), kMsgPhotoTabChosen, 0, 0);
    QApplication::processEvents();
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(page.SelectedRows(), std::vector<int>{1});
    for (int nButton = 2; nButton <= 6; ++nButton)
        EXPECT_TRUE(bar.IsButtonEnabled(nButton)) << "button " << nButton;
}

TEST_F(PagePopupsTest, OptionsPageListsAndTimelineOpenTheirPopups)
{
    CDVDAlbumImage* pAlbum = ShowPhotoAlbum(1);
    CAlbumOptionsOneDlg& page = *m_editor->GetPhotoSheet()->GetOptionsPage();
    ASSERT_TRUE(page.isVisible());
    pAlbum->RemoveAllBackgroundMusic();
    for (const char* pszName : {"one.wav", "two.wav"})
        ASSERT_TRUE(pAlbum->AddBackgroundMusic(testsupport::MakeTone(m_scratch / pszName, 1).string()));
    page.SetAlbum(pAlbum);
    page.m_pTransitionList->clearSelection();
    pAlbum->Set_pActiveDVDImage(nullptr);
    GetAppSettings().m_transition.m_bShowTooltips = 1;

    struct Case {
        QWidget* pWhere;
        const char* pszName;
        unsigned nDisabled; // for want of a selection or an active photo
        unsigned nEnabled;
    };
    const Case cases[] = {
        {page.m_pTransitionList->viewport(), "_editor_transition_700", CAlbumOptionsOneDlg::kCmdApplyToSelected,
         CAlbumOptionsOneDlg::kCmdNoTransitions},
        {page.m_pMusicList->viewport(), "_editor_music_list_700", CAlbumOptionsOneDlg::kCmdRemoveMusic,
         CAlbumOptionsOneDlg::kCmdAddMusic},
        {page.GetTimeline(), "_editor_timeline_700", kCmdRotateClockwise, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const OpenedPopup seen = RightClick(c.pWhere, 0);
        ASSERT_TRUE(seen.bOpened);
        EXPECT_EQ(seen.strName, c.pszName);
        EXPECT_FALSE(seen.Enabled(c.nDisabled));
        if (c.nEnabled) {
            EXPECT_TRUE(seen.Enabled(c.nEnabled));
        }
    }

    // The tooltips item shows the setting and toggles it.
    const OpenedPopup tooltips = RightClick(page.m_pTransitionList->viewport(), CAlbumOptionsOneDlg::kCmdShowTooltips);
    EXPECT_TRUE(tooltips.Checked(CAlbumOptionsOneDlg::kCmdShowTooltips));
    EXPECT_EQ(GetAppSettings().m_transition.m_bShowTooltips, 0);

    // A selected record is removed.
    page.m_pMusicList->setCurrentItem(page.m_pMusicList->topLevelItem(0));
    EXPECT_TRUE(RightClick(page.m_pMusicList->viewport(), CAlbumOptionsOneDlg::kCmdRemoveMusic)
                    .Enabled(CAlbumOptionsOneDlg::kCmdRemoveMusic));
    ASSERT_EQ(pAlbum->Get_listBkMusic().size(), 1u);
    EXPECT_EQ(std::filesystem::path(pAlbum->Get_listBkMusic().front()->strPath).filename(), "two.wav");

    // The timeline's items are the photo page's commands on the album's active photo.
    CDVDImage* pActive = pAlbum->GetDVDImageArray().GetAt(1);
    pAlbum->Set_pActiveDVDImage(pActive);
    EXPECT_TRUE(RightClick(page.GetTimeline(), kCmdRotateClockwise).Enabled(kCmdRotateClockwise));
    EXPECT_EQ(pActive->Get_nRotateAngle(), 90);
    EXPECT_EQ(pAlbum->GetDVDImageArray().GetAt(0)->Get_nRotateAngle(), 0);
}

TEST_F(PagePopupsTest, MusicBarMoreButtonOpensTheTransitionsPopup)
{
    ShowPhotoAlbum(1);
    CAlbumOptionsOneDlg& page = *m_editor->GetPhotoSheet()->GetOptionsPage();
    page.SetSkins(&Skin(), nullptr);
    CTransitionSettings& settings = GetAppSettings().m_transition;
    settings.m_bShowTransSubsetInList = 1;
    const OpenedPopup seen = PressBarButton(&page, kMsgMusicBar, 10, CAlbumOptionsOneDlg::kCmdRandomFromAll);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.strName, "_editor_tm_more");
    EXPECT_TRUE(seen.Enabled(CAlbumOptionsOneDlg::kCmdRandomFromAll)) << "with an album";
    EXPECT_EQ(settings.m_bShowTransSubsetInList, 0) << "the whole list again";
    page.SetSkins(nullptr, nullptr);
}

TEST_F(PagePopupsTest, ClipListOpensTheClipsPopup)
{
    CDVDAlbumMovie* pAlbum = m_editor->CreateVideoAlbum("Clips");
    const std::string strClip = FileOfSize("clip.mpg", 2048);
    for (int i = 0; i < 2; ++i) {
        _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
        pClip->strFile = pClip->strFileSrc = strClip;
        pClip->segments = {{0, 1000, 0, 1000}};
        pAlbum->AddVideoItemData(pClip, false);
    }
    CVideoClipsPage& page = *m_editor->GetVideoSheet()->GetClipsPage();
    page.FillList(pAlbum);
    page.DeselectAll();

    const OpenedPopup seen = RightClick(page.CurrentView()->viewport(), CVideoClipsPage::kCmdSelectAll);
    ASSERT_TRUE(seen.bOpened);
    EXPECT_EQ(seen.strName, "_editor_video_clips_dlg");
    EXPECT_FALSE(seen.Enabled(CVideoClipsPage::kCmdRemove)) << "nothing is selected";
    EXPECT_TRUE(seen.Enabled(CVideoClipsPage::kCmdRemoveAll));
    EXPECT_TRUE(seen.Checked(CVideoClipsPage::kCmdThumbnails));
    EXPECT_FALSE(seen.Checked(CVideoClipsPage::kCmdDetails));
    EXPECT_EQ(page.SelectedClips().size(), 2u);

    EXPECT_TRUE(
        RightClick(page.CurrentView()->viewport(), CVideoClipsPage::kCmdRemove).Enabled(CVideoClipsPage::kCmdRemove));
    EXPECT_EQ(page.RowCount(), 0);
    EXPECT_EQ(pAlbum->Get_nVideoItemCount(), 0);
    const OpenedPopup empty = RightClick(page.CurrentView()->viewport(), 0);
    EXPECT_FALSE(empty.Enabled(CVideoClipsPage::kCmdRemoveAll));
    EXPECT_FALSE(empty.Enabled(CVideoClipsPage::kCmdSelectAll));
}

} // namespace
