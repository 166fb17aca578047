// The timeline's tracks: horizontal bands of the control holding items side by side, and the video track
// (title, a transition and a photo per photo, credits).
#pragma once

#include <QPoint>

#include <memory>
#include <string>
#include <vector>

class CDVDImage;
class CTimelineCtrl;
class CTimelineItem;
class QPainter;

class CTimelineTrack {
public:
    CTimelineTrack(CTimelineCtrl* pOwner, int nTop, int nHeight) : m_pOwner(pOwner), m_nTop(nTop), m_nHeight(nHeight) {}
    virtual ~CTimelineTrack();
    CTimelineTrack(const CTimelineTrack&) = delete;
    CTimelineTrack& operator=(const CTimelineTrack&) = delete;

    // Takes the item and places it behind the last one; nWidth 0 means the item's own width. Returns
    // the width used.
    virtual int AddItem(std::unique_ptr<CTimelineItem> pItem, int nWidth);
    virtual void Draw(QPainter& painter);
    // The last item under the point among those in view; null when none.
    virtual CTimelineItem* HitTest(QPoint point);
    virtual int GetTotalDuration() const = 0;
    virtual int SelectItemAt(int nIndex);
    // Every item's selection becomes whether it is this one; its index, -1 when absent.
    virtual int SelectItem(CTimelineItem* pItem);
    void RemoveAllItems();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    CTimelineItem* GetItem(int nIndex) const { return m_items.at(static_cast<size_t>(nIndex)).get(); }
    int IndexOf(const CTimelineItem* pItem) const;
    int GetTop() const { return m_nTop; }
    int GetHeight() const { return m_nHeight; }
    int GetTotalWidth() const { return m_nTotalWidth; }
    CTimelineCtrl* GetOwner() const { return m_pOwner; }

protected:
    // Whether the item's timeline rectangle meets the part of the band in view.
    bool InView(const CTimelineItem& item) const;
    // The outline and centred text drawn in place of an empty track.
    void DrawPlaceholder(QPainter& painter, const std::string& strText) const;

    CTimelineCtrl* m_pOwner;
    std::vector<std::unique_ptr<CTimelineItem>> m_items;
    int m_nTop;
    int m_nHeight;
    int m_nTotalWidth = 0;
};

class CTLVideoTrack : public CTimelineTrack {
public:
    static constexpr int kTop = 0;
    static constexpr int kHeight = 100;
    explicit CTLVideoTrack(CTimelineCtrl* pOwner) : CTimelineTrack(pOwner, kTop, kHeight) {}

    void Draw(QPainter& painter) override;
    int GetTotalDuration() const override;

    // Milliseconds of the items before it; false (and the total) when the item is not on the track.
    bool GetItemOffset(const CTimelineItem* pItem, int& nOffset) const;
    CTimelineItem* GetSelectedItem() const;
    // Selects the photo's item (its transition item when the album has its first transition active)
    // and returns its photo item; the first photo item when the photo is not here; null without any.
    CTimelineItem* FindItemForImage(const CDVDImage* pImage);
    // A photo item passes the transition to its transition item; a transition item takes it.
    void SetItemTransition(CTimelineItem* pItem, int nIndex, const std::string& strName, bool bPreview);
    void SetTransitionAll(int nIndex, const std::string& strName);
};
