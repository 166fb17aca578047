/*
 * Keeps each timeline band's items in left-to-right order and positions, draws and hit-tests them
 * against the owner's scroll position. AddItem places each new item directly after the previous
 * one, so an item's m_rc is its fixed timeline position and Layout only shifts it for display.
 * Draw and HitTest walk all items but lay out and handle only those that meet the visible band.
 * CTLVideoTrack adds photo numbering, duration offsets, selection lookup and transition
 * assignment, which rely on each photo following its transition.
 */
#include "timeline/timeline_track.h"

#include "timeline/timeline_ctrl.h"
#include "timeline/timeline_item.h"

#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/gdi_geometry.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QPainter>

CTimelineTrack::~CTimelineTrack() = default;

int CTimelineTrack::AddItem(std::unique_ptr<CTimelineItem> pItem, int nWidth)
{
    // The item must be non-null; a width of 0 means its own width.
    if (nWidth == 0)
        nWidth = pItem->GetWidth();
    QRect rc(0, m_nTop, nWidth, m_nHeight);
    if (!m_items.empty()) {
        const QRect& last = m_items.back()->m_rc;
        // Each item starts one pixel past the previous right edge, so widths 100, 50 and 100 give
        // lefts 0, 100 and 150; the previous height is reused unless it is 0.
        rc = QRect(last.right() + 1, last.top(), nWidth, last.height() == 0 ? m_nHeight : last.height());
    }
    pItem->m_rc = rc;
    m_items.push_back(std::move(pItem));
    m_nTotalWidth += nWidth;
    return nWidth;
}

void CTimelineTrack::RemoveAllItems()
{
    m_items.clear();
    m_nTotalWidth = 0;
}

int CTimelineTrack::IndexOf(const CTimelineItem* pItem) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == pItem)
            return static_cast<int>(i);
    return -1;
}

bool CTimelineTrack::InView(const CTimelineItem& item) const
{
    const int nLeft = m_pOwner->GetScrollPos();
    // m_rc is in timeline coordinates, so the visible band is taken at the scroll position rather
    // than at 0.
    const QRect band(nLeft, m_nTop, m_pOwner->ClientRect().width(), m_nHeight);
    return band.intersects(item.m_rc);
}

void CTimelineTrack::Draw(QPainter& painter)
{
    const CTimelineHitTest& mouse = m_pOwner->MouseRecord();
    const QRect client = m_pOwner->ClientRect();
    int nStart = 0;
    for (const auto& pItem : m_items) {
        if (InView(*pItem)) {
            // The hot flag is recomputed from the owner's last mouse record before every draw.
            pItem->m_bHot = mouse.pTrack == this && mouse.pItem == pItem.get();
            pItem->Layout(-m_pOwner->GetScrollPos());
            pItem->m_bVisible = pItem->m_rcDisplay.intersects(client);
            pItem->Draw(painter, nStart);
        }
        // Start times accumulate over every item, including off-screen ones, so labels stay
        // correct at any scroll position.
        nStart += pItem->GetDuration();
    }
}

CTimelineItem* CTimelineTrack::HitTest(QPoint point)
{
    const QRect client = m_pOwner->ClientRect();
    CTimelineItem* pHit = nullptr;
    for (const auto& pItem : m_items) {
        if (!InView(*pItem))
            continue;
        pItem->Layout(-m_pOwner->GetScrollPos());
        pItem->m_bVisible = pItem->m_rcDisplay.intersects(client);
        // Should two items match, the later one is returned.
        if (pItem->HitTest(point))
            pHit = pItem.get();
    }
    return pHit;
}

int CTimelineTrack::SelectItemAt(int nIndex)
{
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->SetSelected(static_cast<int>(i) == nIndex);
    return nIndex;
}

int CTimelineTrack::SelectItem(CTimelineItem* pItem)
{
    for (const auto& pEach : m_items)
        pEach->SetSelected(pEach.get() == pItem);
    // An item not in the track leaves every item deselected and returns -1.
    return IndexOf(pItem);
}

void CTimelineTrack::DrawPlaceholder(QPainter& painter, const std::string& strText) const
{
    const QRect client = m_pOwner->ClientRect();
    const QRect band = QRect(client.left(), m_nTop, client.width(), m_nHeight).adjusted(2, 2, -2, -2);
    painter.setPen(ui::ToQColor(0xDBDBDB));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    QFont font("MS Sans Serif");
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(ui::ToQColor(0xA0A0A0));
    const QString text = QString::fromStdString(strText);
    const QFontMetrics metrics = painter.fontMetrics();
    // The text is centred on the band's width, and vertically by turning the centred line's top
    // into a baseline.
    const int x = (band.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = band.top() + (band.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(x, y), text);
}

// --- The video track ---

int CTLVideoTrack::GetTotalDuration() const
{
    int nTotal = 0;
    for (const auto& pItem : m_items)
        nTotal += pItem->GetDuration();
    return nTotal;
}

void CTLVideoTrack::Draw(QPainter& painter)
{
    if (m_items.empty()) {
        // An empty video track shows a prompt in place of items.
        DrawPlaceholder(painter, LoadLangString(IDS_TIMELINE_ADD_PHOTOS_FIRST));
        return;
    }
    int nOrdinal = 0;
    // Only photos are counted, so titles and transitions do not shift the numbering.
    for (const auto& pItem : m_items)
        if (auto* pPhoto = dynamic_cast<CTLPhotoItem*>(pItem.get()))
            pPhoto->m_nOrdinal = nOrdinal++;
    CTimelineTrack::Draw(painter);
}

bool CTLVideoTrack::GetItemOffset(const CTimelineItem* pItem, int& nOffset) const
{
    // nOffset is the start time in milliseconds; when the item is absent it ends as the track's
    // total duration and false is returned.
    nOffset = 0;
    for (const auto& pEach : m_items) {
        if (pEach.get() == pItem)
            return true;
        nOffset += pEach->GetDuration();
    }
    return false;
}

CTimelineItem* CTLVideoTrack::GetSelectedItem() const
{
    // The first selected item wins, and when nothing is selected the result is null.
    for (const auto& pItem : m_items)
        if (pItem->m_bSelected)
            return pItem.get();
    return nullptr;
}

CTimelineItem* CTLVideoTrack::FindItemForImage(const CDVDImage* pImage)
{
    const CDVDAlbumImage* pAlbum = pImage ? pImage->Get_pDVDAlbum() : nullptr;
    // With the album's first-transition flag set, the image's transition is selected instead of
    // its photo.
    const bool bTransition = pAlbum && pAlbum->Get_bFirstTransActive();
    CTimelineItem* pFirstPhoto = nullptr;
    CTimelineItem* pFound = nullptr;
    for (const auto& pItem : m_items) {
        // Selection is cleared item by item in the same pass that sets the new one.
        if (pItem->m_bSelected)
            pItem->SetSelected(false);
        if (auto* pTransition = dynamic_cast<CTLTransitionItem*>(pItem.get())) {
            if (bTransition && pTransition->GetImage() == pImage)
                pTransition->SetSelected(true);
        } else if (auto* pPhoto = dynamic_cast<CTLPhotoItem*>(pItem.get())) {
            if (!pFirstPhoto)
                pFirstPhoto = pPhoto;
            if (pPhoto->GetImage() == pImage && !pFound) {
                pFound = pPhoto;
                if (!bTransition)
                    pPhoto->SetSelected(true);
            }
        }
    }
    // Null is returned only when the track holds no photo.
    return pFound ? pFound : pFirstPhoto;
}

void CTLVideoTrack::SetItemTransition(CTimelineItem* pItem, int nIndex, const std::string& strName, bool bPreview)
{
    const int nItem = IndexOf(pItem);
    CTLTransitionItem* pTarget = nullptr;
    // A photo's transition is the item just before it; the first item has no predecessor, and an
    // item not in the track is ignored.
    if (dynamic_cast<CTLPhotoItem*>(pItem) && nItem > 0)
        pTarget = dynamic_cast<CTLTransitionItem*>(GetItem(nItem - 1));
    else if (nItem >= 0)
        pTarget = dynamic_cast<CTLTransitionItem*>(pItem);
    if (!pTarget)
        return;
    pTarget->SetTransition(nIndex, strName);
    if (bPreview)
        pTarget->PreviewTransition();
}

void CTLVideoTrack::SetTransitionAll(int nIndex, const std::string& strName)
{
    // Each transition is reached twice, directly and through the photo after it, and no preview is
    // played.
    for (const auto& pItem : m_items)
        SetItemTransition(pItem.get(), nIndex, strName, false);
}
