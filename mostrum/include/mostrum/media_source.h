// A media file and the part of it in use, the record a tool run can be given. Positions share the unit
// of the length.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct _MEDIA_SOURCE {
    std::string strFile;
    uint32_t dwLength = 0;
    uint32_t dwStartPos = 0;
    uint32_t dwEndPos = 0;
    uint32_t dwOffsetInTrack = 0; // where the part sits on its track
    // Copied with the record; nothing reads them and no comparison counts them.
    std::string strSecondText;
    std::array<uint32_t, 6> dwFurther{};

    _MEDIA_SOURCE() = default;
    // The whole file: from 0 to its length.
    _MEDIA_SOURCE(std::string strFileName, uint32_t dwFileLength);

    uint32_t GetStartPos() const { return dwStartPos; }
    uint32_t GetEndPos() const { return dwEndPos; }
    uint32_t GetOffsetInTrack() const { return dwOffsetInTrack; }
    // End minus start; 0 when the end lies before the start.
    uint32_t GetRealDuration() const;
    // The part ends dwDuration after its start, but never past the length.
    void SetDuration(uint32_t dwDuration);
    // The same file, whatever the case of its name, and the same length, part and offset.
    bool IsEqual(const _MEDIA_SOURCE& other) const;
};
