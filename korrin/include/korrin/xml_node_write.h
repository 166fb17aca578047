// The XML element writer. It is not a DOM: each element object appends its text to the document as it
// is opened, flushed and closed, with four spaces of indentation a level. An element must be flushed
// before its first child is opened; attributes queued after the last Flush are lost.
//
// Whatever the texts hold, the document is well-formed XML 1.0 in UTF-8: markup characters are
// escaped, bytes that are not UTF-8 and characters XML cannot carry become U+FFFD, and white space
// that a reader would normalise is written as a character reference.
#pragma once

#include "korrin/win_types.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

struct _OrbelleFont;
struct _DVDImageTextFont;

class CQRXXMLDocument {
public:
    // Starts the text anew with the declaration line.
    void FillXMLFileHeader();
    const std::string& GetText() const { return m_strBuffer; }
    // Every element was released and every tag closed.
    bool IsComplete() const { return m_dwWorkingCount == 0 && m_nLeftBracketCount == m_nRightBracketCount; }
    // Writes the text to a temporary file beside `path`, flushes it to the disk and renames it over
    // `path`, so that a failed write leaves the old file as it was.
    std::error_code WriteHandleFile(const std::filesystem::path& path) const;

private:
    friend class CQRXXMLNodeWrite;

    std::string m_strBuffer;
    int m_nLeftBracketCount = 0;
    int m_nRightBracketCount = 0;
    unsigned m_dwWorkingCount = 0;
};

class CQRXXMLNodeWrite {
public:
    // Opens the element: indentation, "<" and the name.
    CQRXXMLNodeWrite(CQRXXMLDocument& document, int nDepth, std::string strName, bool bLeaf);
    virtual ~CQRXXMLNodeWrite();
    CQRXXMLNodeWrite(const CQRXXMLNodeWrite&) = delete;
    CQRXXMLNodeWrite& operator=(const CQRXXMLNodeWrite&) = delete;

    void AddAttrib(std::string_view strName, std::string_view strText);
    void AddAttrib(std::string_view strName, const char* szText) { AddAttrib(strName, std::string_view(szText)); }
    void AddAttrib(std::string_view strName, const std::string& strText)
    {
        AddAttrib(strName, std::string_view(strText));
    }
    void AddAttrib(std::string_view strName, int nValue);
    void AddAttrib(std::string_view strName, unsigned nValue);
    // "0x%06x" of the Windows colour value.
    void AddColorAttrib(std::string_view strName, COLORREF clr);
    // "0x%02x%02x%02x" of red, green and blue.
    void AddColorAttribNew(std::string_view strName, COLORREF clr);
    // "x0", "y0".
    void AddAttrib(const CPoint& pt);
    // "cx", "cy".
    void AddAttrib(const CSize& sz);
    void AddAttrib(const _OrbelleFont& font);
    void AddAttrib(const _DVDImageTextFont& font);

    // Appends to the element's text.
    void SetNodeValue(std::string_view strText);
    // Writes the queued attributes and the text; the text is kept.
    void Flush();
    // Closes the element; further calls do nothing.
    void Release();

private:
    void DeInit();

    CQRXXMLDocument& m_document;
    const int m_nDepth;
    const bool m_bLeaf;
    const std::string m_strName;
    std::string m_strValue;
    bool m_bReleased = false;
    std::vector<std::pair<std::string, std::string>> m_attributes;
};
