// The theme page's preview: what a movie is told of a text record, and a title preview that plays for
// its page's duration before the theme's own movie comes back.
#include "organizer_fixture.h"

#include "organizer/album_theme_dlg.h"
#include "organizer/album_title_credit_page.h"
#include "organizer/organizer_ids.h"
#include "organizer/theme_movie_preview.h"

#include "korrin/album_theme.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QSpinBox>

#include <cstdlib>
#include <map>

namespace {

using ThemePageTest = OrganizerTest;

// Turns the name-value list from MovieVariables into a map so a test can compare it whole or look
// up one name; if a name came twice, the map would keep only its first value.
std::map<std::string, std::string> Variables(const _ALBUM_THEME_TEXT& text)
{
    const auto list = CThemeMoviePreview::MovieVariables(text);
    return {list.begin(), list.end()};
}

// The size bounds are exclusive: 20 and 150 drop font_size, while 21 and 149 keep it. Colours are
// written as lowercase hex with the first and third bytes swapped, so 0x0080FF becomes 0xff8000
// and 0x102030 becomes 0x302010. With strText empty there is no mytitle entry at all.
TEST(ThemeMovieVariables, PassFontSizesInsideTheRangeTheTextWhenThereIsOneAndColoursAsHex)
{
    _ALBUM_THEME_TEXT text;
    text.clrFont = 0x0080FF; // red 255, green 128, blue 0
    text.clrBackground = 0x102030;
    const struct {
        int nSize;
        bool bPassed;
    } sizes[] = {{20, false}, {21, true}, {149, true}, {150, false}};
    for (const auto& size : sizes) {
        text.nFontSize = size.nSize;
        EXPECT_EQ(Variables(text).count("font_size") == 1, size.bPassed) << size.nSize;
    }
    text.nFontSize = 48;
    EXPECT_EQ(Variables(text), (std::map<std::string, std::string>{
                                   {"font_size", "48"}, {"font_color", "0xff8000"}, {"backgroundColor", "0x302010"}}));
    text.strText = "Summer";
    EXPECT_EQ(Variables(text)["mytitle"], "Summer");
}

TEST_F(ThemePageTest, ATitlePreviewPlaysForItsDurationThenTheThemeMovieComesBack)
{
    const std::string strBin = std::getenv("LUMIVANE_BIN_DIR");
    // Static storage keeps the theme and the effect entry alive after the test returns, since the
    // album and the effect combo item hold their addresses.
    static _ALBUM_THEME theme;
    theme.strName = "Frame";
    theme.strAnimationFile = strBin + "/theme/frame/animation.xml";
    static const TitleEffectEntry rise{"Rise", strBin + "/title/effects/rise.xml", 5};
    MakeAlbums("A");
    m_editor->GetSelectedImageAlbum()->SetAlbumTheme(&theme);
    CAlbumThemeDlg* pPage = m_editor->GetPhotoSheet()->GetThemePage();
    uint32_t dwNow = 1000;
    // The page reads time only through this lambda, so raising dwNow moves the title preview's
    // clock forward without waiting.
    pPage->SetClock([&] { return dwNow; });
    {
        // The row is added and made current while the list's signals are blocked, so the page does
        // not react to the selection change.
        const QSignalBlocker quiet(pPage->m_pThemes);
        pPage->m_pThemes->addItem("Frame");
        pPage->m_pThemes->setCurrentRow(0);
    }
    m_editor->show();
    m_editor->SelectAlbumPage(2); // shown, the page plays the album's theme
    ASSERT_TRUE(pPage->IsThemeMoviePlaying());
    pPage->OnPreviewTimer();
    // The preview frame holds four bytes per pixel of the preview box, width × height × 4.
    const QRect box = CAlbumThemeDlg::PreviewBox(pPage->m_pPreview->width(), pPage->m_pPreview->height());
    EXPECT_EQ(pPage->GetPreviewFrame().size(), size_t(box.width()) * size_t(box.height()) * 4);

    QComboBox* pEffects = pPage->m_pTitlePage->m_pEffects;
    pEffects->addItem("Rise", QVariant::fromValue(reinterpret_cast<quintptr>(&rise)));
    pEffects->setCurrentIndex(pEffects->count() - 1);
    pPage->m_pTitlePage->m_pDuration->setValue(5);
    ui::SendMessage(pPage, CAlbumThemeDlg::kTitlePreviewMessage, 0, 0);
    ASSERT_TRUE(pPage->IsThemeMoviePlaying());
    // Starting at 1000, adding 5000 gives 5000 ms elapsed, which is not past a 5-second duration,
    // so the preview keeps playing. Adding 50 more gives 5050 ms, which stops it.
    dwNow += 5000;
    pPage->OnPreviewTimer();
    EXPECT_TRUE(pPage->IsThemeMoviePlaying()) << "five seconds are not over yet";
    EXPECT_EQ(pPage->m_pTime->text().toStdString(), "5 seconds");
    dwNow += 50;
    pPage->OnPreviewTimer();
    EXPECT_FALSE(pPage->IsThemeMoviePlaying());
    // The theme movie starts again only from a queued event, so it plays after the event loop
    // runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pPage->IsThemeMoviePlaying()) << "the theme's movie plays again";

    // Leaving the page stops whatever it was playing.
    m_editor->SelectAlbumPage(0); // hidden, the page plays nothing
    EXPECT_FALSE(pPage->IsThemeMoviePlaying());
}

// Loading the list a second time must reuse the project's existing theme records, so the pointer
// for "Frame" stays the same. An album pointing at that record, saved and reopened, then finds it
// among the listed themes.
TEST_F(ThemePageTest, TheListShowsTheProjectsThemesSoAnOpenedAlbumFindsItsOwn)
{
    const std::string strBin = std::getenv("LUMIVANE_BIN_DIR");
    CAlbumThemeDlg* pPage = m_editor->GetPhotoSheet()->GetThemePage();
    pPage->LoadThemeList(strBin + "/theme");
    _ALBUM_THEME* pFrame = m_project.GetThemeByName("Frame");
    ASSERT_NE(pFrame, nullptr);
    pPage->LoadThemeList(strBin + "/theme"); // again: the project's records stay the listed ones
    EXPECT_EQ(m_project.GetThemeByName("Frame"), pFrame);

    MakeAlbums("A");
    m_editor->GetSelectedImageAlbum()->SetAlbumTheme(pFrame);
    const std::string strFile = (m_scratch / "themed.lmv").string();
    ASSERT_TRUE(m_project.SaveToFile(strFile));
    std::vector<std::string> missing;
    ASSERT_TRUE(m_editor->OpenProject(strFile, missing, false));
    CDVDAlbumBase* pAlbum = m_editor->GetCurrentAlbum();
    // After the reopen, selecting with the opened album must mark the "Frame" row and name it in
    // the current-theme label.
    pPage->SelectAlbumTheme(0, pAlbum);
    ASSERT_NE(pPage->m_pThemes->currentItem(), nullptr);
    EXPECT_EQ(pPage->m_pThemes->currentItem()->text().toStdString(), "Frame");
    EXPECT_EQ(pPage->m_pCurrent->text().toStdString(), "Current theme: Frame");
}

// "stale" proves the text is rewritten. On a language change the check box is hidden first and
// only shown again, with its translated text, once queued events run.
TEST_F(ThemePageTest, ALanguageChangeShowsThePagesCheckBoxesAgainWithTheirTexts)
{
    CAlbumThemeDlg* pPage = m_editor->GetPhotoSheet()->GetThemePage();
    m_editor->show();
    m_editor->SelectAlbumPage(2);
    pPage->m_pTitlePage->m_pUse->setText("stale");
    ui::SendMessageToDescendants(m_editor.get(), WM_LANGUAGE_CHANGED, 0, 0);
    EXPECT_TRUE(pPage->m_pTitlePage->m_pUse->isHidden());
    QCoreApplication::processEvents();
    EXPECT_FALSE(pPage->m_pTitlePage->m_pUse->isHidden());
    EXPECT_EQ(pPage->m_pTitlePage->m_pUse->text().toStdString(), "Titles at the beginning:");
    EXPECT_EQ(pPage->m_pCreditPage->m_pUse->text().toStdString(), "Credits in the end:");
}

// A page standalone from the editor is sized as the album sheet would size it. The check is that
// the preview is clear of the title page, the title page is clear of the credit page, each page
// gets at least its minimum height, and the credit page ends inside the page.
TEST_F(ThemePageTest, AtTheSizeOfA1024By768WindowThePreviewAndTheTwoPagesDoNotOverlap)
{
    CAlbumThemeDlg page;
    CAlbumThemeDlg* pPage = &page;
    // What the album sheet gives the page in a 1024 x 768 main window.
    pPage->resize(740, 460);
    pPage->show();
    pPage->layout()->activate();
    const QRect preview = ui::FindCtrl(pPage, 1368)->geometry();
    const QRect title = pPage->m_pTitlePage->geometry();
    const QRect credit = pPage->m_pCreditPage->geometry();
    EXPECT_FALSE(preview.intersects(title));
    EXPECT_FALSE(title.intersects(credit));
    EXPECT_GE(title.height(), pPage->m_pTitlePage->minimumSizeHint().height());
    EXPECT_GE(credit.height(), pPage->m_pCreditPage->minimumSizeHint().height());
    EXPECT_LE(credit.bottom(), pPage->height());
}

} // namespace
