// The title and credit page: what it shows of a record and when storing marks the album changed.
#include "organizer_fixture.h"

#include "organizer/album_title_credit_page.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <cstdlib>

namespace {

class TitleCreditPageTest : public OrganizerTest {
protected:
    TitleCreditPageTest()
    {
        m_page.SetSource(std::string(std::getenv("LUMIVANE_SOURCE_DIR")) + "/data/movies/title/titles.xml", 1);
        m_page.OnInitDialog();
    }
    ~TitleCreditPageTest() override { FreeEffectList(); }

    CAlbumTitleCreditPage m_page;
};

TEST_F(TitleCreditPageTest, ARecordWithoutDurationShowsTenAndUnchangedValuesLeaveTheAlbumClean)
{
    ASSERT_EQ(m_page.m_pEffects->count(), 4);
    MakeAlbums("A");
    CDVDAlbumImage* pAlbum = m_editor->GetSelectedImageAlbum();
    _ALBUM_THEME_TEXT& title = pAlbum->GetThemeTitle();
    title.nDuration = 0;
    title.strText = "Summer\nat the lake";
    m_page.ShowTextRecord(&title);
    EXPECT_EQ(m_page.m_pDuration->value(), 10);
    EXPECT_EQ(m_page.m_pText->toPlainText().toStdString(), "Summer\nat the lake");
    EXPECT_EQ(m_page.m_pEffects->currentIndex(), 0); // no effect of its own: the first

    title.nDuration = 10;
    title.strEffectFile = m_page.GetSelectedEffectPath();
    pAlbum->Put_bDirty(0);
    pAlbum->Put_bEncodeDirty(0);
    EXPECT_EQ(m_page.StoreTextRecord(), 0);
    EXPECT_FALSE(pAlbum->Get_bDirty());

    m_page.m_pFontSize->setValue(60); // stores at once
    EXPECT_EQ(title.nFontSize, 60);
    EXPECT_TRUE(pAlbum->Get_bDirty());
    EXPECT_TRUE(pAlbum->Get_bEncodeDirty());
}

TEST_F(TitleCreditPageTest, ChoosingAnEffectTakesItsLengthAndWithoutAnAlbumOnlyTheWorkingRecordChanges)
{
    MakeAlbums("A");
    _ALBUM_THEME_TEXT& title = m_editor->GetSelectedImageAlbum()->GetThemeTitle();
    m_page.ShowTextRecord(&title);
    m_page.m_pEffects->setCurrentIndex(3);
    emit m_page.m_pEffects->activated(3);
    EXPECT_EQ(title.nDuration, 6);
    EXPECT_EQ(m_page.m_pDuration->value(), 6);
    EXPECT_NE(title.strEffectFile.find("curtain.xml"), std::string::npos);

    m_page.ShowTextRecord(nullptr);
    EXPECT_EQ(m_page.m_pDuration->value(), 10);
    m_page.m_pText->setPlainText(QString(20000, 'x')); // longer than a record holds
    EXPECT_EQ(m_page.GetWorkingRecord().strText.size(), _ALBUM_THEME_TEXT::kMaxText);
    EXPECT_EQ(m_page.GetWorkingRecord().nDuration, 6);            // the effect's own length, not the field's 10
    EXPECT_NE(title.strText.size(), _ALBUM_THEME_TEXT::kMaxText); // the album's record is left alone
}

} // namespace
