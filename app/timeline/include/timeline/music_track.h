// The music band of the timeline: the album's background music records as clips placed by time on the
// video track's scale. A time's x is interpolated inside the video item that covers it, since video
// items have fixed widths but different durations.
#pragma once

#include "timeline/timeline_item.h"
#include "timeline/timeline_track.h"

#include <QImage>

#include <cstdint>
#include <list>

struct _AUDIO_SOURCE;

class CTLMusicItem : public CTimelineItem {
public:
    static constexpr int kWidth = 100;
    CTLMusicItem(_AUDIO_SOURCE* pSource, CTimelineCtrl* pOwner) : CTimelineItem(pOwner), m_pSource(pSource) {}
    void Draw(QPainter& painter, int nStart) override;
    int GetDuration() const override;
    int GetWidth() const override { return kWidth; }
    void Layout(int nOffset) override;

    _AUDIO_SOURCE* GetSource() const { return m_pSource; }

private:
    _AUDIO_SOURCE* m_pSource; // the album's
    QImage m_middle;          // the band's middle cell, stretched across the clip
};

class CTLMusicTrack : public CTimelineTrack {
public:
    static constexpr int kTop = 100;
    static constexpr int kHeight = 25;
    explicit CTLMusicTrack(CTimelineCtrl* pOwner) : CTimelineTrack(pOwner, kTop, kHeight) {}

    void Draw(QPainter& painter) override;
    int GetTotalDuration() const override { return 0; }
    // The base selection, then 3331 (index, 1) to the owner's page.
    int SelectItem(CTimelineItem* pItem) override;

    void SetLoop(bool bLoop);
    bool GetLoop() const { return m_bLoop; }
    // The records of the clips in track order, for the page to rewrite the album's music order.
    void GetClipSources(std::list<_AUDIO_SOURCE*>& sources) const;
    // Moves the record's clip by whole seconds, kept within 0 and the slideshow's end. False when the
    // record has no clip or the user declined to cut the clip playing there, and nothing changed.
    bool MoveClipStart(const _AUDIO_SOURCE* pSource, int nSeconds);
    // Moves the clip to the start time of a video item; nothing when the item is not on the video track.
    void DropClip(CTimelineItem* pClip, const CTimelineItem* pVideoItem);

    int TimeToX(uint32_t t) const;
    // Places every clip by time; the right edge of the last clip (0 without clips). Nothing changes
    // while the video track has no duration.
    int LayoutClips();
    CTLMusicItem* FindClipAt(uint32_t t) const;
    // Starts clip D at t: a clip playing at t is cut there (when the user agrees), the clips behind are
    // packed after D. False when the user declined and nothing changed.
    bool InsertClipAt(CTLMusicItem* pClip, uint32_t t);

private:
    void SortClips();

    bool m_bLoop = true;
};
