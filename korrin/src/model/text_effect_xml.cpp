/*
 * Saves and loads a text effect: the font, the style flags, and painting passes for face, shadow,
 * border, halo and emboss, each with a brush that is solid, gradient or texture. Writing puts the
 * font and flags on one element and each pass in a child element below it. Reading takes the flags
 * first and looks for a pass's child only when that pass's flag is set, just as writing emits a
 * pass only when its flag is set. The face pass is always written and always read.
 */
#include "korrin/text_effect.h"
#include "korrin/xml_node_write.h"

#include "text_util.h"
#include "xml/xml_parse.h"

namespace {

// A flag attribute sets its field only when it reads "true"; anything else leaves the field alone.
void ReadTrueFlag(CXMLParse& reader, const std::string& strPath, const char* szName, int32_t& bFlag)
{
    std::string strValue;
    if (reader.GetElementAttribute(strPath, szName, strValue) == 0 && EqualNoCase(strValue, "true"))
        bFlag = 1;
}

const char* TrueFalse(int32_t bFlag)
{
    return bFlag ? "true" : "false";
}

// One pass's element: its own attributes, then "style" and the child that the fill's kind asks for.
// A fill of an unknown kind is written as an empty element.
template <typename AddOwnAttributes>
void WritePass(CQRXXMLDocument& document, int nDepth, const char* szName, const _TextBrushStyle& style,
               AddOwnAttributes addOwnAttributes)
{
    CQRXXMLNodeWrite pass(document, nDepth, szName, false);
    const char* szStyle = nullptr;
    switch (style.nKind) {
    case _TextBrushStyle::Solid: szStyle = "solid"; break;
    case _TextBrushStyle::Gradient: szStyle = "gradient"; break;
    case _TextBrushStyle::Texture: szStyle = "texture"; break;
    // A fill of an unknown kind flushes the bare element and stops, so that pass gets neither its
    // own attributes nor any child.
    default: pass.Flush(); return;
    }
    addOwnAttributes(pass);
    pass.AddAttrib("style", szStyle);
    pass.Flush();
    // A texture gets only a file child, while solid and gradient both use a color child one level
    // below the pass.
    if (style.nKind == _TextBrushStyle::Texture) {
        CQRXXMLNodeWrite file(document, nDepth + 1, "file", true);
        file.AddAttrib("name", style.strTextureFile);
        file.Flush();
        return;
    }
    CQRXXMLNodeWrite color(document, nDepth + 1, "color", true);
    if (style.nKind == _TextBrushStyle::Solid) {
        color.AddColorAttribNew("color1", style.clrSolid);
    } else {
        color.AddColorAttribNew("color1", style.clrGradient1);
        color.AddColorAttribNew("color2", style.clrGradient2);
        color.AddAttrib("angle", style.nGradientAngle);
        // A position of zero or less is left out, and reading then keeps whatever position the
        // style already held.
        if (style.nGradientPosition > 0)
            color.AddAttrib("grad_pos_percent", style.nGradientPosition);
    }
    color.Flush();
}

} // namespace

// Returns 0 and leaves the effect untouched when either font attribute cannot be read; otherwise
// it fills the effect and returns 1.
int CPhotoTextEffect::ReadEffectFromXML(CXMLParse& reader, const std::string& strPath, _TextEffect& effect)
{
    std::string strFontName;
    int nFontSize = 0;
    if (reader.GetElementAttribute(strPath, "font_name", strFontName) != 0 ||
        reader.GetElementAttribute(strPath, "font_size", nFontSize) != 0)
        return 0;
    effect.strFontName = CutUtf8(std::move(strFontName), _TextEffect::kMaxFontName);
    effect.nFontSize = nFontSize;

    // Flags are only ever set here, never cleared. The result therefore matches the file only when
    // the effect came in with every flag at 0.
    ReadTrueFlag(reader, strPath, "bold", effect.bBold);
    ReadTrueFlag(reader, strPath, "italic", effect.bItalic);
    ReadTrueFlag(reader, strPath, "underline", effect.bUnderline);
    ReadTrueFlag(reader, strPath, "shadow", effect.bShadow);
    ReadTrueFlag(reader, strPath, "border", effect.bBorder);
    ReadTrueFlag(reader, strPath, "halo", effect.bHalo);
    ReadTrueFlag(reader, strPath, "emboss", effect.bEmboss);

    ReadTextBrushStyle(reader, strPath + "/face", effect.face);
    if (effect.bShadow) {
        const std::string strShadow = strPath + "/shadow";
        ReadTextBrushStyle(reader, strShadow, effect.shadow);
        reader.GetElementAttribute(strShadow, "offset", effect.nShadowOffset);
        reader.GetElementAttribute(strShadow, "angle", effect.nShadowAngle);
        std::string strOrder;
        // Either "onHalo" or "onEmboss" sets the over-halo flag, although writing only ever
        // produces "onHalo".
        if (reader.GetElementAttribute(strShadow, "order", strOrder) == 0 &&
            (EqualNoCase(strOrder, "onHalo") || EqualNoCase(strOrder, "onEmboss")))
            effect.bShadowOverHalo = 1;
    }
    if (effect.bBorder) {
        ReadTextBrushStyle(reader, strPath + "/border", effect.border);
        reader.GetElementAttribute(strPath + "/border", "size", effect.nBorderSize);
    }
    if (effect.bHalo) {
        ReadTextBrushStyle(reader, strPath + "/halo", effect.halo);
        reader.GetElementAttribute(strPath + "/halo", "size", effect.nHaloSize);
        reader.GetElementAttribute(strPath + "/halo", "blur", effect.nHaloBlur);
    }
    if (effect.bEmboss) {
        ReadTextBrushStyle(reader, strPath + "/emboss", effect.emboss);
        reader.GetElementAttribute(strPath + "/emboss", "size", effect.nEmbossSize);
        reader.GetElementAttribute(strPath + "/emboss", "angle", effect.nEmbossAngle);
    }
    return 1;
}

// Picks the brush kind from "style", ignoring case, and reads only that kind's fields. A missing
// or unknown style leaves the kind and every field as they were. Always returns 1.
int CPhotoTextEffect::ReadTextBrushStyle(CXMLParse& reader, const std::string& strPath, _TextBrushStyle& style)
{
    std::string strStyle;
    reader.GetElementAttribute(strPath, "style", strStyle);
    const std::string strColor = strPath + "/color";
    if (EqualNoCase(strStyle, "gradient")) {
        style.nKind = _TextBrushStyle::Gradient;
        reader.GetElementAttributeColorNew(strColor, "color1", style.clrGradient1);
        reader.GetElementAttributeColorNew(strColor, "color2", style.clrGradient2);
        reader.GetElementAttribute(strColor, "angle", style.nGradientAngle);
        reader.GetElementAttribute(strColor, "grad_pos_percent", style.nGradientPosition);
    }
    if (EqualNoCase(strStyle, "solid")) {
        style.nKind = _TextBrushStyle::Solid;
        reader.GetElementAttributeColorNew(strColor, "color1", style.clrSolid);
    }
    if (EqualNoCase(strStyle, "texture")) {
        style.nKind = _TextBrushStyle::Texture;
        std::string strName;
        // The texture name is kept only when the file child's attribute was read, and it is cut to
        // kMaxTextureFile.
        if (reader.GetElementAttribute(strPath + "/file", "name", strName) == 0)
            style.strTextureFile = CutUtf8(std::move(strName), _TextBrushStyle::kMaxTextureFile);
    }
    return 1;
}

// The flags are written as "true" or "false", which ReadTrueFlag reads back. Each pass is written
// one level below the effect element, and its color or file child one level lower still.
void CPhotoTextEffect::WriteEffectToXML(CQRXXMLDocument& document, int nDepth, const _TextEffect& effect)
{
    CQRXXMLNodeWrite element(document, nDepth, "text_effect", false);
    element.AddAttrib("font_name", effect.strFontName);
    element.AddAttrib("font_size", effect.nFontSize);
    element.AddAttrib("bold", TrueFalse(effect.bBold));
    element.AddAttrib("italic", TrueFalse(effect.bItalic));
    element.AddAttrib("underline", TrueFalse(effect.bUnderline));
    element.AddAttrib("shadow", TrueFalse(effect.bShadow));
    element.AddAttrib("border", TrueFalse(effect.bBorder));
    element.AddAttrib("halo", TrueFalse(effect.bHalo));
    element.AddAttrib("emboss", TrueFalse(effect.bEmboss));
    element.Flush();

    const int nPass = nDepth + 1;
    WritePass(document, nPass, "face", effect.face, [](CQRXXMLNodeWrite&) {});
    if (effect.bShadow)
        WritePass(document, nPass, "shadow", effect.shadow, [&](CQRXXMLNodeWrite& pass) {
            pass.AddAttrib("offset", effect.nShadowOffset);
            pass.AddAttrib("angle", effect.nShadowAngle);
            // Kept so that the stacking order survives a save; readers have always understood it.
            if (effect.bShadowOverHalo)
                pass.AddAttrib("order", "onHalo");
        });
    if (effect.bBorder)
        WritePass(document, nPass, "border", effect.border,
                  [&](CQRXXMLNodeWrite& pass) { pass.AddAttrib("size", effect.nBorderSize); });
    if (effect.bHalo)
        WritePass(document, nPass, "halo", effect.halo, [&](CQRXXMLNodeWrite& pass) {
            pass.AddAttrib("size", effect.nHaloSize);
            pass.AddAttrib("blur", effect.nHaloBlur);
        });
    if (effect.bEmboss)
        WritePass(document, nPass, "emboss", effect.emboss, [&](CQRXXMLNodeWrite& pass) {
            pass.AddAttrib("size", effect.nEmbossSize);
            pass.AddAttrib("angle", effect.nEmbossAngle);
        });
}
