/*
 * Packs a point into an LPARAM with x in the low 32 bits and y in the high 32 bits. Each
 * coordinate keeps its 32-bit pattern, so negative values survive, and UnpackPoint reverses the
 * packing.
 */
#include "ui/point_param.h"

#include <cstdint>

namespace ui {

LPARAM PackPoint(QPoint point)
{
    const uint64_t x = static_cast<uint32_t>(point.x());
    const uint64_t y = static_cast<uint32_t>(point.y());
    return static_cast<LPARAM>(x | (y << 32));
}

QPoint UnpackPoint(LPARAM lParam)
{
    const auto bits = static_cast<uint64_t>(lParam);
    return {static_cast<int32_t>(static_cast<uint32_t>(bits)), static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))};
}

} // namespace ui
