#include "photo_placement.h"

#include <algorithm>

namespace photo_placement {

Size2 Capped(Size2 size)
{
    if (size.w > size.h && size.w > kMaxSide)
        return {kMaxSide, size.h * kMaxSide / size.w};
    if (size.w <= size.h && size.h > kMaxSide)
        return {size.w * kMaxSide / size.h, kMaxSide};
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

Placement Place(Size2 size, int cx, int cy, bool bKeepResolution, bool bFill)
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
    if (place.bDone || (w == place.cx && h == place.cy))
        return place;
    if (w < place.cx && h < place.cy) {
        place.ox = (place.cx - w) / 2;
        place.oy = (place.cy - h) / 2;
        return place;
    }
    const int sw = w * place.cy / h;
    if (bFill ? place.cx < sw : sw < place.cx) {
        place.resample = {sw, place.cy};
        place.ox = (place.cx - sw) / 2;
    } else {
        const int nHeight = h * place.cx / w;
        place.resample = {place.cx, nHeight};
        place.oy = (place.cy - nHeight) / 2;
    }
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
