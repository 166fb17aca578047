// The two views of the photo page's list. The rows live in the details view (a report list, one row per
// slide); the thumbnail view shows the same rows as 112 x 102 cells over the same model and selection,
// so whatever the page does to the rows shows in both. Both mark the row a drag would drop before, and
// both tell the page when the user starts dragging.
#pragma once

#include "ui/buffered_list_ctrl.h"
#include "ui/drop_marks.h"

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

class CImageList;

namespace photolist {

// Item data roles of a row (column 0).
inline constexpr int kSlideRole = Qt::UserRole;         // the slide (CDVDImage*), the album's
inline constexpr int kThumbnailRole = Qt::UserRole + 1; // the loaded thumbnail (QImage, 104 x 78 at most)
inline constexpr int kDropMarkRole = Qt::UserRole + 2;  // a drag would drop before this row
inline constexpr int kStatusRole = Qt::UserRole + 3;    // the status icons that apply, in drawing order

// The skin's image lists the thumbnails are drawn with; any may be missing (then plain drawing).
struct ThumbnailLook {
    const CImageList* pFrames = nullptr;      // 112 x 86: normal, selected with focus or drop, without focus
    const CImageList* pPlaceholder = nullptr; // image 0
    const CImageList* pStatusIcons = nullptr; // 0 auto-adjust exposure, 2 overlays, 3 subtitle
};

// Where the pieces of a cell lie, from its top-left.
inline constexpr int kCellWidth = 112;
inline constexpr int kCellHeight = 86;
inline constexpr int kTextBandHeight = 16;
inline constexpr QRect kThumbnailRect{4, 4, 104, 78};
inline constexpr QPoint kPlaceholderAt{45, 27};

// The pieces of a cell, each drawn from the cell's top-left corner: the frame (0 normal, 1 selected in the
// focused list or a drop target, 2 selected without the focus), the row's thumbnail or else the
// placeholder, and the text centred in the band below the cell.
void DrawCellFrame(QPainter& painter, QPoint at, const ThumbnailLook& look, int nFrame, const QPalette& palette);
void DrawCellPicture(QPainter& painter, QPoint at, const QModelIndex& index, const ThumbnailLook& look);
void DrawCellText(QPainter& painter, QPoint at, const QString& text, const QFontMetrics& metrics);

// Draws one cell: frame, thumbnail or placeholder, status icons, and the text in the band below.
class CThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit CThumbnailDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    void SetLook(const ThumbnailLook& look) { m_look = look; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kCellWidth, kCellHeight + kTextBandHeight};
    }

private:
    ThumbnailLook m_look;
};

} // namespace photolist

// The details view: the page's rows. A drop mark shows as the row's selection colour.
class CPhotoListCtrl : public CBufferedListCtrl, public CDropMarks {
public:
    explicit CPhotoListCtrl(QWidget* parent = nullptr);
    // Called with the point (viewport coordinates) where the user starts dragging the selection.
    void SetBeginDragHandler(std::function<void(QPoint)> handler) { m_onBeginDrag = std::move(handler); }
    int DropItemAt(QPoint client) const override;
    void SetDropMark(int nItem, bool bOn) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<void(QPoint)> m_onBeginDrag;
};

// The thumbnail view over the details view's rows.
class CPhotoThumbView : public QListView, public CDropMarks {
public:
    static constexpr QSize kSpacing{116, 106};

    explicit CPhotoThumbView(CPhotoListCtrl* pRows, QWidget* parent = nullptr);
    void SetLook(const photolist::ThumbnailLook& look) { m_pDelegate->SetLook(look); }
    void SetBeginDragHandler(std::function<void(QPoint)> handler) { m_onBeginDrag = std::move(handler); }
    int DropItemAt(QPoint client) const override;
    void SetDropMark(int nItem, bool bOn) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CPhotoListCtrl* m_pRows;
    photolist::CThumbnailDelegate* m_pDelegate;
    std::function<void(QPoint)> m_onBeginDrag;
};
