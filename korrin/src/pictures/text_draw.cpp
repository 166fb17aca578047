// Measuring and drawing a caption: its text at the effect's font size and the sprite's factor,
// drawn with the text effect on a bitmap of its own and laid onto the target.
#include "korrin/image_text.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "draw/dc.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "sprite_tracker.h"

namespace {

// The effect's font is built at 120 points and scaled down to its size by the world transform.
constexpr float kFixedPoints = 120.0f;
// Converts points to pixel heights in FillEffectLogFont, at 72 points to the inch.
constexpr int kScreenDpi = 96;
// Opaque ARGB yellow and magenta for the dotted tracker rectangle, chosen by the sprite's range.
constexpr ARGB kPhotoRangeColour = 0xFFFFFF00;
constexpr ARGB kAlbumRangeColour = 0xFFFF00FF;
// The fill of the handle squares, with alpha 200 so that the picture shows through a little.
constexpr ARGB kHandleColour = 0xC800A8FF;

int MulDiv(int a, int b, int c)
{
    // Rounds to the nearest integer by adding half the divisor, and uses a 64-bit product so that
    // a large a times b cannot overflow. For example 10 points at 96 dpi gives (960 + 36) / 72 =
    // 13.
    return int((int64_t(a) * b + (c / 2)) / c);
}

void CopyFace(LOGFONT& lf, const std::string& strFace)
{
    // snprintf cuts a face name that is too long to fit and always ends it with a null character.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", strFace.c_str());
}

std::string TextureFolder()
{
    // Texture files named by a brush style are looked up in texteffect/texture below the path that
    // GetExeFilePath gives.
    return (GetExeFilePath() / "texteffect" / "texture").string();
}

} // namespace

const std::string& CDVDImageText::GetShownText() const
{
    // The converter text is the macro-expanded caption that DrawSprites stores. While it is empty
    // the raw text is shown.
    return m_strConverterText.empty() ? m_strText : m_strConverterText;
}

void CDVDImageText::FillLogFont(const _DVDImageTextFont& font, LOGFONT& lf, float fFactor)
{
    lf = LOGFONT();
    // The size is taken in tenths and rounded, so size 12 at factor 1.5 gives 180.
    lf.lfHeight = int32_t(float(font.nSize) * 10.0f * fFactor + 0.5f);
    lf.lfWeight = font.bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.bItalic ? 1 : 0;
    lf.lfUnderline = font.bUnderline ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyFace(lf, font.strFace);
}

void CDVDImageText::FillLogFont_GdiPlus(LOGFONT& lf) const
{
    // The product is truncated: effect size 25 at factor 0.5 gives 12 points.
    FillEffectLogFont(lf, int(float(m_font.effect.nFontSize) * Get_fFactor()));
}

void CDVDImageText::FillLogFont_GdiPlus_Fixed_120_Dot(LOGFONT& lf) const
{
    FillEffectLogFont(lf, int(Get_fFactor() * kFixedPoints));
}

void CDVDImageText::FillEffectLogFont(LOGFONT& lf, int nPoints) const
{
    lf = LOGFONT();
    // A negative lfHeight asks for the character height. For example 120 points at 96 dpi gives
    // -160.
    lf.lfHeight = -MulDiv(nPoints, kScreenDpi, 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfWeight = m_font.bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = m_font.bItalic ? 1 : 0;
    lf.lfUnderline = m_font.bUnderline ? 1 : 0;
    CopyFace(lf, m_font.effect.strFontName);
}

void CDVDImageText::SetTextSize()
{
    LOGFONT lf;
    FillLogFont_GdiPlus_Fixed_120_Dot(lf);
    CDrawSurface scratch(1, 1);
    const CDrawGraphics graphics(scratch);
    const CDrawRectF box = graphics.MeasureString(GetShownText(), CDrawFont::FromLogFont(lf), {0, 0});
    // The text is measured with the fixed 120-point font, and the result is scaled by nFontSize
    // over 120. For example, 600 x 160 measured at effect size 30 (s = 0.25) gives a size of 150 x
    // 40.
    const float s = float(m_font.effect.nFontSize) / kFixedPoints;
    SetOrgGeometry(Get_ptOrgPosition(), {int(box.width * s), int(box.height * s)});
}

int CDVDImageText::Draw(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const
{
    const std::string& strText = GetShownText();
    CDrawGraphics target(dc.GetSurface());
    const CPoint pt = Get_ptPosition();
    const float x = float(pt.x + ptOrigin.x), y = float(pt.y + ptOrigin.y);
    const float s = float(m_font.effect.nFontSize) / kFixedPoints;
    LOGFONT lf;
    FillLogFont_GdiPlus_Fixed_120_Dot(lf);
    const CDrawFont font = CDrawFont::FromLogFont(lf);
    const CDrawRectF box = target.MeasureString(strText, font, {x, y});

    // The bitmap is sized from the unscaled measurement, while the text in it is drawn scaled by
    // s, so the effect layers have room around the text.
    CDrawSurface bitmap(int(box.width * 1.5f), int(box.height * 1.5f), CDrawSurface::Format::Alpha);
    if (bitmap.IsValid()) {
        {
            CDrawGraphics graphics(bitmap);
            graphics.SetAntiAlias(true);
            graphics.ScaleTransform(s, s);
            // DrawTextA moves origin by the shadow's offset; the value is not read again here.
            CDrawPointF origin{0, 0};
            CPhotoTextEffect::DrawTextA(graphics, TextureFolder(), font, origin, strText, m_font.effect);
        }
        const CDrawRectF whole{0, 0, float(bitmap.Width()), float(bitmap.Height())};
        // The bitmap is laid one to one at the sprite's position, so its size, not the text's,
        // sets the area covered.
        target.DrawImage(bitmap, {x, y, whole.width, whole.height}, whole);
    }

    if (eState != TrackerNone) {
        const CDrawPen pen(Get_srRange() == RangePhoto ? kPhotoRangeColour : kAlbumRangeColour, 2,
                           CDrawPen::Dash::DashDot);
        // The dashed rectangle outlines the drawn text at its scaled size. The handles below sit
        // on the sprite's stored size, which can differ from it.
        target.DrawRectangle(pen, {x, y, box.width * s, box.height * s});
        const CSize sz = Get_szSize();
        const CxRect bound{pt.x + ptOrigin.x, pt.y + ptOrigin.y, pt.x + ptOrigin.x + sz.cx, pt.y + ptOrigin.y + sz.cy};
        const CDrawBrush handle = CDrawBrush::Solid(kHandleColour);
        for (int n = 1; n <= kSpriteHandleCount; ++n) {
            const CPoint h = SpriteHandlePoint(bound, n);
            target.FillRectangle(handle, {float(h.x - 3), float(h.y - 3), 7, 7});
        }
    }
    // Returns 1 even when the bitmap could not be created and only the tracker was drawn.
    return 1;
}
