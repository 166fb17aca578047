// The colours of the "Add Blank Image" popup's first sixteen items, in their order (0x00BBGGRR).
#pragma once

#include "korrin/win_types.h"

inline constexpr COLORREF kBlankImageColourTable[] = {0x000000, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000,
                                                      0x800080, 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00,
                                                      0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
