/*
 * Keeps a subtitle font's file, size and character set, and marks the owning album dirty whenever
 * a setter or an assignment actually changes one of them. It also maps character-set codes to
 * table positions and display lines. The three values are saved and loaded as attributes of one
 * element, and loading writes the fields directly without marking the owner.
 */
#include "korrin/subtitle_font.h"

#include "korrin/album_base.h"
#include "korrin/xml_node_write.h"
#include "text_util.h"
#include "xml/xml_parse.h"

#include <array>
#include <filesystem>

namespace {

struct CharsetEntry {
    const char* szCode;
    const char* szName;
};

// A row's position in this table is the charset index that GetCharsetIndex returns and
// GetCharsetNameFromIndex takes.
constexpr std::array<CharsetEntry, CDVDSubtitleFont::kCharsetCount> kCharsets = {{
    {"iso-8859-1", "Western European (ISO)"},
    {"windows-1252", "Western European (Windows)"},
    {"iso-8859-2", "Central European (ISO)"},
    {"windows-1250", "Central European (Windows)"},
    {"koi8-r", "Cyrillic (KOI8-R)"},
    {"iso-8859-7", "Greek (ISO)"},
    {"iso-8859-9", "Turkish (ISO)"},
    {"iso-8859-8-i", "Hebrew (ISO-Logical)"},
    {"iso-8859-6", "Arabic (ISO)"},
    {"iso-8859-4", "Baltic (ISO)"},
    {"windows-1258", "Vietnamese (Windows)"},
    {"windows-874", "Thai (Windows))"},
    {"iso-2022-jp", "Japanese (JIS)"},
    {"gb2312", "Chinese Simplified (GB2312)"},
    {"euc-kr", "Korean (EUC)"},
    {"big5", "Chinese Traditional (Big5)"},
}};

// The face with Arial's metrics that the system ships in place of Arial.
constexpr const char* kDefaultFontFile = "LiberationSans-Regular.ttf";

// Compares the text after the last dot, ignoring case: "Font.TTF" passes, while "a.ttf.bak" and a
// name with no dot fail.
bool HasTtfExtension(const std::string& strPath)
{
    const size_t dot = strPath.rfind('.');
    return dot != std::string::npos && EqualNoCase(std::string_view(strPath).substr(dot + 1), "ttf");
}

} // namespace

CDVDSubtitleFont::CDVDSubtitleFont(CDVDAlbumBase* pOwner) : m_pOwner(pOwner)
{
    // Starts on the default face inside the system font folder, so a new font names a file even
    // before anything is loaded.
    m_strFontFile = GetSystemFontDirectory() + kDefaultFontFile;
}

// Copies the three values but not the owner. The owner is marked dirty only when at least one
// value differed, and here the comparison is case-sensitive, unlike the setters.
CDVDSubtitleFont& CDVDSubtitleFont::operator=(const CDVDSubtitleFont& other)
{
    const bool bChanged =
        m_nSize != other.m_nSize || m_strFontFile != other.m_strFontFile || m_strCharset != other.m_strCharset;
    m_nSize = other.m_nSize;
    m_strFontFile = other.m_strFontFile;
    m_strCharset = other.m_strCharset;
    if (bChanged)
        MarkOwnerDirty();
    return *this;
}

void CDVDSubtitleFont::MarkOwnerDirty()
{
    if (m_pOwner)
        m_pOwner->Put_bDirty(1);
}

void CDVDSubtitleFont::Set_nFontSize(int nSize)
{
    if (nSize == m_nSize)
        return;
    m_nSize = nSize;
    MarkOwnerDirty();
}

void CDVDSubtitleFont::Set_strCharset(const std::string& strCharset)
{
    // Case-only changes are ignored: "GB2312" set over "gb2312" neither stores the new text nor
    // marks the owner dirty.
    if (EqualNoCase(strCharset, m_strCharset))
        return;
    m_strCharset = strCharset;
    MarkOwnerDirty();
}

void CDVDSubtitleFont::Set_strFontFileName(const std::string& strPath)
{
    // A path that does not end in .ttf is ignored without any notice to the caller.
    if (EqualNoCase(strPath, m_strFontFile) || !HasTtfExtension(strPath))
        return;
    m_strFontFile = strPath;
    MarkOwnerDirty();
}

std::string CDVDSubtitleFont::Get_strFontFileName() const
{
    std::error_code error;
    // Uses the error_code overload, so a missing or unreadable path gives an empty name instead of
    // an exception.
    if (!HasTtfExtension(m_strFontFile) || !std::filesystem::is_regular_file(m_strFontFile, error))
        return {};
    return m_strFontFile;
}

int CDVDSubtitleFont::GetCharsetIndex(const std::string& strCharset)
{
    if (strCharset.empty())
        return -1;
    for (int i = 0; i < kCharsetCount; ++i)
        if (EqualNoCase(strCharset, kCharsets[static_cast<size_t>(i)].szCode))
            return i;
    return -1;
}

std::string CDVDSubtitleFont::GetCharsetNameFromIndex(int nIndex)
{
    // A negative index gives the first entry, and a large index wraps around: kCharsetCount + 1
    // gives entry 1.
    return kCharsets[nIndex < 0 ? 0 : static_cast<size_t>(nIndex % kCharsetCount)].szCode;
}

void CDVDSubtitleFont::GetCharsetInfoArray(std::vector<std::string>& list)
{
    list.clear();
    for (const CharsetEntry& entry : kCharsets)
        list.push_back(std::string(entry.szCode) + " - " + entry.szName);
}

std::string CDVDSubtitleFont::GetSystemFontDirectory()
{
    return "/usr/share/fonts/truetype/liberation2/";
}

int CDVDSubtitleFont::WriteXMLFile(CQRXXMLDocument& document, int nDepth) const
{
    CQRXXMLNodeWrite element(document, nDepth, "Subtitle_Font", true);
    element.AddAttrib("file", m_strFontFile);
    element.AddAttrib("charset", m_strCharset);
    element.AddAttrib("size", m_nSize);
    element.Flush();
    return 1;
}

int CDVDSubtitleFont::ReadXMLFile(CXMLParse& reader, const std::string& strPath)
{
    std::string strValue;
    // The file and charset change only when the read gives 0 and a non-empty text, so a missing or
    // blank attribute keeps the current value. The size is read straight into its field.
    if (reader.GetElementAttribute(strPath, "file", strValue) == 0 && !strValue.empty())
        m_strFontFile = strValue;
    if (reader.GetElementAttribute(strPath, "charset", strValue) == 0 && !strValue.empty())
        m_strCharset = strValue;
    reader.GetElementAttribute(strPath, "size", m_nSize);
    return 1;
}
