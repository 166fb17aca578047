/*
 * Holds a fixed table of 27 named pan and zoom motions and fills a work parameter set from a row
 * chosen by table index, by preset id, or at random. Rows are in display order, not id order, so
 * index and id differ. Every fill zeroes both rotations and marks each preset but None as moving.
 * The random pick skips row 0 and the previous pick, which one process-wide atomic remembers.
 */
#include "fadrix/panzoom.h"

#include <array>
#include <atomic>
#include <cstdlib>

namespace {

// One motion: x and y displacement and zoom at the begin and at the end; rotation is 0 at both ends.
struct PresetMotion {
    // Displacements are percentages of the frame size; zoom is in percent, 100 filling the frame.
    double dBeginX, dBeginY, dBeginZoom;
    double dEndX, dEndY, dEndZoom;
};

struct PresetRow {
    _tagPanZoomType_Preset preset;
    PresetMotion motion;
};

// Pans run at zoom 125 because the enlarged picture reaches (125 - 100) / 2 = 12.5 percent past
// each frame edge, exactly the largest displacement they use.
constexpr std::array<PresetRow, 27> kPresets = {{
    {{0, "None"}, {0, 0, 100, 0, 0, 100}},
    {{1, "Zoom In"}, {0, 0, 100, 0, 0, 130}},
    {{10, "Zoom Out"}, {0, 0, 130, 0, 0, 100}},
    {{19, "Pan From Left to Right"}, {-12.5, 0, 125, 12.5, 0, 125}},
    {{20, "Pan From Right to Left"}, {12.5, 0, 125, -12.5, 0, 125}},
    {{21, "Pan From Up to Down"}, {0, -12.5, 125, 0, 12.5, 125}},
    {{22, "Pan From Down to Up"}, {0, 12.5, 125, 0, -12.5, 125}},
    {{23, "Pan From Top Left to Bottom Right"}, {-12.5, -12.5, 125, 12.5, 12.5, 125}},
    {{25, "Pan From Top Right to Bottom Left"}, {12.5, -12.5, 125, -12.5, 12.5, 125}},
    {{26, "Pan From Bottom Left to Top Right"}, {-12.5, 12.5, 125, 12.5, -12.5, 125}},
    {{24, "Pan From Bottom Right to Top Left"}, {12.5, 12.5, 125, -12.5, -12.5, 125}},
    {{2, "Zoom In From Left to Right"}, {0, 0, 100, 15, 0, 130}},
    {{3, "Zoom In From Right to Left"}, {0, 0, 100, -15, 0, 130}},
    {{4, "Zoom In From Up to Down"}, {0, 0, 100, 0, 15, 130}},
    {{5, "Zoom In From Down to Up"}, {0, 0, 100, 0, -15, 130}},
    {{6, "Zoom In From Top Left to Bottom Right"}, {0, 0, 100, 15, 15, 130}},
    {{7, "Zoom In From Bottom Right to Top Left"}, {0, 0, 100, -15, -15, 130}},
    {{8, "Zoom In From Top Right to Bottom Left"}, {0, 0, 100, -15, 15, 130}},
    {{9, "Zoom In From Bottom Left to Top Right"}, {0, 0, 100, 15, -15, 130}},
    {{11, "Zoom Out From Left to Right"}, {-15, 0, 130, 0, 0, 100}},
    {{12, "Zoom Out From Right to Left"}, {15, 0, 130, 0, 0, 100}},
    {{13, "Zoom Out From Up to Down"}, {0, -15, 130, 0, 0, 100}},
    {{14, "Zoom Out From Down to Up"}, {0, 15, 130, 0, 0, 100}},
    {{15, "Zoom Out From Top Left to Bottom Right"}, {-15, -15, 130, 0, 0, 100}},
    {{16, "Zoom Out From Bottom Right to Top Left"}, {15, 15, 130, 0, 0, 100}},
    {{17, "Zoom Out From Top Right to Bottom Left"}, {15, -15, 130, 0, 0, 100}},
    {{18, "Zoom Out From Bottom Left to Top Right"}, {-15, 15, 130, 0, 0, 100}},
}};

// Index of the last random pick, shared by the whole process.
std::atomic<int> g_nLastRandomPreset{0};

// The fill routine of a preset: its begin and end states, and whether it moves at all.
void FillPreset(const PresetRow& row, _tagPanZoomWorkParamEx& param)
{
    param.dBeginX = row.motion.dBeginX;
    param.dBeginY = row.motion.dBeginY;
    param.dBeginZoom = row.motion.dBeginZoom;
    param.dBeginRotate = 0;
    param.dEndX = row.motion.dEndX;
    param.dEndY = row.motion.dEndY;
    param.dEndZoom = row.motion.dEndZoom;
    param.dEndRotate = 0;
    param.bMoving = row.preset.nID != 0 ? 1 : 0;
}

const PresetRow& RowAt(int index)
{
    // The index wraps: 28 gives row 1, Zoom In; a negative index becomes a large unsigned value
    // first, so it also lands in the table.
    return kPresets[static_cast<size_t>(index) % kPresets.size()];
}

} // namespace

int CPanZoomEx::GetPanZoomType_PresetCount()
{
    return static_cast<int>(kPresets.size());
}

const _tagPanZoomType_Preset* CPanZoomEx::GetPanZoomType_Preset(int index)
{
    return &RowAt(index).preset;
}

int CPanZoomEx::GetPanZoomType_PresetValue(int index, int& moves, _tagPanZoomWorkParamEx& param)
{
    const PresetRow& row = RowAt(index);
    // moves mirrors the bMoving that FillPreset writes, and this overload always returns 1.
    moves = row.preset.nID != 0 ? 1 : 0;
    FillPreset(row, param);
    return 1;
}

int CPanZoomEx::GetPanZoomType_PresetValue(int id, _tagPanZoomWorkParamEx& param)
{
    // The search is linear because rows are not in id order.
    for (const PresetRow& row : kPresets) {
        if (row.preset.nID == id) {
            FillPreset(row, param);
            return 1;
        }
    }
    // An unknown id still sets param, to the still None motion, and returns 0.
    FillPreset(kPresets[0], param);
    return 0;
}

int CPanZoomEx::GetRandomPanZoom_PresetValue(int& index, _tagPanZoomWorkParamEx& param)
{
    const int count = GetPanZoomType_PresetCount();
    int pick = 0;
    // With 27 rows, 26 picks are allowed on the first call and 25 on each later one.
    do {
        pick = std::rand() % count;
    } while (pick == 0 || pick == g_nLastRandomPreset.load());
    g_nLastRandomPreset.store(pick);
    // index receives the table row, not the preset id.
    index = pick;
    int moves = 0;
    return GetPanZoomType_PresetValue(pick, moves, param);
}
