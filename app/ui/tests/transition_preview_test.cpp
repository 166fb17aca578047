#include "ui/gdi_geometry.h"
#include "ui/transition_list_box.h"
#include "ui/transition_preview.h"

#include "cximage/ximage.h"

#include <gtest/gtest.h>

namespace {

// A transition that draws nothing and counts the live ones.
class CountingTransition : public CTransition {
public:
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
    return CreateCatalogueTransition(0);
}

// Pixels that differ between two pictures of one size.
int Differences(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(TransitionPreview, PlaysSixtyFramesOnceThenShowsTheFirstPicture)
{
    const COLORREF background = 0;
    CTransitionPreview preview(&background, 1, nullptr, LUMIVANE_PROGRAM_DIR);
    preview.resize(CTransitionPreview::kWidth, CTransitionPreview::kHeight);
    const QImage first = preview.grab().toImage();

    preview.SetTransition(MakeFirstBuiltin);
    EXPECT_EQ(Differences(preview.grab().toImage(), first), 0) << "the first picture until frame 0 is rendered";
    for (int i = 0; i < CTransitionPreview::kFrames; ++i)
        preview.Step();
    EXPECT_TRUE(preview.IsPlaying());
    const QImage last = preview.grab().toImage();
    EXPECT_GT(Differences(last, first), 1000) << "frame 59 is nearly the second picture";

    preview.Step();
    EXPECT_FALSE(preview.IsPlaying()) << "the tick after the 60th frame ends the run";
    EXPECT_EQ(Differences(preview.grab().toImage(), first), 0);
    preview.Step();
    EXPECT_FALSE(preview.IsPlaying());
}

TEST(TransitionPreview, ANewTransitionRestartsAtFrameZeroAndDropsTheOldOne)
{
    const COLORREF background = 0;
    {
        CTransitionPreview preview(&background, 0, nullptr, LUMIVANE_PROGRAM_DIR);
        preview.SetTransition(MakeCounting);
        for (int i = 0; i < 40; ++i)
            preview.Step();
        preview.SetTransition(nullptr);
        EXPECT_TRUE(preview.IsPlaying()) << "a null factory changes nothing";
        preview.SetTransition(MakeCounting);
        EXPECT_EQ(CountingTransition::s_nLive, 1);
        for (int i = 0; i < CTransitionPreview::kFrames; ++i)
            preview.Step();
        EXPECT_TRUE(preview.IsPlaying()) << "60 frames from the restart";
        preview.Step();
        EXPECT_EQ(CountingTransition::s_nLive, 0);
        preview.SetTransition(MakeCounting);
    }
    EXPECT_EQ(CountingTransition::s_nLive, 0) << "freed with the control";
}

TEST(TransitionPreview, MissingSamplesStillPlay)
{
    const COLORREF background = 0x00FF00;
    CTransitionPreview preview(&background, 1, nullptr, "/nonexistent");
    preview.resize(CTransitionPreview::kWidth, CTransitionPreview::kHeight);
    preview.SetTransition(MakeFirstBuiltin);
    for (int i = 0; i < 30; ++i)
        preview.Step();
    EXPECT_TRUE(preview.IsPlaying());
    EXPECT_EQ(ui::ToColorRef(preview.grab().toImage().pixelColor(190, 140)), 0u) << "the loader's black stand-in";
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
    for (int nIndex : {0, 1, 3, -1})
        list.AddTransition(nIndex);
    EXPECT_EQ(list.item(1)->text(), "Blue[TransitionLib]");
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 30);
    const QImage image = list.viewport()->grab().toImage();
    const COLORREF expected[] = {0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000}; // 3 and -1 wrap to the blue one
    for (int row = 0; row < 4; ++row) {
        const QPoint icon = list.visualItemRect(list.item(row)).topLeft() + QPoint(22, 17);
        EXPECT_EQ(ui::ToColorRef(image.pixelColor(icon)), expected[row]) << "row " << row;
    }
}

TEST(TransitionListBox, AnEmptyCatalogueDrawsNothing)
{
    const std::vector<TransitionEntry> none;
    CTransitionListBox list(none);
    list.resize(200, 100);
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

} // namespace
