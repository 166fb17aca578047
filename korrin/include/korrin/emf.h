// Metafile pictures of clip-art: an enhanced metafile, or a Windows metafile with or without the
// placeable header, loaded from a file and played stretched into a rectangle. Both kinds are turned
// into SVG by the drawing layer's converters; their sizes come from their own headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cximage/dib.h"
#include "draw/metafile.h"
#include "korrin/win_types.h"

class CDrawDC;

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

    // The loaded picture: the SVG document the metafile was turned into; empty when nothing is loaded.
    const std::string& GetEMFHandle() const { return m_strSvg; }
    // Takes an SVG document as the picture in place of the one loaded, an enhanced metafile of the size
    // the document gives itself (kind Nothing when it gives none). 1 for a document that is not empty.
    int Attach(std::string strSvg);
    // Gives the picture up to the caller: its document is returned and nothing is loaded any more.
    std::string Detach();
    // The header of a loaded enhanced metafile; null for Windows metafiles, which are not turned into
    // enhanced ones here, and for an attached document, which carries none.
    const ENHMETAHEADER* GetEMFHeader() const { return m_header ? &*m_header : nullptr; }
    // The enhanced metafile's description: the program's name and the picture's, each ending in a NUL;
    // empty when it has none.
    const std::string& GetEMFDescString() const { return m_strDescription; }

protected:
    // Forgets the header and description, then takes them from the bytes of an enhanced metafile; 0
    // when these start with no header.
    int GetEMFCoolStuff(const std::vector<uint8_t>& bytes);
    // Forgets the header and description.
    void DestroyMemory();
    // Forgets the picture too: nothing loaded.
    void DestroyAll();

private:
    std::string m_strPath;
    std::string m_strSvg;
    std::optional<ENHMETAHEADER> m_header;
    std::string m_strDescription;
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
// The Windows metafile inside a placeable file: the standard header and the records that follow the
// placeable header, as many as the standard header counts. Empty when the file cannot be read, is not
// placeable or is shorter than that.
std::vector<uint8_t> GetPlaceableMetaFile(const std::string& strPath);
// A placeable file's picture as SVG, and with `pSize` the width and height of its bounding box; empty
// when GetPlaceableMetaFile finds no metafile or the converter refuses it.
std::string GetPlaceableEnhMetaFileFromWMFFile(const std::string& strPath, CSize* pSize = nullptr);
// A Windows metafile file's picture as SVG; empty when it cannot be read or converted.
std::string GetWindowsEnhMetaFileFromWMFFile(const std::string& strPath);
