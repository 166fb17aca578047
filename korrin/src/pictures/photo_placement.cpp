#include "photo_placement.h"

#include "korrin/thumbnail_util.h"

#include <algorithm>

namespace photo_placement {

Size2 Capped(Size2 size)
{
    // A sliver of a photo (a panorama strip, a 1-pixel line) keeps one row or column, never none.
    if (size.w > size.h && size.w > kMaxSide)
        return {kMaxSide, std::max(1, size.h * kMaxSide / size.w)};
    if (size.w <= size.h && size.h > kMaxSide)
        return {std::max(1, size.w * kMaxSide / size.h), kMaxSide};
    return size;
}

Size2 Rotated(Size2 size, int nAngle)
{
    return nAngle == 90 || nAngle == 270 ? Size2{size.h, size.w} : size;
}

Size2 ReducedSize(Size2 file, int nMinSide)
{
    const int nWanted = std::min(nMinSide, std::min(file.w, file.h));
    int nDenominator = 1;
    while (nDenominator < 8 && std::min((file.w + 2 * nDenominator - 1) / (2 * nDenominator),
                                        (file.h + 2 * nDenominator - 1) / (2 * nDenominator)) >= nWanted)
        nDenominator *= 2;
    return {(file.w + nDenominator - 1) / nDenominator, (file.h + nDenominator - 1) / nDenominator};
}

namespace {

// The target: cx x cy, or with the resolution kept and the picture larger, grown to the picture's
// resolution at the target's proportions (bDone when that is the picture's own size).
Placement Target(Size2 size, int cx, int cy, bool bKeepResolution)
{
    const int w = size.w, h = size.h;
    Placement place{cx, cy};
    if (bKeepResolution && cx && cy && (w > cx || h > cy)) {
        const int hw = h * cx / cy;
        if (hw < w) {
            const int nHeight = w * cy / cx;
            place.cx = w;
            place.cy = nHeight;
            place.bDone = nHeight == h;
        } else {
            place.cx = hw;
            place.cy = h;
        }
    }
    return place;
}

// True when the picture needs no resampling: it is the result as it is, or smaller and centred.
bool PlaceUnscaled(Size2 size, Placement& place)
{
    if (place.bDone || (size.w == place.cx && size.h == place.cy))
        return true;
    if (size.w < place.cx && size.h < place.cy) {
        place.ox = (place.cx - size.w) / 2;
        place.oy = (place.cy - size.h) / 2;
        return true;
    }
    return false;
}

} // namespace

Placement Place(Size2 size, int cx, int cy, bool bKeepResolution, bool bFill)
{
    const int w = size.w, h = size.h;
    Placement place = Target(size, cx, cy, bKeepResolution);
    if (PlaceUnscaled(size, place))
        return place;
    // A picture far narrower than the target still covers one column (or row) of it.
    const int sw = std::max(1, w * place.cy / h);
    if (bFill ? place.cx < sw : sw < place.cx) {
        place.resample = {sw, place.cy};
        place.ox = (place.cx - sw) / 2;
    } else {
        const int nHeight = std::max(1, h * place.cx / w);
        place.resample = {place.cx, nHeight};
        place.oy = (place.cy - nHeight) / 2;
    }
    return place;
}

Placement PlaceOrg(Size2 size, int cx, int cy, bool bKeepResolution)
{
    Placement place = Target(size, cx, cy, bKeepResolution);
    if (PlaceUnscaled(size, place))
        return place;
    const CxRect fit = FitThumbnail(size.w, size.h, place.cx, place.cy);
    place.resample = {fit.Width(), fit.Height()};
    place.ox = fit.left;
    place.oy = fit.top;
    return place;
}

std::optional<Size2> ReducedLoadLayout(Size2 file, Size2 reduced, const CSize& target, int nRotateAngle, bool bFill)
{
    const Size2 full = Rotated(Capped(ReducedSize(file, kMaxSide)), nRotateAngle);
    const Size2 shown = Rotated(Capped(reduced), nRotateAngle);
    if (shown == full)
        return full; // the full load decodes no more than this
    const Placement place = Place(full, target.cx, target.cy, false, bFill);
    if (place.resample.w <= 0 || place.resample.w > shown.w || place.resample.h > shown.h)
        return std::nullopt;
    return full;
}

} // namespace photo_placement
