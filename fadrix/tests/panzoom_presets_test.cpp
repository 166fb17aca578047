/*
 * Checks the pan/zoom preset table of CPanZoomEx. It looks presets up by index, where the index
 * wraps past the table's 27 entries, and by id, and each way it fills the same begin and end
 * states into a work record. It also checks that filling leaves the record's other fields as they
 * were, and that an unknown id resets the record to None and reports failure. Random picks must
 * match the index look-up of the preset they name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "cximage/ximage.h"
#include "fadrix/panzoom.h"

namespace {

// Holds the table index, the id that preset carries, its name, and the begin and end x, y and
// zoom. A zoom of 100 is the unscaled picture.
struct PresetCase {
    int index;
    int id;
    const char* name;
    double bx, by, bz, ex, ey, ez;
};

// A sample across the table: both ends, each kind of motion, and an index that wraps around.
const PresetCase kCases[] = {
    {0, 0, "None", 0, 0, 100, 0, 0, 100},
    {2, 10, "Zoom Out", 0, 0, 130, 0, 0, 100},
    {8, 25, "Pan From Top Right to Bottom Left", 12.5, -12.5, 125, -12.5, 12.5, 125},
    {10, 24, "Pan From Bottom Right to Top Left", 12.5, 12.5, 125, -12.5, -12.5, 125},
    {17, 8, "Zoom In From Top Right to Bottom Left", 0, 0, 100, -15, 15, 130},
    {26, 18, "Zoom Out From Bottom Left to Top Right", -15, 15, 130, 0, 0, 100},
    {27, 0, "None", 0, 0, 100, 0, 0, 100},
    {28, 1, "Zoom In", 0, 0, 100, 0, 0, 130},
};

// Both rotations must come back 0, even though the caller seeds them with 45.
void ExpectMotion(const _tagPanZoomWorkParamEx& p, const PresetCase& c)
{
    EXPECT_EQ(p.dBeginX, c.bx) << c.name;
    EXPECT_EQ(p.dBeginY, c.by) << c.name;
    EXPECT_EQ(p.dBeginZoom, c.bz) << c.name;
    EXPECT_EQ(p.dEndX, c.ex) << c.name;
    EXPECT_EQ(p.dEndY, c.ey) << c.name;
    EXPECT_EQ(p.dEndZoom, c.ez) << c.name;
    EXPECT_EQ(p.dBeginRotate, 0) << c.name;
    EXPECT_EQ(p.dEndRotate, 0) << c.name;
}

TEST(PanZoomPresetTest, IndexLookUpFillsTheStatesAndWrapsAround)
{
    // With 27 entries, index 27 wraps to entry 0 (None) and index 28 to entry 1 (Zoom In).
    ASSERT_EQ(CPanZoomEx::GetPanZoomType_PresetCount(), 27);
    for (const PresetCase& c : kCases) {
        const _tagPanZoomType_Preset* preset = CPanZoomEx::GetPanZoomType_Preset(c.index);
        EXPECT_EQ(preset->nID, c.id);
        EXPECT_STREQ(preset->szName, c.name);
        _tagPanZoomWorkParamEx p;
        // Seeding 45 lets ExpectMotion prove that filling clears the rotation rather than leaving
        // it alone.
        p.dBeginRotate = p.dEndRotate = 45;
        // Starting at -1 shows that the call writes moves in both outcomes, 0 and 1.
        int moves = -1;
        EXPECT_EQ(CPanZoomEx::GetPanZoomType_PresetValue(c.index, moves, p), 1);
        EXPECT_EQ(moves, c.id != 0 ? 1 : 0);
        EXPECT_EQ(p.bMoving, c.id != 0 ? 1 : 0);
        ExpectMotion(p, c);
        // The id look-up gives the same motion.
        _tagPanZoomWorkParamEx q;
        // This two-argument form takes an id, not an index. For example, index 8 is id 25.
        EXPECT_EQ(CPanZoomEx::GetPanZoomType_PresetValue(c.id, q), 1);
        ExpectMotion(q, c);
    }
}

TEST(PanZoomPresetTest, FillingLeavesTheRestOfTheRecordAlone)
{
    CxImage picture;
    CxImage* source = &picture;
    _tagPanZoomWorkParamEx p;
    p.nWidth = 320;
    p.nHeight = 240;
    p.nFrames = 7;
    p.bFilterBox = 0;
    p.bFilterOrgImage = 0;
    p.clrBackground = 0x123456;
    p.pOrgXImage = source;
    int moves = 0;
    // Index 7 is one of the moving presets, so the fill runs on a record whose other fields all
    // hold known values.
    CPanZoomEx::GetPanZoomType_PresetValue(7, moves, p);
    EXPECT_EQ(p.nWidth, 320);
    EXPECT_EQ(p.nHeight, 240);
    EXPECT_EQ(p.nFrames, 7);
    EXPECT_EQ(p.bFilterBox, 0);
    EXPECT_EQ(p.bFilterOrgImage, 0);
    EXPECT_EQ(p.clrBackground, 0x123456);
    EXPECT_EQ(p.pOrgXImage, source);
}

TEST(PanZoomPresetTest, UnknownIdResetsToNoneAndFails)
{
    _tagPanZoomWorkParamEx p;
    int moves = 0;
    // A moving preset first sets bMoving to 1, so the reset that follows is visible.
    CPanZoomEx::GetPanZoomType_PresetValue(3, moves, p);
    ASSERT_EQ(p.bMoving, 1);
    // Id 27 is unknown, although index 27 is valid through wrapping. The call returns 0 and leaves
    // None's motion with bMoving 0.
    EXPECT_EQ(CPanZoomEx::GetPanZoomType_PresetValue(27, p), 0);
    ExpectMotion(p, kCases[0]);
    EXPECT_EQ(p.bMoving, 0);
}

TEST(PanZoomPresetTest, RandomPicksAreNeverNoneNorTheSameTwiceInARow)
{
    // A fixed seed for std::rand makes the 300 picks the same on every run.
    std::srand(7);
    int previous = -1;
    for (int i = 0; i < 300; ++i) {
        int index = -1;
        _tagPanZoomWorkParamEx p;
        EXPECT_EQ(CPanZoomEx::GetRandomPanZoom_PresetValue(index, p), 1);
        ASSERT_GE(index, 1);
        ASSERT_LE(index, 26);
        ASSERT_NE(index, previous);
        int moves = 0;
        _tagPanZoomWorkParamEx expected;
        CPanZoomEx::GetPanZoomType_PresetValue(index, moves, expected);
        // Compares 8 consecutive doubles from dBeginX, which takes the begin and end motion values
        // of the record to lie together there.
        EXPECT_EQ(std::memcmp(&p.dBeginX, &expected.dBeginX, 8 * sizeof(double)), 0);
        previous = index;
    }
}

} // namespace
