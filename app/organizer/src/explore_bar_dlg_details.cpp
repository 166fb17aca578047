// How the explore bar's list draws its entries: the details view's rows across six columns under a
// header whose titles sort the list, and the thumbnail view's entries in the skin's frames.
#include "organizer/explore_bar_dlg.h"

#include "ui/skin_misc_bitmaps.h"
#include "ui/system_image_list.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace {

// The texts of columns 1 to 5 ride on the list items from this role on.
constexpr int kColumnRole = Qt::UserRole;

// One entry per details column: the header title, the section's starting width in pixels, and an
// alignment that serves both the title and that column's cell text in the delegate.
struct ColumnTitle {
    const char* pszText;
    int nWidth;
    Qt::Alignment alignment;
};
// Indexed by column number. Column 0 is the name, drawn from the item's own text and icon; columns
// 1 to 5 are read from kColumnRole + column, which ShowColumns fills.
constexpr ColumnTitle kColumnTitles[kExploreColumns] = {{"Name", 200, Qt::AlignLeft},
                                                        {"Size", 80, Qt::AlignRight},
                                                        {"Type", 100, Qt::AlignLeft},
                                                        {"Modified", 130, Qt::AlignLeft},
                                                        {"Photo/File Date", 140, Qt::AlignLeft},
                                                        {"Dimensions", 100, Qt::AlignLeft}};

// Pixels kept clear on each side of a cell's text, and between the skin's sort arrow and its
// section's right edge.
constexpr int kCellMargin = 4;

// The thumbnail view's entry: a 78 x 78 frame, the picture 7 pixels in, the name in the band below.
constexpr int kFrame = 78;
// A 64-pixel picture area 7 pixels in leaves 7 on the far side too: 7 + 64 + 7 = 78, the frame's
// size.
constexpr int kPictureInset = 7;
constexpr int kPictureSize = 64;
// With no picture, the system icon's top left sits 23 pixels in on both axes.
constexpr int kIconInset = 23;
// The name band runs from y 78 to y 94, 16 pixels high, so sizeHint's 78 x 94 covers the frame and
// the band together.
constexpr int kNameTop = 78;
constexpr int kNameBottom = 94;

} // namespace

// The column titles; with the skin's sort arrows, the sorted title shows the skin's arrow on its right
// in place of the style's.
class CExploreHeader : public QHeaderView {
public:
    // Horizontal, as the titles sit above the list's columns; CreateDetailsHeader parents it to
    // the list pane.
    explicit CExploreHeader(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent) {}

    // Index 0 is drawn for ascending order and 1 for descending. Only the pointer is kept, so the
    // array must outlive the header or be replaced; null brings back the style's own indicator.
    // The repaint shows the change at once.
    void SetSortArrows(const std::array<QImage, 2>* pArrows)
    {
        m_pArrows = pArrows;
        viewport()->update();
    }

protected:
    // With skin arrows set, the style is told there is no sort indicator, so it draws none and
    // paintSection's arrow is the only one shown.
    void initStyleOptionForIndex(QStyleOptionHeader* pOption, int nSection) const override
    {
        QHeaderView::initStyleOptionForIndex(pOption, nSection);
        if (m_pArrows)
            pOption->sortIndicator = QStyleOptionHeader::None;
    }

    void paintSection(QPainter* pPainter, const QRect& rect, int nSection) const override
    {
        // The style leaves the painter clipped to what it drew last.
        pPainter->save();
        // save and restore undo the clip the style leaves behind, which would otherwise cut off
        // the arrow drawn below.
        QHeaderView::paintSection(pPainter, rect, nSection);
        pPainter->restore();
        // Only the section the header marks as sorted gets an arrow, and only while ShowSortMark
        // has the indicator shown.
        if (!m_pArrows || !isSortIndicatorShown() || sortIndicatorSection() != nSection)
            return;
        const QImage& arrow = (*m_pArrows)[sortIndicatorOrder() == Qt::AscendingOrder ? 0 : 1];
        // Right-aligned and vertically centred: for a section spanning x 0 to 199 and a 9-pixel
        // arrow, x = 199 - 9 - 4 = 186.
        pPainter->drawImage(rect.right() - arrow.width() - kCellMargin, rect.center().y() - arrow.height() / 2, arrow);
    }

private:
    const std::array<QImage, 2>* m_pArrows = nullptr;
};

// One delegate for every list mode: thumbnails go to DrawThumbnailItem, the details view draws
// rows across the header's columns, and any other mode falls back to the default. The mode is read
// from m_bar on each call, so a mode switch needs only a relayout.
class CExploreBarDlg::CDetailsDelegate : public QStyledItemDelegate {
public:
    // Parented to the list widget, so it is deleted with the list; the bar and header it refers to
    // must live at least as long.
    CDetailsDelegate(const CExploreBarDlg& bar, const QHeaderView& header)
        : QStyledItemDelegate(bar.m_listFiles), m_bar(bar), m_header(header)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_bar.m_bThumbnails)
            return {kFrame, kNameBottom};
        if (!m_bar.IsDetailsView())
            return QStyledItemDelegate::sizeHint(option, index);
        // A details row is as wide as the header's total length, so scrolling the list reaches
        // every column; its height is the taller of text and icon plus 4, e.g. a 15-pixel font and
        // 16-pixel icon give 20.
        return {m_header.length(), std::max(option.fontMetrics.height(), option.decorationSize.height()) + 4};
    }

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_bar.m_bThumbnails) {
            const bool bSelected = option.state & QStyle::State_Selected;
            // Frame 0 is unselected, 1 selected in a focused list, 2 selected without focus;
            // DrawThumbnailItem picks the skin image with that index.
            const int nFrame = !bSelected ? 0 : m_bar.m_listFiles->hasFocus() ? 1 : 2;
            m_bar.DrawThumbnailItem(*pPainter, option.rect.topLeft(), option.fontMetrics, index.row(), nFrame);
            return;
        }
        if (!m_bar.IsDetailsView()) {
            QStyledItemDelegate::paint(pPainter, option, index);
            return;
        }
        // The copy receives the item's text, icon and state, and the style's panel paints the
        // selection or hover background across the whole row before any cell is drawn.
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QWidget* pList = option.widget;
        QStyle* pStyle = pList ? pList->style() : QApplication::style();
        pStyle->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, pPainter, pList);
        const bool bSelected = option.state & QStyle::State_Selected;
        pPainter->save();
        pPainter->setPen(option.palette.color(bSelected ? QPalette::HighlightedText : QPalette::Text));
        for (int nColumn = 0; nColumn < kExploreColumns; ++nColumn) {
            // Cells follow the header's section positions and sizes, so a resized or hidden
            // section moves the text with it.
            QRect cell(option.rect.left() + m_header.sectionPosition(nColumn), option.rect.top(),
                       m_header.sectionSize(nColumn), option.rect.height());
            if (m_header.isSectionHidden(nColumn) || cell.width() <= 0)
                continue;
            cell.adjust(kCellMargin, 0, -kCellMargin, 0);
            // Column 0 uses the item's display text; the other columns read their strings from the
            // per-column data roles.
            QString text = nColumn == 0 ? row.text : index.data(kColumnRole + nColumn).toString();
            if (nColumn == 0 && !row.icon.isNull()) {
                const QSize icon = option.decorationSize;
                const QRect iconRect(cell.left(), cell.top() + (cell.height() - icon.height()) / 2, icon.width(),
                                     icon.height());
                // The icon sits at the cell's left, centred vertically; the text then starts
                // kCellMargin pixels past its right edge.
                row.icon.paint(pPainter, iconRect);
                cell.setLeft(iconRect.right() + 1 + kCellMargin);
            }
            // Text too long for the cell is cut with an ellipsis at its end.
            text = option.fontMetrics.elidedText(text, Qt::ElideRight, cell.width());
            pPainter->drawText(cell, int(kColumnTitles[nColumn].alignment | Qt::AlignVCenter), text);
        }
        // Restores the pen that was switched to the text or highlighted-text colour above.
        pPainter->restore();
    }

private:
    const CExploreBarDlg& m_bar;
    const QHeaderView& m_header;
};

// Builds the titles on an empty model of kExploreColumns columns, since the header needs a model
// only for its section count and titles. The header starts hidden. It installs the delegate, so
// m_listFiles must already exist. The connections sort the list on a title click, relayout the
// rows when a section is resized (the delegate's row width depends on the header's length), and
// keep the titles above their columns as the list scrolls horizontally.
void CExploreBarDlg::CreateDetailsHeader(QWidget* pListPane)
{
    auto* pTitles = new QStandardItemModel(0, kExploreColumns, pListPane);
    m_pHeader = new CExploreHeader(pListPane);
    m_pHeader->setModel(pTitles);
    for (int nColumn = 0; nColumn < kExploreColumns; ++nColumn) {
        pTitles->setHeaderData(nColumn, Qt::Horizontal, QString::fromUtf8(kColumnTitles[nColumn].pszText));
        pTitles->setHeaderData(nColumn, Qt::Horizontal, QVariant::fromValue(kColumnTitles[nColumn].alignment),
                               Qt::TextAlignmentRole);
        // The starting widths add up to 200 + 80 + 100 + 130 + 140 + 100 = 750 pixels.
        m_pHeader->resizeSection(nColumn, kColumnTitles[nColumn].nWidth);
    }
    // Without stretching, the header's length stays the sum of its sections and a wider pane does
    // not widen the last column.
    m_pHeader->setStretchLastSection(false);
    // One line of titles: the header's own hint makes room for what an empty model never shows.
    m_pHeader->setFixedHeight(m_pHeader->fontMetrics().height() + 8);
    // Clickable sections are needed for sectionClicked to fire and reach SortFileList.
    m_pHeader->setSectionsClickable(true);
    m_pHeader->hide();
    m_listFiles->setItemDelegate(new CDetailsDelegate(*this, *m_pHeader));
    connect(m_pHeader, &QHeaderView::sectionClicked, this, [this](int nColumn) { SortFileList(nColumn); });
    connect(m_pHeader, &QHeaderView::sectionResized, this, [this] {
        // doItemsLayout re-asks every row for its size hint, whose width follows the header's new
        // length.
        m_listFiles->doItemsLayout();
        m_listFiles->viewport()->update();
    });
    connect(m_listFiles->horizontalScrollBar(), &QScrollBar::valueChanged, m_pHeader,
            [this](int nOffset) { m_pHeader->setOffset(IsDetailsView() ? nOffset : 0); });
}

// Copies columns 1 to 5 of the row into the item's data roles; column 0 is skipped, as the name is
// the item's own text. nRow must be valid in both m_listFiles and m_rows, since neither lookup is
// checked.
void CExploreBarDlg::ShowColumns(int nRow)
{
    QListWidgetItem* pItem = m_listFiles->item(nRow);
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    for (int nColumn = 1; nColumn < kExploreColumns; ++nColumn)
        pItem->setData(kColumnRole + nColumn, QString::fromStdString(row.columns[static_cast<size_t>(nColumn)]));
}

// The indicator shows only in the details view and only when a sort column is set (m_nSortColumn
// not negative).
void CExploreBarDlg::ShowSortMark()
{
    const bool bShown = IsDetailsView() && m_nSortColumn >= 0;
    m_pHeader->setSortIndicatorShown(bShown);
    if (bShown)
        m_pHeader->setSortIndicator(m_nSortColumn, m_bSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Keeps only the pointer, so the skin's bitmaps must outlive the bar or be replaced. The relayout
// and repaint redraw the entries with the new frames and arrows.
void CExploreBarDlg::SetMiscBitmaps(const CSkinMiscBitmaps* pBitmaps)
{
    m_pMiscBitmaps = pBitmaps;
    // A skin without its arrows leaves the style's.
    const bool bArrows = pBitmaps && !pBitmaps->m_sortArrows[0].isNull() && !pBitmaps->m_sortArrows[1].isNull();
    // The cast holds because CreateDetailsHeader creates m_pHeader as a CExploreHeader.
    static_cast<CExploreHeader*>(m_pHeader)->SetSortArrows(bArrows ? &pBitmaps->m_sortArrows : nullptr);
    m_listFiles->doItemsLayout();
    m_listFiles->viewport()->update();
}

// A row outside m_rows draws nothing. The skin's frame is used when it holds at least three
// images, one for each nFrame from 0 to 2; otherwise a white square gets a grey border, or the
// highlight colour for a selected entry.
void CExploreBarDlg::DrawThumbnailItem(QPainter& painter, QPoint corner, const QFontMetrics& metrics, int nRow,
                                       int nFrame) const
{
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()))
        return;
    const Row& row = m_rows[static_cast<size_t>(nRow)];
    if (m_pMiscBitmaps && m_pMiscBitmaps->m_thumbnailFrames.GetImageCount() >= 3) {
        painter.drawImage(corner, m_pMiscBitmaps->m_thumbnailFrames.GetImage(nFrame));
    } else {
        painter.fillRect(QRect(corner, QSize(kFrame, kFrame)), Qt::white);
        painter.setPen(nFrame == 0 ? QColor(0xB0, 0xB0, 0xB0) : m_listFiles->palette().color(QPalette::Highlight));
        // One pixel smaller, because a one-pixel drawRect reaches one pixel beyond its rectangle's
        // size.
        painter.drawRect(QRect(corner, QSize(kFrame - 1, kFrame - 1)));
    }
    if (!row.picture.isNull()) {
        // Centres the picture in the 64-pixel area: a 64 x 48 picture gets an inset of (7, 7 + 8)
        // = (7, 15).
        const QPoint inset(kPictureInset + (kPictureSize - row.picture.width()) / 2,
                           kPictureInset + (kPictureSize - row.picture.height()) / 2);
        painter.drawImage(corner + inset, row.picture);
    } else {
        painter.drawPixmap(corner + QPoint(kIconInset, kIconInset), CSystemImageList::Large().GetImage(row.nIconIndex));
    }
    // The white band under the frame holds the name on one line, centred and cut with an ellipsis
    // to the frame's 78-pixel width.
    const QRect band(corner.x(), corner.y() + kNameTop, kFrame, kNameBottom - kNameTop);
    painter.fillRect(band, Qt::white);
    painter.setPen(Qt::black);
    // The name comes from the list item, so nRow must also be a row of m_listFiles.
    const QString name = m_listFiles->item(nRow)->text();
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(name, Qt::ElideRight, band.width()));
}

// Renders one entry as a thumbnail with frame 1 on a pixmap the size of its rect in the list,
// filled with the list's base colour first. A missing item or an empty rect gives a null pixmap.
QPixmap CExploreBarDlg::CreateItemDragImage(int nIndex) const
{
    const QListWidgetItem* pItem = m_listFiles->item(nIndex);
    if (!pItem)
        return {};
    const QRect rect = m_listFiles->visualItemRect(pItem);
    if (rect.isEmpty())
        return {};
    QPixmap image(rect.size());
    image.fill(m_listFiles->palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(m_listFiles->font());
    DrawThumbnailItem(painter, {0, 0}, painter.fontMetrics(), nIndex, 1);
    return image;
}
