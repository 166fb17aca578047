/*
 * Builds menu texts from a template element, draws them with an optional shadow offset down and
 * right, and shortens a text wider than its maximum width to whole UTF-8 letters followed by an
 * ellipsis. GetShownText is the one source of the displayed string, so Draw and GetTextRect always
 * agree on what is shown and measured. GetMenuFont and ApplyOrStoreFont exchange the look with an
 * _OrbelleFont record, and the title and album subclasses also write edited text into the project.
 */
#include "orbelle/menu_text.h"

#include "menu_util.h"

#include "draw/brush.h"
#include "draw/colour.h"
#include "draw/dc.h"
#include "draw/font.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "korrin/album_base.h"
#include "korrin/album_records.h"
#include "korrin/dvd_project.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Menu texts are bold, of the size's em height, in the default character set.
CDrawFont MenuFont(const std::string& strFace, int nSize)
{
    LOGFONT lf;
    lf.lfHeight = -nSize;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    // At most one byte less than the face array's size is copied from the face name.
    std::strncpy(lf.lfFaceName, strFace.c_str(), sizeof lf.lfFaceName - 1);
    return CDrawFont::FromLogFont(lf);
}

float TextWidth(const CDrawGraphics& graphics, const std::string& strText, const CDrawFont& font)
{
    // Only the width of the measured layout box is used; the origin does not affect it.
    return graphics.MeasureString(strText, font, {0, 0}).width;
}

// Where each UTF-8 letter of the text starts, and the text's end.
std::vector<size_t> LetterStarts(const std::string& strText)
{
    // Every byte that is not a continuation byte (top bits 10) starts a letter: the bytes C3 86 72
    // give {0, 2, 3}, with 3 being the end. An empty text gives {0}.
    std::vector<size_t> starts;
    for (size_t i = 0; i < strText.size(); ++i)
        if ((static_cast<unsigned char>(strText[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(strText.size());
    return starts;
}

} // namespace

void CMenuText::Init(const std::string& strPath)
{
    // Without a parser no attribute is read and only the visibility is set.
    if (m_pXMLParse) {
        CXMLParse& xml = *m_pXMLParse;
        xml.GetElementAttribute(strPath, "x0", m_x);
        xml.GetElementAttribute(strPath, "y0", m_y);
        xml.GetElementAttributeColor(strPath, "color", m_clrText);
        std::string strFace;
        // The face is replaced only when the attribute is read successfully, so a template without
        // a font keeps the current face.
        if (xml.GetElementAttribute(strPath, "font", strFace) == 0)
            m_strFace = strFace;
        xml.GetElementAttribute(strPath, "size", m_nSize);
        xml.GetElementText(strPath, m_strText);
        // The shadow colour and offset are read only when the flag is "true"; a false or absent
        // flag leaves m_bShadow as it was.
        if (orbelle::ReadFlag(xml, strPath, "shadow")) {
            m_bShadow = true;
            xml.GetElementAttributeColor(strPath, "shadowcolor", m_clrShadow);
            xml.GetElementAttribute(strPath, "shadowoffset", m_nShadowOffset);
        }
    }
    m_bVisible = true;
}

void CMenuText::SetFont(const std::string& strFace, int nSize, COLORREF clrText)
{
    m_strFace = strFace;
    m_nSize = nSize;
    m_clrText = clrText;
}

void CMenuText::SetShadowFont(COLORREF clrShadow, int nOffset)
{
    m_clrShadow = clrShadow;
    m_nShadowOffset = nOffset;
}

void CMenuText::SetTextPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CMenuText::Draw(CDrawDC* pDC)
{
    if (!m_bVisible || !pDC)
        return;
    CDrawGraphics graphics(pDC->GetSurface());
    graphics.SetAntiAlias(true);
    graphics.SetInterpolation(CDrawGraphics::Interpolation::HighQualityBicubic);
    const CDrawFont font = MenuFont(m_strFace, m_nSize);
    const std::string strShown = GetShownText();
    // The shadow is drawn first so that the text covers it, and it is offset equally on both axes.
    if (m_bShadow)
        graphics.DrawString(strShown, font, CDrawBrush::Solid(ArgbFromColorref(m_clrShadow)),
                            {float(m_x + m_nShadowOffset), float(m_y + m_nShadowOffset)});
    graphics.DrawString(strShown, font, CDrawBrush::Solid(ArgbFromColorref(m_clrText)), {float(m_x), float(m_y)});
}

std::string CMenuText::GetShownText() const
{
    // A zero or negative maximum width means no limit.
    if (m_nMaxWidth <= 0)
        return m_strText;
    // The 1 by 1 surface exists only so that strings can be measured.
    CDrawSurface scratch(1, 1);
    const CDrawGraphics graphics(scratch);
    const CDrawFont font = MenuFont(m_strFace, m_nSize);
    // The shadow is drawn to the right of the text and must stay in the box too.
    const float fMax = float(m_nMaxWidth - (m_bShadow ? std::max(0, m_nShadowOffset) : 0));
    if (TextWidth(graphics, m_strText, font) <= fMax)
        return m_strText;
    static const std::string kEllipsis = "\u2026";
    // When even the ellipsis alone is too wide, nothing is shown.
    if (TextWidth(graphics, kEllipsis, font) > fMax)
        return {};
    // The longest run of first letters that fits with the ellipsis.
    const std::vector<size_t> starts = LetterStarts(m_strText);
    // The search runs over the number of letters kept. Index 0 (no letters) is known to fit
    // because the ellipsis fits, and this relies on the width growing with the prefix.
    size_t nLow = 0, nHigh = starts.size() - 1;
    while (nLow < nHigh) {
        // The midpoint rounds up so that nLow = nMid always moves forward: with nLow = 0 and nHigh
        // = 1, nMid is 1, whereas rounding down would loop forever.
        const size_t nMid = (nLow + nHigh + 1) / 2;
        if (TextWidth(graphics, m_strText.substr(0, starts[nMid]) + kEllipsis, font) <= fMax)
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    // Spaces before the ellipsis would only widen the gap.
    std::string strShown = m_strText.substr(0, starts[nLow]);
    // When the kept prefix is all spaces, only the ellipsis remains.
    while (!strShown.empty() && strShown.back() == ' ')
        strShown.pop_back();
    return strShown + kEllipsis;
}

CxRect CMenuText::GetTextRect() const
{
    // The rectangle is measured with the same font on the shown string, so a shortened text gives
    // its shortened width; the shadow offset is not included.
    CDrawSurface scratch(1, 1);
    CDrawDC dc(scratch);
    dc.SelectFont(MenuFont(m_strFace, m_nSize));
    const CDrawSize extent = dc.GetTextExtent(GetShownText());
    return {m_x, m_y, m_x + extent.cx, m_y + extent.cy};
}

void CMenuText::GetMenuFont(_OrbelleFont& font) const
{
    font.strFace = m_strFace.substr(0, _OrbelleFont::kMaxFace);
    font.bShadow = m_bShadow;
    font.clrText = m_clrText;
    font.clrShadow = m_clrShadow;
    font.nShadowSize = m_nShadowOffset;
    font.x0 = m_x;
    font.y0 = m_y;
    font.nSize = m_nSize;
    // The record's width and height come from the measured text, including any shortening.
    const CxRect rect = GetTextRect();
    font.nWidth = rect.Width();
    font.nHeight = rect.Height();
}

void CMenuText::ApplyOrStoreFont(_OrbelleFont& font)
{
    // A record not yet initialised receives this text's current look, which comes from the
    // template. An initialised one is applied instead, with every field but its width and height.
    if (!font.bInitialized) {
        GetMenuFont(font);
        return;
    }
    SetFont(font.strFace, font.nSize, font.clrText);
    SetShadow(font.bShadow != 0);
    SetShadowFont(font.clrShadow, font.nShadowSize);
    SetTextPosition(font.x0, font.y0);
}

void CMenuTitleText::SetText(const std::string& strText)
{
    m_strText = strText;
    // The title is also pushed into the project when one is attached.
    if (m_pProject)
        m_pProject->SetProjectTitle(strText);
}

void CMenuAlbumText::SetText(const std::string& strText)
{
    m_strText = strText;
    if (!m_pProject)
        return;
    const CDVDAlbumArray& albums = m_pProject->GetDVDAlbumArray();
    // An album index outside the project's albums changes only this object's text.
    if (m_nAlbumIndex >= 0 && m_nAlbumIndex < albums.GetCount())
        albums.GetAt(m_nAlbumIndex)->Set_strAlbumName(strText);
}
