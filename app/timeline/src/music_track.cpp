/*
 * Draws and edits the music track: clips laid out under the video track, with their times mapped
 * to x through the video items' durations. Each clip wraps an _AUDIO_SOURCE whose dwOffsetInTrack,
 * dwStart and dwEnd the track reads and rewrites in place. Moves go through InsertClipAt, which
 * may cut a clip already playing, repacks the clips behind and re-sorts m_items by start offset.
 * Clip rectangles are recomputed in Draw on every paint, before the loop band and the clips are
 * drawn.
 */
#include "timeline/music_track.h"

#include "timeline/timeline_ctrl.h"
#include "timeline/timeline_messages.h"
#include "timeline/timeline_prompts.h"

#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/bitmap_helpers.h"
#include "ui/gdi_geometry.h"

#include "korrin/album_records.h"

#include <QPainter>

#include <algorithm>

namespace {

uint32_t Length(const _AUDIO_SOURCE& source)
{
    return source.dwEnd - source.dwStart;
}

QString FileNameOf(const std::string& strPath)
{
    const size_t nSep = strPath.find_last_of("/\\");
    return QString::fromStdString(nSep == std::string::npos ? strPath : strPath.substr(nSep + 1));
}

} // namespace

// --- Clips ---

int CTLMusicItem::GetDuration() const
{
    return m_pSource ? static_cast<int>(Length(*m_pSource)) : 0;
}

void CTLMusicItem::Layout(int nOffset)
{
    m_rcDisplay = m_rc.translated(nOffset, 5);
}

void CTLMusicItem::Draw(QPainter& painter, int)
{
    const CImageList& cells = m_pOwner->MusicImages();
    // Six cells are needed: 0 to 2 are the selected left cap, middle and right cap, and 3 to 5 are
    // the unselected ones.
    if (cells.GetImageCount() < 6 || !m_pSource)
        return;
    const int a = m_bSelected ? 0 : 3;
    m_middle = cells.GetImage(a + 1);
    const QRect& rc = m_rcDisplay;
    // Each cap is 9 pixels wide. A clip 100 wide gets a left cap, an 82-pixel middle and a right
    // cap starting at right() - 8, that is left + 91. Clips of 18 pixels or less get only the
    // stretched middle.
    if (rc.width() > 18) {
        painter.drawImage(QRect(rc.left(), rc.top(), 9, rc.height()), cells.GetImage(a));
        painter.drawImage(QRect(rc.left() + 9, rc.top(), rc.width() - 18, rc.height()), m_middle);
        painter.drawImage(QRect(rc.right() - 8, rc.top(), 9, rc.height()), cells.GetImage(a + 2));
    } else {
        painter.drawImage(rc, m_middle);
    }
    QFont font("Tahoma");
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(ui::ToQColor(m_bSelected ? 0xFAFAFA : 0x914800));
    const uint32_t dwOffset = m_pSource->dwOffsetInTrack;
    const QString text =
        QString("%1 - %2 (%3)")
            .arg(QString::fromStdString(ui::FormatMilliseconds(static_cast<int>(dwOffset))),
                 QString::fromStdString(ui::FormatMilliseconds(static_cast<int>(dwOffset + Length(*m_pSource)))),
                 FileNameOf(m_pSource->strPath));
    // The label is elided and centred within the on-screen part of the clip, so it stays readable
    // while the clip is partly scrolled out. With no on-screen part, it is drawn over the whole
    // rectangle.
    const QRect visible = rc.intersected(m_pOwner->ClientRect());
    if (visible.isEmpty()) {
        painter.drawText(rc, Qt::AlignCenter, text);
        return;
    }
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, visible.width());
    painter.drawText(visible, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// --- The track ---

void CTLMusicTrack::SetLoop(bool bLoop)
{
    m_bLoop = bLoop;
    m_pOwner->update();
}

int CTLMusicTrack::SelectItem(CTimelineItem* pItem)
{
    const int nIndex = CTimelineTrack::SelectItem(pItem);
    // lParam 1 marks the selection as coming from the timeline. nIndex is -1 when the item is not
    // on this track.
    m_pOwner->Notify(timeline::kMsgSelectMusic, static_cast<WPARAM>(nIndex), 1);
    return nIndex;
}

void CTLMusicTrack::GetClipSources(std::list<_AUDIO_SOURCE*>& sources) const
{
    sources.clear();
    for (const auto& pItem : m_items)
        sources.push_back(static_cast<CTLMusicItem*>(pItem.get())->GetSource());
}

int CTLMusicTrack::TimeToX(uint32_t t) const
{
    // Adds up the video items' durations to find the item whose span [s, s+d) holds t, then
    // interpolates across its width in 64 bits. For example, a 5000 ms title 80 px wide followed
    // by a 2000 ms transition at x 80, 60 px wide, maps t 6000 to 80 + 60*1000/2000 = 110.
    // Zero-length items are skipped, t past the end maps to the last item's right edge, and an
    // empty track maps to 0.
    const CTLVideoTrack* pVideo = m_pOwner->GetVideoTrack();
    int64_t s = 0;
    for (int i = 0; i < pVideo->GetCount(); ++i) {
        const CTimelineItem* pItem = pVideo->GetItem(i);
        const int d = pItem->GetDuration();
        if (d > 0 && s <= t && t < s + d) {
            const QRect& rc = pItem->m_rc;
            return rc.left() + static_cast<int>(int64_t(rc.width()) * (int64_t(t) - s) / d);
        }
        s += d;
    }
    return pVideo->GetCount() ? pVideo->GetItem(pVideo->GetCount() - 1)->m_rc.left() +
                                    pVideo->GetItem(pVideo->GetCount() - 1)->m_rc.width()
                              : 0;
}

int CTLMusicTrack::LayoutClips()
{
    // With no video duration, the clips keep their old rectangles and the loop band starts at 0.
    if (m_pOwner->GetVideoTrack()->GetTotalDuration() == 0)
        return 0;
    int nRight = 0;
    for (const auto& pItem : m_items) {
        const _AUDIO_SOURCE& source = *static_cast<CTLMusicItem*>(pItem.get())->GetSource();
        const int nLeft = TimeToX(source.dwOffsetInTrack);
        nRight = TimeToX(source.dwOffsetInTrack + Length(source));
        pItem->m_rc = QRect(nLeft, m_nTop, nRight - nLeft, m_nHeight);
    }
    return nRight;
}

CTLMusicItem* CTLMusicTrack::FindClipAt(uint32_t t) const
{
    for (const auto& pItem : m_items) {
        auto* pClip = static_cast<CTLMusicItem*>(pItem.get());
        const _AUDIO_SOURCE& source = *pClip->GetSource();
        if (source.dwOffsetInTrack <= t && t < source.dwOffsetInTrack + Length(source))
            return pClip;
    }
    return nullptr;
}

bool CTLMusicTrack::InsertClipAt(CTLMusicItem* pClip, uint32_t t)
{
    _AUDIO_SOURCE& d = *pClip->GetSource();
    // A different clip playing at t is cut to end at t only after OK; Cancel leaves every clip
    // unchanged. For example, a clip at 10000 ms with dwStart 2000 gets dwEnd 7000 for t 15000,
    // capped at its dwDuration.
    if (CTLMusicItem* pPlaying = FindClipAt(t); pPlaying && pPlaying != pClip) {
        if (!timeline::AskOkCancel(m_pOwner, LoadLangString(IDS_TIMELINE_TRUNCATE_CLIP)))
            return false;
        _AUDIO_SOURCE& p = *pPlaying->GetSource();
        p.dwEnd = std::min(t - p.dwOffsetInTrack + p.dwStart, p.dwDuration);
    }
    const uint32_t e = t + Length(d);
    // Later: the clips from the drop point on are packed behind D. Earlier: those from D's new end on.
    const bool bLater = t > d.dwOffsetInTrack;
    // The chosen clips are laid end to end from e, in their current order. For example, D, 4000 ms
    // long, moved later to t 20000 gives e 24000. A 3000 ms clip at 20000 then moves to 24000, and
    // the next chosen clip moves to 27000.
    const uint32_t dwFrom = bLater ? t : e;
    uint32_t dwCursor = e;
    for (const auto& pItem : m_items) {
        _AUDIO_SOURCE& source = *static_cast<CTLMusicItem*>(pItem.get())->GetSource();
        if ((bLater && &source == &d) || source.dwOffsetInTrack < dwFrom)
            continue;
        source.dwOffsetInTrack = dwCursor;
        dwCursor += Length(source);
    }
    // D's offset is set only after the loop, so the loop compares against its old position.
    // SortClips then restores start order.
    d.dwOffsetInTrack = t;
    SortClips();
    return true;
}

void CTLMusicTrack::SortClips()
{
    // A stable sort, so clips with equal offsets keep their relative order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        return static_cast<CTLMusicItem*>(a.get())->GetSource()->dwOffsetInTrack <
               static_cast<CTLMusicItem*>(b.get())->GetSource()->dwOffsetInTrack;
    });
}

bool CTLMusicTrack::MoveClipStart(const _AUDIO_SOURCE* pSource, int nSeconds)
{
    for (const auto& pItem : m_items) {
        auto* pClip = static_cast<CTLMusicItem*>(pItem.get());
        if (pClip->GetSource() != pSource)
            continue;
        const int64_t nTotal = m_pOwner->GetVideoTrack()->GetTotalDuration();
        // The target is clamped to the video's length: a clip at 5000 ms moved by -10 seconds
        // lands at 0.
        const int64_t t = std::clamp<int64_t>(int64_t(pSource->dwOffsetInTrack) + nSeconds * 1000LL, 0, nTotal);
        const bool bMoved = InsertClipAt(pClip, static_cast<uint32_t>(t));
        // Repaints whether or not the move went through. The result is also false when the source
        // is not on this track.
        m_pOwner->update();
        return bMoved;
    }
    return false;
}

void CTLMusicTrack::DropClip(CTimelineItem* pClip, const CTimelineItem* pVideoItem)
{
    auto* pMusic = dynamic_cast<CTLMusicItem*>(pClip);
    int nOffset = 0;
    // Only music items are dropped, at the millisecond offset where the video item begins. Nothing
    // happens when the video item is not on the video track.
    if (pMusic && m_pOwner->GetVideoTrack()->GetItemOffset(pVideoItem, nOffset))
        InsertClipAt(pMusic, static_cast<uint32_t>(nOffset));
}

void CTLMusicTrack::Draw(QPainter& painter)
{
    if (m_items.empty()) {
        DrawPlaceholder(painter, LoadLangString(IDS_TIMELINE_MUSIC_TRACK));
        return;
    }
    const int nEnd = LayoutClips();
    const int nScroll = m_pOwner->GetScrollPos();
    const QRect loop(nEnd, m_nTop, m_pOwner->GetTimelineWidth() - nEnd, m_nHeight);
    const QRect view(nScroll, m_nTop, m_pOwner->ClientRect().width(), m_nHeight);
    // The loop band fills from the last clip's end to the timeline width. It is drawn only when
    // looping is on and part of it is in view, shifted like the clips' Layout: left by the scroll
    // and down 5.
    if (m_bLoop && loop.width() > 0 && loop.intersects(view)) {
        const QRect shown = loop.translated(-nScroll, 5);
        painter.fillRect(shown, ui::ToQColor(0x79D8F7));
        painter.setPen(ui::ToQColor(0xC8C8C8));
        // Open towards the last clip: bottom, right and top sides only.
        const int r = shown.left() + shown.width() - 1;
        const int b = shown.top() + shown.height() - 1;
        painter.drawLine(shown.left(), b, r, b);
        painter.drawLine(r, b, r, shown.top());
        painter.drawLine(r, shown.top(), shown.left(), shown.top());
    }
    CTimelineTrack::Draw(painter);
}
