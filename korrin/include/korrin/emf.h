// Metafile pictures of clip-art: an enhanced metafile, or a Windows metafile with or without the
// placeable header, loaded from a file and played stretched into a rectangle. Both kinds are turned
// into SVG by the drawing layer's converters; their sizes come from their own headers.
#pragma once

#include <cstdint>
#include <string>

#include "cximage/dib.h"
#include "korrin/win_types.h"

class CDrawDC;
struct APMFILEHEADER;

class CEMF {
public:
    enum Kind : int32_t { Enhanced = 0, Placeable = 1, PlainWindows = 2, Nothing = 3 };

    // By the extension (EMF or WMF, any case); 1 when a metafile was loaded, else 0 (kind Nothing).
    int Load(const std::string& strPath);
    // Plays the metafile stretched into the rectangle; 0 when nothing is loaded or it cannot be drawn.
    int Draw(CDrawDC& dc, const CxRect& rect) const;
    // The size of an enhanced or placeable metafile; 0 for any other kind.
    int GetWidthHeight(CSize& size) const;
    Kind GetKind() const { return m_kind; }
    const std::string& GetPathName() const { return m_strPath; }

private:
    std::string m_strPath;
    std::string m_strSvg;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    Kind m_kind = Nothing;
};

// The exclusive or of the header's first ten 16-bit words.
uint16_t CalculateAPMCheckSum(const APMFILEHEADER& header);
// Writes the buffer in pieces of 16384 bytes; the byte count, or 0 as soon as a piece is written short.
uint32_t HugeWrite(int nFile, const uint8_t* pBuffer, uint32_t nCount);
// 1 when the file has at least 22 bytes and starts with the placeable-metafile key.
int FileIsPlaceable(const std::string& strPath);
