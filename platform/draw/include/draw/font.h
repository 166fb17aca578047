// A font: face, em height in pixels (world units when the graphics is transformed), weight, italic
// and underline. Faces resolve through fontconfig; "Arial" and "Times New Roman" find their
// metric-compatible Liberation faces.
#pragma once

#include <cstdint>
#include <string>

// The Windows logical-font record, with the fields this system fills.
struct LOGFONT {
    int32_t lfHeight = 0; // < 0: em height in pixels; > 0: cell height (ascent + descent); 0: 12 px
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0; // 400 normal, 700 bold; 0 normal
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;

class CDrawFont {
public:
    CDrawFont() = default;
    CDrawFont(std::string strFace, double dEmPixels, int nWeight = FW_NORMAL, bool bItalic = false,
              bool bUnderline = false);
    // The font a logical-font record asks for; a positive height is turned into the em height whose
    // ascent plus descent fills it.
    static CDrawFont FromLogFont(const LOGFONT& lf);

    const std::string& Face() const { return m_strFace; }
    double EmPixels() const { return m_dEmPixels; }
    int Weight() const { return m_nWeight; }
    bool Italic() const { return m_bItalic; }
    bool Underline() const { return m_bUnderline; }

private:
    std::string m_strFace = "Arial";
    double m_dEmPixels = 12;
    int m_nWeight = FW_NORMAL;
    bool m_bItalic = false;
    bool m_bUnderline = false;
};

// The family fontconfig resolves a face to ("Liberation Sans" for "Arial").
std::string ResolveFontFamily(const std::string& strFace);
// The file of the font fontconfig resolves a face to; "sans-serif" gives the system's sans-serif.
std::string ResolveFontFile(const std::string& strFace);
