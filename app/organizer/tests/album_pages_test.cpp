// The album dialogs and the options page: what they show of an album and what they store.
#include "organizer_fixture.h"

#include "organizer/album_dialogs.h"
#include "organizer/album_options_dlg.h"
#include "organizer/album_theme_dlg.h"

#include "shellcore/app_settings.h"
#include "testsupport/fixtures.h"
#include "korrin/subtitle_font.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using AlbumPagesTest = OrganizerTest;

// Each stored font size is shown through the spin box, the charset choice is written to the album
// and to the saved font settings, and an out-of-range size blocks storing anything at all.
TEST_F(AlbumPagesTest, PropertiesShowTheFontSizeInRangeAndTheCharsetBecomesTheDefault)
{
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    // Sizes outside what the box shows are pulled to its nearest end: 12 shows as 16 and 48 as 36,
    // while 20 is inside and shows unchanged.
    for (const auto& [nStored, nShown] : {std::pair{12, 16}, {48, 36}, {20, 20}}) {
        pAlbum->GetDVDSubtitleFont().Set_nFontSize(nStored);
        CAlbumPropertiesDlg dlg;
        dlg.m_pAlbum = pAlbum;
        // OnInitDialog is called directly, so the fields are filled without the dialog ever being
        // run or shown.
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pSize->value(), nShown) << nStored;
        EXPECT_EQ(dlg.m_pName->text().toStdString(), "A");
    }

    CAlbumPropertiesDlg dlg;
    dlg.m_pAlbum = pAlbum;
    dlg.OnInitDialog();
    ASSERT_GT(dlg.m_pCharsets->count(), 1);
    // Takes whichever of indices 0 and 1 is not already current, so the charset always changes and
    // the stored index proves the dialog wrote it.
    const int nCharset = dlg.m_pCharsets->currentIndex() == 1 ? 0 : 1;
    dlg.m_pCharsets->setCurrentIndex(nCharset);
    dlg.m_pName->setText("Renamed");
    dlg.m_pSize->setValue(40); // outside the range: refused, nothing stored
    // The refusal also leaves the name as it was, so OnOK checks the size before it writes any
    // field.
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(pAlbum->Get_strAlbumName(), "A");
    dlg.m_pSize->setValue(30);
    ASSERT_TRUE(dlg.OnOK());
    const std::string strCharset = CDVDSubtitleFont::GetCharsetNameFromIndex(nCharset);
    EXPECT_EQ(pAlbum->Get_strAlbumName(), "Renamed");
    EXPECT_EQ(pAlbum->GetDVDSubtitleFont().GetCharsetIndex(), nCharset);
    EXPECT_EQ(pAlbum->GetDVDSubtitleFont().Get_nFontSize(), 30);

    CSubtitleFontSettings stored; // what the next start reads, and new albums get
    // Load has to succeed here, so OnOK has already written the settings out by the time it
    // returns true.
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.m_font.GetCharsetIndex(), nCharset);
    EXPECT_EQ(stored.m_font.Get_nFontSize(), 30);
}

// Changing a spin box writes straight into the album, with no OK step.
TEST_F(AlbumPagesTest, DurationsOfZeroMakeTheDisplayLastASecond)
{
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    CAlbumOptionsOneDlg* page = m_editor->GetPhotoSheet()->GetOptionsPage();
    // The options page is turned to before its album is set.
    m_editor->SelectAlbumPage(1);
    page->SetAlbum(pAlbum);
    page->m_pTransSeconds->setValue(0);
    page->m_pPhotoSeconds->setValue(0);
    // A photo time of 0 is raised to 1, both in the box and in the value read through
    // Get_nTwoDuration; a transition time of 0 is kept as 0.
    EXPECT_EQ(page->m_pPhotoSeconds->value(), 1);
    EXPECT_EQ(pAlbum->Get_nTwoDuration(-1), 1);
    EXPECT_EQ(pAlbum->Get_nOneDuration(-1), 0);
    page->m_pTransSeconds->setValue(3);
    EXPECT_EQ(pAlbum->Get_nOneDuration(-1), 3);
    // 3725 seconds is 1 h (3600) + 2 min (120) + 5 s, so "1:02:05": minutes and seconds get two
    // digits, hours do not.
    EXPECT_EQ(CAlbumOptionsOneDlg::FormatHms(3725), "1:02:05");
}

TEST_F(AlbumPagesTest, ChosenMusicIsCheckedAgainstTheFloorsAndReplacesALoneDefaultSong)
{
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    pAlbum->RemoveAllBackgroundMusic();
    CAlbumOptionsOneDlg* page = m_editor->GetPhotoSheet()->GetOptionsPage();
    page->SetAlbum(pAlbum);
    // A 30720-byte file is turned down with a message box that names it, and the album's music
    // list stays empty.
    const std::string strRefused = FileOfSize("refused.mp3", 30720);
    page->AddChosenMusicFiles({strRefused});
    EXPECT_EQ(m_boxes, std::vector<std::string>{"The file " + strRefused + " is corrupt or the size is too small."});
    EXPECT_TRUE(pAlbum->Get_listBkMusic().empty());

    // A lone "default.mp3" gives way to the first real song; a second song keeps the first.
    const std::string strDefault = testsupport::MakeTone(m_scratch / "Default.MP3", 3).string();
    const std::string strSong = testsupport::MakeTone(m_scratch / "song.mp3", 3).string();
    // The real song has to be larger than the refused file, or it too would be turned down.
    ASSERT_GT(std::filesystem::file_size(strSong), 30720u);
    ASSERT_TRUE(pAlbum->AddBackgroundMusic(strDefault));
    // The same song is chosen twice. The first copy takes the place of Default.MP3, matched
    // whatever its case, and the second copy is appended rather than dropped as a duplicate, so
    // the list holds two songs.
    page->AddChosenMusicFiles({strSong, strSong});
    ASSERT_EQ(pAlbum->Get_listBkMusic().size(), 2u);
    EXPECT_EQ(pAlbum->Get_listBkMusic().front()->strPath, strSong);
    EXPECT_EQ(page->m_pMusicList->topLevelItemCount(), 2);
    // Two 3-second tones add up to 0:00:06.
    EXPECT_EQ(page->m_pAudioLength->text().toStdString(), "0:00:06");
    EXPECT_EQ(page->m_pMusicList->topLevelItem(0)->text(CAlbumOptionsOneDlg::kMusicName).toStdString(), "song.mp3");

    // With no row selected, removing only shows a prompt and leaves the list alone.
    page->m_pMusicList->clearSelection();
    page->RemoveSelectedMusic();
    EXPECT_EQ(m_boxes.back(), "Please select a music file at first!");
}

// The box keeps 4:3 and truncates. For 400x208 the height limits it: width 208*4/3 = 277, x =
// (400-277)/2 = 61. For 300x400 the width limits it: height 300*3/4 = 225, y = (400-225)/2 = 87.
// An area that is already 4:3 is filled whole.
TEST(ThemePreviewBox, IsTheLargest4To3BoxCentredInTheArea)
{
    EXPECT_EQ(CAlbumThemeDlg::PreviewBox(400, 208), QRect(61, 0, 277, 208));
    EXPECT_EQ(CAlbumThemeDlg::PreviewBox(400, 300), QRect(0, 0, 400, 300));
    EXPECT_EQ(CAlbumThemeDlg::PreviewBox(300, 400), QRect(0, 87, 300, 225));
}

TEST_F(AlbumPagesTest, TheEmptyHintShowsOnlyWithoutAnyAlbum)
{
    EXPECT_TRUE(PhotoPage()->IsEmptyHintShown());
    m_editor->CreateVideoAlbum("");
    // The hint follows the albums only after UpdateEditBar; creating the album alone does not
    // refresh it.
    PhotoPage()->UpdateEditBar();
    EXPECT_FALSE(PhotoPage()->IsEmptyHintShown());
}

} // namespace
