// The options page's music tools and bars: trimming, recording, matching and resetting durations, the
// random subset, and the timeline it hosts.
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"

#include "audiotools/record_sound_dlg.h"
#include "timeline/timeline_ctrl.h"
#include "timeline/timeline_messages.h"
#include "audiotools/trim_audio_dlg.h"

#include "shellcore/app_settings.h"
#include "shellcore/transition_catalogue.h"
#include "shelldialogs/question_box.h"
#include "shelldialogs/random_transition_dlg.h"
#include "testsupport/fixtures.h"
#include "ui/balloon_tip.h"
#include "ui/color_pick_button.h"
#include "windowtests/colour_choice.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/percent_bar_static.h"
#include "ui/transition_preview.h"

#include "korrin/album_records.h"
#include "korrin/dvd_image.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <list>

namespace {

class OptionsPageToolsTest : public OrganizerTest {
protected:
    void SetUp() override
    {
        OrganizerTest::SetUp();
        MakeAlbums("A");
        m_pAlbum = m_editor->GetSelectedImageAlbum();
        m_pAlbum->RemoveAllBackgroundMusic();
        m_page = m_editor->GetPhotoSheet()->GetOptionsPage();
        SetQuestionHandler([this](QWidget*, const ui::BoxRequest& box) {
            m_questions.push_back(box.text);
            return m_nAnswer;
        });
    }
    void TearDown() override
    {
        SetQuestionHandler({});
        OrganizerTest::TearDown();
    }

    // Songs of the lengths in seconds, in order, on the page.
    void AddSongs(const std::vector<double>& seconds)
    {
        for (size_t i = 0; i < seconds.size(); ++i)
            ASSERT_TRUE(m_pAlbum->AddBackgroundMusic(
                testsupport::MakeTone(m_scratch / ("song" + std::to_string(i) + ".wav"), seconds[i]).string()));
        m_page->SetAlbum(m_pAlbum);
    }
    _AUDIO_SOURCE* Record(int n) const { return *std::next(m_pAlbum->Get_listBkMusic().begin(), n); }
    void SelectRow(int n)
    {
        m_page->m_pMusicList->setCurrentItem(m_page->m_pMusicList->topLevelItem(n));
        m_page->m_pMusicList->topLevelItem(n)->setSelected(true);
    }
    void AddPhotos(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_pAlbum->AddDVDImage(new CDVDImage(m_pAlbum));
    }

    CDVDAlbumImage* m_pAlbum = nullptr;
    CAlbumOptionsOneDlg* m_page = nullptr;
    std::vector<std::string> m_questions;
    int m_nAnswer = IDYES;
};

// The trim dialog runs on the selected record; OK with a changed range moves every later record by the
// change of its length and marks the album dirty; Cancel changes nothing.
TEST_F(OptionsPageToolsTest, TrimShiftsLaterRecordsAndCancelKeepsThem)
{
    AddSongs({4, 4, 4});
    ASSERT_EQ(Record(2)->dwOffsetInTrack, 8000u);
    m_pAlbum->Put_bDirty(0);
    SelectRow(1);
    int nRuns = 0;
    bool bAccept = false;
    m_page->SetDialogRunner([&](QDialog& dialog) {
        ++nRuns;
        auto& trim = dynamic_cast<CTrimAudioDlg&>(dialog);
        trim.PositionBar()->SetPercent(25);
        trim.OnTrimButton(CTrimAudioDlg::kSetStart);
        bAccept ? trim.accept() : trim.reject();
        return trim.result();
    });
    m_page->OnMusicBar(4);
    EXPECT_EQ(Record(1)->dwStart, 0u);
    EXPECT_EQ(Record(2)->dwOffsetInTrack, 8000u);
    EXPECT_FALSE(m_pAlbum->Get_bDirty());

    bAccept = true;
    ui::SendMessage(m_page, timeline::kMsgTrimMusic, 0, 0); // as a double-click on the timeline's clip
    EXPECT_EQ(nRuns, 2);
    EXPECT_EQ(Record(1)->dwStart, 1000u);
    EXPECT_EQ(Record(0)->dwOffsetInTrack, 0u);
    EXPECT_EQ(Record(2)->dwOffsetInTrack, 7000u);
    EXPECT_TRUE(m_pAlbum->Get_bDirty());
    EXPECT_EQ(m_page->m_pMusicList->topLevelItem(2)->text(CAlbumOptionsOneDlg::kMusicTime).toStdString(),
              "00:07 - 00:11");

    m_page->m_pMusicList->clearSelection();
    m_page->OnMusicBar(5);
    EXPECT_EQ(nRuns, 2);
    EXPECT_EQ(m_boxes.back(), "Please select a music file at first!");
}

// Every file the recorder made is added as music through the size floors.
TEST_F(OptionsPageToolsTest, RecordedFilesBecomeMusic)
{
    AddSongs({});
    std::vector<uint8_t> raw(400000);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<uint8_t>(i % 251);
    std::ofstream(m_scratch / "in.raw", std::ios::binary).write(reinterpret_cast<const char*>(raw.data()), raw.size());
    const std::string strIn = (m_scratch / "in.raw").string();
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const testsupport::ScopedEnv input("SDL_DISKAUDIOFILEIN", strIn.c_str());
    const testsupport::ScopedEnv fast("SDL_DISKAUDIODELAY", "0");
    const testsupport::ScopedEnv noServer("PULSE_SERVER", "unix:/nonexistent/lumivane-test");
    const std::string strTake = (m_scratch / "take.wav").string();
    m_page->SetDialogRunner([&](QDialog& dialog) {
        auto& recorder = dynamic_cast<CRecordSoundDlg&>(dialog);
        recorder.m_pOutputName->setText(QString::fromStdString(strTake));
        recorder.OnStartRecording();
        for (int i = 0; i < 200 && std::filesystem::file_size(strTake) <= 307244; ++i)
            QThread::msleep(10);
        recorder.accept();
        return recorder.result();
    });
    m_page->OnMusicBar(9);
    ASSERT_EQ(m_pAlbum->Get_listBkMusic().size(), 1u);
    EXPECT_EQ(Record(0)->strPath, strTake);
    EXPECT_EQ(m_page->m_pMusicList->topLevelItemCount(), 1);
}

// Matching needs music for the transitions and asks first; undo brings the photos' durations back;
// reset puts every photo back to the album's durations.
// The timeline's clips point at the album's music records. Each change of the songs (on the page or
// anywhere else) shows on the music track, and a paint that comes first never draws a record that is
// gone: a lone "default.mp3" gives way to the first song added, then songs are added, moved and removed.
TEST_F(OptionsPageToolsTest, TheMusicTrackShowsEverySongAfterEachChangeAndPaintsInBetween)
{
    AddPhotos(4);
    const auto Song = [this](const std::string& strName) {
        return testsupport::MakeTone(m_scratch / strName, 3).string();
    };
    ASSERT_TRUE(m_pAlbum->AddBackgroundMusic(Song("default.mp3")));
    m_page->SetAlbum(m_pAlbum);
    m_editor->SelectAlbumPage(1);
    CTimelineCtrl* pTimeline = m_page->GetTimeline();
    pTimeline->resize(800, pTimeline->height());
    const auto Clips = [pTimeline] {
        pTimeline->grab(); // paints before any posted message is delivered
        std::list<_AUDIO_SOURCE*> sources;
        pTimeline->GetMusicTrack()->GetClipSources(sources);
        std::vector<std::string> names;
        for (const _AUDIO_SOURCE* pSource : sources)
            names.push_back(std::filesystem::path(pSource->strPath).filename().string());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(Clips(), Names{"default.mp3"});

    m_page->AddChosenMusicFiles({Song("one.mp3")});
    EXPECT_EQ(Clips(), Names{"one.mp3"});
    m_page->AddChosenMusicFiles({Song("two.mp3")});
    EXPECT_EQ(Clips(), (Names{"one.mp3", "two.mp3"}));
    m_page->AddChosenMusicFiles({Song("three.mp3")});
    EXPECT_EQ(Clips(), (Names{"one.mp3", "two.mp3", "three.mp3"}));
    SelectRow(2);
    m_page->OnMusicBar(2); // Up
    EXPECT_EQ(Clips(), (Names{"one.mp3", "three.mp3", "two.mp3"}));
    SelectRow(0);
    m_page->OnMusicBar(1); // Remove
    EXPECT_EQ(Clips(), (Names{"three.mp3", "two.mp3"}));
    // Songs changed behind the page's back (the explore bar adds through the album itself).
    m_pAlbum->RemoveBackgroundMusic(Record(0));
    EXPECT_EQ(Clips(), Names{"two.mp3"});
    m_pAlbum->RemoveAllBackgroundMusic();
    EXPECT_TRUE(Clips().empty());
    PumpMessages();
    EXPECT_TRUE(Clips().empty());
}

TEST_F(OptionsPageToolsTest, MatchUndoAndReset)
{
    AddPhotos(3);
    for (CDVDImage* pPhoto : m_pAlbum->GetDVDImageArray())
        pPhoto->Put_nTwoDuration(5);
    AddSongs({12});
    m_page->m_pTransSeconds->setValue(5);
    ui::SendMessage(m_page, 3099, 0, 0);
    EXPECT_EQ(m_boxes.back().rfind("The duration of song(s) is too short.", 0), 0u);
    EXPECT_FALSE(m_pAlbum->Get_bHaveDurationUndoData());

    m_page->m_pTransSeconds->setValue(1);
    m_nAnswer = IDNO;
    ui::SendMessage(m_page, 3099, 0, 0);
    EXPECT_EQ(m_questions.size(), 1u);
    EXPECT_FALSE(m_pAlbum->Get_bHaveDurationUndoData());

    m_nAnswer = IDYES;
    ui::SendMessage(m_page, 3099, 0, 0);
    ASSERT_TRUE(m_pAlbum->Get_bHaveDurationUndoData());
    EXPECT_EQ(m_pAlbum->Get_nTwoDuration(0), 3) << "(12 s - 3 x 1 s) over three photos";
    EXPECT_EQ(m_page->m_pPhotoSeconds->value(), 3);
    ui::SendMessage(m_page, 3099, 1, 0);
    EXPECT_EQ(m_pAlbum->Get_nTwoDuration(0), 5);

    ui::SendMessage(m_page, 3100, 0, 0);
    EXPECT_EQ(m_questions.back().rfind("The duration of all transitions will be reset back to 1 second(s)", 0), 0u);
    EXPECT_EQ(m_pAlbum->Get_nTwoDuration(1), m_pAlbum->Get_nTwoDuration(-1));
    EXPECT_NE(m_pAlbum->Get_nTwoDuration(1), 5);
}

// The timeline shows the page's album and asks it to select music; the subset button shows the random
// subset dialog and, on OK, lists the subset.
TEST_F(OptionsPageToolsTest, HostsTheTimelineAndOpensTheSubsetDialog)
{
    AddPhotos(2);
    AddSongs({3, 3});
    ASSERT_NE(m_page->GetTimeline(), nullptr);
    EXPECT_EQ(m_page->GetTimeline()->GetAlbum(), m_pAlbum);
    ui::SendMessage(m_page, timeline::kMsgSelectMusic, 1, 1);
    EXPECT_EQ(m_page->m_pMusicList->currentIndex().row(), 1);

    GetAppSettings().m_transition.m_bShowTransSubsetInList = 0;
    bool bShown = false;
    m_page->SetDialogRunner([&](QDialog& dialog) {
        bShown = dynamic_cast<CRandomTransitionDlg*>(&dialog) != nullptr;
        dialog.reject();
        return dialog.result();
    });
    m_page->OnTransitionButton(1);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(GetAppSettings().m_transition.m_bShowTransSubsetInList, 0) << "cancelled: nothing changes";
    m_page->SetDialogRunner([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    m_page->OnTransitionButton(1);
    EXPECT_EQ(GetAppSettings().m_transition.m_bShowTransSubsetInList, 1);
}

TEST_F(OptionsPageToolsTest, TheTransitionPreviewPlaysTheClickedTransitionOnTheAlbumsBackground)
{
    auto* pPreview = dynamic_cast<CTransitionPreview*>(ui::FindCtrl(m_page, 1102));
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->parentWidget(), ui::FindCtrl(m_page, 1427)) << "inside the Transition preview group";
    LoadBuiltinTransitions();
    m_page->FillTransitionList();
    QListWidget* pList = m_page->m_pTransitionList;
    ASSERT_GT(pList->count(), 0);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pList->visualItemRect(pList->item(0)).center());
    EXPECT_TRUE(pPreview->IsPlaying());

    // A colour chosen on the button becomes the album's background, and the project has changed.
    auto* pButton = dynamic_cast<CColorPickButton*>(ui::FindCtrl(m_page, 1154));
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(ui::FindCtrl(m_page, 1153), nullptr);
    m_pAlbum->Put_bDirty(0);
    ChooseColourOn(*pButton, 0x123456);
    EXPECT_EQ(m_pAlbum->Get_clrBackground(), 0x123456u);
    EXPECT_TRUE(m_pAlbum->Get_bDirty());
    // Another album's colour shows when the page turns to it.
    m_pAlbum->Set_clrBackground(0x654321);
    m_page->SetAlbum(m_pAlbum);
    EXPECT_EQ(pButton->m_crColor, 0x654321u);
    FreeTransitionList();
}

} // namespace

namespace {

// The balloon over the music and transition lists follows the "ShowTooltips" setting, which the menu
// command and the Options dialog change.
TEST_F(OptionsPageToolsTest, BalloonTipsOverTheListsFollowTheSetting)
{
    m_editor->window()->show();
    m_editor->GetPhotoSheet()->SelectPage(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page->window()));
    CBalloonTip* balloon = m_page->m_pBalloonTip;
    EXPECT_EQ(balloon->m_nDelay, 1000);
    balloon->m_nDelay = 0;
    int& bShow = GetAppSettings().m_transition.m_bShowTooltips;
    const int bWas = bShow;
    const auto moveOnto = [](QWidget* list, QPoint at) {
        QTest::mouseMove(list->window()->windowHandle(), list->mapTo(list->window(), at));
    };

    bShow = 0;
    moveOnto(m_page->m_pMusicList->viewport(), {20, 20});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(balloon->isVisible()) << "no tips while the setting is off";

    bShow = 1;
    for (QWidget* list :
         {static_cast<QWidget*>(m_page->m_pMusicList), static_cast<QWidget*>(m_page->m_pTransitionList)}) {
        moveOnto(list, {30, 30});
        QTRY_VERIFY_WITH_TIMEOUT(balloon->isVisible(), 5000);
        EXPECT_EQ(balloon->pos() + QPoint(balloon->width() - 12, balloon->height() - 10),
                  list->mapToGlobal(QPoint(30, 30)))
            << "the pointer on the cursor";
        QTest::mousePress(list->window()->windowHandle(), Qt::LeftButton, {},
                          list->mapTo(list->window(), QPoint(30, 30)));
        QTest::mouseRelease(list->window()->windowHandle(), Qt::LeftButton, {},
                            list->mapTo(list->window(), QPoint(30, 30)));
        EXPECT_FALSE(balloon->isVisible()) << "a press hides it";
    }
    bShow = bWas;
}

} // namespace
