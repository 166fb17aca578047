// The storyboard strip of the album options page: the album as a video track (title, a transition and a
// photo item per photo, credits) over a music track (the background music clips on the same time
// scale), scrolled horizontally.
//
// Hosting: the page makes the control, calls Initialize once and SetAlbum whenever its album changes,
// then asks for rebuilds by message (timeline/timeline_messages.h): 3328 after photos were added,
// removed or moved, 3329 after music records changed, 3331 to select a clip, 3333 for the loop flag,
// 3334 to scroll to the active photo. The control posts 3329 (a clip was dropped: rewrite the music
// order from GetMusicTrack()->GetClipSources), 3331 (clip index, 1: a clip was clicked) and 3332 (a clip
// was double-clicked) to its notify window (the parent unless set). Its signals carry what the page
// shows elsewhere: a transition to preview and the durations after a dialog changed them.
#pragma once

#include "timeline/music_track.h"
#include "timeline/timeline_track.h"

#include "core/messages.h"
#include "ui/image_list.h"
#include "ui/timeline_drop_site.h"

#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>

class CDVDAlbumImage;
class QScrollBar;

struct CTimelineHitTest {
    QPoint pt;
    CTimelineTrack* pTrack = nullptr;
    CTimelineItem* pItem = nullptr;
};

class CTimelineCtrl : public QWidget, public CTimelineDropSite {
    Q_OBJECT
public:
    static constexpr int kCtrlId = 1406;
    static constexpr int kBandsHeight = CTLMusicTrack::kTop + CTLMusicTrack::kHeight;

    // pTimelineIcons: the skin's 13 x 13 icons, whose first marks a photo with a sound annotation.
    explicit CTimelineCtrl(const CImageList* pTimelineIcons = nullptr, QWidget* parent = nullptr);
    ~CTimelineCtrl() override;

    // Makes the tracks and loads the item pictures. pTransitionIcons: 40 x 30 icons by transition id.
    void Initialize(const CImageList* pTransitionIcons);
    // The album shown, or null. The tracks are emptied at once (their items point into the album they
    // showed) and filled again at the next rebuild.
    void SetAlbum(CDVDAlbumImage* pAlbum);
    // The items point into the album's photo and music lists: a track whose list changed since it was
    // built is built again. Every entry point of the control calls it before it reads an item; so does a
    // caller before it reaches into a track itself.
    void SyncWithAlbum();
    CDVDAlbumImage* GetAlbum() const { return m_pAlbum; }
    // Where the messages to the page go; the parent when never set.
    void SetNotifyWindow(QWidget* pWindow) { m_pNotify = pWindow; }
    QWidget* GetNotifyWindow() const;
    // Posts to the notify window when there is one.
    void Notify(unsigned nMessage, WPARAM wParam, LPARAM lParam);

    // True with the track and item under rec.pt filled in when the point lies in a band.
    bool HitTest(CTimelineHitTest& rec);
    void ApplyTransition(CTimelineItem* pItem, int nIndex, bool bPreview);
    void ApplyTransitionToSelected(int nIndex, bool bPreview);
    void ApplyTransitionToAll(int nIndex);
    void ScrollToCurrentPhoto(CDVDAlbumImage* pAlbum);
    void SelectNextPhoto(CDVDAlbumImage* pAlbum);

    // What the options page's drag lists drop here (ui/timeline_drop_site.h).
    ItemKind DropItemKindAt(QPoint client) override;
    void DropTransition(QPoint client, int nIndex) override;
    bool DropMusicClip(QPoint client, int nClip) override;
    bool ApplyTransitionToSelectedItem(int nIndex) override;
    void SelectNextPhoto() override { SelectNextPhoto(m_pAlbum); }

    void AddPhotoItem(CDVDImage* pImage);
    void AddTransitionItem(CDVDImage* pImage);
    void AddTitleItem(int nSeconds);
    void AddCreditItem(int nSeconds);
    void AddMusicItem(_AUDIO_SOURCE* pSource);
    // Empties the tracks and fills the video track from the album (the music follows by message).
    void RebuildVideoTrack();
    void RebuildMusicTrack();

    CTLVideoTrack* GetVideoTrack() const { return m_pVideoTrack; }
    CTLMusicTrack* GetMusicTrack() const { return m_pMusicTrack; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetTimelineWidth() const { return m_nTimelineWidth; }
    // The area the tracks draw in: the widget above its scroll bar.
    QRect ClientRect() const;
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

    const CImageList& PhotoImages() const { return m_photoImages; }
    const CImageList& TransitionImages() const { return m_transitionImages; }
    const CImageList& MusicImages() const { return m_musicImages; }
    const CImageList& TitleImages() const { return m_titleImages; }
    const CImageList& CreditImages() const { return m_creditImages; }
    const CImageList* TimelineIcons() const { return m_pTimelineIcons; }
    const CTimelineHitTest& MouseRecord() const { return m_mouse; }

signals:
    // The page shows transition nTransID of the transition list in its preview.
    void transitionPreviewRequested(int nTransID);
    // A dialog changed a photo's durations: the page shows the slideshow's length again.
    void durationsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The numbered messages from the options page and from the control itself.
    void OnRebuildVideo();
    void OnRebuildMusic();
    void OnSelectMusicItem(int nIndex);
    void OnSetLoop(bool bLoop);
    int OnScrollToCurrent();
    void AddVideoItem(std::unique_ptr<CTimelineItem> pItem);
    void UpdateScrollBar();
    void SetScrollPos(int nPos);
    void OnHScroll(int nAction);
    void BeginClipDrag(CTimelineItem* pClip);
    void EndClipDrag();
    void LoadStrips();
    void RemoveAllTrackItems();

    CDVDAlbumImage* m_pAlbum = nullptr;
    QWidget* m_pNotify = nullptr;
    QScrollBar* m_pScrollBar;
    int m_nScrollPos = 0;
    int m_nTimelineWidth = 0;
    CTimelineHitTest m_mouse;
    std::deque<std::unique_ptr<CTimelineTrack>> m_tracks;
    CTLMusicTrack* m_pMusicTrack = nullptr;
    CTLVideoTrack* m_pVideoTrack = nullptr;
    bool m_bDragging = false;
    bool m_bArmed = false;
    CTimelineItem* m_pDragClip = nullptr;
    bool m_bRebuildPending = false;
    // The album's list revisions the tracks were built at; none while a track waits for its rebuild.
    std::optional<uint32_t> m_photoRevision;
    std::optional<uint32_t> m_musicRevision;
    QTimer m_scrollLeft;
    QTimer m_scrollRight;
    const CImageList* m_pTransitionIcons = nullptr;
    const CImageList* m_pTimelineIcons;
    CImageList m_photoImages;
    CImageList m_transitionImages;
    CImageList m_musicImages;
    CImageList m_titleImages;
    CImageList m_creditImages;
};
