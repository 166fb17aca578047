/*
 * Tests the helpers for double-valued edits. ParseEditDouble reads an edit's text,
 * CheckDoubleRange takes an allowed interval from a label and words the error, and
 * DDX_TextDoubleRange combines both in a dialog data exchange. CDoubleSpinButton formats and steps
 * a value in its buddy edit. The exchange fixture routes message boxes through
 * SetMessageBoxHandler, so their texts are recorded instead of shown. Table-driven cases pin down
 * parsing, interval bounds and message wording.
 */
#include "ui/ctrl_id.h"
#include "ui/double_range_exchange.h"
#include "ui/double_spin_button.h"
#include "ui/message_box.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(DoubleRangeExchange, EditTextIsOneNumberBetweenBlanks)
{
    // Blanks around the number are allowed, but any other character, a second number or a text
    // with no number is refused.
    struct Case {
        const char* text;
        std::optional<double> expected;
    } const cases[] = {
        {"12", 12.0},
        {" 0.0 ", 0.0},
        {"\t0\t", 0.0},
        {"-3.5", -3.5},
        {"1e3", 1000.0},
        {"12abc", {}},
        {"abc", {}},
        {"", {}},
        {"   ", {}},
        {"1 2", {}},
        // Zero counts only when written with a leading "0".
        {"-0", {}},
        {"0000000000000000000000000000000000000012", 0.0}, // read up to 31 characters
    };
    // The 40-character case is cut to 31 characters, which are all zeros, so it reads as 0.
    for (const Case& c : cases)
        EXPECT_EQ(ui::ParseEditDouble(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DoubleRangeExchange, IntervalMessagesByBounds)
{
    // The interval is taken from the last bracket pair that holds a comma. A square bracket
    // includes its bound and a round one excludes it, and ~ or inf in either case marks an open
    // end. The text before the brackets names the value, or Value when there is none. With two
    // finite bounds the message repeats the interval as written; with one open end it states only
    // the finite bound.
    struct Case {
        double value;
        const char* label;
        const char* message; // null when valid
    } const cases[] = {
        {20, "Zoom Factor limit to [20.00, 500.00]", nullptr},
        {500, "Zoom Factor limit to [20.00, 500.00]", nullptr},
        {19.99, "Zoom Factor limit to [20.00, 500.00]",
         "Zoom Factor limit to is out of range. The valid value range is [20.00, 500.00]."},
        {500, "Zoom (20, 500)", "Zoom is out of range. The valid value range is (20, 500)."},
        {0, "(0, ~)", "Value is out of range. The value should be greater than 0"},
        {0, "Size [0, inf)", nullptr},
        {-1, "Size [0, INF)", "Size is out of range. The value should be greater than or equal to 0"},
        {7, "Pan (-~, 5]", "Pan is out of range. The value should be less than or equal to 5"},
        {5, "Pan (-inf, 5)", "Pan is out of range. The value should be less than 5"},
        {1e300, "Any (-~, ~)", nullptr},
        {1e300, "No interval here", nullptr},
        {1e300, "Brackets (1 2)", nullptr},      // no comma
        {1e300, "Reversed ]1, 2[", nullptr},     // no opening bracket before the comma
        {3, "Last wins (0, 1) [2, 4]", nullptr}, // the later brackets count
    };
    for (const Case& c : cases) {
        const auto message = ui::CheckDoubleRange(c.value, c.label);
        if (c.message)
            EXPECT_EQ(message.value_or("(valid)"), c.message) << c.label << " with " << c.value;
        else
            EXPECT_FALSE(message) << c.label << " with " << c.value << ": " << *message;
    }
}

constexpr int kEditId = 1001;
constexpr const char* kZoom = "Zoom Factor limit to [20.00, 500.00]";

// A dialog with one edit; the message boxes it would show are noted instead.
class Exchange : public testing::Test {
protected:
    // The layout and show() make the edit visible and enabled, which the exchange needs before it
    // validates; the handler records the text of each box instead of showing it.
    void SetUp() override
    {
        m_edit = new QLineEdit(&m_dialog);
        ui::SetCtrlId(m_edit, kEditId);
        new QVBoxLayout(&m_dialog);
        m_dialog.layout()->addWidget(m_edit);
        m_dialog.show();
        ui::SetMessageBoxHandler([this](QWidget*, const ui::BoxRequest& box) { m_boxes.push_back(box.text); });
    }
    // Clears the handler so that it no longer points into this fixture once the fixture is
    // destroyed.
    void TearDown() override { ui::SetMessageBoxHandler(nullptr); }

    bool Save(const char* text, double& value, const char* label = kZoom)
    {
        m_edit->setText(text);
        // true saves the edit's text into the variable, while false, as in the loading test,
        // writes the variable into the edit.
        CDataExchange dx{&m_dialog, true};
        return DDX_TextDoubleRange(&dx, kEditId, value, label);
    }

    QWidget m_dialog;
    QLineEdit* m_edit = nullptr;
    std::vector<std::string> m_boxes;
};

TEST_F(Exchange, SavingStoresOnlyAnAcceptedValue)
{
    struct Case {
        const char* text;
        const char* label;
        bool bOk;
        double stored; // what the variable holds after, starting from 100
        const char* box;
    } const cases[] = {
        {"250", kZoom, true, 250, nullptr},
        {" 0.0 ", nullptr, true, 0, nullptr},
        {"12abc", kZoom, false, 100, "Please enter a number."},
        {"abc", nullptr, false, 100, "Please enter a number."},
        {"19.99", kZoom, false, 100, "Zoom Factor limit to is out of range. The valid value range is [20.00, 500.00]."},
    };
    for (const Case& c : cases) {
        m_boxes.clear();
        double value = 100;
        EXPECT_EQ(Save(c.text, value, c.label), c.bOk) << c.text;
        EXPECT_EQ(value, c.stored) << c.text;
        if (c.box)
            EXPECT_EQ(m_boxes, std::vector<std::string>{c.box}) << c.text;
        else
            EXPECT_TRUE(m_boxes.empty()) << c.text;
    }
}

TEST_F(Exchange, AHiddenOrDisabledEditSucceedsAndKeepsTheVariable)
{
    // With the edit first hidden but enabled, then shown but disabled, invalid text is neither
    // reported nor stored, yet a valid number is still stored.
    for (const bool bHidden : {true, false}) {
        m_edit->setVisible(!bHidden);
        m_edit->setEnabled(bHidden);
        for (const char* text : {"abc", "19.99"}) {
            double value = 100;
            EXPECT_TRUE(Save(text, value)) << text;
            EXPECT_EQ(value, 100) << text;
        }
        double value = 100;
        EXPECT_TRUE(Save("42", value));
        EXPECT_EQ(value, 42);
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(Exchange, LoadingWritesThreeSignificantDigits)
{
    // 123.456 at three significant digits becomes 123.
    double value = 123.456;
    CDataExchange dx{&m_dialog, false};
    EXPECT_TRUE(DDX_TextDoubleRange(&dx, kEditId, value, kZoom));
    EXPECT_EQ(m_edit->text(), "123");
}

TEST(DoubleSpinButton, FormatsWithDecimalsAndTrimsZeros)
{
    struct Case {
        double value;
        int nDecimals;
        bool bTrim;
        const char* text;
    } const cases[] = {
        {1.5, 2, true, "1.5"},        {2.0, 2, true, "2"},           {2.0, 2, false, "2.00"},
        {-0.25, 1, true, "-0.2"},     {1.5, -1, true, "1.5"},        {100.0, 2, true, "100"},
        {1.5e20, 2, true, "1.5e+20"}, {1e-7, 3, false, "1.000e-07"}, {1e-7, 3, true, "1e-07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FormatSpinValue(c.value, c.nDecimals, c.bTrim, '.'), c.text) << c.value;
}

TEST(DoubleSpinButton, StepsInsideTheRangeClampOrWrap)
{
    QLineEdit buddy;
    CDoubleSpinButton spin;
    spin.SetBuddy(&buddy);
    spin.SetDecimals(2);
    // Positions are counted in delta steps, so (100 - -100) / 0.5 = 400 integer positions.
    spin.SetRangeAndDelta(-100, 100, 0.5);
    EXPECT_EQ(spin.GetIntRange(), 400);

    struct Case {
        double start;
        int nStep;
        bool bWrap;
        const char* text;
    } const cases[] = {
        {0, 1, false, "0.5"},
        {99.75, 1, false, "100"},
        {99.75, 1, true, "-100"},
        {-99.75, -1, false, "-100"},
        {-99.75, -1, true, "100"},
        {100 - 0.5 + 1e-12, 1, false, "100"}, // over by less than the tolerance: left as it is
    };
    // A step past an end clamps to that end, or with wrap on jumps to the other end.
    for (const Case& c : cases) {
        spin.SetWrap(c.bWrap);
        spin.SetPos(c.start);
        spin.Step(c.nStep);
        EXPECT_EQ(buddy.text(), c.text) << c.start << " by " << c.nStep;
    }
    spin.SetPos(50);
    // 50 lies (50 - -100) / 0.5 = 300 steps above the lower bound.
    EXPECT_EQ(spin.GetIntPos(), 300);
    spin.SetRangeAndDelta(0, 1000000, 1);
    // A million steps exceed the limit, so the integer range is capped at 32767.
    EXPECT_EQ(spin.GetIntRange(), 32767);
}

} // namespace
