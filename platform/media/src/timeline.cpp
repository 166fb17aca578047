/*
 * Holds the timeline's tree, in which groups own tracks and tracks hold clips and effects; the
 * length of each level is the latest clip stop beneath it. Volume envelopes are read as steps or
 * ramps between their points, and ValidateSourceNames mutes each clip whose file is gone and
 * reports it through the error log.
 */
#include "media/timeline.h"

#include <algorithm>
#include <filesystem>

double CVolumeEnvelope::ValueAt(REFERENCE_TIME t) const
{
    // Before the first point, or with no points, the volume is 1.0 from time 0; points are taken
    // in stored order, earliest first.
    double value = 1.0;
    REFERENCE_TIME tPrevious = 0;
    for (const CEnvelopePoint& point : m_points) {
        if (t < point.t) {
            // A point that does not interpolate holds the previous value up to its own time, then
            // jumps.
            if (!point.bInterpolate || point.t <= tPrevious)
                return value;
            // From 0.5 at 10 to 1.0 at 20, t 15 gives fraction 0.5 and value 0.75.
            const double fraction = double(t - tPrevious) / double(point.t - tPrevious);
            return value + (point.value - value) * fraction;
        }
        value = point.value;
        tPrevious = point.t;
    }
    return value;
}

CTimelineClip& CTimelineTrack::AddClip(const CTimelineClip& clip)
{
    return m_clips.emplace_back(clip);
}

CTimelineEffect& CTimelineTrack::AddEffect(const CTimelineEffect& effect)
{
    return m_effects.emplace_back(effect);
}

REFERENCE_TIME CTimelineTrack::GetDuration() const
{
    REFERENCE_TIME duration = 0;
    for (const CTimelineClip& clip : m_clips)
        duration = std::max(duration, clip.tStop);
    return duration;
}

CTimelineTrack& CTimelineGroup::AddTrack()
{
    // Tracks live on the heap, so the reference stays valid as more are added.
    return *m_tracks.emplace_back(std::make_unique<CTimelineTrack>());
}

REFERENCE_TIME CTimelineGroup::GetDuration() const
{
    REFERENCE_TIME duration = 0;
    for (const std::unique_ptr<CTimelineTrack>& pTrack : m_tracks)
        duration = std::max(duration, pTrack->GetDuration());
    return duration;
}

REFERENCE_TIME CTimeline::GetDuration() const
{
    REFERENCE_TIME duration = 0;
    for (const std::unique_ptr<CTimelineGroup>& pGroup : m_groups)
        duration = std::max(duration, pGroup->GetDuration());
    return duration;
}

CTimelineGroup& CTimeline::AddGroup()
{
    return *m_groups.emplace_back(std::make_unique<CTimelineGroup>());
}

void CTimeline::ReportError(long nErrorCode, const std::string& strDescription, const std::string& strPath)
{
    // Without a log the error is dropped, though ValidateSourceNames still returns S_FALSE.
    if (!m_pErrorLog)
        return;
    const IMediaErrorLog::ExtraInfo extra = strPath;
    m_pErrorLog->LogError(2, strDescription, nErrorCode, E_FAIL, &extra);
}

HRESULT CTimeline::ValidateSourceNames()
{
    HRESULT hr = S_OK;
    for (std::unique_ptr<CTimelineGroup>& pGroup : m_groups) {
        for (std::unique_ptr<CTimelineTrack>& pTrack : pGroup->Tracks()) {
            for (CTimelineClip& clip : pTrack->Clips()) {
                std::error_code ec;
                // Muted clips are skipped, so a second call does not report the same file again; a
                // filesystem error counts as missing instead of throwing.
                if (clip.bMuted || std::filesystem::is_regular_file(clip.strMediaName, ec))
                    continue;
                clip.bMuted = true;
                ReportError(DEX_IDS_MISSING_SOURCE, "The source file is missing", clip.strMediaName);
                // S_FALSE when any clip was muted; the walk goes on through every clip.
                hr = S_FALSE;
            }
        }
    }
    return hr;
}
