// One drag from a list onto the storyboard timeline: the image follows the cursor, and the cursor tells
// whether the timeline item under it takes the drop (the drop cursor 293) or not (the slashed circle).
// The list's viewport holds the mouse while the drag runs.
#pragma once

#include "ui/drag_image_window.h"
#include "ui/timeline_drop_site.h"

#include <QCursor>
#include <QPointer>

#include <memory>
#include <vector>

class CTimelineDrag {
public:
    explicit CTimelineDrag(std::vector<CTimelineDropSite::ItemKind> accepted);
    ~CTimelineDrag();
    CTimelineDrag(const CTimelineDrag&) = delete;
    CTimelineDrag& operator=(const CTimelineDrag&) = delete;

    // hotSpot: the image's point that stays under the cursor; global: where the drag starts.
    void Begin(QWidget* pCapture, const QPixmap& image, QPoint hotSpot, QPoint global);
    bool IsDragging() const { return m_pImage != nullptr; }
    // Moves the image and sets the cursor. The timeline when the item under the point takes the drop,
    // with the point in its client coordinates; else null.
    CTimelineDropSite* Move(QPoint global, QPoint& client);
    // Lets go of the mouse, the image and the cursor; returns what Move returns for the release point.
    CTimelineDropSite* End(QPoint global, QPoint& client);

private:
    CTimelineDropSite* SiteAt(QPoint global, QPoint& client) const;
    void Finish();

    std::vector<CTimelineDropSite::ItemKind> m_accepted;
    std::unique_ptr<CDragImageWindow> m_pImage;
    QPointer<QWidget> m_pCapture;
    QCursor m_hDropCursor;
    QCursor m_hNoCursor{Qt::ForbiddenCursor};
};
