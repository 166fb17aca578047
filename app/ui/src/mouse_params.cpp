/*
 * Translates Qt mouse state into Win32-style message parameters. Buttons and modifiers become a
 * WPARAM bit set, and a point is packed into an LPARAM with x in the low 32 bits and y in the high
 * 32 bits, then unpacked again.
 */
#include "ui/mouse_params.h"

#include <cstdint>

namespace ui {

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    flags |= buttons & Qt::LeftButton ? MK_LBUTTON : 0;
    flags |= buttons & Qt::RightButton ? MK_RBUTTON : 0;
    flags |= buttons & Qt::MiddleButton ? MK_MBUTTON : 0;
    flags |= modifiers & Qt::ShiftModifier ? MK_SHIFT : 0;
    flags |= modifiers & Qt::ControlModifier ? MK_CONTROL : 0;
    return flags;
}

LPARAM PointToLParam(QPoint point)
{
    // The cast through uint32_t stops a negative x from sign-extending into y's half, so (-1, 2)
    // packs to 0x00000002FFFFFFFF.
    const uint64_t x = static_cast<uint32_t>(point.x());
    const uint64_t y = static_cast<uint32_t>(point.y());
    return static_cast<LPARAM>(x | (y << 32));
}

QPoint LParamToPoint(LPARAM lParam)
{
    const auto bits = static_cast<uint64_t>(lParam);
    // Each half is read back as signed, so 0xFFFFFFFF in the low half returns x = -1.
    return {static_cast<int32_t>(static_cast<uint32_t>(bits)), static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))};
}

} // namespace ui
