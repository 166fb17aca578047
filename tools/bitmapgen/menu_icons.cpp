/*
 * Draws the pictures of menu commands, 16 x 16 each, side by side in one opaque strip. Small
 * painting functions draw single shapes in cell coordinates from 0 to 16. Drawings maps each
 * command id to one of them, or to a lambda that puts a green plus over a base picture.
 * MenuIconStrip walks the commands in the list's order, clips and shifts the painter to that
 * command's cell, and lets the drawing paint on white. One-pixel outlines use half-pixel
 * coordinates so that antialiased lines fall on pixel centres.
 */
#include "menu_icons.h"

#include "shell/menu_toolbar.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Paper is a shade off white: pure white is what shows through.
const QColor kPaper(0xF6, 0xF6, 0xF2);
const QColor kInk(0x40, 0x48, 0x58);
const QColor kBlue(0x2A, 0x6E, 0xC8);
const QColor kGreen(0x3A, 0x9A, 0x4A);
const QColor kRed(0xC8, 0x30, 0x30);
const QColor kGold(0xE8, 0xA8, 0x20);

using Drawing = std::function<void(QPainter&)>;

// A page whose top-right corner is folded: the polygon cuts the corner off, and the polyline draws
// the fold inside it.
void Page(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

// The back of a folder with its tab, then a lighter front flap drawn over it, slanting open.
void Folder(QPainter& p)
{
    p.setPen(QPen(QColor(0x9A, 0x70, 0x10), 1));
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(QColor(0xF5, 0xC8, 0x50));
    p.drawPolygon(QPolygonF({{1.5, 13.5}, {3.5, 7.5}, {15.5, 7.5}, {14.5, 13.5}}));
}

// A blue square with a paper-coloured panel at the top and a dark one at the bottom.
void Disk(QPainter& p)
{
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1));
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(0x20, 0x40, 0x80));
    p.drawRect(QRectF(4, 10, 8, 5));
}

// A sky-blue frame 12 x 10 with a gold sun and a green hill. Plus draws its sign over the frame's
// bottom-right corner.
void Photo(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xCC, 0xE4, 0xFA));
    p.drawRect(QRectF(0.5, 2.5, 12, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QRectF(8, 4, 3, 3));
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({{1, 12}, {5, 6}, {9, 12}}));
}

// The plus is centred at (13, 12). Its horizontal bar runs from x 9 to 17, past the cell, and
// MenuIconStrip's clip cuts it at 16.
void Plus(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(12, 8, 2, 8));
    p.drawRect(QRectF(9, 11, 8, 2));
}

// A dark frame with paper holes down both edges and a light-blue picture between them.
void Film(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(1, 2, 11, 11));
    p.setBrush(kPaper);
    // y takes 3, 5.5, 8 and 10.5, so there are four holes a side; the next value, 13, is past 11
    // and ends the loop.
    for (double y = 3; y <= 11; y += 2.5) {
        p.drawRect(QRectF(2, y, 1.5, 1.2));
        p.drawRect(QRectF(9.5, y, 1.5, 1.2));
    }
    p.setBrush(QColor(0x8C, 0xC0, 0xF0));
    p.drawRect(QRectF(4, 3.5, 5, 8));
}

// Two heads, their stems and a slanted beam, all in one purple fill.
void Note(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x30, 0xA0));
    p.drawEllipse(QRectF(2, 10, 5, 4));
    p.drawEllipse(QRectF(9, 8, 5, 4));
    p.drawRect(QRectF(5.5, 3, 1.5, 9));
    p.drawRect(QRectF(12.5, 1, 1.5, 9));
    p.drawPolygon(QPolygonF({{5.5, 3}, {14, 1}, {14, 3.5}, {5.5, 5.5}}));
}

void Cross(QPainter& p)
{
    // A red X drawn as two diagonals, with round ends.
    p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// Three quarters of a circle from the bottom, the arrow head where it ends pointing down: on the right
// for clockwise, on the left otherwise.
void Turn(QPainter& p, bool bClockwise)
{
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
    // Starting at 270 (the bottom) and sweeping -270 goes clockwise through the left and the top
    // and ends on the right at x 13. A sweep of +270 ends on the left at x 3, which is where the
    // head is drawn.
    p.drawArc(QRectF(3, 3, 10, 10), 270 * 16, (bClockwise ? -270 : 270) * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    const double x = bClockwise ? 13 : 3;
    // The head hangs under the arc's end at the circle's middle height of 8, with its point at
    // 11.5, so it points down.
    p.drawPolygon(QPolygonF({{x - 2.5, 8}, {x + 2.5, 8}, {x, 11.5}}));
}

// A green disc with a paper triangle pointing right.
void Play(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({{6, 4.5}, {6, 11.5}, {11.5, 8}}));
}

void Disc(QPainter& p)
{
    p.setPen(QPen(QColor(0x70, 0x70, 0x78), 1));
    p.setBrush(QColor(0xC8, 0xD0, 0xE8));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(QColor(0xF0, 0xD8, 0xF0));
    // A lighter 60-degree wedge from 30 degrees, drawn over the disc before the paper hole in the
    // middle.
    p.drawPie(QRectF(1.5, 1.5, 13, 13), 30 * 16, 60 * 16);
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

void Gear(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x68, 0x78));
    // The origin moves to the cell's centre (8, 8). Each tooth is drawn at the top and the painter
    // then turns 45 degrees, so eight turns go once round the circle. restore undoes the shift and
    // the rotation before MenuIconStrip's own restore.
    p.save();
    p.translate(8, 8);
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.rotate(45);
    }
    p.drawEllipse(QRectF(-5, -5, 10, 10));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(-2, -2, 4, 4));
    p.restore();
}

// A blue circle with a character in paper colour, drawn from rectangles so that no font decides it.
void Question(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(kPaper, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // The hook: an arc from nine o'clock sweeping 250 degrees clockwise over the top, ending just
    // right of the bottom above the short stem drawn next.
    p.drawArc(QRectF(5, 3.5, 6, 5), 180 * 16, -250 * 16);
    p.drawLine(QPointF(8, 8.5), QPointF(8, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 11, 2, 2));
}

// The same blue circle as Question, with a paper dot over a paper bar.
void Info(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 4, 2, 2));
    p.drawRect(QRectF(7, 7, 2, 5));
}

// A screen on its stand, filled with a picture.
void Screen(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xCC, 0xE4, 0xFA));
    p.drawRect(QRectF(0.5, 1.5, 15, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({{1, 11}, {6, 5}, {11, 11}}));
    p.setBrush(kInk);
    // The stand: a neck under the screen, then a wider foot.
    p.drawRect(QRectF(6, 12, 4, 2));
    p.drawRect(QRectF(4, 14, 8, 1.5));
}

// A photo with a capital T over it, drawn from rectangles.
void Caption(QPainter& p)
{
    Photo(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The bar reaches x 16, the cell's edge, and the stem runs down to y 16, over the photo's
    // bottom right.
    p.drawRect(QRectF(7, 6, 9, 2));
    p.drawRect(QRectF(10.5, 8, 2, 8));
}

// Two photos stacked: an album.
void Album(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 0.5, 12, 10));
    // Photo draws at fixed coordinates, so the painter moves 3 down for it. That leaves the paper
    // rectangle showing above and to the right as a second photo. The move is undone so that Plus,
    // drawn next by the lambda, lands in its usual corner.
    p.translate(0, 3);
    Photo(p);
    p.translate(0, -3);
}

// The list view glyphs: cells of the given size in rows and columns, each with a line for its name
// when bNamed.
void Cells(QPainter& p, double cell, int nColumns, int nRows, bool bNamed)
{
    p.setPen(Qt::NoPen);
    // The cell is shared out evenly: 2 columns and 3 rows give a step of 8 and a rowStep of about
    // 5.33. With cell 3 the name line starts 1 past the square and is 8 - 3 - 2 = 3 wide, centred
    // on the square's height.
    const double step = 16.0 / nColumns;
    const double rowStep = 16.0 / nRows;
    for (int c = 0; c < nColumns; ++c)
        for (int r = 0; r < nRows; ++r) {
            const double x = c * step + 0.5, y = r * rowStep + 0.5;
            p.setBrush(kBlue);
            p.drawRect(QRectF(x, y, cell, cell));
            if (bNamed) {
                p.setBrush(kInk);
                p.drawRect(QRectF(x + cell + 1, y + cell / 2 - 0.5, step - cell - 2, 1));
            }
        }
}

void DetailRows(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(0, 1, 16, 2));
    // A header bar first, then rows at y 5, 8, 11 and 14, each a blue square and two lines; y 17
    // ends the loop.
    for (double y = 5; y < 16; y += 3) {
        p.setBrush(kBlue);
        p.drawRect(QRectF(0.5, y, 2, 2));
        p.setBrush(kInk);
        p.drawRect(QRectF(4, y + 0.5, 5, 1));
        p.drawRect(QRectF(10, y + 0.5, 5, 1));
    }
}

void ThumbnailCells(QPainter& p)
{
    // Four framed pictures, one in each 8 x 8 quarter; each corner shifts the same frame and hill.
    for (const QPointF corner : {QPointF(0, 0), QPointF(8, 0), QPointF(0, 8), QPointF(8, 8)}) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xCC, 0xE4, 0xFA));
        p.drawRect(QRectF(corner + QPointF(0.5, 0.5), QSizeF(6.5, 6.5)));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({corner + QPointF(1, 7), corner + QPointF(3.5, 3.5), corner + QPointF(6, 7)}));
    }
}

const std::map<int, Drawing>& Drawings()
{
    // Built once, on first use, and kept for every later strip. Several ids share a drawing.
    static const std::map<int, Drawing> drawings = {
        {57600, Page},
        {57601, Folder},
        {57603, Disk},
        {32789,
         [](QPainter& p) {
             Photo(p);
             Plus(p);
         }},
        {33996,
         [](QPainter& p) {
             Film(p);
             Plus(p);
         }},
        {32807, Note},
        {32853, Cross},
        {32855, [](QPainter& p) { Turn(p, true); }},
        {32856, [](QPainter& p) { Turn(p, false); }},
        {32852, Play},
        {33948, Disc},
        {32788, Gear},
        {32795, Question},
        {32792, Info},
        {32918, Cross},
        {32919, [](QPainter& p) { Turn(p, true); }},
        {32920, [](QPainter& p) { Turn(p, false); }},
        {32834, Caption},
        {32809, Screen},
        {32923,
         [](QPainter& p) {
             Photo(p);
             Plus(p);
         }},
        {33936,
         [](QPainter& p) {
             Note(p);
             Plus(p);
         }},
        {32925,
         [](QPainter& p) {
             Album(p);
             Plus(p);
         }},
        {32927, [](QPainter& p) { Cells(p, 6, 2, 2, false); }},
        {32928, [](QPainter& p) { Cells(p, 3, 2, 3, true); }},
        {32817, [](QPainter& p) { Cells(p, 2, 2, 4, true); }},
        {32818, DetailRows},
        {32819, ThumbnailCells},
    };
    return drawings;
}

} // namespace

QImage MenuIconStrip(std::span<const int> commands)
{
    const int nCount = static_cast<int>(commands.size());
    // Format_RGB32 has no alpha, so the strip is opaque and white marks what shows through.
    QImage strip(kMenuIconSize * nCount, kMenuIconSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < nCount; ++i) {
        const auto drawing = Drawings().find(commands[static_cast<size_t>(i)]);
        // One id without a drawing ends the whole strip as a null image, so the caller gets no
        // strip at all rather than one with a blank cell.
        if (drawing == Drawings().end()) {
            std::fprintf(stderr, "bitmapgen: no menu picture for command %d\n", commands[static_cast<size_t>(i)]);
            return {};
        }
        // The clip keeps each drawing inside its own cell, since Plus reaches past 16, and
        // translate lets every drawing use 0 to 16. save and restore undo both before the next
        // cell, so the cell at index 2 starts at x 32.
        painter.save();
        painter.setClipRect(i * kMenuIconSize, 0, kMenuIconSize, kMenuIconSize);
        painter.translate(i * kMenuIconSize, 0);
        drawing->second(painter);
        painter.restore();
    }
    return strip;
}
