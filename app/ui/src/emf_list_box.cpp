/*
 * Shows a wrapping grid of metafile thumbnails, one fixed-size cell for each path added, and
 * reports left clicks to the parent widget. The delegate paints each cell off-screen on a QImage
 * through the program's DC layer. It draws a frame whose colour follows selection and focus, then
 * loads the metafile named by the item's text and zooms it into the cell. The finished image is
 * then copied onto the view's painter.
 */
#include "ui/emf_list_box.h"

#include "draw/dc.h"
#include "korrin/dvd_image.h"
#include "korrin/emf.h"
#include "ui/draw_on_qimage.h"
#include "ui/message_event.h"
#include "ui/mouse_params.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Every cell reports this size, and uniform item sizes let the view lay out rows without asking
// each item.
constexpr int kCell = 40;

CxRect Shrunk(const CxRect& rect, int n)
{
    return {rect.left + n, rect.top + n, rect.right - n, rect.bottom - n};
}

class EmfItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kCell, kCell}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QImage canvas(option.rect.size(), QImage::Format_RGB32);
        canvas.fill(option.palette.color(QPalette::Base));
        {
            CDrawSurface surface = ui::SurfaceOn(canvas);
            CDrawDC dc(surface);
            const CxRect item{0, 0, canvas.width(), canvas.height()};
            COLORREF frame = 0xA0A0A0;
            if (option.state & QStyle::State_Selected)
                frame = option.widget != nullptr && option.widget->hasFocus() ? 0xFF0000 : 0x00FF00;
            dc.SelectPen(PS_SOLID, 1, frame);
            dc.SelectBrush(std::nullopt);
            dc.Rectangle(Shrunk(item, 6));

            CEMF metafile;
            if (metafile.Load(index.data(Qt::DisplayRole).toString().toStdString())) {
                CSize size{item.Width(), item.Height()};
                metafile.GetWidthHeight(size);
                if (size.cx == 0 || size.cy == 0)
                    size = {1, 0};
                CxRect picture;
                // The picture is inset 8 pixels against the frame's 6, leaving a 2-pixel gap
                // inside the frame.
                CDVDImage::CalcZoomRect(Shrunk(item, 8), size, picture, true);
                metafile.Draw(dc, picture);
            }
        }
        painter->drawImage(option.rect.topLeft(), canvas);
    }
};

} // namespace

CEmfListBox::CEmfListBox(QWidget* pParent) : QListWidget(pParent)
{
    setItemDelegate(new EmfItemDelegate(this));
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
}

void CEmfListBox::AddFile(const QString& path)
{
    addItem(path);
}

void CEmfListBox::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the clicked item is already current when the parent hears of
    // the click.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || parentWidget() == nullptr)
        return;
    // Packs the held buttons and modifiers as the first parameter and the click's global screen
    // point as the second; right and middle clicks, and a box without a parent, send nothing.
    ui::SendMessage(parentWidget(), kClickMessage, ui::MouseKeyFlags(event->buttons(), event->modifiers()),
                    ui::PointToLParam(event->globalPosition().toPoint()));
}
