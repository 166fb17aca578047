#include "mostrum/media_source.h"

#include "core/nocase.h"

#include <algorithm>
#include <utility>

_MEDIA_SOURCE::_MEDIA_SOURCE(std::string strFileName, uint32_t dwFileLength)
    : strFile(std::move(strFileName)), dwLength(dwFileLength), dwEndPos(dwFileLength)
{}

uint32_t _MEDIA_SOURCE::GetRealDuration() const
{
    return dwEndPos > dwStartPos ? dwEndPos - dwStartPos : 0;
}

void _MEDIA_SOURCE::SetDuration(uint32_t dwDuration)
{
    // In 64 bits, so that a long duration from a late start cannot wrap round to a short one.
    dwEndPos = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(dwStartPos) + dwDuration, dwLength));
}

bool _MEDIA_SOURCE::IsEqual(const _MEDIA_SOURCE& other) const
{
    return EqualNoCase(strFile, other.strFile) && dwLength == other.dwLength && dwStartPos == other.dwStartPos &&
           dwEndPos == other.dwEndPos && dwOffsetInTrack == other.dwOffsetInTrack;
}
