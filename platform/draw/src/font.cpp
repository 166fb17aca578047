/*
 * Describes a font by face, em size in pixels, weight, italic and underline, and turns that
 * description into Pango layouts on a cairo context. FromLogFont reads a LOGFONT. A positive cell
 * height is converted to an em size by measuring the face once at a known size. MakeLayout is the
 * shared step for measuring, drawing and outlining text: it fixes resolution and unhinted metrics,
 * applies the font and underline, and loads text made valid as UTF-8. ResolveFontFamily and
 * ResolveFontFile ask fontconfig which installed font a face name ends up as. InitFontStack runs
 * before any of these touch fontconfig or Pango.
 */
#include "draw/font.h"

#include "draw/font_stack.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

#include "text_layout.h"

namespace {

// The caller owns the returned description and must free it. The size is absolute pixels scaled by
// PANGO_SCALE, so it does not depend on the context's resolution.
PangoFontDescription* MakeDescription(const CDrawFont& font)
{
    PangoFontDescription* pDesc = pango_font_description_new();
    pango_font_description_set_family(pDesc, font.Face().c_str());
    pango_font_description_set_absolute_size(pDesc, font.EmPixels() * PANGO_SCALE);
    // The weight number passes straight through as a PangoWeight; zero or a negative weight
    // becomes FW_NORMAL.
    pango_font_description_set_weight(pDesc, static_cast<PangoWeight>(font.Weight() > 0 ? font.Weight() : FW_NORMAL));
    pango_font_description_set_style(pDesc, font.Italic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return pDesc;
}

} // namespace

// An em size that is zero or negative falls back to 12 pixels.
CDrawFont::CDrawFont(std::string strFace, double dEmPixels, int nWeight, bool bItalic, bool bUnderline)
    : m_strFace(std::move(strFace)), m_dEmPixels(dEmPixels > 0 ? dEmPixels : 12), m_nWeight(nWeight),
      m_bItalic(bItalic), m_bUnderline(bUnderline)
{}

CDrawFont CDrawFont::FromLogFont(const LOGFONT& lf)
{
    // strnlen is bounded by the array's size, so a face name that fills the array without a
    // terminator is still read, and never past its end.
    const std::string strFace(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    CDrawFont font(strFace.empty() ? "Arial" : strFace, 12, lf.lfWeight ? lf.lfWeight : FW_NORMAL, lf.lfItalic != 0,
                   lf.lfUnderline != 0);
    // A negative height is the em height itself: -16 gives a 16-pixel em. A height of zero keeps
    // the default 12.
    if (lf.lfHeight < 0) {
        font.m_dEmPixels = -double(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        // A cell height: find the em height whose ascent plus descent make it.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(pSurface);
        // The font is laid out at a 100-pixel em and the result is scaled linearly. If ascent plus
        // descent measure 115 pixels there and lfHeight is 23, the em becomes 100 * 23 / 115 = 20
        // pixels.
        font.m_dEmPixels = 100;
        LayoutPtr pLayout = MakeLayout(cr, font, "");
        PangoFontMetrics* pMetrics = pango_context_get_metrics(
            pango_layout_get_context(pLayout.get()), pango_layout_get_font_description(pLayout.get()), nullptr);
        const double dCell =
            double(pango_font_metrics_get_ascent(pMetrics) + pango_font_metrics_get_descent(pMetrics)) / PANGO_SCALE;
        pango_font_metrics_unref(pMetrics);
        cairo_destroy(cr);
        cairo_surface_destroy(pSurface);
        // When the metrics give no cell height, the cell height itself is used as the em size.
        font.m_dEmPixels = dCell > 0 ? 100.0 * lf.lfHeight / dCell : lf.lfHeight;
    }
    return font;
}

namespace {

// One string property (family, file) of the font fontconfig matches to a face.
std::string MatchFontProperty(const std::string& strFace, const char* pszProperty)
{
    InitFontStack(); // a missing configuration shows as the fallback font's property returned
    FcPattern* pPattern = FcNameParse(reinterpret_cast<const FcChar8*>(strFace.c_str()));
    if (!pPattern)
        return {};
    // Both substitution passes must run before FcFontMatch, so that configured aliases and default
    // properties are filled into the pattern being matched.
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
    std::string strValue;
    FcChar8* pszValue = nullptr;
    // An empty string results when nothing matches or when the matched font lacks the property.
    if (pMatch && FcPatternGetString(pMatch, pszProperty, 0, &pszValue) == FcResultMatch)
        strValue = reinterpret_cast<const char*>(pszValue);
    if (pMatch)
        FcPatternDestroy(pMatch);
    FcPatternDestroy(pPattern);
    return strValue;
}

} // namespace

std::string ResolveFontFamily(const std::string& strFace)
{
    return MatchFontProperty(strFace, FC_FAMILY);
}

std::string ResolveFontFile(const std::string& strFace)
{
    return MatchFontProperty(strFace, FC_FILE);
}

LayoutPtr MakeLayout(cairo_t* cr, const CDrawFont& font, const std::string& strText)
{
    InitFontStack(); // a missing configuration shows as text in the fallback font
    LayoutPtr pLayout(pango_cairo_create_layout(cr));
    PangoContext* pContext = pango_layout_get_context(pLayout.get());
    // A fixed 96 dpi with unhinted metrics keeps extents free of grid rounding. A layout measured
    // on a scratch context then has the same size as one drawn on a surface.
    pango_cairo_context_set_resolution(pContext, 96);
    cairo_font_options_t* pOptions = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pContext, pOptions);
    cairo_font_options_destroy(pOptions);
    // The layout keeps results computed under the old context settings until it is told that the
    // context changed.
    pango_layout_context_changed(pLayout.get());

    PangoFontDescription* pDesc = MakeDescription(font);
    pango_layout_set_font_description(pLayout.get(), pDesc);
    // The layout keeps its own copy of the description, so the local one is freed here.
    pango_font_description_free(pDesc);
    if (font.Underline()) {
        PangoAttrList* pAttrs = pango_attr_list_new();
        pango_attr_list_insert(pAttrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(pLayout.get(), pAttrs);
        // The layout holds its own reference to the attribute list; this drops the local one.
        pango_attr_list_unref(pAttrs);
    }
    // Text from a project file may hold bytes that are not UTF-8: they show as replacement marks.
    gchar* pszValid = g_utf8_make_valid(strText.c_str(), gssize(strText.size()));
    // The repaired string is NUL-terminated, so -1 lets Pango find its length. It was newly
    // allocated and is freed with g_free.
    pango_layout_set_text(pLayout.get(), pszValid, -1);
    g_free(pszValid);
    return pLayout;
}

// Copies the context's current options so that the hinting settings made in MakeLayout are kept
// and only antialiasing changes. The layout is told afterwards that its context changed.
void SetTextAntiAlias(PangoLayout* pLayout, bool bAntiAlias)
{
    PangoContext* pContext = pango_layout_get_context(pLayout);
    cairo_font_options_t* pOptions = cairo_font_options_copy(pango_cairo_context_get_font_options(pContext));
    cairo_font_options_set_antialias(pOptions, bAntiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(pContext, pOptions);
    cairo_font_options_destroy(pOptions);
    pango_layout_context_changed(pLayout);
}
