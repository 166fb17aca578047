// The decorative effect of a caption: a face fill and optional shadow, border, halo and emboss passes.
// The records are plain values; the effect catalogue and a caption's "text_effect" element share one
// XML layout, read and written here.
#pragma once

#include "korrin/win_types.h"

#include <cstdint>
#include <memory>
#include <string>

class CDrawBrush;
class CDrawFont;
class CDrawGraphics;
class CXMLParse;
class CQRXXMLDocument;
struct CDrawPointF;
struct CDrawRectF;

// The fill of one pass.
struct _TextBrushStyle {
    enum Kind : int32_t { Solid = 0, Gradient = 1, Texture = 2 };
    static constexpr size_t kMaxTextureFile = 259;

    bool operator==(const _TextBrushStyle&) const = default;

    int32_t nKind = Solid;
    COLORREF clrSolid = 0;
    COLORREF clrGradient1 = 0;
    COLORREF clrGradient2 = 0;
    int32_t nGradientAngle = 0;    // degrees
    int32_t nGradientPosition = 0; // percent where colour 1 turns into colour 2; 0 a plain gradient
    std::string strTextureFile;    // relative to the texture folder
};

struct _TextEffect {
    static constexpr size_t kMaxFontName = 259;

    bool operator==(const _TextEffect&) const = default;

    std::string strFontName;
    int32_t nFontSize = 0;
    int32_t bBold = 0;
    int32_t bItalic = 0;
    int32_t bUnderline = 0;
    _TextBrushStyle face;
    int32_t bShadow = 0;
    _TextBrushStyle shadow;
    int32_t nShadowOffset = 0;
    int32_t nShadowAngle = 0;
    int32_t bShadowOverHalo = 0; // the shadow is drawn above the halo and emboss
    int32_t bBorder = 0;
    _TextBrushStyle border;
    int32_t nBorderSize = 0;
    int32_t bHalo = 0;
    _TextBrushStyle halo;
    int32_t nHaloSize = 0;
    int32_t nHaloBlur = 0;
    int32_t bEmboss = 0;
    _TextBrushStyle emboss;
    int32_t nEmbossSize = 0;
    int32_t nEmbossAngle = 0;
};

class CPhotoTextEffect {
public:
    // Reads the effect element at `strPath` into `effect` (not cleared first). Returns 0, storing
    // nothing, when "font_name" or "font_size" cannot be read; else 1.
    static int ReadEffectFromXML(CXMLParse& reader, const std::string& strPath, _TextEffect& effect);
    // Reads one fill-style element; always 1.
    static int ReadTextBrushStyle(CXMLParse& reader, const std::string& strPath, _TextBrushStyle& style);
    // Writes the effect as a "text_effect" element at `nDepth`.
    static void WriteEffectToXML(CQRXXMLDocument& document, int nDepth, const _TextEffect& effect);

    // Draws the text with the effect, its layout box starting at `origin`, which is moved by the shadow
    // offset (the caller sees the moved point). Stacking, bottom to top: shadow, emboss, halo, shadow
    // drawn over the halo, face. Textures are read from `strTextureFolder`.
    static void DrawTextA(CDrawGraphics& graphics, const std::string& strTextureFolder, const CDrawFont& font,
                          CDrawPointF& origin, const std::string& strText, const _TextEffect& effect);
    // The brush of a fill style over a rectangle (a gradient position is reduced modulo 90 and stored
    // back); null when no brush can be made.
    static std::unique_ptr<CDrawBrush> GetBrush(const CDrawRectF& rect, _TextBrushStyle& style,
                                                const std::string& strTextureFolder);
};
