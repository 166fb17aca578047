// Where a prepared photo lands on its target, and when a reduced decode (JPEG's DCT scaling) can stand
// in for the full one: pure geometry, so that the choice can be checked case by case.
#pragma once

#include "korrin/win_types.h"

#include <optional>

namespace photo_placement {

// Longer side of a decoded photo; larger ones are resampled down to it.
constexpr int kMaxSide = 2800;
// A photo that cannot be decoded is prepared as a black picture of this size.
constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;

struct Size2 {
    int w, h;
    bool operator==(const Size2&) const = default;
};

// The size the cap leaves (never a side of 0).
Size2 Capped(Size2 size);
Size2 Rotated(Size2 size, int nAngle);
// The size a reduced load gives a file of this size: halved while the shorter side stays at least
// nMinSide (or the file's own shorter side), down to an eighth; rounded up, as the JPEG decoder does.
Size2 ReducedSize(Size2 file, int nMinSide);

// Where a picture of this size goes on the target cx x cy: the result's size, the picture's offset on
// it and the size it is resampled to first (0 x 0: kept as it is).
struct Placement {
    int cx, cy;
    int ox = 0, oy = 0;
    Size2 resample{0, 0};
    bool bDone = false; // the picture is the result as it is (keeping the resolution)
    bool operator==(const Placement&) const = default;
};
Placement Place(Size2 size, int cx, int cy, bool bKeepResolution, bool bFill);
// The plainer placement of the older preparation: centred when smaller, else fitted the way a
// thumbnail is (FitThumbnail), never filled.
Placement PlaceOrg(Size2 size, int cx, int cy, bool bKeepResolution);

// A file decoded reduced to `reduced` serves in place of the full decode when the full load's picture
// shrinks onto the target and the reduced picture is at least as large as what it shrinks to: resampled
// straight to that size it is as sharp and lands exactly where the full load's picture would. The size to
// lay the reduced picture out as (the full load's, after the cap and the rotation), or nothing when the
// full decode is needed.
std::optional<Size2> ReducedLoadLayout(Size2 file, Size2 reduced, const CSize& target, int nRotateAngle, bool bFill);

} // namespace photo_placement
