/*
 * Stores the text and subtitle font choices in their own registry sections. Each Load returns 1
 * and leaves the current font as it is when OpenSectionToRead gives no registry. Otherwise it
 * resets the font to defaults and lays the stored values over them. Save writes the same names
 * back and reports the outcome through SectionSaved.
 */
#include "shellcore/app_settings.h"

#include "settings_section.h"

#include "korrin/image_text.h"

#include <array>

namespace {

constexpr const char* kTextSection = "TextFont";
constexpr const char* kSubtitleSection = "SubtitleFont";
constexpr int32_t kMinSubtitleSize = 16;
constexpr int32_t kMaxSubtitleSize = 64;
constexpr int32_t kDefaultSubtitleSize = 32;

// Maps each stored integer name to its field in f, with 0 as the default; Load and Save share it
// so that names and fields stay paired.
std::array<SettingsInt, 13> TextFontValues(_DVDImageTextFont& f)
{
    return {{
        {"FontSize", &f.nSize, 0},
        {"ShadowEnable", &f.bShadow, 0},
        {"ShadowXOffset", &f.nShadowOffsetX, 0},
        {"ShadowYOffset", &f.nShadowOffsetY, 0},
        {"Align", &f.nAlign, 0},
        {"Bold", &f.bBold, 0},
        {"Italic", &f.bItalic, 0},
        {"Underline", &f.bUnderline, 0},
        {"Width", &f.nWidth, 0},
        {"Height", &f.nHeight, 0},
        {"Transparency", &f.nTransparency, 0},
        {"ShadowTransparency", &f.nShadowTransparency, 0},
        {"RecentStyle", &f.nRecentStyle, 0},
    }};
}

} // namespace

CTextFontSettings::CTextFontSettings()
{
    CDVDImageText::SetDefaultTextFontData(m_font);
}

int CTextFontSettings::Load()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kTextSection);
    if (!pRegistry)
        return 1;
    CDVDImageText::SetDefaultTextFontData(m_font);
    pRegistry->Read("FontName", m_font.strFace, "Arial");
    // Clips a stored face name that is longer than kMaxFace characters.
    m_font.strFace.resize(std::min(m_font.strFace.size(), _DVDImageTextFont::kMaxFace));
    pRegistry->Read("TextColor", m_font.clrText);
    pRegistry->Read("ShadowColor", m_font.clrShadow);
    ReadIntsPlainly(*pRegistry, TextFontValues(m_font));
    return 1;
}

int CTextFontSettings::Save()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kTextSection);
    if (!pRegistry)
        return SectionSaved(kTextSection, false);
    // Each later Write is called before && tests bWritten, so one failed value does not stop the
    // others from being written.
    bool bWritten = pRegistry->Write("FontName", m_font.strFace);
    bWritten = pRegistry->Write("TextColor", m_font.clrText) && bWritten;
    bWritten = pRegistry->Write("ShadowColor", m_font.clrShadow) && bWritten;
    bWritten = WriteInts(*pRegistry, TextFontValues(m_font)) && bWritten;
    return SectionSaved(kTextSection, bWritten);
}

int CSubtitleFontSettings::Load()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToRead(holder, kSubtitleSection);
    if (!pRegistry)
        return 1;
    m_font = CDVDSubtitleFont(nullptr);
    std::string strCharset;
    // A charset is taken only when GetCharsetIndex knows it; otherwise the font keeps the charset
    // it got from the reset above.
    if (pRegistry->Read("Charset", strCharset) && CDVDSubtitleFont::GetCharsetIndex(strCharset) != -1)
        m_font.Set_strCharset(strCharset);
    std::string strFontFile;
    if (pRegistry->Read("FontFileName", strFontFile))
        m_font.Set_strFontFileName(strFontFile);
    int32_t nSize = kDefaultSubtitleSize;
    pRegistry->Read("FontSize", nSize);
    // Sizes outside 16 to 64 are ignored: a stored 70 leaves the reset font's size in place.
    if (nSize >= kMinSubtitleSize && nSize <= kMaxSubtitleSize)
        m_font.Set_nFontSize(nSize);
    return 1;
}

int CSubtitleFontSettings::Save()
{
    CXKRegistrySP holder;
    CXKRegistry* pRegistry = OpenSectionToWrite(holder, kSubtitleSection);
    // Unlike the text font, this chain stops at the first failed write and leaves the later values
    // unwritten.
    return SectionSaved(kSubtitleSection, pRegistry && pRegistry->Write("Charset", m_font.Get_strCharset()) &&
                                              pRegistry->Write("FontFileName", m_font.Get_strFontFileName()) &&
                                              pRegistry->Write("FontSize", int32_t{m_font.Get_nFontSize()}));
}
