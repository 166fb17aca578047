// One list of an element's attributes serves both for writing and for reading it. A field list is a
// function template that names each attribute with its member:
//
//     template <class Fields, class Tv> void TvFields(Fields& f, Tv& tv)
//     {
//         f("pal", tv.bPAL);
//         f("crop", tv.nCropPercent);
//     }
//
// called with a CXmlFieldWriter it adds the attributes in the list's order; with a CXmlFieldReader it
// reads them as CXMLParse does: a missing number leaves its member alone, a missing string empties it
// (a Text field keeps it).
#pragma once

#include "korrin/win_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class CQRXXMLNodeWrite;
class CXMLParse;

class CXmlFieldWriter {
public:
    explicit CXmlFieldWriter(CQRXXMLNodeWrite& node) : m_node(node) {}

    void operator()(const char* szName, int32_t nValue);
    void operator()(const char* szName, uint32_t dwValue);
    void operator()(const char* szName, const std::string& strValue);
    // "0x%06x" of the value as it stands.
    void Color(const char* szName, COLORREF clr);
    // A text the reader takes only when it is not empty, cut to a size.
    void Text(const char* szName, const std::string& strValue, size_t) { (*this)(szName, strValue); }

private:
    CQRXXMLNodeWrite& m_node;
};

class CXmlFieldReader {
public:
    CXmlFieldReader(CXMLParse& reader, std::string strPath) : m_reader(reader), m_strPath(std::move(strPath)) {}

    void operator()(const char* szName, int32_t& nValue);
    void operator()(const char* szName, uint32_t& dwValue);
    void operator()(const char* szName, std::string& strValue);
    void Color(const char* szName, COLORREF& clr);
    // Kept as it is when the attribute is missing or empty; cut to nMaxBytes without splitting a
    // character.
    void Text(const char* szName, std::string& strValue, size_t nMaxBytes);

private:
    CXMLParse& m_reader;
    const std::string m_strPath;
};
