// The items of the timeline's tracks: the album's title, a transition and a photo per photo, the
// credits, and (timeline/music_track.h) the music clips. Each kind is its own class, so the drag
// sources of the options page tell them apart by their run-time type. Rectangles are in timeline
// coordinates (x from the first item of the video track); the display rectangle is that moved by minus
// the scroll position and fitted to the kind's picture.
#pragma once

#include <QPoint>
#include <QRect>

#include <string>

class CDVDImage;
class CImageList;
class CTimelineCtrl;
class QPainter;

class CTimelineItem {
public:
    explicit CTimelineItem(CTimelineCtrl* pOwner) : m_pOwner(pOwner) {}
    virtual ~CTimelineItem() = default;
    CTimelineItem(const CTimelineItem&) = delete;
    CTimelineItem& operator=(const CTimelineItem&) = delete;

    // nStart: milliseconds of the track before this item.
    virtual void Draw(QPainter& painter, int nStart) = 0;
    virtual int GetDuration() const = 0; // milliseconds
    virtual int GetWidth() const { return 0; }
    virtual void Layout(int nOffset) { m_rcDisplay = m_rc.translated(nOffset, 0); }
    // Sets the hot flag to whether the point lies in the display rectangle and returns it.
    virtual bool HitTest(QPoint point);
    virtual void OnClick(QPoint) {}
    virtual void OnDoubleClick() {}
    virtual void SetSelected(bool bSelected) { m_bSelected = bSelected; }

    // Left, top, right and bottom are inclusive-exclusive as the tracks lay them side by side.
    QRect m_rc;
    QRect m_rcDisplay;
    bool m_bHot = false;
    bool m_bSelected = false;
    bool m_bVisible = false;

protected:
    // Picture nState (0 normal, 1 hot, 2 selected, 3 both) of the list over the display rectangle.
    void DrawBackground(QPainter& painter, const CImageList& images) const;
    int StateIndex() const { return (m_bHot ? 1 : 0) + (m_bSelected ? 2 : 0); }
    // A zone given as an offset from the display rectangle's top-left.
    QRect OffsetRectFrom(const QRect& zone) const { return zone.translated(m_rcDisplay.topLeft()); }

    CTimelineCtrl* m_pOwner;
};

// The album's title or credits: a fixed length in milliseconds.
class CTLTitleItem : public CTimelineItem {
public:
    static constexpr int kWidth = 80;
    CTLTitleItem(CTimelineCtrl* pOwner, int nSeconds) : CTimelineItem(pOwner), m_nDuration(nSeconds * 1000) {}
    void Draw(QPainter& painter, int nStart) override;
    int GetDuration() const override { return m_nDuration; }
    int GetWidth() const override { return kWidth; }
    void Layout(int nOffset) override;
    void SetSelected(bool bSelected) override;

protected:
    // The images of the kind: the title's or the credits'.
    virtual const CImageList& Images() const;

private:
    int m_nDuration;
};

class CTLCreditItem : public CTLTitleItem {
public:
    using CTLTitleItem::CTLTitleItem;
    void SetSelected(bool bSelected) override;

protected:
    const CImageList& Images() const override;
};

// The transition that leads into a photo; it lasts the photo's transition time.
class CTLTransitionItem : public CTimelineItem {
public:
    static constexpr int kWidth = 60;
    static inline const QRect kZone{5, 34, 40, 12};
    CTLTransitionItem(CDVDImage* pImage, const CImageList* pIcons, CTimelineCtrl* pOwner);
    void Draw(QPainter& painter, int nStart) override;
    int GetDuration() const override;
    int GetWidth() const override { return kWidth; }
    void Layout(int nOffset) override;
    bool HitTest(QPoint point) override;
    void OnClick(QPoint point) override;
    void OnDoubleClick() override;
    void SetSelected(bool bSelected) override;

    // The photo takes the transition by its display name; the identifier is read back from it.
    void SetTransition(int nIndex, const std::string& strName);
    void PreviewTransition();
    CDVDImage* GetImage() const { return m_pImage; }
    int GetTransID() const { return m_nTransID; }

    bool m_bInZone = false;

private:
    // The zone flag: the point lies in the duration number.
    void HitZone(QPoint point);
    void RunOptions();

    CDVDImage* m_pImage;
    const CImageList* m_pIcons;
    int m_nTransID = 0;
};

class CTLPhotoItem : public CTimelineItem {
public:
    static constexpr int kWidth = 100;
    static inline const QRect kDurationZone{10, 76, 30, 15};
    static inline const QRect kSoundZone{60, 76, 30, 15};
    CTLPhotoItem(CDVDImage* pImage, CTimelineCtrl* pOwner) : CTimelineItem(pOwner), m_pImage(pImage) {}
    void Draw(QPainter& painter, int nStart) override;
    int GetDuration() const override;
    int GetWidth() const override { return kWidth; }
    bool HitTest(QPoint point) override;
    void OnClick(QPoint point) override;
    void OnDoubleClick() override;
    void SetSelected(bool bSelected) override;

    CDVDImage* GetImage() const { return m_pImage; }

    int m_nOrdinal = 0; // among the photo items, set as the video track draws
    bool m_bInSoundZone = false;
    bool m_bInDurationZone = false;

private:
    // Clears both zone flags and sets the one whose zone holds the point.
    void HitZones(QPoint point);

    CDVDImage* m_pImage;
};
