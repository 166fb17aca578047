/*
 * Maps a transition index to a wipe code and a display name through one fixed table of kWipeCount
 * entries, looked up by position. FoldTransitionIndex wraps any index into the table's range,
 * except -1, which marks a random choice and passes through unchanged. GetTransitionEffectName
 * gives -1 its own label. GetTransitionCode turns -1 into a random position, drawn from a
 * per-thread generator, before the lookup. The table is reached only through these three
 * functions.
 */
#include "korrin/timeline_project.h"

#include <array>
#include <random>

namespace {

// One row of the table. The codes are not contiguous (8 is followed by 21), so a row's position
// and its code differ, and callers must pass positions, not codes.
struct WipeEntry {
    int nCode; // SMPTE wipe code; 0 the fade
    // Points at a string literal with static storage; GetTransitionEffectName copies it into a
    // std::string.
    const char* szName;
};

// By index.
constexpr std::array<WipeEntry, CTimelineProject::kWipeCount> kWipes = {{
    {0, "Alpha Blend"},
    {1, "Horizontal"},
    {2, "Vertical"},
    {3, "Upper left"},
    {4, "Upper right"},
    {5, "Lower right"},
    {6, "Lower left"},
    {7, "Four corners"},
    {8, "Four squares"},
    {21, "Barn doors, vertical"},
    {22, "Barn doors, horizontal"},
    {23, "Top center"},
    {24, "Right center"},
    {25, "Bottom center"},
    {26, "Left center"},
    {41, "Diagonal, NW to SE"},
    {42, "Diagonal, NE to SW"},
    {43, "Triangles, top/bottom"},
    {44, "Triangles, left/right"},
    {45, "Diagonal stripe, SW to NE"},
    {46, "Diagonal stripe, NW to SE"},
    {47, "Cross"},
    {48, "Diamond Box"},
    {61, "Wedge, top"},
    {62, "Wedge, right"},
    {63, "Wedge, bottom"},
    {64, "Wedge, left"},
    {65, "V"},
    {66, "V, right"},
    {67, "V, inverted"},
    {68, "V, left"},
    {71, "Sawtooth, left"},
    {72, "Sawtooth, top"},
    {73, "Sawtooth, vertical"},
    {74, "Sawtooth, horizontal"},
    {101, "Box"},
    {102, "Diamond"},
    {103, "Triangle, up"},
    {104, "Triangle, right"},
    {105, "Triangle, bottom"},
    {106, "Triangle, left"},
    {107, "Arrow head, up"},
    {108, "Arrow head, right"},
    {109, "Arrow head, down"},
    {110, "Arrow head, left"},
    {111, "Pentagon, up"},
    {112, "Pentagon, down"},
    {113, "Hexagon"},
    {114, "Hexagon, rotated"},
    {119, "Circle"},
    {120, "Oval, horizontal"},
    {121, "Oval, vertical"},
    {122, "Eye, horizontal"},
    {123, "Eye, vertical"},
    {124, "Rounded rectangle, horizontal"},
    {125, "Rounded rectangle, vertical"},
    {127, "4-point star"},
    {128, "4-point star"},
    {129, "6-point star"},
    {130, "Heart"},
    {131, "Keyhole"},
    {201, "Radial, 12 o'clock"},
    {202, "Radial, 3 o'clock"},
    {203, "Radial, 6 o'clock"},
    {204, "Radial, 9 o'clock"},
    {205, "Radial, 12 + 6 o'clock"},
    {206, "Radial, 3 + 9 o'clock"},
    {207, "Radial, 4-way"},
    {211, "Radial, left-right, top"},
    {212, "Radial, up-down, right"},
    {213, "Radial, left-right, top-bottom"},
    {214, "Radial, up-down, left-right"},
    {221, "Radial, top"},
    {222, "Radial, right"},
    {223, "Radial, bottom"},
    {224, "Radial, left"},
    {225, "Radial, top clockwise, bottom clockwise"},
    {226, "Radial, left clockwise, right clockwise"},
    {227, "Radial, top clockwise, bottom anticlockwise"},
    {228, "Radial, left clockwise, right anticlockwise"},
    {231, "Radial, top split"},
    {232, "Radial, right split"},
    {233, "Radial, bottom split"},
    {234, "Radial, left split"},
    {235, "Radial, top-bottom split"},
    {236, "Radial, left-right split"},
    {241, "Radial, top-left corner"},
    {242, "Radial, bottom-left corner"},
    {243, "Radial, bottom-right corner"},
    {244, "Radial, top-right corner"},
    {245, "Radial, top-left, bottom-right"},
    {246, "Radial, bottom-left, top-right"},
    {251, "Center radial, top"},
    {252, "Center radial, left"},
    {253, "Center radial, bottom"},
    {254, "Center radial, right"},
    {261, "Box radial, right"},
    {262, "Box radial, top"},
    {263, "Center radial, top, bottom"},
    {264, "Center radial, left, right"},
    {301, "Matrix, horizontal"},
    {302, "Matrix, vertical"},
    {303, "Matrix, diagonal, top-left"},
    {304, "Matrix, diagonal, top-right"},
    {305, "Matrix, diagonal, bottom-right"},
    {306, "Matrix, diagonal, bottom-left"},
    {310, "Matrix, clockwise top-left"},
    {311, "Matrix, clockwise top-right"},
    {312, "Matrix, clockwise bottom-right"},
    {313, "Matrix, clockwise bottom-left"},
    {314, "Matrix, anticlockwise top-left"},
    {315, "Matrix, anticlockwise top-right"},
    {316, "Matrix, anticlockwise bottom-right"},
    {317, "Matrix, anticlockwise bottom-left"},
    {320, "Matrix, vertical top-left, top-right"},
    {321, "Matrix, vertical bottom-left, bottom-right"},
    {322, "Matrix, vertical top-left, bottom-right"},
    {323, "Matrix, vertical bottom-left, top-right"},
    {324, "Matrix, horizontal top-left, bottom-left"},
    {325, "Matrix, horizontal top-right, bottom-right"},
    {326, "Matrix, horizontal top-left, bottom-right"},
    {327, "Matrix, horizontal top-right, bottom-left"},
    {328, "Matrix, diagonal bottom-left, top-right"},
    {329, "Matrix, diagonal top-left, bottom-right"},
    {340, "Matrix, top double spiral"},
    {341, "Matrix, bottom double spiral"},
    {342, "Matrix, left double spiral"},
    {343, "Matrix, right double spiral"},
    {344, "Matrix, quad spiral, top-bottom"},
    {345, "Matrix, quad spiral, left-right"},
    {350, "Waterfall, left"},
    {351, "Waterfall, right"},
    {352, "Waterfall, horizontal, left"},
}};

} // namespace

// Any int other than -1 maps to a valid table position, so callers may pass stored or negative
// indexes without checking them first.
int CTimelineProject::FoldTransitionIndex(int nIndex)
{
    // -1 is kept as the random marker so that callers folding an index first can still recognise
    // it afterwards.
    if (nIndex == -1)
        return -1;
    // In C++ the % operator keeps the sign of the dividend, so a single % can go negative. With N
    // entries, -2 gives -2 % N = -2, then -2 + N = N - 2, and (N - 2) % N = N - 2. N + 3 gives 3 +
    // N, then % N = 3.
    return ((nIndex % kWipeCount) + kWipeCount) % kWipeCount;
}

std::string CTimelineProject::GetTransitionEffectName(int nIndex)
{
    // No table row stands for the random choice, so its label is returned here.
    if (nIndex == -1)
        return "Random Transition";
    // The fold never returns a negative value for any index but -1, which is handled above, so the
    // size_t cast cannot wrap.
    return kWipes[size_t(FoldTransitionIndex(nIndex))].szName;
}

int CTimelineProject::GetTransitionCode(int nIndex)
{
    if (nIndex == -1) {
        // thread_local gives each thread its own generator, seeded once from std::random_device on
        // that thread's first random pick. Threads therefore share no generator state, and later
        // calls continue the same sequence.
        thread_local std::minstd_rand random(std::random_device{}());
        // The remainder lies in [0, kWipeCount), so position 0 can be drawn too. The fold that
        // follows then leaves the value unchanged.
        nIndex = static_cast<int>(random() % kWipeCount);
    }
    // A -1 argument arrives here already replaced by the random position, so every path returns a
    // code from the table.
    return kWipes[size_t(FoldTransitionIndex(nIndex))].nCode;
}
