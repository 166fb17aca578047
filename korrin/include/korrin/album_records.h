// Small records shared across the model: one audio clip, and the font of a text on the disc menu.
#pragma once

#include "korrin/win_types.h"

#include <cstdint>
#include <string>

class CXMLParse;

// One audio clip: album background music or a photo's sound annotation. Times are milliseconds; the
// part of the file that plays runs from start to end and begins at the offset in the track.
struct _AUDIO_SOURCE {
    _AUDIO_SOURCE() = default;
    _AUDIO_SOURCE(std::string strFilePath, uint32_t dwFileDuration)
        : strPath(std::move(strFilePath)), dwDuration(dwFileDuration), dwEnd(dwFileDuration)
    {}

    // Paths compare without regard to case, the four times exactly.
    bool IsEqual(const _AUDIO_SOURCE& other) const;
    uint32_t GetStartPos() const { return dwStart; }
    uint32_t GetEndPos() const { return dwEnd; }
    uint32_t GetOffsetInTrack() const { return dwOffsetInTrack; }
    uint32_t GetRealDuration() const { return dwEnd - dwStart; }
    // End = start + length, at most the file's duration.
    void SetDuration(uint32_t dwLength);

    std::string strPath;
    uint32_t dwDuration = 0;
    uint32_t dwStart = 0;
    uint32_t dwEnd = 0;
    uint32_t dwOffsetInTrack = 0;
};

// The font of a text on the disc menu (an album's name, the project's title). The project file stores
// each field under the attribute named in the comment.
struct _OrbelleFont {
    static constexpr size_t kMaxFace = 259;

    bool operator==(const _OrbelleFont&) const = default;

    int32_t bInitialized = 0; // "initalized": set by the user or a template
    std::string strFace;      // "font"
    COLORREF clrText = 0;     // "color"
    int32_t nSize = 0;        // "size"
    int32_t bShadow = 0;      // "shadow"
    COLORREF clrShadow = 0;   // "s_color"
    int32_t nShadowSize = 0;  // "s_size"
    int32_t x0 = 0;           // "x0": position on the 768 x 576 menu page
    int32_t y0 = 0;           // "y0"
    int32_t nAlign = 0;       // "align"
    int32_t bBold = 0;        // "bold"
    int32_t bItalic = 0;      // "italic"
    int32_t bUnderline = 0;   // "underline"
    int32_t nWidth = 0;       // "width"
    int32_t nHeight = 0;      // "height"
};

// Reads the attributes of the element at `strPath` into `font`: the face only when present and not
// empty (cut to kMaxFace), every other field only when present.
void ReadOrbelleFont(CXMLParse& reader, const std::string& strPath, _OrbelleFont& font);
