/*
 * Tests for the menu text page, which edits the texts selected in a full-size preview. SetUp lays
 * out two albums, sizes the preview to the frame so that mouse and frame pixels match, and links
 * the preview to the page, so clicking a text loads it into the page's controls. A control change
 * then applies to the selected texts and is written into the project's font records for the title
 * and the albums, without touching stored places. The visibility boxes write the disk-menu options
 * and mark the menu for encoding again.
 */
#include "menu_view_fixture.h"

#include "menuview/menu_preview_static.h"
#include "menuview/menu_text_page.h"

#include "ui/ctrl_id.h"
#include "ui/color_pick_button.h"
#include "ui/font_combo_box.h"
#include "windowtests/colour_choice.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

class MenuTextPageTest : public MenuViewTest {
protected:
    void SetUp() override
    {
        LayOutMenu(2);
        m_preview.resize(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight);
        m_preview.SetTextPage(&m_page);
        m_albums = Texts<CMenuAlbumText>();
        // Later tests index albums 0 and 1.
        ASSERT_GE(m_albums.size(), 2u);
    }

    void Click(const CMenuText* pText, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(&m_preview, Qt::LeftButton, modifiers, CentreIn(m_preview, pText->GetTextRect()));
    }

    // Same lookup as in the other tests, but rooted at the text page rather than the preview.
    template <class T>
    T* Ctrl(int nId) const
    {
        return qobject_cast<T*>(ui::FindCtrl(&m_page, nId));
    }

    CMenuPreviewStatic m_preview;
    CMenuTextPage m_page{&m_project};
    std::vector<CMenuAlbumText*> m_albums;
};

TEST_F(MenuTextPageTest, ASizeChangeWithTwoTextsSelectedAppliesToBothAndKeepsTheirTexts)
{
    const std::string first = m_albums[0]->GetText();
    const std::string second = m_albums[1]->GetText();
    Click(m_albums[0]);
    Click(m_albums[1], Qt::ControlModifier);
    // With two texts selected, the single text field is disabled, and the size change below leaves
    // both texts as they were.
    EXPECT_FALSE(Ctrl<QLineEdit>(CMenuTextPage::IDC_TEXT)->isEnabled());

    Ctrl<QSpinBox>(CMenuTextPage::IDC_SIZE)->setValue(33);

    for (const CMenuAlbumText* pText : {m_albums[0], m_albums[1]})
        EXPECT_EQ(pText->GetFontSize(), 33);
    EXPECT_EQ(m_albums[0]->GetText(), first);
    EXPECT_EQ(m_albums[1]->GetText(), second);
    // The second album's record gets the new size and is marked as set.
    const _OrbelleFont& font = m_project.GetDVDAlbumArray()[1]->GetAlbumMenuFont();
    EXPECT_EQ(font.bInitialized, 1);
    EXPECT_EQ(font.nSize, 33);
}

TEST_F(MenuTextPageTest, ClearingShadowDisablesItsSizeAndAppliesAtOnce)
{
    CMenuTitleText* pTitle = Texts<CMenuTitleText>().at(0);
    // The template's title starts with a shadow, so the click below clears it.
    ASSERT_TRUE(pTitle->HasShadow());
    Click(pTitle);
    auto* pShadow = Ctrl<QCheckBox>(CMenuTextPage::IDC_SHADOW);
    ASSERT_TRUE(pShadow->isChecked());

    pShadow->click();

    EXPECT_FALSE(Ctrl<QSpinBox>(CMenuTextPage::IDC_SHADOW_SIZE)->isEnabled());
    EXPECT_FALSE(pTitle->HasShadow());
    EXPECT_EQ(m_project.GetTitleFont().bShadow, 0);
}

// The colour buttons sit in a group box; the colours chosen on them still reach the selected text.
TEST_F(MenuTextPageTest, ColoursChosenOnTheButtonsApplyToTheSelectedText)
{
    CMenuTitleText* pTitle = Texts<CMenuTitleText>().at(0);
    Click(pTitle);
    // Found as a CColorPickButton wherever it sits under the page, including inside the group box.
    const auto Button = [this](int nId) { return dynamic_cast<CColorPickButton*>(ui::FindCtrl(&m_page, nId)); };
    ChooseColourOn(*Button(CMenuTextPage::IDC_COLOR), 0x2040F0);
    ChooseColourOn(*Button(CMenuTextPage::IDC_SHADOW_COLOR), 0x103050);
    EXPECT_EQ(pTitle->GetFontColor(), 0x2040F0u);
    EXPECT_EQ(m_project.GetTitleFont().clrText, 0x2040F0u);
    EXPECT_EQ(m_project.GetTitleFont().clrShadow, 0x103050u);
}

TEST_F(MenuTextPageTest, ChangingOnlyTheFontKeepsADraggedPlace)
{
    // A dragged place stored beforehand; the size change must rewrite the font but leave x0 and y0
    // alone.
    _OrbelleFont& font = m_project.GetDVDAlbumArray()[0]->GetAlbumMenuFont();
    font.bInitialized = 1;
    font.x0 = 123;
    font.y0 = 321;
    Click(m_albums[0]);
    Ctrl<QSpinBox>(CMenuTextPage::IDC_SIZE)->setValue(m_albums[0]->GetFontSize() + 1);
    EXPECT_EQ(m_project.GetDVDAlbumArray()[0]->GetAlbumMenuFont().x0, 123);
    EXPECT_EQ(m_project.GetDVDAlbumArray()[0]->GetAlbumMenuFont().y0, 321);
}

TEST_F(MenuTextPageTest, EditingTheTitleKeepsTheTemplatesFaceUntilAnotherIsPicked)
{
    CMenuTitleText* pTitle = Texts<CMenuTitleText>().at(0);
    ASSERT_EQ(pTitle->GetFontFaceName(), "Arial"); // no list entry is called that
    Click(pTitle);
    auto* pText = Ctrl<QLineEdit>(CMenuTextPage::IDC_TEXT);
    pText->selectAll();
    QTest::keyClicks(pText, "Summer");
    EXPECT_EQ(pTitle->GetText(), "Summer");
    EXPECT_EQ(pTitle->GetFontFaceName(), "Arial");
    EXPECT_EQ(m_project.GetTitleFont().strFace, "Arial");

    auto* pFont = dynamic_cast<CFontComboBox*>(ui::FindCtrl(&m_page, CMenuTextPage::IDC_FONT));
    // Any entry other than the current one: 1 when the current index is 0, otherwise 0. The assert
    // checks that the list has that entry.
    const int nOther = pFont->currentIndex() == 0 ? 1 : 0;
    ASSERT_LT(nOther, pFont->count());
    pFont->setCurrentIndex(nOther);
    EXPECT_EQ(QString::fromStdString(pTitle->GetFontFaceName()), pFont->itemText(nOther));
    EXPECT_EQ(QString::fromStdString(m_project.GetTitleFont().strFace), pFont->itemText(nOther));
}

TEST_F(MenuTextPageTest, VisibilityBoxesWriteTheOptionsAndMarkTheMenu)
{
    auto* pThumbnails = Ctrl<QCheckBox>(CMenuTextPage::IDC_ALBUM_THUMBNAIL);
    ASSERT_TRUE(pThumbnails->isChecked());
    // Cleared first, so the click is shown to be what sets dirty.
    m_project.Put_bDirty(0);
    pThumbnails->click();
    EXPECT_EQ(m_project.GetOptionsData()->optDiskMenuData.bVisibleAlbumThumbnail, 0);
    EXPECT_TRUE(m_project.Get_bDirty());
    EXPECT_EQ(m_project.Get_bMenuEncodeDirty(), 1);

    // Changed in the project directly; LoadVisibility reads it back into the box.
    m_project.GetOptionsData()->optDiskMenuData.bVisiblePageIndex = 0;
    m_page.LoadVisibility();
    EXPECT_FALSE(Ctrl<QCheckBox>(CMenuTextPage::IDC_PAGE_INDEX)->isChecked());
}

} // namespace
