// Metafile pictures: enhanced metafiles through libemf2svg and Windows metafiles through libwmf are
// turned into SVG, which librsvg draws stretched into a box of a device context. The sizes of both
// kinds are read from their own headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cximage/dib.h"

class CDrawDC;

// The 22-byte header of a placeable Windows metafile.
struct APMFILEHEADER {
    uint32_t key = 0;
    uint16_t hmf = 0;
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t inch = 0;
    uint32_t reserved = 0;
    uint16_t checksum = 0;
};

inline constexpr uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr size_t kPlaceableHeaderSize = 22;

// Reads the header at the start of `bytes`; false when there are fewer than 22 bytes.
bool ReadPlaceableHeader(const std::vector<uint8_t>& bytes, APMFILEHEADER& header);
// The bounds rectangle of an enhanced metafile header record (device units); false when `bytes` does
// not start with one.
bool ReadEnhMetaBounds(const std::vector<uint8_t>& bytes, CxRect& bounds);

// SVG text of the pictures; false when the converter refuses the bytes.
bool ConvertEmfToSvg(const std::vector<uint8_t>& bytes, std::string& strSvg);
bool ConvertWmfToSvg(const std::vector<uint8_t>& bytes, std::string& strSvg);

// Draws SVG text stretched into `box` (aspect not kept, as a metafile is played into a rectangle).
bool DrawSvg(CDrawDC& dc, const std::string& strSvg, const CxRect& box);
