// The font record of a caption: face, size, colours, style, drop shadow and the decorative effect the
// caption is drawn with.
#pragma once

#include "korrin/text_effect.h"
#include "korrin/win_types.h"

#include <cstdint>
#include <string>

struct _DVDImageTextFont {
    static constexpr size_t kMaxFace = 259;

    bool operator==(const _DVDImageTextFont&) const = default;

    std::string strFace;        // "font"
    COLORREF clrText = 0;       // "color"
    int32_t nSize = 0;          // "size", points at factor 1
    int32_t bShadow = 0;        // "shadow"
    COLORREF clrShadow = 0;     // "s_color"
    int32_t nShadowOffsetX = 0; // "so_x", reference-frame pixels
    int32_t nShadowOffsetY = 0; // "so_y"
    int32_t nAlign = 0;         // "align": 0 left, 1 centre, 2 right
    int32_t bBold = 0;          // "bold"
    int32_t bItalic = 0;        // "italic"
    int32_t bUnderline = 0;     // "underline"
    int32_t nWidth = 0;         // kept for the shell's settings
    int32_t nHeight = 0;
    int32_t nTransparency = 0;
    int32_t nShadowTransparency = 0;
    _TextEffect effect;       // the "text_effect" element
    int32_t nRecentStyle = 0; // kept for the shell's settings
};
