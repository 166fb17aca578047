/*
 * Tests the picker widgets. These are the clip-art list box, which draws EMF files in frames and
 * reports clicks to its parent as message events, the packing of points into an LPARAM, the
 * text-effect button and the texture list box. Drawing is checked by grabbing a widget or its
 * viewport and sampling pixels at fixed offsets from an item's top-left corner. ClickDialog stands
 * in for the parent that receives the list's click messages.
 */
#include "ui/emf_list_box.h"
#include "ui/gdi_geometry.h"
#include "ui/message_event.h"
#include "ui/mouse_params.h"
#include "ui/text_effect_button.h"
#include "ui/texture_list_box.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, which the compiler joins with the path that follows.
const QString kStar = LUMIVANE_PROGRAM_DIR "/ArtClip/Shapes/star.emf";

// A dialog that keeps the clicks its clip-art list reports.
class ClickDialog : public QWidget {
public:
    std::vector<std::pair<WPARAM, QPoint>> clicks;

protected:
    // Only MessageEvent events are taken here, and each one is consumed by returning true. Only
    // those carrying kClickMessage are recorded, with their decoded point.
    bool event(QEvent* event) override
    {
        if (event->type() != ui::MessageEvent::EventType())
            return QWidget::event(event);
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        if (message.nMessage == CEmfListBox::kClickMessage)
            clicks.emplace_back(message.wParam, ui::LParamToPoint(message.lParam));
        return true;
    }
};

TEST(EmfListBox, FrameColourTellsSelectionAndFocusAndAnUnreadableFileLeavesOnlyTheFrame)
{
    ClickDialog dialog;
    CEmfListBox list(&dialog);
    dialog.resize(300, 200);
    list.setGeometry(0, 0, 300, 200);
    list.AddFile(kStar);
    list.AddFile("/nonexistent/missing.emf");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    struct Case {
        bool bSelected;
        bool bFocused;
        COLORREF frame;
    } const cases[] = {{false, false, 0xA0A0A0}, {true, true, 0xFF0000}, {true, false, 0x00FF00}};
    for (const Case& c : cases) {
        list.setCurrentRow(c.bSelected ? 0 : -1);
        list.item(0)->setSelected(c.bSelected);
        if (c.bFocused)
            list.setFocus();
        else
            list.clearFocus();
        const QImage image = list.viewport()->grab().toImage();
        const QPoint corner = list.visualItemRect(list.item(0)).topLeft();
        EXPECT_EQ(ui::ToColorRef(image.pixelColor(corner + QPoint(6, 20))), c.frame) << c.bSelected << c.bFocused;
    }
    const QImage image = list.viewport()->grab().toImage();
    const QPoint star = list.visualItemRect(list.item(0)).topLeft();
    const QPoint missing = list.visualItemRect(list.item(1)).topLeft();
    const QRgb base = list.palette().color(QPalette::Base).rgb();
    int nStar = 0;
    // The 26 x 26 square from 7 to 32 lies inside the frame. The star item must have over 100
    // pixels that differ from the palette's base colour, and the unreadable file none.
    for (int y = 7; y < 33; ++y)
        for (int x = 7; x < 33; ++x) {
            nStar += image.pixel(star + QPoint(x, y)) != base;
            ASSERT_EQ(image.pixel(missing + QPoint(x, y)), base) << x << "," << y;
        }
    EXPECT_GT(nStar, 100) << "the star is drawn inside its frame";
}

TEST(EmfListBox, AClickReportsItsScreenPositionEvenOffTheItemsAndLeftOfTheScreen)
{
    ClickDialog dialog;
    CEmfListBox list(&dialog);
    list.setGeometry(0, 0, 300, 200);
    list.AddFile(kStar);
    dialog.resize(300, 200);
    // With the dialog at (-250, -150), viewport x 200 lands roughly 50 pixels left of the screen's
    // origin, so the reported x must come back negative.
    dialog.move(-250, -150);
    dialog.show();
    const QPoint inside(200, 150); // no item there
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, inside);
    ASSERT_EQ(dialog.clicks.size(), 1u);
    // wParam carries the mouse button and the held Control key as MK_ flags, and the point is in
    // screen coordinates rather than the viewport's.
    EXPECT_EQ(dialog.clicks[0].first, ui::MK_LBUTTON | ui::MK_CONTROL);
    EXPECT_EQ(dialog.clicks[0].second, list.viewport()->mapToGlobal(inside));
    EXPECT_LT(dialog.clicks[0].second.x(), 0) << "the place is left of the screen's origin";
}

TEST(MouseParams, PointsSurviveWholeInEitherSign)
{
    // -40000 and 70000 do not fit in 16 bits, and the INT32 extremes need all 32, so each
    // coordinate has to survive the round trip whole.
    for (const QPoint point : {QPoint(0, 0), QPoint(-1, -1), QPoint(-40000, 70000), QPoint(INT32_MAX, INT32_MIN)})
        EXPECT_EQ(ui::LParamToPoint(ui::PointToLParam(point)), point);
}

TEST(TextEffectButton, FillsWithTheStyleAndFramesByItsState)
{
    CTextEffectButton button;
    button.resize(60, 30);
    const QColor background = button.palette().color(QPalette::Button);
    // Without m_pStyle the button paints only its palette's button colour.
    EXPECT_EQ(button.grab().toImage().pixelColor(30, 15), background) << "without a style only the background";

    _TextBrushStyle style;
    style.nKind = _TextBrushStyle::Solid;
    style.clrSolid = 0x0000FF; // red
    button.m_pStyle = &style;
    QImage image = button.grab().toImage();
    EXPECT_EQ(ui::ToColorRef(image.pixelColor(30, 15)), 0x0000FFu);
    // The pixel at (0, 15) is on the left frame, whose colour depends on whether the button is
    // down.
    const QColor idle = image.pixelColor(0, 15);
    button.setDown(true);
    const QColor pressed = button.grab().toImage().pixelColor(0, 15);
    EXPECT_GT(idle.blue(), idle.red()) << "dark blue over red";
    EXPECT_GT(pressed.red(), idle.red()) << "purple while pressed";
}

TEST(TextEffectButton, ItsNameStandsOutOnAWhiteFace)
{
    CTextEffectButton button;
    button.setText("Brush");
    button.resize(60, 40);
    _TextBrushStyle style;
    style.nKind = _TextBrushStyle::Solid;
    style.clrSolid = 0xFFFFFF;
    button.m_pStyle = &style;
    const QImage image = button.grab().toImage();
    int nDark = 0;
    // On a white face, lightness below 100 can only come from the drawn name, so more than 20 such
    // pixels show that it is there.
    for (int y = 8; y < 32; ++y)
        for (int x = 6; x < 54; ++x)
            nDark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(nDark, 20);
}

TEST(TextureListBox, EachEffectOnItsLetterAndNothingWithoutOne)
{
    CTextureListBox list(nullptr, LUMIVANE_PROGRAM_DIR);
    list.resize(300, 100);
    _TextEffect effect;
    effect.strFontName = "Arial";
    effect.nFontSize = 20;
    effect.bBold = 1;
    effect.face.clrSolid = 0x0000FF;
    list.AddEffect(&effect);
    list.AddEffect(nullptr);
    list.SetItemSize(60, 90);
    // SetItemSize(60, 90) yields items 90 wide and 60 high, so the first argument is the height.
    EXPECT_EQ(list.visualItemRect(list.item(0)).size(), QSize(90, 60));

    const QImage image = list.viewport()->grab().toImage();
    // Inside the frame, which lies 2 pixels in from a cell one pixel up and left of the item.
    const QRect withEffect = list.visualItemRect(list.item(0)).adjusted(2, 2, -4, -4);
    const QRect without = list.visualItemRect(list.item(1)).adjusted(2, 2, -4, -4);
    int nRed = 0;
    for (int y = 0; y < withEffect.height(); ++y)
        for (int x = 0; x < withEffect.width(); ++x) {
            const QColor c = image.pixelColor(withEffect.topLeft() + QPoint(x, y));
            // A face of 0x0000FF draws a red letter, while the item without an effect must stay
            // white throughout the same box.
            nRed += c.red() > 200 && c.green() < 80;
            ASSERT_EQ(image.pixelColor(without.topLeft() + QPoint(x, y)), QColor(Qt::white)) << x << "," << y;
        }
    EXPECT_GT(nRed, 50) << "the red letter";
    EXPECT_EQ(effect.nFontSize, 20) << "drawing leaves the owner's record alone";
}

} // namespace
