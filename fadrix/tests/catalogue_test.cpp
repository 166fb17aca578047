// The catalogue of 263 transitions: the library's entry points, every entry's name and id, its first
// and last frames, and where each shape shows picture B part way through.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "fadrix/transition_library.h"
#include "support/transition_fixture.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"

using namespace testsupport;
using namespace testing_tools;

namespace {

// Frame size for every catalogue test. Tiled entries split it by integer division, so the (4x3)
// entries get tiles of 60 x 53 (160 / 3 rounds down), the (8x1) bar wipe 30 x 160 and the (1x8)
// bar wipe 240 x 20.
constexpr int kWidth = 240;
// Kept apart from kWidth so that mirrored or turned shapes cannot pass a probe by symmetry of a
// square frame. A (4x3) tile comes out 60 x 53, not an exact quarter by third.
constexpr int kHeight = 160;
// Frame count N handed to each transition. StepIt(0) is the first frame and StepIt(kFrames) the
// last, and a probe at q = 0.5 reads frame 20, one at q = 0.25 frame 10.
constexpr int kFrames = 40;

// A catalogue transition at the test's frame size between the two fixture pictures.
struct Rendered : TransitionFixture {
    // Each Rendered builds its own transition from the catalogue factory. A failed creation leaves
    // transition null, which the callers check before stepping.
    explicit Rendered(int id) : TransitionFixture(CreateCatalogueTransition(id), kWidth, kHeight, kFrames) {}
};

// Frames 0 and N that do not show exactly picture A or B, by what the shape's own algorithm draws:
// kStart: the cut shows B from its first frame, and the soft rings of most soft entries have area at
// frame 0 (rectangles grown by the soft band, rings pushed out by their offset, wedges widened by
// their angle); kEnd: the heart's last ring (radius H / 2) leaves the bottom corners, the rounded
// rectangles stop a few pixels short of the corners (horizontal) or of the left and right columns
// (vertical), the soft two-phase entries end on the faint rings of frame 0, and the soft double fans
// that open outwards exclusive-or wedges whose edges the rings move apart, leaving slivers.
constexpr int kStart = 1;
// kStart and kEnd are separate bits, so an entry can carry both (value 3). The tests read each bit
// with & on its own.
constexpr int kEnd = 2;

// One row of the expected catalogue. The id is what the factory is called with and what
// GetBitmapTag must report, and the name is compared as a whole string with Name().
struct Entry {
    int id;
    // The exact name, prefix and padding included: plain entries start with three spaces, and the
    // "In  Vert." and "In  Hori." fans carry two spaces. Changing either breaks both the name
    // check and the probe lookup by base name.
    const char* name;
    // Bit mask of kStart and kEnd. A 0 means frame 0 is exactly picture A and frame N exactly
    // picture B.
    int leaves;
};

// Listed in id order from 0 to 262. The size check below needs one row for each id the library
// reports, and nothing enforces uniqueness of ids other than the tag check per row.
const Entry kCatalogue[] = {
    {0, "No Transition", kStart},
    {1, "Alpha Blend", 0},
    {2, "(S)Heart Iris", kStart | kEnd},
    {3, "   Star - 4 Points", 0},
    {4, "(S)Star - 4 Points", 0},
    {5, "   Star - 4 Points-Rotate", 0},
    {6, "(S)Star - 4 Points-Rotate", 0},
    {7, "   Star - 4 Points-Rotate(4x3)", 0},
    {8, "   Star - 5 Points", 0},
    {9, "(S)Star - 5 Points", 0},
    {10, "   Star - 5 Points-Rotate", 0},
    {11, "(S)Star - 5 Points-Rotate", 0},
    {12, "   Star - 5 Points-Rotate(4x3)", 0},
    {13, "   Star - 6 Points", 0},
    {14, "(S)Star - 6 Points", 0},
    {15, "   Star - 6 Points-Rotate", 0},
    {16, "(S)Star - 6 Points-Rotate", 0},
    {17, "   Star - 6 Points-Rotate(4x3)", 0},
    {18, "   Bar Wipe - L. to R.", 0},
    {19, "(S)Bar Wipe - L. to R.", kStart},
    {20, "(S)Bar Wipe - L.R. & R.L.", kStart},
    {21, "   Bar Wipe - L. to R.(8x1)", 0},
    {22, "   Bar Wipe - Top to Down", 0},
    {23, "(S)Bar Wipe - Top to Down", kStart},
    {24, "   Bar Wipe - T.D. & D.T.", 0},
    {25, "   Bar Wipe - Top to Down(1x8)", 0},
    {26, "   Bar Wipe - Four Way", 0},
    {27, "   Round Rect - Horizontal", kEnd},
    {28, "(S)Round Rect - Horizontal", kStart | kEnd},
    {29, "   Round Rect - Vertical", kEnd},
    {30, "(S)Round Rect - Vertical", kStart | kEnd},
    {31, "   Box Wipe - T. to L.", 0},
    {32, "(2)Box Wipe - T. to L.", 0},
    {33, "(S)Box Wipe - T. to L.", kStart},
    {34, "   Box Wipe - T. to R.", 0},
    {35, "(2)Box Wipe - T. to R.", 0},
    {36, "(S)Box Wipe - T. to R.", kStart},
    {37, "   Box Wipe - B. to R.", 0},
    {38, "(2)Box Wipe - B. to R.", 0},
    {39, "(S)Box Wipe - B. to R.", kStart},
    {40, "   Box Wipe - B. to L.", 0},
    {41, "(2)Box Wipe - B. to L.", 0},
    {42, "(S)Box Wipe - B. to L.", kStart},
    {43, "   Box Wipe - Top Center", 0},
    {44, "(2)Box Wipe - Top Center", 0},
    {45, "(S)Box Wipe - Top Center", kStart},
    {46, "   Box Wipe - Right Center", 0},
    {47, "(2)Box Wipe - Right Center", 0},
    {48, "(S)Box Wipe - Right Center", kStart},
    {49, "   Box Wipe - Bottom Center", 0},
    {50, "(2)Box Wipe - Bottom Center", 0},
    {51, "(S)Box Wipe - Bottom Center", kStart},
    {52, "   Box Wipe - Left Center", 0},
    {53, "(2)Box Wipe - Left Center", 0},
    {54, "(S)Box Wipe - Left Center", kStart},
    {55, "   Door Wipe - vertical", 0},
    {56, "(2)Door Wipe - vertical", 0},
    {57, "(S)Door Wipe - vertical", kStart},
    {58, "   Door Wipe - vertical(4x1)", 0},
    {59, "   Door Wipe - horizontal", 0},
    {60, "(2)Door Wipe - horizontal", 0},
    {61, "(S)Door Wipe - horizontal", kStart},
    {62, "(2.S)Door Wipe - horizontal", kStart | kEnd},
    {63, "   Door Wipe - horizontal(1x4)", 0},
    {64, "   Box Wipe - Corners In", 0},
    {65, "(S)Box Wipe - Corners In", kStart},
    {66, "   Box Wipe - Corners Out", 0},
    {67, "(S)Box Wipe - Corners Out", kStart},
    {68, "   Door Wipe - Bottomleft", 0},
    {69, "(S)Door Wipe - Bottomleft", kStart},
    {70, "   Door Wipe - TopLeft", 0},
    {71, "(S)Door Wipe - TopLeft", kStart},
    {72, "   Diagonal Wipe - TopLeft", 0},
    {73, "(S)Diagonal Wipe - TopLeft", kStart},
    {74, "   Diagonal Wipe - TopRight", 0},
    {75, "(S)Diagonal Wipe - TopRight", kStart},
    {76, "   Bow Tie Wipe - Vertical", 0},
    {77, "(S)Bow Tie Wipe - Vertical", kStart},
    {78, "   Dbl. Barn Door", 0},
    {79, "(S)Dbl. Barn Door", kStart},
    {80, "   Vee Wipe - Down", 0},
    {81, "(S)Vee Wipe - Down", kStart},
    {82, "   Vee Wipe - Left", 0},
    {83, "(S)Vee Wipe - Left", kStart},
    {84, "   Vee Wipe - Up", 0},
    {85, "(S)Vee Wipe - Up", kStart},
    {86, "   Vee Wipe - Right", 0},
    {87, "(S)Vee Wipe - Right", kStart},
    {88, "   Barn Vee Wipe - Down", 0},
    {89, "(S)Barn Vee Wipe - Down", kStart},
    {90, "   Barn Vee Wipe - Left", 0},
    {91, "(S)Barn Vee Wipe - Left", kStart},
    {92, "   Barn Vee Wipe - Up", 0},
    {93, "(S)Barn Vee Wipe - Up", kStart},
    {94, "   Barn Vee Wipe - Right", 0},
    {95, "(S)Barn Vee Wipe - Right", kStart},
    {96, "   Zigzag Wipe - L. to R.", 0},
    {97, "(S)Zigzag Wipe - L. to R.", kStart},
    {98, "   Zigzag Wipe - T. to B.", 0},
    {99, "(S)Zigzag Wipe - T. to B.", kStart},
    {100, "   Zigzag Wipe - Vertical", 0},
    {101, "(S)Zigzag Wipe - Vertical", kStart},
    {102, "   Zigzag Wipe - Horizontal", 0},
    {103, "(S)Zigzag Wipe - Horizontal", kStart},
    {104, "   Iris Wipe - Rectangle", 0},
    {105, "(S)Iris Wipe - Rectangle", kStart},
    {106, "(2.S)Iris Wipe - Rectangle", kStart | kEnd},
    {107, "(S)Iris Wipe - Rectangle(4x3)", kStart},
    {108, "   Iris Wipe - Diamond", 0},
    {109, "(2)Iris Wipe - Diamond", 0},
    {110, "(S)Iris Wipe - Diamond", kStart},
    {111, "(S)Iris Wipe - Diamond(4x3)", kStart},
    {112, "   Triangle Wipe - Up", 0},
    {113, "(S)Triangle Wipe - Up", kStart},
    {114, "(2)Triangle Wipe - Up", 0},
    {115, "   Triangle Wipe - Right", 0},
    {116, "(S)Triangle Wipe - Right", kStart},
    {117, "(2)Triangle Wipe - Right", 0},
    {118, "   Triangle Wipe - Down", 0},
    {119, "(S)Triangle Wipe - Down", kStart},
    {120, "(2)Triangle Wipe - Down", 0},
    {121, "   Triangle Wipe - Left", 0},
    {122, "(S)Triangle Wipe - Left", kStart},
    {123, "(2)Triangle Wipe - Left", 0},
    {124, "   Arrowhead Wipe - Up", 0},
    {125, "(S)Arrowhead Wipe - Up", kStart},
    {126, "   Arrowhead Wipe - Right", 0},
    {127, "(S)Arrowhead Wipe - Right", kStart},
    {128, "   Arrowhead Wipe - Down", 0},
    {129, "(S)Arrowhead Wipe - Down", kStart},
    {130, "   Arrowhead Wipe - Left", 0},
    {131, "(S)Arrowhead Wipe - Left", kStart},
    {132, "   Pentagon Wipe - Up", 0},
    {133, "(S)Pentagon Wipe - Up", kStart},
    {134, "   Pentagon Wipe - Down", 0},
    {135, "(S)Pentagon Wipe - Down", kStart},
    {136, "   Hexagon Wipe - Horizontal", 0},
    {137, "(S)Hexagon Wipe - Horizontal", kStart},
    {138, "   Hexagon Wipe - Vertical", 0},
    {139, "(S)Hexagon Wipe - Vertical", kStart},
    {140, "   Hexagon Wipe - Rotate", 0},
    {141, "(S)Hexagon Wipe - Rotate", kStart},
    {142, "   Circle Wipe", 0},
    {143, "(S)Circle Wipe", kStart},
    {144, "   Ellipse Wipe - Horizontal", 0},
    {145, "(S)Ellipse Wipe - Horizontal", kStart},
    {146, "   Ellipse Wipe - Vertical", 0},
    {147, "(S)Ellipse Wipe - Vertical", kStart},
    {148, "   Clock Wipe - 12:00", 0},
    {149, "(S)Clock Wipe - 12:00", kStart},
    {150, "(2)Clock Wipe - 12:00", 0},
    {151, "   Clock Wipe - 3:00", 0},
    {152, "(S)Clock Wipe - 3:00", kStart},
    {153, "(2)Clock Wipe - 3:00", 0},
    {154, "   Clock Wipe - 6:00", 0},
    {155, "(S)Clock Wipe - 6:00", kStart},
    {156, "(2)Clock Wipe - 6:00", 0},
    {157, "   Clock Wipe - 9:00", 0},
    {158, "(S)Clock Wipe - 9:00", kStart},
    {159, "(2)Clock Wipe - 9:00", 0},
    {160, "   Pin Wheel - 2 Vertical", 0},
    {161, "(S)Pin Wheel - 2 Vertical", kStart},
    {162, "(2)Pin Wheel - 2 Vertical", 0},
    {163, "   Pin Wheel - 2 Horizontal", 0},
    {164, "(S)Pin Wheel - 2 Horizontal", kStart},
    {165, "(2)Pin Wheel - 2 Horizontal", 0},
    {166, "   Pin Wheel - 4 Blades", 0},
    {167, "(S)Pin Wheel - 4 Blades", kStart},
    {168, "(2)Pin Wheel - 4 Blades", 0},
    {169, "   Fan Wipe - Top", 0},
    {170, "(S)Fan Wipe - Top", kStart},
    {171, "(2)Fan Wipe - Top", 0},
    {172, "   Fan Wipe - Top(4x3)", 0},
    {173, "   Fan Wipe - Right", 0},
    {174, "(S)Fan Wipe - Right", kStart},
    {175, "(2)Fan Wipe - Right", 0},
    {176, "   Fan Wipe - Right(4x3)", 0},
    {177, "   Fan Wipe - Bottom", 0},
    {178, "(S)Fan Wipe - Bottom", kStart},
    {179, "(2)Fan Wipe - Bottom", 0},
    {180, "   Fan Wipe - Bottom(4x3)", 0},
    {181, "   Fan Wipe - Left", 0},
    {182, "(S)Fan Wipe - Left", kStart},
    {183, "(2)Fan Wipe - Left", 0},
    {184, "   Fan Wipe - Left(4x3)", 0},
    {185, "   Fan Wipe - Center Top", 0},
    {186, "(S)Fan Wipe - Center Top", kStart},
    {187, "(2)Fan Wipe - Center Top", 0},
    {188, "   Fan Wipe - Center Top(4x3)", 0},
    {189, "   Fan Wipe - Center Right", 0},
    {190, "(S)Fan Wipe - Center Right", kStart},
    {191, "(2)Fan Wipe - Center Right", 0},
    {192, "   Fan Wipe - Center Right(4x3)", 0},
    {193, "   Dbl. Fan - Out Vert.", 0},
    {194, "(S)Dbl. Fan - Out Vert.", kStart | kEnd},
    {195, "(2)Dbl. Fan - Out Vert.", 0},
    {196, "   Dbl. Fan - Out Vert.(2x2)", 0},
    {197, "   Dbl. Fan - Out Hori.", 0},
    {198, "(S)Dbl. Fan - Out Hori.", kStart | kEnd},
    {199, "(2)Dbl. Fan - Out Hori.", 0},
    {200, "   Dbl. Fan - Out Hori.(2x2)", 0},
    {201, "   Dbl. Fan - In  Vert.", 0},
    {202, "(S)Dbl. Fan - In  Vert.", kStart},
    {203, "(2)Dbl. Fan - In  Vert.", 0},
    {204, "   Dbl. Fan - In  Vert.(2x2)", 0},
    {205, "   Dbl. Fan - In  Hori.", 0},
    {206, "(S)Dbl. Fan - In  Hori.", kStart},
    {207, "(2)Dbl. Fan - In  Hori.", 0},
    {208, "   Dbl. Fan - In  Hori.(2x2)", 0},
    {209, "   Sweep - CW Top", 0},
    {210, "(S)Sweep - CW Top", kStart},
    {211, "(2)Sweep - CW Top", 0},
    {212, "   Sweep - CW Right", 0},
    {213, "(S)Sweep - CW Right", kStart},
    {214, "(2)Sweep - CW Right", 0},
    {215, "   Sweep - CW Bottom", 0},
    {216, "(S)Sweep - CW Bottom", kStart},
    {217, "(2)Sweep - CW Bottom", 0},
    {218, "   Sweep - CW Left", 0},
    {219, "(S)Sweep - CW Left", kStart},
    {220, "(2)Sweep - CW Left", 0},
    {221, "   Sweep - CW TopLeft", 0},
    {222, "(S)Sweep - CW TopLeft", kStart},
    {223, "(2)Sweep - CW TopLeft", 0},
    {224, "   Sweep - CCW BottomLeft", 0},
    {225, "(S)Sweep - CCW BottomLeft", kStart},
    {226, "(2)Sweep - CCW BottomLeft", 0},
    {227, "   Sweep - CW BottomRight", 0},
    {228, "(S)Sweep - CW BottomRight", kStart},
    {229, "(2)Sweep - CW BottomRight", 0},
    {230, "   Sweep - CCW TopRight", 0},
    {231, "(S)Sweep - CCW TopRight", kStart},
    {232, "(2)Sweep - CCW TopRight", 0},
    {233, "   Dbl. Sweep - Vertical", 0},
    {234, "(S)Dbl. Sweep - Vertical", kStart},
    {235, "(2)Dbl. Sweep - Vertical", 0},
    {236, "   Dbl. Sweep - Diagonal", 0},
    {237, "(S)Dbl. Sweep - Diagonal", kStart},
    {238, "(2)Dbl. Sweep - Diagonal", 0},
    {239, "   Dbl. Sweep - Opp. Vert.", 0},
    {240, "(S)Dbl. Sweep - Opp. Vert.", kStart},
    {241, "(2)Dbl. Sweep - Opp. Vert.", 0},
    {242, "   Dbl. Sweep - opp. Hori.", 0},
    {243, "(S)Dbl. Sweep - opp. Hori.", kStart},
    {244, "(2)Dbl. Sweep - opp. Hori.", 0},
    {245, "   Dbl. Sweep - Top Left", 0},
    {246, "(S)Dbl. Sweep - Top Left", kStart},
    {247, "(2)Dbl. Sweep - Top Left", 0},
    {248, "   Dbl. Sweep - Bottom Left", 0},
    {249, "(S)Dbl. Sweep - Bottom Left", kStart},
    {250, "(2)Dbl. Sweep - Bottom Left", 0},
    {251, "   Door Wipe - Top", 0},
    {252, "(S)Door Wipe - Top", kStart},
    {253, "   Door Wipe - Left", 0},
    {254, "(S)Door Wipe - Left", 0},
    {255, "   Door Wipe - Bottom", 0},
    {256, "(S)Door Wipe - Bottom", kStart},
    {257, "   Door Wipe - Right", 0},
    {258, "(S)Door Wipe - Right", kStart},
    {259, "   Push - L. to R.", 0},
    {260, "   Push - R. to L.", 0},
    {261, "   Push - Up to Down", 0},
    {262, "   Push - Down to Up", 0},
};

// Checks the library's description record, its count, the factory table it fills and the bounds of
// the catalogue factory.
TEST(CatalogueTest, LibraryInfoNamesTheLibraryAndCountsItsTransitions)
{
    // Filled with a non-zero byte first, so any byte the call does not write, including the last
    // bytes of the text fields checked below, stays non-zero and fails.
    _tagTransitionLibInfo info;
    std::memset(&info, 0x55, sizeof info);
    // With a null table the call only fills the record and returns the count.
    EXPECT_EQ(Fadrix_GetTransitionLibInfo(&info, nullptr), 263);
    EXPECT_STREQ(info.szDescription, "Pictavo Transition Library of Halvern Inc.");
    EXPECT_STREQ(info.szVersion, "5.2.0001");
    EXPECT_EQ(info.nCount, 263);
    // The reserved field must be written as zero, not left at the 0x55 filler.
    EXPECT_EQ(info.nReserved, 0);
    // Zero-padded, as the record is copied whole.
    EXPECT_EQ(info.szDescription[99], 0);
    // The last byte of each text field must be zero even though the text ends earlier, which holds
    // only if the whole field was written.
    EXPECT_EQ(info.szVersion[47], 0);
    // The count entry point must agree with the record and the return value.
    EXPECT_EQ(Fadrix_GetTransitionCount(), 263);

    // One slot more than the count, all zeroed. If the call wrote past entry 262, slot 263 would
    // no longer be null.
    CreateTransitionProc table[264] = {};
    EXPECT_EQ(Fadrix_GetTransitionLibInfo(&info, table), 263);
    EXPECT_EQ(table[263], nullptr);
    // First, middle and last id. Each factory in the table must build the transition for its own
    // index, shown by the tag matching the slot.
    for (int id : {0, 131, 262}) {
        CTransition* transition = table[id]();
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->GetBitmapTag(), id);
        // Every object from the table is released through the library's own free call, not deleted
        // here.
        Fadrix_FreeTransitionObject(transition);
    }
    // Passing null to the free call must be accepted without effect.
    Fadrix_FreeTransitionObject(nullptr);
    // Ids just outside 0..262 on either side must give no transition rather than a neighbouring
    // one.
    EXPECT_EQ(CreateCatalogueTransition(-1), nullptr);
    EXPECT_EQ(CreateCatalogueTransition(263), nullptr);
}

// For every entry, checks creation, tag, exact name and unique names, then that the first and last
// frames match A and B unless the entry's flags say they don't.
TEST(CatalogueTest, EveryEntryHasItsNameAndIdAndRunsFromPictureAToPictureB)
{
    // 263 rows, matching the library's count, so every id is covered once if the ids are distinct.
    ASSERT_EQ(std::size(kCatalogue), 263u);
    // The shell keeps ids by name: entries that share a base name differ by prefix or tiling.
    std::set<std::string> names;
    for (const Entry& entry : kCatalogue) {
        // Failures inside the loop report the entry's name, as 263 entries run in one test.
        SCOPED_TRACE(entry.name);
        // A new transition per entry, so no state carries over from the previous shape.
        Rendered r(entry.id);
        ASSERT_TRUE(r.transition);
        EXPECT_EQ(r.transition->GetBitmapTag(), entry.id);
        // Compared with the padded name, so a lost leading space or prefix fails here.
        EXPECT_EQ(r.Name(), entry.name);
        // insert returns false for a name already seen, so two entries reporting the same name
        // fail.
        EXPECT_TRUE(names.insert(r.Name()).second);
        // Fresh copies: the transition must not have changed the pictures it was given.
        const CxImage a = MakePicture(kWidth, kHeight, ColourA);
        const CxImage b = MakePicture(kWidth, kHeight, ColourB);
        // The expectation is the negation of the flag, so a flagged entry must differ from A. For
        // example, entry 0 (kStart) must not match A at frame 0, while entry 1 (0) must match A at
        // frame 0 and B at frame 40. A flag left on an entry that has since become exact also
        // fails.
        EXPECT_EQ(SamePixels(*r.transition->StepIt(0), a), !(entry.leaves & kStart)) << "frame 0";
        // The last frame is StepIt(kFrames), here frame 40, checked against B the same way with
        // kEnd.
        EXPECT_EQ(SamePixels(*r.transition->StepIt(kFrames), b), !(entry.leaves & kEnd)) << "frame N";
    }
}

// Where a shape shows picture B and where still picture A at frame k = q x N, as fractions of the
// tile's width and height from its top-left corner. The points sit where a mirrored or upside-down
// shape would show the other picture.
struct Probe {
    // Fraction of kFrames at which the frame is taken; the test truncates q x 40 to a frame index.
    double q;
    // Point that must show picture B, as fractions of the first tile's width and height.
    double bx, by;
    // Point that must still show picture A at the same frame.
    double ax, ay;
};

// Probes keyed by base name, so a plain entry and its tiled variant share one probe. The map is
// built once, on the first call, and returned by reference.
const std::map<std::string, Probe>& Probes()
{
    // Keys must equal what BaseName returns, with the prefix, leading spaces and tiling suffix
    // removed, but inner spacing such as "In  Vert." kept.
    static const std::map<std::string, Probe> probes = {
        {"Heart Iris", {0.5, 0.5, 0.5, 0.0, 0.99}},
        {"Star - 4 Points", {0.5, 0.5, 0.0625, 0.02, 0.02}},
        {"Star - 4 Points-Rotate", {0.5, 0.5, 0.5, 0.5, 0.0625}},
        {"Star - 5 Points", {0.5, 0.5, 0.03, 0.02, 0.02}},
        {"Star - 5 Points-Rotate", {0.5, 0.5, 0.5, 0.02, 0.02}},
        {"Star - 6 Points", {0.5, 0.5, 0.03, 0.02, 0.02}},
        {"Star - 6 Points-Rotate", {0.5, 0.5, 0.5, 0.5, 0.03}},
        {"Bar Wipe - L. to R.", {0.5, 0.1, 0.5, 0.9, 0.5}},
        {"Bar Wipe - L.R. & R.L.", {0.5, 0.1, 0.25, 0.9, 0.25}},
        {"Bar Wipe - Top to Down", {0.5, 0.5, 0.1, 0.5, 0.9}},
        {"Bar Wipe - T.D. & D.T.", {0.5, 0.25, 0.1, 0.25, 0.9}},
        {"Bar Wipe - Four Way", {0.5, 0.1, 0.25, 0.4, 0.25}},
        {"Round Rect - Horizontal", {0.5, 0.27, 0.5, 0.5, 0.1}},
        {"Round Rect - Vertical", {0.5, 0.5, 0.05, 0.15, 0.5}},
        {"Box Wipe - T. to L.", {0.5, 0.1, 0.1, 0.9, 0.9}},
        {"Box Wipe - T. to R.", {0.5, 0.9, 0.1, 0.1, 0.9}},
        {"Box Wipe - B. to R.", {0.5, 0.9, 0.9, 0.1, 0.1}},
        {"Box Wipe - B. to L.", {0.5, 0.1, 0.9, 0.9, 0.1}},
        {"Box Wipe - Top Center", {0.5, 0.5, 0.1, 0.5, 0.9}},
        {"Box Wipe - Right Center", {0.5, 0.9, 0.5, 0.1, 0.5}},
        {"Box Wipe - Bottom Center", {0.5, 0.5, 0.9, 0.5, 0.1}},
        {"Box Wipe - Left Center", {0.5, 0.1, 0.5, 0.9, 0.5}},
        {"Door Wipe - vertical", {0.5, 0.5, 0.1, 0.1, 0.5}},
        {"Door Wipe - horizontal", {0.5, 0.1, 0.5, 0.5, 0.1}},
        {"Box Wipe - Corners In", {0.5, 0.1, 0.1, 0.4, 0.4}},
        {"Box Wipe - Corners Out", {0.5, 0.25, 0.25, 0.02, 0.02}},
        {"Door Wipe - Bottomleft", {0.5, 0.95, 0.05, 0.05, 0.05}},
        {"Door Wipe - TopLeft", {0.5, 0.05, 0.05, 0.95, 0.05}},
        {"Diagonal Wipe - TopLeft", {0.5, 0.1, 0.1, 0.9, 0.9}},
        {"Diagonal Wipe - TopRight", {0.5, 0.9, 0.1, 0.1, 0.9}},
        {"Bow Tie Wipe - Vertical", {0.5, 0.5, 0.1, 0.1, 0.5}},
        {"Dbl. Barn Door", {0.5, 0.05, 0.05, 0.5, 0.05}},
        {"Vee Wipe - Down", {0.5, 0.5, 0.1, 0.1, 0.9}},
        {"Vee Wipe - Left", {0.5, 0.9, 0.5, 0.1, 0.1}},
        {"Vee Wipe - Up", {0.5, 0.5, 0.9, 0.1, 0.1}},
        {"Vee Wipe - Right", {0.5, 0.1, 0.5, 0.9, 0.1}},
        {"Barn Vee Wipe - Down", {0.5, 0.5, 0.75, 0.5, 0.125}},
        {"Barn Vee Wipe - Left", {0.5, 0.25, 0.5, 0.95, 0.5}},
        {"Barn Vee Wipe - Up", {0.5, 0.5, 0.25, 0.5, 0.875}},
        {"Barn Vee Wipe - Right", {0.5, 0.75, 0.5, 0.05, 0.5}},
        {"Zigzag Wipe - L. to R.", {0.5, 0.1, 0.5, 0.9, 0.5}},
        {"Zigzag Wipe - T. to B.", {0.5, 0.5, 0.1, 0.5, 0.9}},
        {"Zigzag Wipe - Vertical", {0.5, 0.5, 0.5, 0.05, 0.5}},
        {"Zigzag Wipe - Horizontal", {0.5, 0.5, 0.5, 0.5, 0.05}},
        {"Iris Wipe - Rectangle", {0.5, 0.5, 0.5, 0.02, 0.02}},
        {"Iris Wipe - Diamond", {0.5, 0.5, 0.5, 0.02, 0.02}},
        {"Triangle Wipe - Up", {0.5, 0.1, 0.9, 0.1, 0.1}},
        {"Triangle Wipe - Right", {0.5, 0.9, 0.5, 0.05, 0.05}},
        {"Triangle Wipe - Down", {0.5, 0.1, 0.1, 0.1, 0.9}},
        {"Triangle Wipe - Left", {0.5, 0.1, 0.5, 0.95, 0.05}},
        {"Arrowhead Wipe - Up", {0.5, 0.5, 0.1, 0.5, 0.95}},
        {"Arrowhead Wipe - Right", {0.5, 0.9, 0.5, 0.05, 0.5}},
        {"Arrowhead Wipe - Down", {0.5, 0.5, 0.9, 0.5, 0.05}},
        {"Arrowhead Wipe - Left", {0.5, 0.1, 0.5, 0.95, 0.5}},
        {"Pentagon Wipe - Up", {0.5, 0.5, 0.05, 0.5, 0.95}},
        {"Pentagon Wipe - Down", {0.5, 0.5, 0.95, 0.5, 0.05}},
        {"Hexagon Wipe - Horizontal", {0.5, 0.5, 0.5, 0.1, 0.5}},
        {"Hexagon Wipe - Vertical", {0.5, 0.1, 0.5, 0.02, 0.02}},
        {"Hexagon Wipe - Rotate", {0.5, 0.5, 0.5, 0.02, 0.02}},
        {"Circle Wipe", {0.5, 0.5, 0.5, 0.02, 0.02}},
        {"Ellipse Wipe - Horizontal", {0.5, 0.1, 0.5, 0.5, 0.1}},
        {"Ellipse Wipe - Vertical", {0.5, 0.5, 0.1, 0.1, 0.5}},
        {"Clock Wipe - 12:00", {0.25, 0.75, 0.25, 0.25, 0.25}},
        {"Clock Wipe - 3:00", {0.25, 0.75, 0.75, 0.75, 0.25}},
        {"Clock Wipe - 6:00", {0.25, 0.25, 0.75, 0.75, 0.75}},
        {"Clock Wipe - 9:00", {0.25, 0.25, 0.25, 0.25, 0.75}},
        {"Pin Wheel - 2 Vertical", {0.5, 0.75, 0.25, 0.25, 0.25}},
        {"Pin Wheel - 2 Horizontal", {0.5, 0.75, 0.75, 0.75, 0.25}},
        {"Pin Wheel - 4 Blades", {0.5, 0.6, 0.15, 0.73, 0.36}},
        {"Fan Wipe - Center Top", {0.25, 0.5, 0.1, 0.1, 0.5}},
        {"Fan Wipe - Center Right", {0.25, 0.9, 0.5, 0.5, 0.9}},
        {"Fan Wipe - Top", {0.5, 0.5, 0.9, 0.1, 0.2}},
        {"Fan Wipe - Right", {0.5, 0.1, 0.5, 0.8, 0.1}},
        {"Fan Wipe - Bottom", {0.5, 0.5, 0.1, 0.1, 0.8}},
        {"Fan Wipe - Left", {0.5, 0.9, 0.5, 0.2, 0.1}},
        {"Dbl. Sweep - Vertical", {0.5, 0.9, 0.1, 0.6, 0.9}},
        {"Dbl. Sweep - Diagonal", {0.5, 0.1, 0.1, 0.1, 0.9}},
        {"Dbl. Fan - Out Vert.", {0.5, 0.5, 0.1, 0.1, 0.5}},
        {"Dbl. Fan - Out Hori.", {0.5, 0.1, 0.5, 0.5, 0.1}},
        {"Dbl. Fan - In  Vert.", {0.5, 0.5, 0.5, 0.1, 0.5}},
        {"Dbl. Fan - In  Hori.", {0.5, 0.5, 0.5, 0.2, 0.1}},
        {"Sweep - CW Top", {0.5, 0.9, 0.5, 0.1, 0.5}},
        {"Sweep - CW Right", {0.5, 0.5, 0.9, 0.5, 0.1}},
        {"Sweep - CW Bottom", {0.5, 0.1, 0.5, 0.9, 0.5}},
        {"Sweep - CW Left", {0.5, 0.5, 0.1, 0.5, 0.9}},
        {"Sweep - CW TopLeft", {0.5, 0.9, 0.1, 0.1, 0.9}},
        {"Sweep - CCW BottomLeft", {0.5, 0.9, 0.9, 0.1, 0.1}},
        {"Sweep - CW BottomRight", {0.5, 0.1, 0.9, 0.9, 0.1}},
        {"Sweep - CCW TopRight", {0.5, 0.1, 0.1, 0.9, 0.9}},
        {"Dbl. Sweep - Opp. Vert.", {0.25, 0.9, 0.5, 0.1, 0.5}},
        {"Dbl. Sweep - opp. Hori.", {0.25, 0.1, 0.1, 0.1, 0.9}},
        {"Dbl. Sweep - Top Left", {0.5, 0.9, 0.1, 0.1, 0.1}},
        {"Dbl. Sweep - Bottom Left", {0.5, 0.1, 0.1, 0.9, 0.1}},
        {"Door Wipe - Top", {0.5, 0.5, 0.1, 0.5, 0.9}},
        {"Door Wipe - Left", {0.5, 0.1, 0.5, 0.9, 0.5}},
        {"Door Wipe - Bottom", {0.5, 0.5, 0.9, 0.5, 0.1}},
        {"Door Wipe - Right", {0.5, 0.9, 0.5, 0.1, 0.5}},
    };
    // Callers compare iterators from separate calls against end(), which works because each call
    // returns the same static map.
    return probes;
}

// The base name of a catalogue name: without its prefix and its tiling suffix.
std::string BaseName(const std::string& name, int& columns, int& rows)
{
    // Skips past the first ')' only when the name starts with '('. "(2.S)Door Wipe - horizontal"
    // becomes "Door Wipe - horizontal", while names that start with spaces are left whole here.
    std::string base = name.substr(name.find(')') != std::string::npos && name[0] == '(' ? name.find(')') + 1 : 0);
    // Drops the leading spaces of plain entries: "   Circle Wipe" becomes "Circle Wipe". Prefixed
    // names have no leading space left, so this removes nothing from them.
    base = base.substr(base.find_first_not_of(' '));
    // Untiled names keep one column and one row, so the tile is the whole frame.
    columns = rows = 1;
    // Only a name ending in ')' can carry a tiling suffix. Names such as "Clock Wipe - 12:00" end
    // elsewhere and keep their whole text.
    if (base.back() == ')') {
        const size_t open = base.rfind('(');
        // "(4x3)" sets columns 4 and rows 3. If the text does not fit the pattern, sscanf assigns
        // nothing and the 1 x 1 defaults stay.
        std::sscanf(base.c_str() + open, "(%dx%d)", &columns, &rows);
        // Cuts the base at the '(' of the suffix: "Iris Wipe - Rectangle(4x3)" becomes "Iris Wipe
        // - Rectangle".
        base.resize(open);
    }
    return base;
}

// For every shaped, non-two-phase entry, reads one pixel that must show B and one that must still
// show A part way through the transition.
TEST(CatalogueTest, EveryShapeShowsPictureBWhereItsNameSays)
{
    // Counts entries that passed the filter, including tiled variants of a shape.
    int probed = 0;
    for (const Entry& entry : kCatalogue) {
        const std::string name = entry.name;
        // Two phases blend B only half way; the cut, the cross-fade and the pushes have no shape.
        // Soft entries are probed where no other entry shows the shape (the heart).
        int columns = 0;
        int rows = 0;
        const std::string base = BaseName(name, columns, rows);
        // A base name with no probe, such as the cut, the cross-fade or the pushes, gives end()
        // and is skipped.
        const auto probe = Probes().find(base);
        // starts_with("(2") catches both "(2)" and "(2.S)". "(S)Heart Iris" is the only heart
        // entry, so it is the one soft entry still probed. Every other shape is checked through
        // its plain entry, tiled ones included.
        if (name.starts_with("(2") || probe == Probes().end() || (name.starts_with("(S)") && base != "Heart Iris"))
            continue;
        SCOPED_TRACE(name);
        // Incremented only after the skip, so the total counts probed entries, not shapes.
        ++probed;
        // Created here rather than before the skip, so skipped entries build no transition.
        Rendered r(entry.id);
        const Probe& p = probe->second;
        // The cast truncates: q = 0.5 gives frame 20, and q = 0.25 gives frame 10 of 40.
        const CxImage* frame = r.transition->StepIt(static_cast<int>(p.q * kFrames));
        // The probes lie in the first tile.
        const int tileWidth = kWidth / columns;
        // For (4x3), 160 / 3 = 53, so a probe at 0.5 lands on row 26 of the first tile.
        const int tileHeight = kHeight / rows;
        // Truncated to a pixel: 0.5 of an untiled 240 is column 120, and 0.1 of a 60-wide tile is
        // column 6.
        const int bx = static_cast<int>(p.bx * tileWidth);
        // Same truncation vertically, for example 0.5 of 160 is row 80.
        const int by = static_cast<int>(p.by * tileHeight);
        const int ax = static_cast<int>(p.ax * tileWidth);
        const int ay = static_cast<int>(p.ay * tileHeight);
        // The frame pixel must equal picture B's own colour at that point exactly, so probes have
        // to sit away from any blended edge.
        EXPECT_EQ(PixelAt(*frame, bx, by), ColourB(bx, by)) << "B at " << bx << "," << by;
        // And the A point must still be untouched A at the same frame, which rules out a shape
        // that has already covered the whole tile.
        EXPECT_EQ(PixelAt(*frame, ax, ay), ColourA(ax, ay)) << "A at " << ax << "," << ay;
    }
    // Every shape of the catalogue was probed at least once.
    EXPECT_GE(probed, static_cast<int>(Probes().size()));
}

} // namespace
