// The attributes of the project file's two font records, as field lists (see xml_fields.h).
#pragma once

#include "korrin/album_records.h"
#include "korrin/image_text_font.h"

// A text on the disc menu ("Menu_Title", "Menu_Text").
template <class Fields, class Font>
void OrbelleFontFields(Fields& f, Font& font)
{
    f("initalized", font.bInitialized);
    f.Text("font", font.strFace, _OrbelleFont::kMaxFace);
    f.Color("color", font.clrText);
    f("size", font.nSize);
    f("bold", font.bBold);
    f("italic", font.bItalic);
    f("underline", font.bUnderline);
    f("width", font.nWidth);
    f("height", font.nHeight);
    f("align", font.nAlign);
    f("shadow", font.bShadow);
    f.Color("s_color", font.clrShadow);
    f("s_size", font.nShadowSize);
    f("x0", font.x0);
    f("y0", font.y0);
}

// A caption's font (the "text" element of a caption sprite).
template <class Fields, class Font>
void TextFontFields(Fields& f, Font& font)
{
    f.Text("font", font.strFace, _DVDImageTextFont::kMaxFace);
    f.Color("color", font.clrText);
    f("size", font.nSize);
    f("bold", font.bBold);
    f("italic", font.bItalic);
    f("underline", font.bUnderline);
    f("align", font.nAlign);
    f("shadow", font.bShadow);
    f.Color("s_color", font.clrShadow);
    f("so_x", font.nShadowOffsetX);
    f("so_y", font.nShadowOffsetY);
}
