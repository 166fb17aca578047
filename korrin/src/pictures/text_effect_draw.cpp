// Drawing a caption's text effect: layers of the text outline filled, blurred, stepped and outlined.
#include "korrin/text_effect.h"

#include "draw/brush.h"
#include "draw/font.h"
#include "draw/graphics.h"
#include "draw/surface.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr float kFlatPenWidth = 2.0f;

// y grows downwards, so 90 moves the layer down. Any angle outside the seven listed, 45 included,
// gives (d, d). For example, distance 3 at 135 gives (-3, 3).
CDrawPointF StepOffset(int nDistance, int nAngle)
{
    const float d = float(nDistance);
    switch (nAngle) {
    case 0: return {d, 0};
    case 90: return {0, d};
    case 135: return {-d, d};
    case 180: return {-d, 0};
    case 225: return {-d, -d};
    case 270: return {0, -d};
    case 315: return {d, -d};
    default: return {d, d};
    }
}

// The emboss steps know no direction outside the eight.
CDrawPointF EmbossOffset(int nDistance, int nAngle)
{
    // Angle 45 falls through to StepOffset's default of (d, d). Any unlisted angle gives no
    // offset, so each emboss step lies on the text itself.
    switch (nAngle) {
    case 0:
    case 45:
    case 90:
    case 135:
    case 180:
    case 225:
    case 270:
    case 315: return StepOffset(nDistance, nAngle);
    default: return {0, 0};
    }
}

// One drawing layer of the text: its fill, its outline style, and the text outline at the position
// and at the origin.
class CTextEffectLayer {
public:
    CTextEffectLayer()
    {
        // A layer fills solid white until a fill style is set.
        m_fill.nKind = _TextBrushStyle::Solid;
        m_fill.clrSolid = kWhite;
    }

    // origin is shifted in place by the step offset, so the caller's origin moves as well. The
    // text is traced twice, at the shifted position for sharp drawing and at (0, 0) for the
    // reduced blur surface.
    void Prepare(CDrawGraphics& g, const std::string& strTextureFolder, const CDrawFont& font, CDrawPointF& origin,
                 const std::string& strText, int nDistance, int nAngle)
    {
        m_strTextureFolder = strTextureFolder;
        const CDrawPointF offset = StepOffset(nDistance, nAngle);
        origin.x += offset.x;
        origin.y += offset.y;
        m_boundsPos = g.MeasureString(strText, font, origin);
        m_boundsOrigin = g.MeasureString(strText, font, {0, 0});
        m_pathPos.AddString(strText, font, origin);
        m_pathOrigin.AddString(strText, font, {0, 0});
    }

    // Solid and gradient fills are taken; other kinds keep the current fill.
    void SetPlainFill(const _TextBrushStyle& style)
    {
        // Texture and unknown kinds are ignored here, so such a shadow, emboss or halo keeps the
        // fill the layer already had.
        if (style.nKind == _TextBrushStyle::Solid || style.nKind == _TextBrushStyle::Gradient)
            m_fill = style;
    }
    void SetFill(const _TextBrushStyle& style) { m_fill = style; }
    void SetOutlineStyle(const _TextBrushStyle& style, int nWidth)
    {
        m_outline = style;
        m_nOutlineWidth = nWidth;
        m_bHasOutline = true;
    }

    void FillText(CDrawGraphics& g)
    {
        // No brush, as for a texture without a file name, draws nothing.
        if (auto pBrush = CPhotoTextEffect::GetBrush(m_boundsPos, m_fill, m_strTextureFolder))
            g.FillPath(*pBrush, m_pathPos);
    }

    void DrawSoftPass(CDrawGraphics& g, int nSize, int nBlur, bool bOutline)
    {
        // A size of 0 skips the pass entirely, its outline included.
        if (nSize == 0)
            return;
        if (nBlur == 0) {
            FillText(g);
        } else {
            // Drawn small and stretched back up: the scaling gives the soft edge.
            const float b = float(nBlur);
            // The surface is 1/b of the text bounds. For example 300 x 80 at blur 5 gives 60 x 16,
            // which is stretched back over the bounds. The brush is laid over the bounds at (0, 0)
            // to match the path traced there.
            CDrawSurface small(int(m_boundsPos.width / b), int(m_boundsPos.height / b), CDrawSurface::Format::Alpha);
            auto pBrush = CPhotoTextEffect::GetBrush(m_boundsOrigin, m_fill, m_strTextureFolder);
            if (small.IsValid() && pBrush) {
                {
                    CDrawGraphics sg(small);
                    sg.SetAntiAlias(true);
                    sg.TranslateTransform(-1 / b, -1 / b);
                    sg.ScaleTransform(1 / b, 1 / b);
                    sg.FillPath(*pBrush, m_pathOrigin);
                    // A pen of twice nSize thickens the shape by nSize on each side before it is
                    // reduced.
                    sg.DrawPath(CDrawPen(*pBrush, 2.0f * float(nSize)), m_pathOrigin);
                }
                g.SetAntiAlias(true);
                g.SetInterpolation(CDrawGraphics::Interpolation::HighQualityBicubic);
                // The bicubic stretch from the small surface back to full size is what softens the
                // edges.
                g.DrawImage(small, m_boundsPos, {0, 0, float(small.Width()), float(small.Height())});
            }
        }
        if (bOutline)
            DrawOutline(g);
    }

    // Draws nSize copies of the text, offset from nSize down to 1 in the angle's direction,
    // farthest first. Each copy is widened by the flat pen, and no copy lies at offset 0. For
    // example, nSize 3 at angle 0 gives steps at 3, 2 and 1 pixels to the right.
    void DrawEmbossPass(CDrawGraphics& g, int nSize, int nAngle, bool bOutline)
    {
        auto pBrush = CPhotoTextEffect::GetBrush(m_boundsPos, m_fill, m_strTextureFolder);
        if (pBrush) {
            for (int i = 0; i < nSize; ++i) {
                const CDrawPointF offset = EmbossOffset(nSize - i, nAngle);
                // Each step works on a copy, so the layer's own path is not moved.
                CDrawPath step = m_pathPos;
                step.Translate(offset.x, offset.y);
                step.Widen(kFlatPenWidth);
                g.FillPath(*pBrush, step);
            }
        }
        if (bOutline) {
            // The layer's own position path stays widened afterwards. Any later pass of this layer
            // that fills or outlines at the position therefore uses the widened shape.
            m_pathPos.Widen(kFlatPenWidth);
            DrawOutline(g);
        }
    }

    void DrawOutline(CDrawGraphics& g) const
    {
        // Nothing is drawn unless SetOutlineStyle gave a positive width. A texture outline style
        // also draws nothing.
        if (!m_bHasOutline || m_nOutlineWidth <= 0)
            return;
        if (m_outline.nKind == _TextBrushStyle::Solid) {
            g.DrawPath(CDrawPen(ArgbFromColorref(m_outline.clrSolid), float(m_nOutlineWidth)), m_pathPos);
        } else if (m_outline.nKind == _TextBrushStyle::Gradient) {
            const CDrawBrush brush =
                CDrawBrush::LinearGradient(m_boundsPos, ArgbFromColorref(m_outline.clrGradient1),
                                           ArgbFromColorref(m_outline.clrGradient2), float(m_outline.nGradientAngle));
            g.DrawPath(CDrawPen(brush, float(m_nOutlineWidth)), m_pathPos);
        }
    }

private:
    _TextBrushStyle m_fill;
    std::string m_strTextureFolder;
    _TextBrushStyle m_outline;
    int m_nOutlineWidth = 0;
    bool m_bHasOutline = false;
    // Text traced at the layer's position; the FillText, DrawOutline and emboss passes use it.
    CDrawPath m_pathPos;
    // Text traced at (0, 0); only the blurred soft pass uses it.
    CDrawPath m_pathOrigin;
    CDrawRectF m_boundsPos;
    CDrawRectF m_boundsOrigin;
};

} // namespace

std::unique_ptr<CDrawBrush> CPhotoTextEffect::GetBrush(const CDrawRectF& rect, _TextBrushStyle& style,
                                                       const std::string& strTextureFolder)
{
    switch (style.nKind) {
    case _TextBrushStyle::Gradient: {
        const ARGB c1 = ArgbFromColorref(style.clrGradient1), c2 = ArgbFromColorref(style.clrGradient2);
        const float fAngle = float(style.nGradientAngle);
        // A position of 0 gives a plain two-colour gradient across the rectangle.
        if (style.nGradientPosition == 0)
            return std::make_unique<CDrawBrush>(CDrawBrush::LinearGradient(rect, c1, c2, fAngle));
        // The reduction is written back into the caller's style. For example, 130 becomes 40, p is
        // 0.4, and the stops hold c1 up to 0.4 and reach c2 by 0.45. A position of 90 becomes 0
        // but still takes this stepped path.
        style.nGradientPosition %= 90;
        const float p = float(style.nGradientPosition) / 100.0f;
        return std::make_unique<CDrawBrush>(
            CDrawBrush::LinearGradient(rect, {{c1, 0}, {c1, p}, {c2, p + 0.05f}, {c2, 1}}, fAngle));
    }
    case _TextBrushStyle::Texture: {
        // A texture style without a file gives no brush, and callers then draw nothing.
        if (style.strTextureFile.empty())
            return nullptr;
        // A picture that cannot be read gives a brush that paints nothing.
        std::shared_ptr<const CDrawSurface> pTexture =
            CDrawSurface::FromFile((strTextureFolder + "/" + style.strTextureFile).c_str());
        return std::make_unique<CDrawBrush>(CDrawBrush::Texture(std::move(pTexture)));
    }
    // Solid, and any unlisted kind, paint a single colour.
    default: return std::make_unique<CDrawBrush>(CDrawBrush::Solid(ArgbFromColorref(style.clrSolid)));
    }
}

void CPhotoTextEffect::DrawTextA(CDrawGraphics& g, const std::string& strTextureFolder, const CDrawFont& font,
                                 CDrawPointF& origin, const std::string& strText, const _TextEffect& effect)
{
    // All three layers share origin. The shadow is prepared last, so its offset does not move the
    // outline and face layers, but origin is left shifted for the caller.
    CTextEffectLayer outline, face, shadow;
    outline.Prepare(g, strTextureFolder, font, origin, strText, 0, 0);
    face.Prepare(g, strTextureFolder, font, origin, strText, 0, 0);
    shadow.Prepare(g, strTextureFolder, font, origin, strText, effect.nShadowOffset, effect.nShadowAngle);
    g.SetAntiAlias(true);
    g.SetInterpolation(CDrawGraphics::Interpolation::HighQualityBicubic);

    // Layers are painted in this order: shadow below the halo, emboss, halo, shadow above the
    // halo, face on top.
    if (effect.bShadow) {
        shadow.SetPlainFill(effect.shadow);
        if (!effect.bShadowOverHalo)
            shadow.DrawSoftPass(g, 2, 5, true);
    }
    if (effect.bBorder)
        outline.SetOutlineStyle(effect.border, effect.nBorderSize);
    if (effect.bEmboss) {
        outline.SetPlainFill(effect.emboss);
        outline.DrawEmbossPass(g, effect.nEmbossSize, effect.nEmbossAngle, effect.bBorder);
    }
    if (effect.bHalo) {
        // The halo reuses the emboss layer. If the halo's kind is not solid or gradient, the halo
        // keeps the emboss fill, and it uses the path widened by an emboss outline.
        outline.SetPlainFill(effect.halo);
        outline.DrawSoftPass(g, effect.nHaloSize, effect.nHaloBlur, effect.bBorder);
    }
    if (effect.bShadow && effect.bShadowOverHalo)
        shadow.DrawSoftPass(g, 1, 0, true);

    _TextBrushStyle faceFill = effect.face;
    if (faceFill.nKind != _TextBrushStyle::Solid && faceFill.nKind != _TextBrushStyle::Gradient &&
        faceFill.nKind != _TextBrushStyle::Texture) {
        // A face of unknown kind becomes solid colour 0, which is black as a COLORREF.
        faceFill = _TextBrushStyle();
        faceFill.clrSolid = 0;
    }
    face.SetFill(faceFill);
    face.FillText(g);
}
