#include "windowtests/colour_choice.h"
#include "windowtests/message_recorder.h"
#include "ui/color_pick_button.h"
#include "ui/colour_palette.h"
#include "ui/ctrl_id.h"

#include "core/messages.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr COLORREF kCell10 = 0xF0FBFF; // (255, 251, 240)

bool RanksArePermutation(const ui::ColourPalette& palette)
{
    std::vector<int> ranks;
    for (int i = 0; i < ui::ColourPalette::kCells; ++i)
        ranks.push_back(palette.Rank(i));
    std::sort(ranks.begin(), ranks.end());
    for (int i = 0; i < ui::ColourPalette::kCells; ++i)
        if (ranks[i] != i + 1)
            return false;
    return true;
}

TEST(ColourPalette, ChoosingMakesTheCellMostRecentAndKeepsAPermutation)
{
    ui::ColourPalette palette;
    EXPECT_TRUE(RanksArePermutation(palette));
    // Cell 10 starts least recently used (20), cell 0 most recently (1).
    for (const int nCell : {10, 0, 19, 10, 7}) {
        const int nOldRank = palette.Rank(nCell);
        std::vector<int> before;
        for (int i = 0; i < ui::ColourPalette::kCells; ++i)
            before.push_back(palette.Rank(i));
        palette.Choose(nCell);
        EXPECT_EQ(palette.Rank(nCell), 1) << nCell;
        for (int i = 0; i < ui::ColourPalette::kCells; ++i) {
            if (i == nCell)
                continue;
            EXPECT_EQ(palette.Rank(i), before[i] + (before[i] < nOldRank)) << "cell " << i << " after " << nCell;
        }
        EXPECT_TRUE(RanksArePermutation(palette)) << "after choosing " << nCell;
    }
}

TEST(ColourPalette, OtherColourReplacesTheLeastRecentlyUsedCellOnlyWhenNew)
{
    ui::ColourPalette palette;
    ASSERT_EQ(palette.Colour(10), kCell10);

    // A colour already there is chosen where it is; no colour changes.
    EXPECT_EQ(palette.ChooseOther(0x0000FF), 13);
    EXPECT_EQ(palette.Colour(13), 0x0000FFu);
    EXPECT_EQ(palette.Colour(10), kCell10);
    EXPECT_EQ(palette.Rank(13), 1);

    // A new colour takes cell 10, the least recently used at start.
    EXPECT_EQ(palette.ChooseOther(0x123456), 10);
    EXPECT_EQ(palette.Colour(10), 0x123456u);
    EXPECT_EQ(palette.Rank(10), 1);
    // The next new one takes the cell that is now last: cell 9 (rank 19 at start, 20 now).
    EXPECT_EQ(palette.ChooseOther(0x654321), 9);
    EXPECT_TRUE(RanksArePermutation(palette));
}

TEST(ColourPalette, OpensUnderTheButtonAboveNearTheBottomAndShiftedLeftAtTheRightEdge)
{
    const QSize palette(74, 119);
    const QSize screen(1280, 1024);
    struct Case {
        QRect button;
        QPoint expected;
    } const cases[] = {
        {{100, 100, 60, 22}, {100, 122}},        // room below
        {{100, 950, 60, 22}, {100, 950 - 119}},  // near the bottom: its bottom meets the button's top
        {{1250, 100, 30, 22}, {1280 - 74, 122}}, // near the right edge: moved left by the overhang
        {{1250, 980, 30, 22}, {1280 - 74, 861}}, // both
        {{100, 883, 60, 22}, {100, 905}},        // bottom exactly at the screen's edge stays below
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::PlacePalette(c.button, palette, screen), c.expected) << c.button.y();
}

QWidget* Cell(CColorPaletteDlg& dialog, int nCell)
{
    return ui::FindCtrl(&dialog, CColorPaletteDlg::kFirstCellId + nCell);
}

class PaletteDialog : public testing::Test {
protected:
    void TearDown() override { CColorPaletteDlg::SetOtherColourChooser(nullptr); }
};

TEST_F(PaletteDialog, CellsLieInRowsOfFourAndAClickChoosesOne)
{
    CColorPaletteDlg dialog(QRect(10, 10, 60, 22), QSize(1280, 1024));
    dialog.show();
    EXPECT_LT(Cell(dialog, 0)->x(), Cell(dialog, 1)->x());
    EXPECT_EQ(Cell(dialog, 4)->x(), Cell(dialog, 0)->x());
    EXPECT_GT(Cell(dialog, 4)->y(), Cell(dialog, 3)->y());
    EXPECT_EQ(dialog.pos(), QPoint(10, 32));

    QTest::mouseClick(&dialog, Qt::LeftButton, {}, Cell(dialog, 6)->geometry().center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nSelected, 6);
    EXPECT_EQ(ui::ColourPalette::Shared().Rank(6), 1);
}

// Every cell and the Other button keep a clear pixel to the palette's one-pixel frame on all four sides.
TEST_F(PaletteDialog, EveryControlKeepsClearOfTheFrame)
{
    CColorPaletteDlg dialog(QRect(10, 10, 60, 22), QSize(1280, 1024));
    dialog.show();
    const QRect inside = dialog.rect().adjusted(2, 2, -2, -2);
    for (int i = 0; i < ui::ColourPalette::kCells; ++i)
        EXPECT_TRUE(inside.contains(Cell(dialog, i)->geometry())) << "cell " << i;
    EXPECT_TRUE(inside.contains(ui::FindCtrl(&dialog, CColorPaletteDlg::kOtherId)->geometry()));
}

TEST_F(PaletteDialog, APressOutsideClosesWithoutAChoice)
{
    CColorPaletteDlg dialog(QRect(10, 10, 60, 22), QSize(1280, 1024));
    dialog.show();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_nSelected, -1);
}

TEST_F(PaletteDialog, CancelledOtherColourLeavesThePaletteOpen)
{
    int nAsked = 0;
    CColorPaletteDlg::SetOtherColourChooser([&nAsked](QWidget*) -> std::optional<COLORREF> {
        ++nAsked;
        return std::nullopt;
    });
    CColorPaletteDlg dialog(QRect(10, 10, 60, 22), QSize(1280, 1024));
    dialog.show();
    QTest::mouseClick(&dialog, Qt::LeftButton, {},
                      ui::FindCtrl(&dialog, CColorPaletteDlg::kOtherId)->geometry().center());
    EXPECT_EQ(nAsked, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_nSelected, -1);
}

TEST_F(PaletteDialog, ButtonTakesTheChosenColourAndTellsItsParent)
{
    const COLORREF other = 0x2040F0;
    WidgetMessageRecorder parent;
    auto* button = new CColorPickButton(&parent);
    ui::SetCtrlId(button, 1234);
    button->resize(60, 22);
    parent.show();
    ChooseColourOn(*button, other);
    EXPECT_EQ(button->m_crColor, other);
    const auto chosen = parent.Received(CColorPickButton::kColourChosenMessage);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].wParam, other);
    EXPECT_EQ(chosen[0].lParam, 1234);

    // With a notify window, the choice goes there and no longer to the parent.
    WidgetMessageRecorder page;
    button->SetNotifyWindow(&page);
    ChooseColourOn(*button, 0x102030);
    EXPECT_EQ(parent.Received(CColorPickButton::kColourChosenMessage).size(), 1u);
    ASSERT_EQ(page.Received(CColorPickButton::kColourChosenMessage).size(), 1u);
    EXPECT_EQ(page.Received(CColorPickButton::kColourChosenMessage)[0].wParam, 0x102030u);
}

TEST(ColourPickButton, ATextOfItsOwnShowsBesideASquareSwatch)
{
    const COLORREF red = 0x0000FF;
    CColorPickButton plain;
    CColorPickButton named;
    named.setText("BK Color");
    for (CColorPickButton* button : {&plain, &named}) {
        button->m_crColor = red;
        button->resize(button->sizeHint());
    }
    EXPECT_GT(named.width(), named.fontMetrics().horizontalAdvance("BK Color") + 30);
    const QImage plainPicture = plain.grab().toImage();
    const QImage namedPicture = named.grab().toImage();
    const int y = 11;
    // Without a text the swatch runs to 16 pixels before the right edge: a black outline, a grey ring
    // inside it, then the colour.
    EXPECT_EQ(plainPicture.pixelColor(plain.width() - 16, y), QColor(Qt::black));
    EXPECT_EQ(plainPicture.pixelColor(plain.width() - 17, y), QColor(128, 128, 128));
    EXPECT_EQ(plainPicture.pixelColor(plain.width() - 18, y), QColor(Qt::red));
    // With one, the swatch is a square at the left and the text's pixels lie between it and the arrow.
    EXPECT_EQ(namedPicture.pixelColor(7, y), QColor(Qt::red));
    EXPECT_NE(namedPicture.pixelColor(5 + 14 + 2, y), QColor(Qt::red));
    int nTextPixels = 0;
    for (int x = 5 + 14 + 4; x < named.width() - 15; ++x)
        for (int row = 4; row < 18; ++row)
            nTextPixels += namedPicture.pixelColor(x, row).lightness() < 100;
    EXPECT_GT(nTextPixels, 20);
}

} // namespace
