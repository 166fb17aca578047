// The video album on an editing timeline, and its thumbnail in a list cell.
#include "korrin/album_movie.h"

#include "core/log.h"
#include "draw/dc.h"
#include "korrin/media_probe.h"
#include "korrin/thumbnail_util.h"
#include "korrin/timeline_project.h"
#include "korrin/win_types.h"

#include <algorithm>

// Clears the timeline, then appends each segment of each clip in list order, and takes the
// timeline position after them as the end of the video. Audio files are then laid end to end from
// 0 and cut at that end. Returns 0 when there are no clips or the end position cannot be read,
// otherwise 1.
int CDVDAlbumMovie::AddStaffToTimeline(CTimelineProject& timeline, int bLoopAudio, int bLog)
{
    timeline.ResetAllStaff();
    if (m_clips.empty())
        return 0;
    for (const _DV_LIST_ITEM_DATA* pClip : m_clips) {
        for (const _SEGMENT_ITEM_DATA& segment : pClip->segments) {
            // Set only when a DV clip has at least one segment; nothing here clears it.
            if (pClip->bDVVideo)
                m_bInterlaced = 1;
            timeline.AddVideoFileWithDuration(pClip->strFile, segment.dwMediaStart, segment.dwMediaEnd,
                                              pClip->bEnableTrans, pClip->bEnableDVAudio, pClip);
            if (bLog)
                TheLog().WriteFormat("\tAdd video file(%u;%u): %s", segment.dwMediaStart, segment.dwMediaEnd,
                                     pClip->strFile.c_str());
        }
    }
    uint32_t dwVideoEnd = 0;
    if (timeline.GetCurrentTimelinePosition(dwVideoEnd) != 0)
        return 0;
    if (bLog)
        TheLog().WriteFormat("\tTimeline video end: %u", dwVideoEnd);

    // Each file is probed once; a file that cannot be probed takes no time on the timeline.
    std::vector<uint32_t> durations;
    for (const _AUDIO_ITEM_DATA* pAudio : m_audio) {
        if (!pAudio)
            break; // a null record ends the list
        uint32_t dwDuration = 0;
        WAVEFORMATEX format{};
        int bHasVideo = 0, bHasAudio = 0;
        if (FAILED(GetAudioFileInfo(pAudio->strFile, &dwDuration, &format, bHasVideo, bHasAudio)) || !bHasAudio)
            dwDuration = 0;
        durations.push_back(dwDuration);
    }
    uint32_t dwStart = 0;
    for (;;) {
        bool bAnyPlaced = false;
        for (size_t i = 0; i < durations.size(); ++i) {
            // durations holds one entry per record before the first null one, so index i only
            // reaches records that were already checked.
            const _AUDIO_ITEM_DATA& audio = *m_audio[i];
            // Example: a video end of 100000 and files of 30000 and 50000 give 0–30000 and
            // 30000–80000 in the first round. With looping, the second round places the first file
            // at 80000–100000, cut by this min, and then returns.
            const uint32_t dwStop = std::min(dwStart + durations[i], dwVideoEnd);
            if (durations[i] > 0 &&
                timeline.AddAudioFile(audio.strFile, dwStart, dwStop, audio.bFadeInOut, audio.nVolume) == 0) {
                // Only a placed file moves the start, so a file the timeline rejects leaves no
                // gap.
                dwStart += durations[i];
                bAnyPlaced = true;
            }
            if (bLog)
                TheLog().WriteFormat("\tAdd audio file : %s", audio.strFile.c_str());
            // Checked for skipped files too, so a round stops as soon as the start has reached the
            // end of the video.
            if (dwStop >= dwVideoEnd)
                return 1;
        }
        // A round that placed nothing would place nothing again: the music ends here.
        if (!bLoopAudio || !bAnyPlaced)
            return 1;
    }
}

// Draws the cached thumbnail inside the cell, shrunk by the margin on every side, at the rectangle
// PlaceThumbnail picks. Returns 0 without drawing when the album has no clips.
int CDVDAlbumMovie::DrawThumbnail(CDrawDC& dc, const CxRect& rcCell, const CPoint& ptMargin, int bNoEdge)
{
    if (m_clips.empty())
        return 0;
    const CxRect target{rcCell.left + ptMargin.x, rcCell.top + ptMargin.y, rcCell.right - ptMargin.x,
                        rcCell.bottom - ptMargin.y};
    if (m_thumbnail.IsValid()) {
        const CxRect place = PlaceThumbnail(int(m_thumbnail.GetWidth()), int(m_thumbnail.GetHeight()), target);
        // At the image's own size it is drawn directly; otherwise a bicubic copy at the placed
        // size is made first, and nothing is drawn if resampling fails.
        if (place.Width() == int(m_thumbnail.GetWidth()) && place.Height() == int(m_thumbnail.GetHeight())) {
            m_thumbnail.Stretch(dc, place.left, place.top, place.Width(), place.Height());
        } else {
            CxImage resized;
            if (m_thumbnail.Resample(place.Width(), place.Height(), CXIMAGE_RESAMPLE_BICUBIC, &resized))
                resized.Stretch(dc, place.left, place.top, place.Width(), place.Height());
        }
    }
    // The edge goes round the whole target even when there is no valid thumbnail.
    if (!bNoEdge)
        dc.DrawEtchedEdge(target);
    return 1;
}

// Draws nothing and reports success for every clip.
int CDVDAlbumMovie::DrawVideoItemThumbnail(const _DV_LIST_ITEM_DATA&, CDrawDC&, const CxRect&)
{
    return 1;
}
