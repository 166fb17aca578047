/*
 * Tests the seven-segment readout widget. It covers the segment sizes derived from the client
 * height, and where lit, unlit and background pixels fall for digits and a colon. It also covers
 * padding to a minimum digit count and changing the value by mouse clicks and drags. Last comes
 * the printf-style formatting, which accepts only one conversion of the right type. Pixels are
 * compared as COLORREF values after converting grabbed colours.
 */
#include "ui/drag_value_static.h"
#include "ui/gdi_geometry.h"
#include "ui/number_format.h"
#include "ui/seven_segment_layout.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// kBack 0 is the background, so any sample that no segment covers must read 0.
constexpr COLORREF kLit = 0x64FF64;
constexpr COLORREF kUnlit = 0x215521; // each of red, green and blue divided by 3
constexpr COLORREF kBack = 0;

TEST(SevenSegmentLayout, SizeFromTheClientHeight)
{
    struct Case {
        int nBottom;
        int nMargin;
        bool bUseMargin;
        int T;
        int L;
    } const cases[] = {
        {60, 10, true, 3, 18},   // h = 52
        {100, 10, false, 6, 35}, // the margin left out
        {10, 10, true, 1, 1},    // h = 2: each at least 1
    };
    for (const Case& c : cases) {
        const ui::SegmentSize size = ui::SevenSegmentSize(c.nBottom, c.nMargin, c.bUseMargin);
        EXPECT_EQ(size.T, c.T) << c.nBottom;
        EXPECT_EQ(size.L, c.L) << c.nBottom;
    }
}

// Grabs anew on each call, so it reflects changes made since the last one.
COLORREF PixelAt(CDragValueStatic& readout, int x, int y)
{
    return ui::ToColorRef(readout.grab().toImage().pixelColor(x, y));
}

// Height 60, margin 10: T = 3, L = 18; a digit is L + 4T = 30 wide.
struct ReadoutFixture : testing::Test {
    ReadoutFixture() { readout.resize(200, 60); }
    CDragValueStatic readout;
};

TEST_F(ReadoutFixture, EightLightsEverySegmentAndTheColonTwoDashes)
{
    // The points fall inside each segment of the first 8, in its two holes, on the colon's dashes
    // and between them. They also fall on the second 8's a and g, which lie 40 columns right of
    // the first digit's.
    readout.SetText("8:8");
    const QImage image = readout.grab().toImage();
    const auto at = [&image](int x, int y) { return ui::ToColorRef(image.pixelColor(x, y)); };
    struct Sample {
        const char* what;
        int x;
        int y;
        COLORREF color;
    } const samples[] = {
        {"a", 12, 3, kLit},
        {"b", 21, 15, kLit},
        {"c", 21, 37, kLit},
        {"d", 12, 48, kLit},
        {"e", 3, 37, kLit},
        {"f", 3, 15, kLit},
        {"g", 12, 27, kLit},
        {"upper hole", 12, 15, kBack},
        {"lower hole", 12, 38, kBack},
        // The colon sits T + L to the right: dashes from 4T to L / 2 + 2T at heights L and 2L + T.
        {"upper dash", 34, 18, kLit},
        {"lower dash", 34, 39, kLit},
        {"between the dashes", 34, 28, kBack},
        {"no unlit digit under the colon", 33, 3, kBack},
        // The next digit starts L + 1 after the colon, at 40.
        {"a after the colon", 52, 3, kLit},
        {"g after the colon", 52, 27, kLit},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(at(s.x, s.y), s.color) << s.what;
}

TEST_F(ReadoutFixture, PaddingToTheMinimumCountShowsUnlitPositions)
{
    // With four positions and one digit, three unlit positions come first at x 0, 30 and 60, and
    // the 7 starts at 90, so its top is sampled at 102.
    readout.m_nMinChars = 4;
    readout.SetText("7");
    EXPECT_EQ(PixelAt(readout, 12, 27), kUnlit) << "first padding position";
    EXPECT_EQ(PixelAt(readout, 72, 3), kUnlit) << "third padding position";
    EXPECT_EQ(PixelAt(readout, 102, 3), kLit) << "the 7's top, at 3 (L + 4T)";
    EXPECT_EQ(PixelAt(readout, 102, 27), kUnlit) << "the 7 has no middle segment";
    readout.m_bShowUnlit = false;
    readout.update();
    EXPECT_EQ(PixelAt(readout, 12, 27), kBack);
    readout.m_bShowUnlit = true;
    // The explicit unlit colour is used only with both m_bShowUnlit and m_bExplicitUnlit set.
    readout.m_bExplicitUnlit = true;
    readout.m_crUnlit = 0x0000FF;
    readout.update();
    EXPECT_EQ(PixelAt(readout, 12, 27), 0x0000FFu);
}

void Mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, int x)
{
    // Every event is at y 10; a release carries no held buttons, the others carry the button.
    const QPointF at(x, 10);
    QMouseEvent event(type, at, widget.mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Presses at x 50, moves to each of the xs, releases.
void Drag(QWidget& widget, Qt::MouseButton button, std::initializer_list<int> xs)
{
    // Drag distances count from x 50, so the final x alone sets the change: moving to 53 and then
    // 55 adds 5.
    Mouse(widget, QEvent::MouseButtonPress, button, 50);
    int x = 50;
    for (int next : xs)
        Mouse(widget, QEvent::MouseMove, button, x = next);
    Mouse(widget, QEvent::MouseButtonRelease, button, x);
}

TEST_F(ReadoutFixture, MouseChangesTheValueWithinTheRange)
{
    struct Case {
        const char* what;
        bool bFloat;
        float fStart;
        Qt::MouseButton button;
        std::initializer_list<int> moves;
        std::string text;
    } const cases[] = {
        {"left click at the minimum stays", false, 0, Qt::LeftButton, {}, "000"},
        {"right click raises by 1", false, 0, Qt::RightButton, {}, "001"},
        {"left click lowers by 1", false, 7, Qt::LeftButton, {}, "006"},
        {"left drag: 1 a pixel", false, 10, Qt::LeftButton, {53, 55}, "015"},
        {"left drag past the maximum", false, 98, Qt::LeftButton, {60}, "100"},
        {"left drag back below the minimum", false, 3, Qt::LeftButton, {40}, "000"},
        {"right drag: 0.01 a pixel", true, 1, Qt::RightButton, {60}, "1.10"},
        {"float right click raises by 0.01", true, 1, Qt::RightButton, {}, "1.01"},
        {"float left click lowers by 0.01", true, 1, Qt::LeftButton, {}, "0.99"},
    };
    for (const Case& c : cases) {
        if (c.bFloat)
            readout.SetValueFloat(c.fStart, true, "%.2f");
        else
            readout.SetValueInt(static_cast<int>(c.fStart), true, "%.3d");
        // m_fValue is written as well, so the mouse steps start from the case's value.
        readout.m_fValue = c.fStart;
        Drag(readout, c.button, c.moves);
        EXPECT_EQ(readout.GetText(), c.text) << c.what;
    }
    // The last case left "0.99", and a right click with the mouse off must not change it.
    readout.m_bMouseEnabled = false;
    Drag(readout, Qt::RightButton, {});
    EXPECT_EQ(readout.GetText(), "0.99") << "a readout with the mouse off ignores it";
}

TEST(NumberFormat, TakesOnlyOneConversionOfItsOwnType)
{
    // Flags, width, precision and a literal %% are accepted. Strings, two conversions, %n, a star
    // width, a mismatched type, no conversion and a length modifier give nullopt.
    EXPECT_EQ(ui::FormatInt("%.3d", 5), "005");
    EXPECT_EQ(ui::FormatInt("%-4d|100%%", 7), "7   |100%");
    EXPECT_EQ(ui::FormatDouble("%6.2f", 1.5), "  1.50");
    for (const char* refused : {"%s", "%d %d", "%n", "%*d", "%.2f", "none", "%ld"})
        EXPECT_EQ(ui::FormatInt(refused, 1), std::nullopt) << refused;
    EXPECT_EQ(ui::FormatDouble("%d", 1.0), std::nullopt);
}

TEST_F(ReadoutFixture, ARefusedFormatKeepsTheText)
{
    readout.SetValueInt(5, true, "%.3d");
    // The refused "%s" leaves "005" shown and is not stored, so SetValueInt(7) without a format
    // still pads to three digits.
    readout.SetValueInt(6, true, "%s");
    EXPECT_EQ(readout.GetText(), "005");
    readout.SetValueInt(7);
    EXPECT_EQ(readout.GetText(), "007") << "the stored format is kept";
}

} // namespace
