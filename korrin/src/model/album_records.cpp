/*
 * Compares audio sources field by field with case-insensitive paths, sets a source's end within
 * its duration, and reads font records through the shared field list.
 */
#include "korrin/album_records.h"

#include "font_fields.h"
#include "text_util.h"
#include "xml_fields.h"

bool _AUDIO_SOURCE::IsEqual(const _AUDIO_SOURCE& other) const
{
    return EqualNoCase(strPath, other.strPath) && dwDuration == other.dwDuration && dwStart == other.dwStart &&
           dwEnd == other.dwEnd && dwOffsetInTrack == other.dwOffsetInTrack;
}

void _AUDIO_SOURCE::SetDuration(uint32_t dwLength)
{
    // Example: start 2000 and length 5000 with a duration of 6000 give an end of 6000.
    dwEnd = dwStart + dwLength;
    if (dwEnd > dwDuration)
        dwEnd = dwDuration;
}

void ReadOrbelleFont(CXMLParse& reader, const std::string& strPath, _OrbelleFont& font)
{
    CXmlFieldReader fields(reader, strPath);
    OrbelleFontFields(fields, font);
}
