/*
 * Warns when a video album plays a clip past the clip's real length, which leaves its last picture
 * held without sound.
 */
#include "production/video_album_clips.h"

#include "korrin/album_movie.h"
#include "media/media_file.h"

#include <algorithm>
#include <cstdio>

namespace {

// Less passes unseen: two or three pictures.
constexpr uint32_t kHeldUnseenMs = 100;

std::string Seconds(uint32_t dwMs)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "%.1f s", dwMs / 1000.0);
    return szText;
}

} // namespace

void WarnOfClipsPlayingShort(const CDVDAlbumMovie& album, std::vector<std::string>& warnings)
{
    for (const _DV_LIST_ITEM_DATA* pClip : album.Get_VideoItemPtrList()) {
        CMediaFile file;
        if (file.Open(pClip->strFile, nullptr) != S_OK)
            continue;
        // Converts the clip's duration to milliseconds through kUnitsPerMs.
        const uint32_t dwPlays = static_cast<uint32_t>(file.GetDuration() / kUnitsPerMs);
        uint32_t dwHeld = 0, dwAsked = 0;
        for (const _SEGMENT_ITEM_DATA& segment : pClip->segments) {
            // Counts each segment's part that lies beyond the clip's end. A clip that plays 10000
            // ms with a segment from 9000 to 10500 adds 500 ms.
            if (segment.dwMediaEnd > std::max(segment.dwMediaStart, dwPlays))
                dwHeld += segment.dwMediaEnd - std::max(segment.dwMediaStart, dwPlays);
            dwAsked = std::max(dwAsked, segment.dwMediaEnd);
        }
        // A held time under kHeldUnseenMs, which is 100 ms, gives no warning.
        if (dwHeld >= kHeldUnseenMs)
            warnings.push_back("The clip " + pClip->strFile + " plays " + Seconds(dwPlays) + ", but the album \"" +
                               album.Get_strAlbumName() + "\" plays it up to " + Seconds(dwAsked) +
                               ": its last picture is held for " + Seconds(dwHeld) + " without its sound.");
    }
}
