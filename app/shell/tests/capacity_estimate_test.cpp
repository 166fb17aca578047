/*
 * Checks the byte estimate against a table covering each disc format, photo, video and other
 * albums, original and extra files, menu pages and the margin, then checks the decimal megabyte
 * conversion. A main-window fixture then checks that the capacity gauge counts the registered disc
 * menu size only while the project's DVD menu is on and a size source is registered.
 */
#include "production/capacity_estimate.h"

#include "main_window_fixture.h"

#include "ui/app_flags.h"

#include <gtest/gtest.h>

namespace {

using EKind = CapacityAlbum::EKind;

// Photo album entry: length in seconds, pan/zoom flag and original file bytes, with the video
// milliseconds left at 0.
CapacityAlbum Photo(uint64_t nSeconds, bool bAutoPanZoom, uint64_t ullOriginal = 0)
{
    return {EKind::Photo, nSeconds, bAutoPanZoom, 0, ullOriginal};
}

// Video album entry, whose length is given in milliseconds, not seconds.
CapacityAlbum Video(uint64_t nMilliseconds, uint64_t ullOriginal = 0)
{
    return {EKind::Video, 0, false, nMilliseconds, ullOriginal};
}

// An album that is neither photo nor video; only its file bytes count.
CapacityAlbum Other(uint64_t ullOriginal)
{
    return {EKind::Other, 0, false, 0, ullOriginal};
}

} // namespace

TEST(CapacityEstimate, RatesPerFormatOriginalAndExtraFilesMenuAndMargin)
{
    // Every expected value includes a factor of 1.2. For example, 100 s of DVD photos without
    // pan/zoom is 40,000,000 bytes and becomes 48,000,000 after the margin. With originals on the
    // disc, 10 s of photos gives 4,000,000 and one second of video gives 400,000; adding the
    // 1,000,000 and 500,000 original bytes and applying the margin gives 7,080,000.
    struct Case {
        const char* what;
        CapacityInput input;
        uint64_t ullBytes;
    } const cases[] = {
        {"nothing at all", {}, 0},
        {"DVD without pan/zoom", {EDiscFormat::DVD, 0, 0, false, false, 0, {Photo(100, false)}}, 48000000},
        {"DVD with pan/zoom", {EDiscFormat::DVD, 0, 0, false, false, 0, {Photo(100, true)}}, 90000000},
        {"VCD either way", {EDiscFormat::VCD, 0, 0, false, false, 0, {Photo(100, true), Photo(100, false)}}, 30000000},
        {"SVCD with pan/zoom", {EDiscFormat::SVCD, 0, 0, false, false, 0, {Photo(100, true)}}, 36000000},
        {"SVCD without", {EDiscFormat::SVCD, 0, 0, false, false, 0, {Photo(100, false)}}, 24000000},
        {"an unknown format counts as DVD",
         {static_cast<EDiscFormat>(7), 0, 0, false, false, 0, {Photo(100, true)}},
         90000000},
        {"a video album at its own rate whatever the format",
         {EDiscFormat::VCD, 0, 0, false, false, 0, {Video(90000)}},
         43200000},
        {"original files left off the disc",
         {EDiscFormat::DVD, 0, 0, false, false, 0, {Photo(10, false, 1000000)}},
         4800000},
        {"original files on the disc",
         {EDiscFormat::DVD, 0, 0, true, false, 0, {Photo(10, false, 1000000), Video(1000, 500000)}},
         (4000000 + 1000000 + 400000 + 500000) * 12 / 10},
        {"another album adds its files even when originals stay off",
         {EDiscFormat::DVD, 0, 0, false, false, 0, {Other(500)}},
         600},
        {"extra files switched off", {EDiscFormat::DVD, 0, 0, false, false, 1000000, {}}, 0},
        {"extra files switched on", {EDiscFormat::DVD, 0, 0, false, true, 1000000, {}}, 1200000},
        {"menu pages and frames at the plain rate", {EDiscFormat::DVD, 2, 750, false, false, 0, {}}, 9600000},
        {"the margin truncates", {EDiscFormat::DVD, 0, 0, false, false, 0, {Other(1)}}, 1},
        {"ten hours of pan/zoom stay exact past 32 bits",
         {EDiscFormat::DVD, 0, 0, false, false, 0, {Photo(36000, true)}},
         32400000000ull},
    };
    // Each row's label is printed on failure, so a broken rule names its own case.
    for (const Case& c : cases)
        EXPECT_EQ(EstimateOutputBytes(c.input), c.ullBytes) << c.what;
}

TEST(CapacityEstimate, MegabytesAreDecimalAndTruncated)
{
    // A megabyte here is 1,000,000 bytes and the result is truncated, so 1,999,999 bytes give 1.
    EXPECT_EQ(EstimateToMegabytes(1999999), 1u);
    EXPECT_EQ(EstimateToMegabytes(2000000), 2u);
    EXPECT_EQ(EstimateToMegabytes(32400000000ull), 32400u);
}

namespace {

class CapacityGaugeTest : public MainWindowTest {
protected:
    // Clears the disc menu source after each test, so later tests do not inherit the lambda
    // registered here.
    void TearDown() override
    {
        RegisterDiscMenuSizeSource({});
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(CapacityGaugeTest, TheMainWindowCountsTheDiscMenuOfItsSourceWhileTheDiscUsesIt)
{
    Project().SetOutputDiscFormat(0);
    RegisterDiscMenuSizeSource([] { return DiscMenuSize{3, 750}; });
    // 3 pages x 750 frames x 400000 / 75, and the margin: 14.4 MB for a project without albums.
    EXPECT_EQ(Dlg().UpdateCapacityGauge(), 14'400'000u);
    EXPECT_EQ(GetEstimatedOutputMB(), 14u);
    int32_t& bUseMenu = Project().GetOptionsData()->optDiskMenuData.bUseDVDMenu;
    bUseMenu = 0;
    // With the DVD menu switched off, the gauge reports 0 even though a size source is still
    // registered.
    EXPECT_EQ(Dlg().UpdateCapacityGauge(), 0u);
    EXPECT_EQ(GetEstimatedOutputMB(), 0u);
    bUseMenu = 1;
    RegisterDiscMenuSizeSource({});
    // With the menu back on but no source registered, nothing is counted either.
    EXPECT_EQ(Dlg().UpdateCapacityGauge(), 0u);
}
