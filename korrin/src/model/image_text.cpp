/*
 * A text sprite: it keeps a string, a font record and the effect held inside that record, and
 * reads and writes them as XML. Changing the text or font marks the owning image dirty and then
 * calls SetTextSize. Each time a font is set, its face and size are copied into the effect.
 */
#include "korrin/image_text.h"

#include "korrin/dvd_image.h"
#include "korrin/xml_node_write.h"
#include "sprite_xml.h"
#include "font_fields.h"
#include "text_util.h"
#include "xml/xml_parse.h"
#include "xml_fields.h"

CDVDImageText::CDVDImageText(CDVDImage* pOwner) : CDVDImageSprite(Text, pOwner)
{
    SetDefaultTextFontData(m_font);
}

CDVDImageText::CDVDImageText(const CDVDImageText& other, CDVDImage* pOwner)
    : CDVDImageSprite(other, pOwner), m_strText(other.m_strText), m_font(other.m_font),
      m_strConverterText(other.m_strConverterText)
{}

// Only text sprites can match, and the base fields, text and font must all be equal; the converter
// text is not compared.
bool CDVDImageText::operator==(const CDVDImageSprite& other) const
{
    const auto* pOther = dynamic_cast<const CDVDImageText*>(&other);
    return pOther && CDVDImageSprite::operator==(other) && m_strText == pOther->m_strText && m_font == pOther->m_font;
}

void CDVDImageText::SetDefaultTextFontData(_DVDImageTextFont& font)
{
    font = _DVDImageTextFont();
    font.strFace = "Arial";
    font.clrText = 0xFFFFFF;
    font.nSize = 24;
    font.bShadow = 1;
    font.nShadowOffsetX = 2;
    font.nShadowOffsetY = 2;
    font.effect.strFontName = "Arial";
    font.effect.nFontSize = 24;
    font.effect.face.nKind = _TextBrushStyle::Solid;
    font.effect.face.clrSolid = 0xFFFFFF;
    font.nRecentStyle = 3;
}

void CDVDImageText::Set_strText(const std::string& strText)
{
    if (strText == m_strText)
        return;
    ReportChange();
    m_strText = strText;
    // The converted text belongs to the old string, so it is dropped.
    m_strConverterText.clear();
    SetTextSize();
}

void CDVDImageText::SetDVDImageTextFont(const _DVDImageTextFont& font)
{
    // The face is compared in any letter case by copying the current face into sameFace, so
    // "arial" against "Arial" with everything else equal counts as no change.
    _DVDImageTextFont sameFace = font;
    sameFace.strFace = m_font.strFace;
    if (EqualNoCase(font.strFace, m_font.strFace) && sameFace == m_font)
        return;
    ReportChange();
    m_font = font;
    m_font.effect.nFontSize = m_font.nSize;
    m_font.effect.strFontName = m_font.strFace;
    SetTextSize();
}

// With a shadow, the offset is added in reference units before scaling by the single factor:
// position (100, 50), offset 2 and factor 0.5 give (51, 26). Without a shadow, the result is the
// per-axis scaled position.
CPoint CDVDImageText::Get_ptShadowPos() const
{
    if (!m_font.bShadow)
        return Get_ptPosition();
    const CPoint& pt = Get_ptOrgPosition();
    const float f = Get_fFactor();
    return {static_cast<int>(static_cast<float>(pt.x + m_font.nShadowOffsetX) * f + 0.5f),
            static_cast<int>(static_cast<float>(pt.y + m_font.nShadowOffsetY) * f + 0.5f)};
}

int CDVDImageText::Read(CXMLParse& reader, const std::string& strPath)
{
    CPoint pt = Get_ptOrgPosition();
    reader.GetElementAttribute(strPath, "x0", pt.x);
    reader.GetElementAttribute(strPath, "y0", pt.y);
    // Keeps the original size; only the position comes from x0 and y0.
    SetOrgGeometry(pt, Get_szOrgSize());

    CXmlFieldReader fields(reader, strPath);
    TextFontFields(fields, m_font);
    reader.GetElementText(strPath, m_strText);

    _TextEffect& effect = m_font.effect;
    // Without a text_effect child, the effect is rebuilt from the font: solid text colour, one
    // shadow offset taken from X, and an angle of 45.
    if (!CPhotoTextEffect::ReadEffectFromXML(reader, strPath + "/text_effect", effect)) {
        effect.strFontName = m_font.strFace;
        effect.nFontSize = m_font.nSize;
        effect.face.nKind = _TextBrushStyle::Solid;
        effect.face.clrSolid = m_font.clrText;
        effect.bBold = m_font.bBold;
        effect.bItalic = m_font.bItalic;
        effect.bUnderline = m_font.bUnderline;
        effect.bShadow = m_font.bShadow;
        effect.nShadowOffset = m_font.nShadowOffsetX;
        effect.nShadowAngle = 45;
    }
    return 1;
}

int CDVDImageText::Write(CQRXXMLDocument& document, int nDepth, int nIndex) const
{
    const CSpriteElement sprite(document, nDepth, nIndex, "text");
    CQRXXMLNodeWrite text(document, nDepth + 1, "text", false);
    text.AddAttrib(Get_ptOrgPosition());
    text.AddAttrib(m_font);
    text.SetNodeValue(m_strText);
    text.Flush();
    // Written after Flush, one level deeper than the text node.
    CPhotoTextEffect::WriteEffectToXML(document, nDepth + 2, m_font.effect);
    return 1;
}
