/*
 * Supplies the program's cursors and icons. The drop-copy cursor and the music-clip icon are drawn
 * in code with QPainter. Any other icon id is read through LoadProgramIconFile, and any other
 * cursor id falls back to the standard arrow.
 */
#include "ui/program_resources.h"

#include "ui/program_bitmap.h"

#include <QPainter>
#include <QPolygon>

namespace ui {

namespace {

// 32 x 32 in black and white: the arrow with its tip at (0, 0), and a boxed plus below its right.
QPixmap DropCopyPicture()
{
    QPixmap picture(32, 32);
    // The picture starts transparent, so only the drawn shapes show around the cursor.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A white arrow outlined in black. Its tip at (0, 0) is the cursor's hotspot.
    const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
    painter.drawPolygon(arrow);
    painter.drawRect(11, 19, 10, 10);
    // The horizontal and vertical strokes cross at (16, 24), the centre of the box drawn above.
    painter.drawLine(13, 24, 19, 24);
    painter.drawLine(16, 21, 16, 27);
    return picture;
}

QPixmap MusicClipPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page, its top-right corner folded.
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    // The outline runs diagonally from (21, 1) to (27, 7), and the polyline below draws the fold's
    // inner edges.
    painter.drawPolygon(QPolygon({{5, 1}, {21, 1}, {27, 7}, {27, 30}, {5, 30}}));
    painter.drawPolyline(QPolygon({{21, 1}, {21, 7}, {27, 7}}));
    painter.setPen(QColor(20, 60, 160));
    painter.setBrush(QColor(40, 110, 220));
    // With antialiasing on, the half-pixel origin puts the one-pixel outline on pixel centres,
    // which keeps it sharp.
    painter.drawEllipse(QRectF(8.5, 10.5, 16, 16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A white triangle pointing right inside the blue circle.
    painter.drawPolygon(QPolygon({{14, 14}, {14, 23}, {21, 18}}));
    return picture;
}

} // namespace

QCursor LoadProgramCursor(int nId)
{
    if (nId == IDC_DROP_COPY) {
        // The static picture is drawn once, on the first request, and reused after that.
        static const QPixmap picture = DropCopyPicture();
        return QCursor(picture, 0, 0);
    }
    return QCursor(Qt::ArrowCursor);
}

QPixmap LoadProgramIcon(int nId)
{
    // Unlike the cursor, this icon is drawn again on every call.
    if (nId == IDI_MUSIC_CLIP)
        return MusicClipPicture();
    // A missing file gives a null image and so a null pixmap.
    return QPixmap::fromImage(LoadProgramIconFile(nId));
}

} // namespace ui
