// The subtitle font of a photo album: the TrueType file, size and character set with which the
// production jobs render the photos' subtitles. Every change marks the owning album dirty.
#pragma once

#include <string>
#include <vector>

class CDVDAlbumBase;
class CQRXXMLDocument;
class CXMLParse;

class CDVDSubtitleFont {
public:
    static constexpr int kCharsetCount = 16;

    explicit CDVDSubtitleFont(CDVDAlbumBase* pOwner);
    CDVDSubtitleFont(const CDVDSubtitleFont&) = default;
    // Copies size, font file and charset (not the owner); marks the owner dirty when any changed.
    CDVDSubtitleFont& operator=(const CDVDSubtitleFont& other);
    virtual ~CDVDSubtitleFont() = default;

    int Get_nFontSize() const { return m_nSize; }
    void Set_nFontSize(int nSize);
    const std::string& Get_strCharset() const { return m_strCharset; }
    // Any text is accepted; a change is a difference without regard to case.
    void Set_strCharset(const std::string& strCharset);
    // Takes only a path ending in ".ttf" (any case) that differs without regard to case.
    void Set_strFontFileName(const std::string& strPath);
    // The stored path when it names an existing ".ttf" file, else empty.
    std::string Get_strFontFileName() const;
    // The stored path, found or not.
    const std::string& GetStoredFontFileName() const { return m_strFontFile; }
    int GetCharsetIndex() const { return GetCharsetIndex(m_strCharset); }

    // -1 for an empty or unknown code.
    static int GetCharsetIndex(const std::string& strCharset);
    // Index modulo 16; entry 0 for a negative index.
    static std::string GetCharsetNameFromIndex(int nIndex);
    // "code - display name" of every entry in order.
    static void GetCharsetInfoArray(std::vector<std::string>& list);
    // The folder of the system's TrueType fonts, ending with "/".
    static std::string GetSystemFontDirectory();

    // The element "Subtitle_Font" (leaf) with "file", "charset" and "size".
    int WriteXMLFile(CQRXXMLDocument& document, int nDepth) const;
    // "file" and "charset" replace the values when present and not empty, "size" when present.
    int ReadXMLFile(CXMLParse& reader, const std::string& strPath);

private:
    void MarkOwnerDirty();

    std::string m_strFaceName = "Arial";
    int m_nSize = 32;
    std::string m_strCharset = "iso-8859-1";
    std::string m_strFontFile;
    CDVDAlbumBase* m_pOwner;
};
