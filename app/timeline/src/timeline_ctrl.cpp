/*
 * Shows an album as a horizontally scrolled timeline widget. It has a video band of title,
 * transition, photo and credit items and a music band below it. CTimelineCtrl owns both tracks and
 * rebuilds them from the album when the album's photo or music revision counters differ from the
 * ones it recorded. It lays the tracks out against m_nScrollPos, which follows the scroll bar's
 * clamped value. Mouse moves store a hit test in m_mouse that later presses, releases and double
 * clicks act on, and a press on a music item arms a drag that drops the clip onto a video item.
 * Initialize must run before any item or album method does real work, because until then the track
 * pointers are null.
 */
#include "timeline/timeline_ctrl.h"

#include "timeline/timeline_messages.h"

#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"
#include "ui/bitmap_helpers.h"
#include "ui/ctrl_id.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/offscreen_dc.h"
#include "ui/page_messages.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kPhotoWidth = CTLPhotoItem::kWidth;
// The band at either edge of the client area, a third of a photo's width, in which a music drag
// scrolls the timeline.
constexpr int kDragEdge = kPhotoWidth / 3;

// One of the strips of the program's "images" folder cut into its cells; black is transparent.
void FillFromStrip(CImageList& images, const char* name, QSize cell, int nCells)
{
    // The black key is set even when the bitmap fails to load, which leaves the list empty;
    // extraction also stops at the first null cell, so a short strip yields fewer than nCells
    // images.
    images.Create(cell, QColor(Qt::black));
    QImage strip;
    if (!ui::LoadBitmapFromExeFolder(name, strip))
        return;
    for (int i = 0; i < nCells; ++i) {
        const QImage picture = ui::ExtractStripCell(strip, cell.width(), i);
        if (picture.isNull())
            return;
        images.Add(picture);
    }
}

} // namespace

CTimelineCtrl::CTimelineCtrl(const CImageList* pTimelineIcons, QWidget* parent)
    : QWidget(parent), m_pScrollBar(new QScrollBar(Qt::Horizontal, this)), m_pTimelineIcons(pTimelineIcons)
{
    ui::SetCtrlId(this, kCtrlId);
    setObjectName("CTimelineCtrl");
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Tall enough for both track bands plus the scroll bar, which resizeEvent pins to the bottom
    // edge.
    setMinimumHeight(kBandsHeight + m_pScrollBar->sizeHint().height());
    m_pScrollBar->setSingleStep(kPhotoWidth);
    // Stays disabled until UpdateScrollBar finds the timeline wider than the client area.
    m_pScrollBar->setEnabled(false);
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, &CTimelineCtrl::OnHScroll);
    // Keeps m_nScrollPos in step when the user drags the bar; programmatic moves block this signal
    // and read the value back in SetScrollPos instead.
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, [this](int nPos) {
        m_nScrollPos = nPos;
        update();
    });
    m_scrollLeft.setInterval(200);
    m_scrollRight.setInterval(200);
    // Each 200 ms tick of an edge timer shifts the view by a fifth of a photo width, left or
    // right; SetScrollPos clamps the result to the bar's range.
    for (auto [pTimer, nStep] : {std::pair{&m_scrollLeft, -kPhotoWidth / 5}, {&m_scrollRight, kPhotoWidth / 5}})
        connect(pTimer, &QTimer::timeout, this, [this, nStep = nStep] { SetScrollPos(m_nScrollPos + nStep); });
}

CTimelineCtrl::~CTimelineCtrl() = default;

void CTimelineCtrl::Initialize(const CImageList* pTransitionIcons)
{
    setAcceptDrops(true);
    // Video comes first in m_tracks, so it is drawn and hit-tested before the music track; the raw
    // pointers alias tracks that m_tracks owns.
    auto pVideo = std::make_unique<CTLVideoTrack>(this);
    auto pMusic = std::make_unique<CTLMusicTrack>(this);
    m_pVideoTrack = pVideo.get();
    m_pMusicTrack = pMusic.get();
    m_tracks.push_back(std::move(pVideo));
    m_tracks.push_back(std::move(pMusic));
    m_mouse = {};
    m_bDragging = m_bArmed = false;
    m_pDragClip = nullptr;
    m_pTransitionIcons = pTransitionIcons;
    LoadStrips();
}

void CTimelineCtrl::LoadStrips()
{
    // Cell size and count per strip: photo items use four 100×100 cells, music items six 9×30
    // cells; DrawBackground picks a cell by the item's state index.
    FillFromStrip(m_photoImages, "images/timeline-photo-item.bmp", {100, 100}, 4);
    FillFromStrip(m_transitionImages, "images/timeline-transition-item.bmp", {50, 50}, 4);
    FillFromStrip(m_musicImages, "images/timeline-music-item.bmp", {9, 30}, 6);
    FillFromStrip(m_titleImages, "images/timeline-album-title.bmp", {70, 70}, 4);
    FillFromStrip(m_creditImages, "images/timeline-album-credit.bmp", {70, 70}, 4);
}

void CTimelineCtrl::SetAlbum(CDVDAlbumImage* pAlbum)
{
    // The old items are discarded at once, but the new ones are built on the next paint; clearing
    // also resets both recorded revisions.
    m_pAlbum = pAlbum;
    RemoveAllTrackItems();
    m_bRebuildPending = true;
    update();
}

void CTimelineCtrl::SyncWithAlbum()
{
    if (!m_pAlbum || !m_pVideoTrack)
        return;
    // The recorded revisions are reset by RemoveAllTrackItems, after which any album revision
    // compares unequal and forces a rebuild.
    if (m_photoRevision != m_pAlbum->Get_dwPhotoListRevision())
        RebuildVideoTrack();
    if (m_musicRevision != m_pAlbum->Get_dwMusicListRevision())
        RebuildMusicTrack();
}

QWidget* CTimelineCtrl::GetNotifyWindow() const
{
    // Falls back to the parent widget when no notify window has been set.
    return m_pNotify ? m_pNotify : parentWidget();
}

QRect CTimelineCtrl::ClientRect() const
{
    // The content area is the full widget minus the strip the scroll bar occupies at the bottom.
    return QRect(0, 0, width(), height() - m_pScrollBar->height());
}

void CTimelineCtrl::Notify(unsigned nMessage, WPARAM wParam, LPARAM lParam)
{
    if (QWidget* pWindow = GetNotifyWindow())
        ui::PostMessage(pWindow, nMessage, wParam, lParam);
}

// --- Items ---

void CTimelineCtrl::AddVideoItem(std::unique_ptr<CTimelineItem> pItem)
{
    if (!m_pVideoTrack)
        return;
    // A width of 0 lets the track use the item's own width; the timeline width then follows the
    // video track's total, from which the scroll range is derived.
    m_pVideoTrack->AddItem(std::move(pItem), 0);
    m_nTimelineWidth = m_pVideoTrack->GetTotalWidth();
    update();
    UpdateScrollBar();
}

void CTimelineCtrl::AddPhotoItem(CDVDImage* pImage)
{
    auto pItem = std::make_unique<CTLPhotoItem>(pImage, this);
    const CDVDAlbumImage* pAlbum = pImage ? pImage->Get_pDVDAlbum() : nullptr;
    // A photo that is the album's active image starts out selected.
    if (pAlbum && pAlbum->Get_pActiveDVDImage() == pImage)
        pItem->SetSelected(true);
    AddVideoItem(std::move(pItem));
}

void CTimelineCtrl::AddTransitionItem(CDVDImage* pImage)
{
    AddVideoItem(std::make_unique<CTLTransitionItem>(pImage, m_pTransitionIcons, this));
}

void CTimelineCtrl::AddTitleItem(int nSeconds)
{
    AddVideoItem(std::make_unique<CTLTitleItem>(this, nSeconds));
}

void CTimelineCtrl::AddCreditItem(int nSeconds)
{
    AddVideoItem(std::make_unique<CTLCreditItem>(this, nSeconds));
}

void CTimelineCtrl::AddMusicItem(_AUDIO_SOURCE* pSource)
{
    // Music items do not change m_nTimelineWidth, so the scroll range is set by the video track
    // alone.
    if (m_pMusicTrack)
        m_pMusicTrack->AddItem(std::make_unique<CTLMusicItem>(pSource, this), 0);
}

void CTimelineCtrl::RemoveAllTrackItems()
{
    // The drag ends first because m_pDragClip points at an item about to be destroyed;
    // m_mouse.pItem is cleared for the same reason, while m_mouse.pTrack stays valid since the
    // tracks themselves survive.
    EndClipDrag();
    m_bArmed = false;
    for (const auto& pTrack : m_tracks)
        pTrack->RemoveAllItems();
    m_mouse.pItem = nullptr;
    m_photoRevision.reset();
    m_musicRevision.reset();
}

void CTimelineCtrl::RebuildVideoTrack()
{
    // Cleared first so paintEvent does not rebuild again; the revisions reset by
    // RemoveAllTrackItems also make the next SyncWithAlbum rebuild the music track.
    m_bRebuildPending = false;
    RemoveAllTrackItems();
    m_nTimelineWidth = 0;
    // Only m_nScrollPos is zeroed here; the scroll bar's value is zeroed separately by paintEvent
    // after a pending rebuild.
    m_nScrollPos = 0;
    if (!m_pAlbum || !m_pVideoTrack)
        return;
    m_photoRevision = m_pAlbum->Get_dwPhotoListRevision();
    if (m_pAlbum->Get_nTitleDuration() > 0)
        AddTitleItem(m_pAlbum->Get_nTitleDuration());
    const CDVDImageArray& photos = m_pAlbum->GetDVDImageArray();
    // Each photo is preceded by its transition, so a title, two photos and credits give Title, T1,
    // P1, T2, P2, Credit; CTLVideoTrack::SetItemTransition relies on this pairing.
    for (int i = 0; i < photos.GetCount(); ++i) {
        AddTransitionItem(photos[i]);
        AddPhotoItem(photos[i]);
    }
    if (m_pAlbum->Get_nCreditDuration() > 0)
        AddCreditItem(m_pAlbum->Get_nCreditDuration());
    UpdateScrollBar();
    // With an empty video track no music rebuild is requested.
    if (m_pVideoTrack->GetCount() > 0)
        ui::PostMessage(this, WM_REBUILD_MUSIC, 0, 0);
}

void CTimelineCtrl::RebuildMusicTrack()
{
    if (!m_pMusicTrack)
        return;
    EndClipDrag();
    m_bArmed = false;
    m_pMusicTrack->RemoveAllItems();
    // A mouse record on the video track keeps its item, since only music items were destroyed.
    if (m_mouse.pTrack == m_pMusicTrack)
        m_mouse.pItem = nullptr;
    m_musicRevision.reset();
    if (m_pAlbum) {
        m_musicRevision = m_pAlbum->Get_dwMusicListRevision();
        for (_AUDIO_SOURCE* pSource : m_pAlbum->Get_listBkMusic())
            AddMusicItem(pSource);
    }
    update();
}

// --- Scrolling ---

void CTimelineCtrl::UpdateScrollBar()
{
    // nOver is how far the timeline overhangs the view; for example, a 1200-pixel timeline in a
    // 500-pixel view gives a range of 0 to 701.
    const int nOver = m_nTimelineWidth - ClientRect().width();
    if (nOver > 0) {
        // A range of 0 to T - c + 100 with a page of 100: the last position shows the timeline's end.
        QSignalBlocker blocker(m_pScrollBar);
        m_pScrollBar->setPageStep(kPhotoWidth);
        m_pScrollBar->setRange(0, nOver + 1);
        m_pScrollBar->setEnabled(true);
    } else {
        // The range is left as it was; only the bar's enabled state changes.
        m_pScrollBar->setEnabled(false);
    }
}

void CTimelineCtrl::SetScrollPos(int nPos)
{
    {
        // Signals are blocked so valueChanged does not repaint a second time; reading value() back
        // picks up Qt's clamp, so SetScrollPos(-40) stores 0.
        QSignalBlocker blocker(m_pScrollBar);
        m_pScrollBar->setValue(nPos);
    }
    m_nScrollPos = m_pScrollBar->value();
    update();
}

void CTimelineCtrl::OnHScroll(int nAction)
{
    // Pages move five photos, not the scroll bar's page of one.
    if (nAction == QAbstractSlider::SliderPageStepAdd)
        m_pScrollBar->setSliderPosition(m_nScrollPos + 5 * kPhotoWidth);
    else if (nAction == QAbstractSlider::SliderPageStepSub)
        m_pScrollBar->setSliderPosition(m_nScrollPos - 5 * kPhotoWidth);
}

void CTimelineCtrl::wheelEvent(QWheelEvent* event)
{
    // One wheel notch up (angle delta 120) moves the view 120 pixels left; the lower bound is
    // enforced here and the upper one by the bar.
    SetScrollPos(std::max(0, m_nScrollPos - event->angleDelta().y()));
    event->accept();
}

void CTimelineCtrl::resizeEvent(QResizeEvent* event)
{
    // The bar is laid over the bottom of the widget at its preferred height, and the range is
    // recomputed for the new client width.
    QWidget::resizeEvent(event);
    const int nBar = m_pScrollBar->sizeHint().height();
    m_pScrollBar->setGeometry(0, height() - nBar, width(), nBar);
    UpdateScrollBar();
}

void CTimelineCtrl::ScrollToCurrentPhoto(CDVDAlbumImage* pAlbum)
{
    // Syncing first brings the items up to date with m_pAlbum before the search.
    SyncWithAlbum();
    if (!pAlbum || !pAlbum->Get_pActiveDVDImage() || !m_pVideoTrack)
        return;
    // No scroll is needed when the whole timeline fits.
    if (m_nTimelineWidth <= ClientRect().width())
        return;
    // FindItemForImage also moves the selection to the active photo or its transition, and falls
    // back to the first photo.
    auto* pPhoto = dynamic_cast<CTLPhotoItem*>(m_pVideoTrack->FindItemForImage(pAlbum->Get_pActiveDVDImage()));
    if (!pPhoto)
        return;
    // A photo and a transition per step; the title is not counted.
    const int nOrdinal = pAlbum->IndexOf(pPhoto->GetImage());
    // For ordinal 2, three photo-plus-transition widths reach that photo's right edge, and
    // subtracting half the client width puts that edge at the view's centre; SetScrollPos clamps
    // out-of-range targets.
    SetScrollPos((CTLPhotoItem::kWidth + CTLTransitionItem::kWidth) * (nOrdinal + 1) - ClientRect().width() / 2);
}

void CTimelineCtrl::SelectNextPhoto(CDVDAlbumImage* pAlbum)
{
    if (!pAlbum || !pAlbum->Get_pActiveDVDImage())
        return;
    const int nNext = pAlbum->IndexOf(pAlbum->Get_pActiveDVDImage()) + 1;
    // IndexOf giving -1 makes nNext 0 and stops here, as does the last photo, so the selection
    // never wraps.
    if (nNext <= 0 || nNext >= pAlbum->GetDVDImageCount())
        return;
    pAlbum->Set_pActiveDVDImage(pAlbum->GetDVDImageArray()[nNext]);
    // Marks the transition before the new photo as the active element, which FindItemForImage then
    // selects.
    pAlbum->Set_bFirstTransActive(1);
    ScrollToCurrentPhoto(pAlbum);
}

// --- Transitions ---

void CTimelineCtrl::ApplyTransition(CTimelineItem* pItem, int nIndex, bool bPreview)
{
    const std::vector<TransitionEntry>& list = GetTransitionList();
    // An index outside the transition catalogue is ignored.
    if (!m_pVideoTrack || nIndex < 0 || nIndex >= static_cast<int>(list.size()))
        return;
    m_pVideoTrack->SetItemTransition(pItem, nIndex, list[static_cast<size_t>(nIndex)].strName, bPreview);
}

void CTimelineCtrl::ApplyTransitionToSelected(int nIndex, bool bPreview)
{
    SyncWithAlbum();
    CTimelineItem* pItem = m_pVideoTrack ? m_pVideoTrack->GetSelectedItem() : nullptr;
    // Only a photo or transition can take a transition; anything else, or no selection, gets a
    // message instead.
    if (!dynamic_cast<CTLPhotoItem*>(pItem) && !dynamic_cast<CTLTransitionItem*>(pItem)) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_TIMELINE_NOTHING_SELECTED), "", ui::BoxIcon::None});
        return;
    }
    ApplyTransition(pItem, nIndex, bPreview);
    update();
}

void CTimelineCtrl::ApplyTransitionToAll(int nIndex)
{
    const std::vector<TransitionEntry>& list = GetTransitionList();
    SyncWithAlbum();
    if (!m_pVideoTrack || nIndex < 0 || nIndex >= static_cast<int>(list.size()))
        return;
    m_pVideoTrack->SetTransitionAll(nIndex, list[static_cast<size_t>(nIndex)].strName);
    update();
}

// --- Hit testing and the mouse ---

bool CTimelineCtrl::HitTest(CTimelineHitTest& rec)
{
    SyncWithAlbum();
    rec.pTrack = nullptr;
    rec.pItem = nullptr;
    if (!ClientRect().contains(rec.pt))
        return false;
    for (const auto& pTrack : m_tracks) {
        // A point in no track band leaves both pointers null; the track's own HitTest also updates
        // each visible item's hot flag.
        if (rec.pt.y() >= pTrack->GetTop() && rec.pt.y() < pTrack->GetTop() + pTrack->GetHeight()) {
            rec.pTrack = pTrack.get();
            rec.pItem = pTrack->HitTest(rec.pt);
        }
    }
    // True even when the point is in a band but over no item, in which case rec.pItem is null.
    return rec.pTrack != nullptr;
}

void CTimelineCtrl::BeginClipDrag(CTimelineItem* pClip)
{
    m_bDragging = true;
    m_pDragClip = pClip;
    // The grab keeps mouse events coming while the pointer leaves the widget during a drag.
    grabMouse();
}

void CTimelineCtrl::EndClipDrag()
{
    // Does nothing when no drag is running, so callers may call it unconditionally.
    if (!m_bDragging)
        return;
    m_bDragging = false;
    m_pDragClip = nullptr;
    m_scrollLeft.stop();
    m_scrollRight.stop();
    setCursor(Qt::ArrowCursor);
    releaseMouse();
}

void CTimelineCtrl::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse.pt = event->position().toPoint();
    const bool bHit = HitTest(m_mouse);
    // A drag starts only after a press armed it on a music item and the pointer then moves while
    // still over a music item.
    if (!m_bDragging && m_bArmed && m_mouse.pTrack == m_pMusicTrack && m_mouse.pItem)
        BeginClipDrag(m_mouse.pItem);
    if (m_bDragging) {
        const int x = m_mouse.pt.x();
        // Entering an edge band starts that side's auto-scroll timer and the middle stops both;
        // starting only when inactive keeps each move from restarting the timer's interval.
        if (x <= kDragEdge) {
            if (!m_scrollLeft.isActive())
                m_scrollLeft.start();
        } else if (x < ClientRect().width() - kDragEdge) {
            m_scrollLeft.stop();
            m_scrollRight.stop();
        } else if (!m_scrollRight.isActive()) {
            m_scrollRight.start();
        }
    }
    if (!bHit) {
        if (m_bDragging)
            setCursor(Qt::ForbiddenCursor);
    } else if (m_bDragging) {
        // During a drag only a video item is a valid drop target.
        const bool bVideoItem = m_mouse.pTrack == m_pVideoTrack && m_mouse.pItem;
        setCursor(bVideoItem ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
    update();
}

void CTimelineCtrl::mousePressEvent(QMouseEvent* event)
{
    SyncWithAlbum();
    // Acts on the item recorded by the last mouse move rather than on the event's own position;
    // mouse tracking, enabled in the constructor, keeps that record current.
    if (event->button() == Qt::LeftButton && m_mouse.pTrack && m_mouse.pItem) {
        CTimelineItem* pItem = m_mouse.pItem;
        m_mouse.pTrack->SelectItem(pItem);
        pItem->OnClick(m_mouse.pt);
        // Pressing a music item arms a possible drag; mouseReleaseEvent and RemoveAllTrackItems
        // disarm it.
        if (dynamic_cast<CTLMusicItem*>(pItem))
            m_bArmed = true;
        update();
    }
    setFocus();
}

void CTimelineCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Releasing anywhere but over a video item just ends the drag; a successful drop asks the
    // notify window to rebuild music.
    if (HitTest(m_mouse) && m_bDragging && m_mouse.pTrack == m_pVideoTrack && m_mouse.pItem) {
        m_pMusicTrack->DropClip(m_pDragClip, m_mouse.pItem);
        update();
        Notify(WM_REBUILD_MUSIC, 0, 0);
    }
    EndClipDrag();
    m_bArmed = false;
}

void CTimelineCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !HitTest(m_mouse) || !m_mouse.pItem)
        return;
    // Music items are trimmed by the notify window rather than by the item itself.
    if (dynamic_cast<CTLMusicItem*>(m_mouse.pItem)) {
        Notify(timeline::kMsgTrimMusic, 0, 0);
        return;
    }
    m_mouse.pItem->OnDoubleClick();
    update();
}

void CTimelineCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags carrying URLs are accepted; dropEvent looks at the first one only.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CTimelineCtrl::dropEvent(QDropEvent* event)
{
    // A file from the file manager is only measured (which fills the duration cache); the page adds music.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    CDVDProject::GetMusicDuration(urls.front().toLocalFile().toStdString());
    event->acceptProposedAction();
}

// --- Messages and painting ---

bool CTimelineCtrl::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    auto* message = static_cast<ui::MessageEvent*>(event);
    const CMessage& msg = message->Message();
    switch (msg.nMessage) {
    case timeline::kMsgRebuildVideo: OnRebuildVideo(); break;
    case WM_REBUILD_MUSIC: OnRebuildMusic(); break;
    case timeline::kMsgSelectMusic: OnSelectMusicItem(static_cast<int>(msg.wParam)); break;
    case timeline::kMsgSetLoop: OnSetLoop(msg.wParam != 0); break;
    // The result 1 is handed back to the sender through the message event.
    case timeline::kMsgScrollToCurrent: message->SetResult(OnScrollToCurrent()); break;
    default: return QWidget::event(event);
    }
    return true;
}

void CTimelineCtrl::OnRebuildVideo()
{
    // The rebuild waits for the next paint, so that several requests make one.
    m_bRebuildPending = true;
    update();
}

void CTimelineCtrl::OnRebuildMusic()
{
    RebuildMusicTrack();
}

void CTimelineCtrl::OnSelectMusicItem(int nIndex)
{
    SyncWithAlbum();
    if (m_pMusicTrack)
        m_pMusicTrack->CTimelineTrack::SelectItemAt(nIndex);
    update();
}

void CTimelineCtrl::OnSetLoop(bool bLoop)
{
    if (m_pMusicTrack)
        m_pMusicTrack->SetLoop(bLoop);
}

int CTimelineCtrl::OnScrollToCurrent()
{
    ScrollToCurrentPhoto(m_pAlbum);
    // Reports 1 whether or not the view moved.
    return 1;
}

void CTimelineCtrl::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    screen.setClipRect(ClientRect());
    screen.setBackground(palette().window());
    // The tracks draw in layers over the background: the screen gets the strip only when it is whole.
    COffscreenDC painter(&screen);
    // A pending rebuild runs here, then zeroes the bar without signals to match the reset
    // m_nScrollPos, and posts a request to scroll to the active photo once the new layout exists.
    if (m_bRebuildPending) {
        RebuildVideoTrack();
        {
            QSignalBlocker blocker(m_pScrollBar);
            m_pScrollBar->setValue(0);
        }
        ui::PostMessage(this, timeline::kMsgScrollToCurrent, 0, 0);
    }
    // Catches album changes made since the last paint before the tracks draw.
    SyncWithAlbum();
    for (const auto& pTrack : m_tracks)
        pTrack->Draw(painter);
}
