/*
 * Tests the transition preview control and the transition list box. The preview plays a transition
 * on a stepping thread. StepGate is passed in as that thread's wait, so each test advances exactly
 * one frame per Step and then checks paint, play state and how many transitions are alive. One
 * test leaves out the gate and lets the real interval run a whole play. List box tests build a
 * two-entry catalogue of solid icons and check, from grabbed pixels, which entry, text and
 * selection colour each row paints.
 */
#include "ui/gdi_geometry.h"
#include "ui/transition_list_box.h"
#include "ui/transition_preview.h"

#include "cximage/ximage.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace {

// A transition that draws nothing and counts the live ones.
class CountingTransition : public CTransition {
public:
    // s_nLive shows when the preview creates and deletes its transition.
    CountingTransition() { ++s_nLive; }
    ~CountingTransition() override { --s_nLive; }
    static inline int s_nLive = 0;
};

CTransition* MakeCounting()
{
    return new CountingTransition;
}

CTransition* MakeFirstBuiltin()
{
    // Catalogue entry 0 draws real frames, so pixels change between the first and last frame.
    return CreateCatalogueTransition(0);
}

// Pixels that differ between two pictures of one size.
int Differences(const QImage& a, const QImage& b)
{
    // Samples every fourth pixel in each direction, so the count covers one sixteenth of the
    // image.
    int n = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Holds the preview's stepping thread at its wait: each Step lets it take one step and returns once
// the thread is back at the wait, the step done.
class StepGate {
public:
    PreviewStepWait Wait()
    {
        // The thread calls this before each step, with its stop event. A return of false ends the
        // thread, and true lets one step run.
        return [this](CEvent& stop) {
            {
                const std::lock_guard hold(m_lock);
                // Getting back to the wait means the step taken before it has finished.
                m_nDone = m_nTaken; // every step taken so far has finished
            }
            m_arrived.notify_all();
            CEvent* events[] = {&stop, &m_tick};
            // Index 0 is the stop event, so only the tick, index 1, leads to a step.
            if (WaitForAnyEvent(events) != 1)
                return false;
            const std::lock_guard hold(m_lock);
            ++m_nTaken;
            return true;
        };
    }
    void Step()
    {
        std::unique_lock hold(m_lock);
        // nTarget is the step just given. The wait ends once the thread has taken that step and
        // come back to wait again.
        const int nTarget = ++m_nGiven;
        m_tick.Set();
        // The predicate is checked before sleeping, so a thread that arrives before this wait
        // starts is not missed. After 20 seconds the test fails here.
        ASSERT_TRUE(m_arrived.wait_for(hold, std::chrono::seconds(20), [&] { return m_nDone >= nTarget; }))
            << "the stepping thread did not take step " << nTarget;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    CEvent m_tick{CEvent::Mode::AutoReset};
    // m_nGiven counts steps the test allowed, m_nTaken steps the thread began, and m_nDone steps
    // known to be finished.
    int m_nGiven = 0, m_nTaken = 0, m_nDone = 0;
};

TEST(TransitionPreview, PlaysSixtyFramesOnceOnItsThreadThenShowsTheFirstPicture)
{
    const COLORREF background = 0;
    StepGate gate;
    CTransitionPreview preview(&background, 1, nullptr, LUMIVANE_PROGRAM_DIR, gate.Wait());
    preview.resize(CTransitionPreview::kWidth, CTransitionPreview::kHeight);
    const QImage first = preview.grab().toImage();

    preview.SetTransition(MakeFirstBuiltin);
    EXPECT_EQ(Differences(preview.grab().toImage(), first), 0) << "the first picture until frame 0 is rendered";
    // kFrames steps render frames 0 to 59. The run is still playing until the next step.
    gate.Steps(CTransitionPreview::kFrames);
    EXPECT_TRUE(preview.IsPlaying());
    const QImage last = preview.grab().toImage();
    EXPECT_GT(Differences(last, first), 1000) << "frame 59 is nearly the second picture";

    gate.Step();
    EXPECT_FALSE(preview.IsPlaying()) << "the step after the 60th frame ends the run";
    EXPECT_EQ(Differences(preview.grab().toImage(), first), 0);
}

TEST(TransitionPreview, ANewTransitionRestartsAtFrameZeroAndDropsTheOldOne)
{
    const COLORREF background = 0;
    {
        StepGate gate;
        CTransitionPreview preview(&background, 0, nullptr, LUMIVANE_PROGRAM_DIR, gate.Wait());
        preview.SetTransition(MakeCounting);
        // 40 steps leave the run mid-play.
        gate.Steps(40);
        preview.SetTransition(nullptr);
        EXPECT_TRUE(preview.IsPlaying()) << "a null factory changes nothing";
        // A new factory restarts at frame 0 and deletes the old transition, so only one is alive.
        preview.SetTransition(MakeCounting);
        EXPECT_EQ(CountingTransition::s_nLive, 1);
        gate.Steps(CTransitionPreview::kFrames);
        EXPECT_TRUE(preview.IsPlaying()) << "60 frames from the restart";
        // The step after a full run ends it and deletes the transition.
        gate.Step();
        EXPECT_EQ(CountingTransition::s_nLive, 0);
        preview.SetTransition(MakeCounting);
        // The control is destroyed three frames into a new run. It must stop its thread and delete
        // the transition.
        gate.Steps(3);
    }
    EXPECT_EQ(CountingTransition::s_nLive, 0) << "freed with the control, its thread stopped while playing";
}

TEST(TransitionPreview, MissingSamplesStillPlay)
{
    const COLORREF background = 0x00FF00;
    StepGate gate;
    CTransitionPreview preview(&background, 1, nullptr, "/nonexistent", gate.Wait());
    preview.resize(CTransitionPreview::kWidth, CTransitionPreview::kHeight);
    preview.SetTransition(MakeFirstBuiltin);
    gate.Steps(30);
    EXPECT_TRUE(preview.IsPlaying());
    // The background is green, yet the sampled pixel is black: missing sample pictures still give
    // a drawable picture.
    EXPECT_EQ(ui::ToColorRef(preview.grab().toImage().pixelColor(190, 140)), 0u) << "the loader's black stand-in";
}

// The real pace: a run of 60 frames paints on its own and ends, with nothing stepping it from the GUI
// thread but paint events.
TEST(TransitionPreview, TheStepIntervalPlaysARunToItsEnd)
{
    const COLORREF background = 0;
    CTransitionPreview preview(&background, 1, nullptr, LUMIVANE_PROGRAM_DIR);
    preview.SetTransition(MakeCounting);
    EXPECT_TRUE(preview.IsPlaying());
    // Without a gate the real interval drives the thread. QTRY_VERIFY_WITH_TIMEOUT runs the event
    // loop for up to 20 seconds until the run ends.
    QTRY_VERIFY_WITH_TIMEOUT(!preview.IsPlaying(), 20000);
    EXPECT_EQ(CountingTransition::s_nLive, 0);
}

// A catalogue of two entries whose icons are plain red and plain blue.
std::vector<TransitionEntry> TwoEntries()
{
    std::vector<TransitionEntry> entries(2);
    const uint8_t colours[2][3] = {{0, 0, 255}, {255, 0, 0}}; // blue, green, red
    for (int i = 0; i < 2; ++i) {
        auto icon = std::make_shared<CxImage>();
        icon->Create(40, 30, 24);
        for (uint32_t y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                std::copy_n(colours[i], 3, icon->GetBits(y) + 3 * x);
        entries[size_t(i)].strName = i == 0 ? "Red[TransitionLib]" : "Blue[TransitionLib]";
        entries[size_t(i)].icon = icon;
    }
    return entries;
}

TEST(TransitionListBox, RowsShowTheEntryOfTheirIndexModuloTheCatalogue)
{
    const std::vector<TransitionEntry> entries = TwoEntries();
    CTransitionListBox list(entries);
    list.resize(200, 200);
    // With two entries, 3 and -1 both wrap to entry 1.
    for (int nIndex : {0, 1, 3, -1})
        list.AddTransition(nIndex);
    EXPECT_EQ(list.item(1)->text(), "Blue[TransitionLib]");
    // A row is as tall as the 30-pixel icons.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 30);
    const QImage image = list.viewport()->grab().toImage();
    // A COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
    const COLORREF expected[] = {0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000}; // 3 and -1 wrap to the blue one
    for (int row = 0; row < 4; ++row) {
        // The (22, 17) offset lands inside each row's icon.
        const QPoint icon = list.visualItemRect(list.item(row)).topLeft() + QPoint(22, 17);
        EXPECT_EQ(ui::ToColorRef(image.pixelColor(icon)), expected[row]) << "row " << row;
    }
}

TEST(TransitionListBox, AnEmptyCatalogueDrawsNothing)
{
    const std::vector<TransitionEntry> none;
    CTransitionListBox list(none);
    list.resize(200, 100);
    // With no entries, index 5 has nothing to wrap to, and the row stays in the base colour along
    // y 15.
    list.AddTransition(5);
    const QImage image = list.viewport()->grab().toImage();
    const QRgb base = list.palette().color(QPalette::Base).rgb();
    for (int x = 0; x < image.width(); x += 3)
        ASSERT_EQ(image.pixel(x, 15), base) << x;
}

TEST(TransitionListBox, RowsShowTheirItemsTextNotTheCatalogueName)
{
    const std::vector<TransitionEntry> entries = TwoEntries();
    CTransitionListBox list(entries);
    list.resize(300, 100);
    list.AddTransition(0);
    list.AddTransition(0);
    list.item(1)->setText("Red");
    const QRect rows[] = {list.visualItemRect(list.item(0)), list.visualItemRect(list.item(1))};
    const QImage image = list.viewport()->grab().toImage();
    const QRgb base = list.palette().color(QPalette::Base).rgb();
    // Right of the short name nothing is written; the catalogue name runs on there.
    const int nPastShortName = 2 + 46 + list.fontMetrics().horizontalAdvance("Red") + 4;
    const auto written = [&](int nRow) {
        // Trims 3 pixels off the top, bottom and right, so the row's edges are not sampled.
        const QRect row = rows[nRow].adjusted(0, 3, -3, -3);
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = nPastShortName; x <= row.right(); ++x)
                if (image.pixel(x, y) != base)
                    return true;
        return false;
    };
    EXPECT_TRUE(written(0)) << "Red[TransitionLib]";
    EXPECT_FALSE(written(1)) << "Red";
}

// Each row lies across the list's width, a long name cut to it: the list needs no horizontal scroll bar.
TEST(TransitionListBox, RowsSpanTheListWithoutAHorizontalScrollBar)
{
    const std::vector<TransitionEntry> entries = TwoEntries();
    CTransitionListBox list(entries);
    list.resize(200, 100);
    for (int i = 0; i < 6; ++i)
        list.AddTransition(i % 2);
    // Sixty W's are far wider than the 200-pixel list, so the text must be cut to the row.
    list.item(1)->setText(QString(60, 'W'));
    list.show();
    for (int row = 0; row < list.count(); ++row)
        EXPECT_EQ(list.visualItemRect(list.item(row)).width(), list.viewport()->width()) << "row " << row;
    // A maximum of 0 means there is nothing to scroll sideways.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Turns a gamma-encoded sRGB channel into linear light, with the linear segment at or
        // below 0.03928.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The selected row of a list without the focus is grey, and its name in the highlight text reads on it.
TEST(TransitionListBox, ASelectedRowWithoutTheFocusReads)
{
    const std::vector<TransitionEntry> entries = TwoEntries();
    CTransitionListBox list(entries);
    list.resize(300, 100);
    list.AddTransition(0);
    list.setCurrentRow(0);
    ASSERT_FALSE(list.hasFocus());
    const QRect row = list.visualItemRect(list.item(0));
    // Sampled 6 pixels in from the row's right edge, clear of the icon and the name.
    const QColor fill = list.viewport()->grab().toImage().pixelColor(row.right() - 6, row.center().y());
    EXPECT_NE(fill, list.palette().color(QPalette::Base)) << "the row is drawn selected";
    // 4.5 is the WCAG AA minimum for normal text.
    EXPECT_GE(Contrast(fill, list.palette().color(QPalette::HighlightedText)), 4.5) << fill.name().toStdString();
}

} // namespace
