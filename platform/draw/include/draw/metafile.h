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

struct SIZEL {
    int32_t cx = 0;
    int32_t cy = 0;
};

// The header record at the start of an enhanced metafile.
struct ENHMETAHEADER {
    uint32_t iType = 0;
    uint32_t nSize = 0;
    CxRect rclBounds;        // device units
    CxRect rclFrame;         // hundredths of a millimetre
    uint32_t dSignature = 0; // " EMF"
    uint32_t nVersion = 0;
    uint32_t nBytes = 0; // of the whole file
    uint32_t nRecords = 0;
    uint16_t nHandles = 0;
    uint16_t sReserved = 0;
    uint32_t nDescription = 0; // UTF-16 characters, NULs included
    uint32_t offDescription = 0;
    uint32_t nPalEntries = 0;
    SIZEL szlDevice; // pixels
    SIZEL szlMillimeters;
};

inline constexpr uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr size_t kPlaceableHeaderSize = 22;

// Reads the header at the start of `bytes`; false when there are fewer than 22 bytes.
bool ReadPlaceableHeader(const std::vector<uint8_t>& bytes, APMFILEHEADER& header);
// The header record at the start of an enhanced metafile; false when `bytes` does not start with one.
bool ReadEnhMetaHeader(const std::vector<uint8_t>& bytes, ENHMETAHEADER& header);
// The description the header points to, in UTF-8: the program's name and the picture's, each ending
// in a NUL; empty when there is none. False when it lies outside the header record or is not UTF-16.
bool ReadEnhMetaDescription(const std::vector<uint8_t>& bytes, const ENHMETAHEADER& header, std::string& strText);

// SVG text of the pictures; false when the converter refuses the bytes.
bool ConvertEmfToSvg(const std::vector<uint8_t>& bytes, std::string& strSvg);
bool ConvertWmfToSvg(const std::vector<uint8_t>& bytes, std::string& strSvg);

// The size SVG text gives its picture, in pixels: its width and height, else its view box's. False when
// the text is no SVG or gives no size.
bool GetSvgSize(const std::string& strSvg, double& dWidth, double& dHeight);
// Draws SVG text stretched into `box` (aspect not kept, as a metafile is played into a rectangle).
bool DrawSvg(CDrawDC& dc, const std::string& strSvg, const CxRect& box);
