#include "korrin/album_records.h"

#include "text_util.h"
#include "xml/xml_parse.h"

bool _AUDIO_SOURCE::IsEqual(const _AUDIO_SOURCE& other) const
{
    return EqualNoCase(strPath, other.strPath) && dwDuration == other.dwDuration && dwStart == other.dwStart &&
           dwEnd == other.dwEnd && dwOffsetInTrack == other.dwOffsetInTrack;
}

void _AUDIO_SOURCE::SetDuration(uint32_t dwLength)
{
    dwEnd = dwStart + dwLength;
    if (dwEnd > dwDuration)
        dwEnd = dwDuration;
}

void ReadOrbelleFont(CXMLParse& reader, const std::string& strPath, _OrbelleFont& font)
{
    std::string strFace;
    if (reader.GetElementAttribute(strPath, "font", strFace) == 0 && !strFace.empty())
        font.strFace = CutUtf8(std::move(strFace), _OrbelleFont::kMaxFace);
    reader.GetElementAttributeColor(strPath, "color", font.clrText);
    reader.GetElementAttribute(strPath, "size", font.nSize);
    reader.GetElementAttribute(strPath, "bold", font.bBold);
    reader.GetElementAttribute(strPath, "italic", font.bItalic);
    reader.GetElementAttribute(strPath, "underline", font.bUnderline);
    reader.GetElementAttribute(strPath, "align", font.nAlign);
    reader.GetElementAttribute(strPath, "shadow", font.bShadow);
    reader.GetElementAttributeColor(strPath, "s_color", font.clrShadow);
    reader.GetElementAttribute(strPath, "s_size", font.nShadowSize);
    reader.GetElementAttribute(strPath, "x0", font.x0);
    reader.GetElementAttribute(strPath, "y0", font.y0);
    reader.GetElementAttribute(strPath, "initalized", font.bInitialized);
    reader.GetElementAttribute(strPath, "width", font.nWidth);
    reader.GetElementAttribute(strPath, "height", font.nHeight);
}
