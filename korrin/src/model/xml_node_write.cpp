/*
 * Writes the project file as indented XML into one buffer held by the document, then saves that
 * buffer in a single atomic write. Each node writes "<name" when it is made, collects attributes
 * and text until Flush puts them out, and ends itself when released. The document's counts of
 * written '<' and '>' tell DeInit whether a start tag is still open; every node shares these
 * counts, so nodes close innermost first. Bytes that do not form an allowed character become
 * U+FFFD.
 */
#include "korrin/xml_node_write.h"

#include "core/atomic_file.h"
#include "font_fields.h"
#include "xml_fields.h"

#include <cstdio>

namespace {

constexpr int kTabStop = 4;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

void AppendIndent(std::string& out, int nLevels)
{
    // Negative depths give no indent; depth 2 gives 8 spaces.
    out.append(static_cast<size_t>(nLevels > 0 ? nLevels : 0) * kTabStop, ' ');
}

// Length of the UTF-8 sequence at the start of `text` when it is well-formed and names a character
// XML 1.0 allows, else 0.
size_t ValidSequence(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t cp = 0;
    // Below 0x80, only tab, line feed, carriage return and bytes from 0x20 up pass; other control
    // bytes are not XML 1.0 characters.
    if (lead < 0x80) {
        return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    // For "\xC3\xA9" the payload bits give cp = (0x03 << 6) | 0x29 = 0xE9, and the length is 2.
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Overlong three- and four-byte forms are refused, as are surrogates, U+FFFE, U+FFFF and
    // values past U+10FFFF. For example, E0 80 80 decodes to 0 and gives 0.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool excluded = (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF || cp > 0x10FFFF;
    return overlong || excluded ? 0 : length;
}

// Escapes markup and the white space a reader would normalise (every tab, line feed and carriage
// return of an attribute value, the carriage return of a text).
void AppendEscaped(std::string& out, std::string_view text, bool bAttribute)
{
    while (!text.empty()) {
        const size_t length = ValidSequence(text);
        // A bad byte is replaced on its own and the scan resumes at the next byte, so two stray
        // bytes give two replacement characters.
        if (length == 0) {
            out += kReplacement;
            text.remove_prefix(1);
            continue;
        }
        if (length == 1) {
            switch (text[0]) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\t': out += bAttribute ? "&#9;" : "\t"; break;
            case '\n': out += bAttribute ? "&#10;" : "\n"; break;
            case '\r': out += "&#13;"; break;
            default: out += text[0]; break;
            }
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
}

std::string Format(const char* format, unsigned value)
{
    char text[16];
    // The widest value, "0xffffffff", needs 11 bytes with its terminator, which fits in the 16
    // here.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void CQRXXMLDocument::FillXMLFileHeader()
{
    m_strBuffer = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
}

std::error_code CQRXXMLDocument::WriteHandleFile(const std::filesystem::path& path) const
{
    // A new project is an ordinary file; one saved again keeps the permissions its owner gave it.
    return WriteFileAtomically(path, m_strBuffer, 0644, ExistingMode::Keep);
}

// Counts one more node at work and one more '<' written. The start tag stays open for attributes
// until Flush.
CQRXXMLNodeWrite::CQRXXMLNodeWrite(CQRXXMLDocument& document, int nDepth, std::string strName, bool bLeaf)
    : m_document(document), m_nDepth(nDepth), m_bLeaf(bLeaf), m_strName(std::move(strName))
{
    ++m_document.m_dwWorkingCount;
    AppendIndent(m_document.m_strBuffer, m_nDepth);
    m_document.m_strBuffer += '<';
    m_document.m_strBuffer += m_strName;
    ++m_document.m_nLeftBracketCount;
}

CQRXXMLNodeWrite::~CQRXXMLNodeWrite()
{
    Release();
}

void CQRXXMLNodeWrite::AddAttrib(std::string_view strName, std::string_view strText)
{
    m_attributes.emplace_back(strName, strText);
}

void CQRXXMLNodeWrite::AddAttrib(std::string_view strName, int nValue)
{
    AddAttrib(strName, std::to_string(nValue));
}

void CQRXXMLNodeWrite::AddAttrib(std::string_view strName, unsigned nValue)
{
    AddAttrib(strName, std::to_string(nValue));
}

void CQRXXMLNodeWrite::AddColorAttrib(std::string_view strName, COLORREF clr)
{
    AddAttrib(strName, Format("0x%06x", clr));
}

void CQRXXMLNodeWrite::AddColorAttribNew(std::string_view strName, COLORREF clr)
{
    // COLORREF keeps red in its low byte. Swapping red and blue writes 0x00336699 as "0x996633",
    // where AddColorAttrib writes "0x336699".
    const unsigned rgb = ((clr & 0xFFu) << 16) | (clr & 0xFF00u) | ((clr >> 16) & 0xFFu);
    AddAttrib(strName, Format("0x%06x", rgb));
}

void CQRXXMLNodeWrite::AddAttrib(const CPoint& pt)
{
    AddAttrib("x0", pt.x);
    AddAttrib("y0", pt.y);
}

void CQRXXMLNodeWrite::AddAttrib(const CSize& sz)
{
    AddAttrib("cx", sz.cx);
    AddAttrib("cy", sz.cy);
}

void CQRXXMLNodeWrite::AddAttrib(const _OrbelleFont& font)
{
    CXmlFieldWriter writer(*this);
    OrbelleFontFields(writer, font);
}

void CQRXXMLNodeWrite::AddAttrib(const _DVDImageTextFont& font)
{
    CXmlFieldWriter writer(*this);
    TextFontFields(writer, font);
}

void CQRXXMLNodeWrite::SetNodeValue(std::string_view strText)
{
    m_strValue += strText;
}

// Attributes reach the buffer only here, and the list is then cleared, so each attribute is
// written once.
void CQRXXMLNodeWrite::Flush()
{
    std::string& out = m_document.m_strBuffer;
    for (const auto& [name, value] : m_attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        AppendEscaped(out, value, true);
        out += '"';
    }
    m_attributes.clear();

    // A leaf puts its text on the tag's line, as in <Path>a&amp;b; a parent puts its text on a
    // line of its own, one level deeper. A leaf without text leaves the tag open for DeInit to end
    // with "/>".
    if (!m_strValue.empty()) {
        out += '>';
        ++m_document.m_nRightBracketCount;
        if (!m_bLeaf) {
            out += '\n';
            AppendIndent(out, m_nDepth + 1);
        }
        AppendEscaped(out, m_strValue, false);
        if (!m_bLeaf)
            out += '\n';
    } else if (!m_bLeaf) {
        out += ">\n";
        ++m_document.m_nRightBracketCount;
    }
}

void CQRXXMLNodeWrite::DeInit()
{
    std::string& out = m_document.m_strBuffer;
    // Equal counts mean the start tag was closed with '>', so an end tag follows, indented only
    // for non-leaves. One '<' more than '>' means the tag is still open, and "/>" ends it.
    if (m_document.m_nLeftBracketCount == m_document.m_nRightBracketCount) {
        if (!m_bLeaf)
            AppendIndent(out, m_nDepth);
        out += "</";
        ++m_document.m_nLeftBracketCount;
        out += m_strName;
        out += ">\n";
        ++m_document.m_nRightBracketCount;
    } else if (m_document.m_nLeftBracketCount == m_document.m_nRightBracketCount + 1) {
        out += "/>\n";
        ++m_document.m_nRightBracketCount;
    }
}

void CQRXXMLNodeWrite::Release()
{
    // Release runs once, so the destructor's call after an explicit Release changes nothing.
    if (m_bReleased)
        return;
    DeInit();
    --m_document.m_dwWorkingCount;
    m_bReleased = true;
}
