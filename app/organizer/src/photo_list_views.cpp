/*
 * Draws and drives the two views of a photo list: a details tree and a thumbnail icon view that
 * shares the tree's model and selection model, so a selection made in one view shows in the other.
 * The delegate paints each cell as a frame, then the picture or a placeholder, then the slide's
 * status icons, then an elided caption. Drop marks are a data role on column 0 of the tree's
 * items; both views set it through MarkRows and draw marked rows as selected. Neither view starts
 * a Qt drag: startDrag passes the cursor point to the m_onBeginDrag callback.
 */
#include "organizer/photo_list_views.h"

#include "ui/image_list.h"
#include "ui/message_event.h"
#include "ui/virtual_key.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <vector>

namespace photolist {

namespace {

CDVDImage* SlideOf(const QModelIndex& index)
{
    // The slide is stored in column 0 as an integer; a row without it yields 0, which becomes a
    // null pointer.
    return reinterpret_cast<CDVDImage*>(index.siblingAtColumn(0).data(kSlideRole).value<quintptr>());
}

// The status icons of a slide, left to right: overlays, subtitle, auto-adjust exposure.
std::vector<int> StatusIcons(const CDVDImage& slide)
{
    std::vector<int> icons;
    const CDVDAlbumImage* pAlbum = slide.Get_pDVDAlbum();
    // The overlay icon appears when either the slide or its album has any sprites.
    if (slide.Get_nSprintCount() > 0 || (pAlbum && pAlbum->Get_nSpriteCount() > 0))
        icons.push_back(2);
    if (!slide.Get_strOrgSubtilte().empty())
        icons.push_back(3);
    if (slide.Get_nAutoAdjustLevel() != 0)
        icons.push_back(0);
    return icons;
}

} // namespace

void DrawCellFrame(QPainter& painter, QPoint at, const ThumbnailLook& look, int nFrame, const QPalette& palette)
{
    const QImage frame = look.pFrames ? look.pFrames->GetImage(nFrame) : QImage();
    if (!frame.isNull()) {
        painter.drawImage(at, frame);
        return;
    }
    // Without the skin: a white cell with a border that shows the state.
    const QRect cell(at, QSize(kCellWidth, kCellHeight));
    painter.fillRect(cell, Qt::white);
    // The border colour is indexed by frame: light grey for a normal cell, the palette highlight
    // for a focused selection or a drop mark, and mid grey for a selection without focus. A normal
    // cell gets a 1-pixel pen and the others get 2.
    const QColor border[] = {QColor(192, 192, 192), palette.color(QPalette::Highlight), QColor(128, 128, 128)};
    painter.setPen(QPen(border[nFrame], nFrame == 0 ? 1 : 2));
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
}

void DrawCellPicture(QPainter& painter, QPoint at, const QModelIndex& index, const ThumbnailLook& look)
{
    const QImage thumbnail = index.siblingAtColumn(0).data(kThumbnailRole).value<QImage>();
    if (!thumbnail.isNull()) {
        // The picture keeps its aspect ratio, fills kThumbnailRect in one dimension, and is then
        // centred in that rect moved to the cell.
        const QSize size = thumbnail.size().scaled(kThumbnailRect.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        target.moveCenter(kThumbnailRect.translated(at).center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, thumbnail);
    } else if (const QImage placeholder = look.pPlaceholder ? look.pPlaceholder->GetImage(0) : QImage();
               !placeholder.isNull()) {
        painter.drawImage(at + kPlaceholderAt, placeholder);
    }
}

void DrawCellText(QPainter& painter, QPoint at, const QString& text, const QFontMetrics& metrics)
{
    // The caption band lies just below the kCellHeight cell and spans its full width; text that is
    // too long ends in an ellipsis on the right.
    const QRect band(at.x(), at.y() + kCellHeight, kCellWidth, kTextBandHeight);
    painter.fillRect(band, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, band.width()));
}

void CThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const QPoint at = option.rect.topLeft();
    const bool bSelected = option.state & QStyle::State_Selected;
    const bool bFocus = option.widget && option.widget->hasFocus();
    const bool bDropMark = index.data(kDropMarkRole).toBool();
    // A drop mark always gives frame 1. A row selected while the view widget has focus also gives
    // 1, selected without focus gives 2, and anything else gives 0.
    const int nFrame = bDropMark || (bSelected && bFocus) ? 1 : bSelected ? 2 : 0;
    DrawCellFrame(*painter, at, m_look, nFrame, option.palette);
    DrawCellPicture(*painter, at, index, m_look);

    if (const CDVDImage* pSlide = SlideOf(index); pSlide && m_look.pStatusIcons) {
        // Icons start 1 pixel in from the left with their tops 32 pixels above the cell's bottom
        // edge, and each one steps 11 pixels right.
        QPoint iconAt(at.x() + 1, option.rect.bottom() + 1 - 32);
        for (const int nIcon : StatusIcons(*pSlide)) {
            painter->drawImage(iconAt, m_look.pStatusIcons->GetImage(nIcon));
            iconAt.rx() += 11;
        }
    }

    painter->setFont(option.font);
    DrawCellText(*painter, at, index.data(Qt::DisplayRole).toString(), option.fontMetrics);
    // Restoring here keeps the font, pen and render hints from carrying over into the next cell.
    painter->restore();
}

} // namespace photolist

namespace {

int RowAt(const QAbstractItemView& view, QPoint client)
{
    const QModelIndex index = view.indexAt(client);
    // A point over no item gives -1.
    return index.isValid() ? index.row() : -1;
}

void MarkRows(QTreeWidget& rows, int nItem, bool bOn)
{
    // An nItem of -1 sets or clears the mark on every row; any other value touches only that row.
    for (int i = 0; i < rows.topLevelItemCount(); ++i)
        if (nItem == -1 || i == nItem)
            rows.topLevelItem(i)->setData(0, photolist::kDropMarkRole, bOn);
}

} // namespace

CPhotoListCtrl::CPhotoListCtrl(QWidget* parent) : CBufferedListCtrl(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

int CPhotoListCtrl::DropItemAt(QPoint client) const
{
    return RowAt(*this, client);
}

void CPhotoListCtrl::SetDropMark(int nItem, bool bOn)
{
    MarkRows(*this, nItem, bOn);
    // repaint draws at once, so the mark shows before control returns to the drag.
    viewport()->repaint();
}

void CPhotoListCtrl::startDrag(Qt::DropActions)
{
    // The drag is the page's own (the organizer's drag family), not the platform's.
    if (m_onBeginDrag)
        m_onBeginDrag(viewport()->mapFromGlobal(QCursor::pos()));
}

void CPhotoListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row(option);
    // The selected state is set on a copy of the option, so the real selection is left untouched.
    if (index.siblingAtColumn(0).data(photolist::kDropMarkRole).toBool())
        row.state |= QStyle::State_Selected;
    CBufferedListCtrl::drawRow(painter, row, index);
}

CPhotoThumbView::CPhotoThumbView(CPhotoListCtrl* pRows, QWidget* parent)
    : QListView(parent), m_pRows(pRows), m_pDelegate(new photolist::CThumbnailDelegate(this))
{
    // The selection model must be set after setModel, because setModel installs a fresh selection
    // model of its own.
    setModel(pRows->model());
    setSelectionModel(pRows->selectionModel());
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The rows' selection is whole rows, as the details view makes it.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setGridSize(kSpacing);
    setItemDelegate(m_pDelegate);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

int CPhotoThumbView::DropItemAt(QPoint client) const
{
    return RowAt(*this, client);
}

void CPhotoThumbView::SetDropMark(int nItem, bool bOn)
{
    // The marks go to the tree's items because the shared model belongs to it; only this view's
    // viewport is repainted here.
    MarkRows(*m_pRows, nItem, bOn);
    viewport()->repaint();
}

void CPhotoThumbView::startDrag(Qt::DropActions)
{
    if (m_onBeginDrag)
        m_onBeginDrag(viewport()->mapFromGlobal(QCursor::pos()));
}

void CPhotoThumbView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    // The hint is painted over the items only when the shared tree has no rows and its hint is
    // turned on.
    if (m_pRows->topLevelItemCount() == 0 && m_pRows->IsEmptyHintShown())
        CBufferedListCtrl::PaintEmptyHint(viewport(), m_pRows->GetEmptyHintID());
}

void CPhotoThumbView::keyPressEvent(QKeyEvent* event)
{
    // As the details view does: the page hears every key first.
    if (QWidget* parent = parentWidget())
        if (const int nKey = ui::ToVirtualKey(event->key()))
            ui::PostMessage(parent, CBufferedListCtrl::kKeyDownMessage, nKey, 0);
    QListView::keyPressEvent(event);
}
