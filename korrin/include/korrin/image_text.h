// A caption placed on a photo or on every photo of an album: its text (macros unexpanded) and its font
// record. Measuring and drawing come with the picture preparation.
#pragma once

#include "korrin/image_sprite.h"
#include "korrin/image_text_font.h"

struct LOGFONT;

class CDVDImageText : public CDVDImageSprite {
public:
    explicit CDVDImageText(CDVDImage* pOwner);
    CDVDImageText(const CDVDImageText& other, CDVDImage* pOwner);

    CDVDImageSprite* Clone(CDVDImage* pOwner) const override { return new CDVDImageText(*this, pOwner); }

    // The sprite comparison, the texts exactly and the whole font records.
    bool operator==(const CDVDImageSprite& other) const override;
    // The stored size: a caption is measured at its factor.
    CSize Get_szSize() const override { return Get_szOrgSize(); }

    // Zeroes the record and sets the defaults of a new caption.
    static void SetDefaultTextFontData(_DVDImageTextFont& font);

    const std::string& Get_strText() const { return m_strText; }
    // A different text is reported and empties the converter text.
    void Set_strText(const std::string& strText);
    const std::string& Get_strConverterText() const { return m_strConverterText; }
    void Set_strConverterText(const std::string& strText) { m_strConverterText = strText; }
    const _DVDImageTextFont& GetDVDImageTextFont() const { return m_font; }
    // Nothing when only the face's letter case differs; otherwise copies the record and makes the
    // effect draw with its face and size.
    void SetDVDImageTextFont(const _DVDImageTextFont& font);
    // The shadow's scaled position, or the scaled position without a shadow.
    CPoint Get_ptShadowPos() const;

    // The text to show: the converter text when there is one, else the text.
    const std::string& GetShownText() const;
    // Measures the shown text at the effect's font size and the factor and stores the size, without
    // reporting.
    void SetTextSize();
    // A point font for the plain drawing: tenths of a point in the height.
    static void FillLogFont(const _DVDImageTextFont& font, LOGFONT& lf, float fFactor);
    // The effect's font at its own size times the factor, for 96 pixels an inch.
    void FillLogFont_GdiPlus(LOGFONT& lf) const;
    // The font the effect is drawn with, 120 points at the factor for 96 pixels an inch.
    void FillLogFont_GdiPlus_Fixed_120_Dot(LOGFONT& lf) const;
    // The text with its effect, at the scaled position moved by `ptOrigin`. Returns 1.
    int Draw(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const override;

    // Reads the "text" element at `strPath`; without a readable "text_effect" the effect is made from
    // the font.
    int Read(CXMLParse& reader, const std::string& strPath) override;
    // "Sprite_Data" with "id" and "type" "text", holding "text" and its "text_effect".
    int Write(CQRXXMLDocument& document, int nDepth, int nIndex) const override;

private:
    // The effect's font of `nPoints` points for 96 pixels an inch.
    void FillEffectLogFont(LOGFONT& lf, int nPoints) const;

    std::string m_strText;
    _DVDImageTextFont m_font;
    std::string m_strConverterText;
};
