// CXMLParse: the one XML reader of the system. It loads a file and answers XPath look-ups for
// attribute values and element text. Readers never reject a file: a missing or malformed file loads
// as an empty document in which no look-up finds a node.
//
// Every look-up returns 0 when found, 1 when no node matches the path, -1 when the node lacks the
// attribute or the path cannot be evaluated. Numeric and colour look-ups write their output only on
// 0, so a caller's default survives a missing value. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CXMLParse {
public:
    CXMLParse();
    virtual ~CXMLParse();
    CXMLParse(const CXMLParse&) = delete;
    CXMLParse& operator=(const CXMLParse&) = delete;

    // Loads the file, replacing the document. Returns 1; a file that is missing or not well-formed
    // leaves an empty document (see IsDocumentParsed).
    long InitXMLParse(const std::string& strPath);

    // Whether the last InitXMLParse produced a document; when not, GetParseError says why.
    bool IsDocumentParsed() const;
    const std::string& GetParseError() const;
    const std::string& GetFilePath() const { return m_strPath; }

    // Empties `strValue` first.
    long GetElementAttribute(const std::string& strPath, const std::string& strName, std::string& strValue);
    // "%d": the leading decimal number of the text.
    long GetElementAttribute(const std::string& strPath, const std::string& strName, int& nValue);
    // "%u": the leading unsigned decimal number of the text.
    long GetElementAttribute(const std::string& strPath, const std::string& strName, uint32_t& dwValue);
    // "%x" (a leading "0x" accepted), stored as written: a Windows colour value 0x00BBGGRR.
    long GetElementAttributeColor(const std::string& strPath, const std::string& strName, uint32_t& dwColor);
    // Hexadecimal written red first (0xRRGGBB), stored as a Windows colour value (red in the low byte).
    long GetElementAttributeColorNew(const std::string& strPath, const std::string& strName, uint32_t& dwColor);
    // The attribute of every element the path selects that has it, in document order. Returns the
    // number of values, -1 when the path cannot be evaluated.
    long GetElementAttributeList(const std::string& strPath, const std::string& strName,
                                 std::vector<std::string>& values);
    // The number of nodes the path selects, -1 when the path cannot be evaluated.
    long GetElementCount(const std::string& strPath);
    // All text of the node and its descendants; leaves `strText` unchanged unless it returns 0.
    long GetElementText(const std::string& strPath, std::string& strText);
    // "font", "size", "color", "x0", "y0" of the node, each defaulting to "arial", 16, 0xFFFFFF, 100,
    // 100 when not found. Always returns 0.
    long GetTextInfo(const std::string& strPath, std::string& strFont, int& nSize, uint32_t& dwColor, int& x, int& y);

private:
    class PathIndex;
    struct Document;

    std::string m_strPath;
    std::unique_ptr<Document> m_pDocument;
};
