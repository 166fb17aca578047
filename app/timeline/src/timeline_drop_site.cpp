/*
 * Turns a timeline point into the kind of item under it and drops transitions and music clips onto
 * the video items found there, using CTimelineCtrl::HitTest and KindOf to decide what a point
 * accepts.
 */
#include "timeline/timeline_ctrl.h"

namespace {

CTimelineDropSite::ItemKind KindOf(const CTimelineItem* pItem)
{
    // A point over empty band space yields no item and so kNoItem.
    if (pItem == nullptr)
        return CTimelineDropSite::kNoItem;
    if (dynamic_cast<const CTLPhotoItem*>(pItem))
        return CTimelineDropSite::kPhotoItem;
    if (dynamic_cast<const CTLTransitionItem*>(pItem))
        return CTimelineDropSite::kTransitionItem;
    // Credits are titles of their own kind: ask for them first.
    if (dynamic_cast<const CTLCreditItem*>(pItem))
        return CTimelineDropSite::kCreditItem;
    if (dynamic_cast<const CTLTitleItem*>(pItem))
        return CTimelineDropSite::kTitleItem;
    return CTimelineDropSite::kOtherItem;
}

} // namespace

CTimelineDropSite::ItemKind CTimelineCtrl::DropItemKindAt(QPoint client)
{
    CTimelineHitTest rec;
    rec.pt = client;
    return HitTest(rec) ? KindOf(rec.pItem) : kNoItem;
}

void CTimelineCtrl::DropTransition(QPoint client, int nIndex)
{
    CTimelineHitTest rec;
    rec.pt = client;
    if (!HitTest(rec))
        return;
    // Transitions are applied with preview on, but only onto photos and transitions.
    if (const ItemKind kind = KindOf(rec.pItem); kind == kPhotoItem || kind == kTransitionItem) {
        ApplyTransition(rec.pItem, nIndex, true);
        update();
    }
}

bool CTimelineCtrl::DropMusicClip(QPoint client, int nClip)
{
    CTimelineHitTest rec;
    rec.pt = client;
    // nClip indexes the music track; an index outside it, or a point outside every band, reports
    // failure.
    if (!m_pMusicTrack || !HitTest(rec) || nClip < 0 || nClip >= m_pMusicTrack->GetCount())
        return false;
    // Music items fall into kOtherItem, so only title, credit, photo and transition items accept a
    // clip.
    if (const ItemKind kind = KindOf(rec.pItem); kind == kNoItem || kind == kOtherItem)
        return false;
    m_pMusicTrack->DropClip(m_pMusicTrack->GetItem(nClip), rec.pItem);
    update();
    return true;
}

bool CTimelineCtrl::ApplyTransitionToSelectedItem(int nIndex)
{
    SyncWithAlbum();
    CTimelineItem* pItem = m_pVideoTrack ? m_pVideoTrack->GetSelectedItem() : nullptr;
    // Unlike ApplyTransitionToSelected, this shows no message and instead reports failure to its
    // caller.
    if (const ItemKind kind = KindOf(pItem); kind != kPhotoItem && kind != kTransitionItem)
        return false;
    ApplyTransition(pItem, nIndex, true);
    update();
    return true;
}
