#include "pictures.h"

#include "drawing.h"
#include "theme_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QStringList>

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace skingen {

namespace {

const QColor kShadow(0x80, 0x80, 0x80), kFace(0xC0, 0xC0, 0xC0), kLight(0xDF, 0xDF, 0xDF);

QColor Rgb(unsigned rgb)
{
    return QColor::fromRgb(rgb);
}

void DrawPanel(QPainter& painter, const QRect& rect, const Picture& picture)
{
    QLinearGradient gradient(0, 0, 0, rect.height());
    gradient.setColorAt(0, Rgb(picture.colour).lighter(130));
    gradient.setColorAt(1, Rgb(picture.colour).darker(120));
    painter.fillRect(rect, gradient);
    if (!picture.label.empty())
        DrawFittedLabel(painter, rect, QString::fromStdString(picture.label), Qt::white, rect.height() * 2 / 5, true);
}

void DrawFrame(QPainter& painter, const QRect& rect, const Picture& picture)
{
    const Picture::Border& b = picture.border;
    const int inset = std::max(3, std::min(rect.width(), rect.height()) / 20);
    const bool bEven = b.left == 0 && b.top == 0 && b.right == 0 && b.bottom == 0;
    painter.fillRect(rect, Rgb(picture.colour));
    painter.fillRect(bEven ? rect.adjusted(inset, inset, -inset, -inset)
                           : rect.adjusted(b.left, b.top, -b.right, -b.bottom),
                     Qt::white);
}

void DrawIcons(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, Rgb(picture.key));
    const QStringList words = QString::fromStdString(picture.label).split(' ');
    const int cell = rect.width() / static_cast<int>(words.size());
    for (int i = 0; i < words.size(); ++i)
        DrawFittedLabel(painter, QRect(i * cell, 0, cell, rect.height()), words[i], Rgb(picture.colour), rect.height(),
                        true);
}

// A gear: a toothed wheel round a hole, in the colour.
void DrawGear(QPainter& painter, const QRect& cell, const QColor& colour)
{
    const QPointF centre = QRectF(cell).center();
    const double outer = cell.width() * 0.44, inner = cell.width() * 0.32, hole = cell.width() * 0.13;
    constexpr int kTeeth = 8;
    QPolygonF wheel;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two points out, two points in, a quarter of a tooth's angle each.
        const double angle = (i - 0.5) * M_PI / (kTeeth * 2);
        const double radius = (i % 4 < 2) ? outer : inner;
        wheel << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(wheel);
    path.addEllipse(centre, hole, hole);
    painter.fillPath(path, colour);
}

// A stack of two photos: the one behind outlined, the one in front framed white with a hill and a sun.
void DrawAlbum(QPainter& painter, const QRect& cell, const QColor& colour)
{
    const int s = cell.width();
    const QRect back(cell.left() + s * 8 / 32, cell.top() + s * 3 / 32, s * 21 / 32, s * 17 / 32);
    const QRect front(cell.left() + s * 3 / 32, cell.top() + s * 11 / 32, s * 22 / 32, s * 18 / 32);
    painter.fillRect(back, colour.lighter(150));
    painter.fillRect(back.adjusted(2, 2, -2, -2), Qt::white);
    painter.fillRect(front, colour);
    const QRect picture = front.adjusted(2, 2, -2, -2);
    painter.fillRect(picture, QColor(0xBF, 0xDD, 0xF5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF2, 0xB6, 0x1D));
    painter.drawEllipse(QPoint(picture.right() - s / 8, picture.top() + s / 8), s / 16, s / 16);
    painter.setBrush(QColor(0x3C, 0x8D, 0x3C));
    painter.drawPolygon(QPolygon({picture.bottomLeft(), QPoint(picture.left() + picture.width() * 2 / 5, picture.top() + picture.height() / 3),
                                  QPoint(picture.left() + picture.width() * 3 / 5, picture.top() + picture.height() * 2 / 3),
                                  QPoint(picture.left() + picture.width() * 4 / 5, picture.top() + picture.height() / 2),
                                  picture.bottomRight()}));
}

// Drawn without smoothing: an edge pixel blended with the key colour would stay visible once the key is
// made transparent.
void DrawPictograms(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, Rgb(picture.key));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QStringList words = QString::fromStdString(picture.label).split(' ');
    const int cell = rect.width() / static_cast<int>(words.size());
    for (int i = 0; i < words.size(); ++i) {
        const QRect box(i * cell, 0, cell, rect.height());
        if (words[i] == "settings")
            DrawGear(painter, box, Rgb(picture.colour));
        else
            DrawAlbum(painter, box, Rgb(picture.colour));
    }
}

// Exactly the three grey tones, so that the program's mapping catches every pixel.
void DrawArrow(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, kFace);
    const int w = rect.width(), h = rect.height();
    const bool up = picture.label == "up";
    const QPolygon triangle = up ? QPolygon({QPoint(w / 2, 1), QPoint(w - 3, h - 2), QPoint(2, h - 2)})
                                 : QPolygon({QPoint(2, 1), QPoint(w - 3, 1), QPoint(w / 2, h - 2)});
    painter.setPen(kShadow);
    painter.setBrush(kShadow);
    painter.drawPolygon(triangle);
    painter.setPen(kLight);
    painter.drawLine(up ? triangle[1] : triangle[2], up ? triangle[0] : triangle[1]);
}

// The list draws each row's bitmap at (6, 2) and the album's 38 x 44 thumbnail at (34, 13) of the row:
// the well frames the thumbnail, clear of the number on its left and the texts from x = 92 on.
void DrawAlbumRow(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, Rgb(picture.colour));
    painter.setPen(Rgb(picture.colour).darker(140));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QRect thumbnail(34 - 6, 13 - 2, 38, 44);
    painter.fillRect(thumbnail.adjusted(-2, -2, 2, 2), Qt::white);
    painter.drawRect(thumbnail.adjusted(-3, -3, 2, 2));
}

// Cells narrower than a tile are bands of a longer bar (left, middle, right): they are filled edge to
// edge; wider ones are rounded tiles, whose black corners are the image list's mask.
void DrawCells(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, Qt::black);
    const QStringList words = QString::fromStdString(picture.label).split(' ');
    const int cell = rect.width() / static_cast<int>(words.size());
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < words.size(); ++i) {
        const QColor colour = Rgb(words[i].toUInt(nullptr, 16));
        const QRect tile =
            cell >= 30 ? QRect(i * cell + 2, 2, cell - 4, rect.height() - 4) : QRect(i * cell, 0, cell, rect.height());
        QLinearGradient gradient(0, tile.top(), 0, tile.bottom());
        gradient.setColorAt(0, colour.lighter(125));
        gradient.setColorAt(1, colour.darker(115));
        painter.setPen(cell >= 30 ? colour.darker(150) : Qt::NoPen);
        painter.setBrush(gradient);
        if (cell >= 30)
            painter.drawRoundedRect(tile.adjusted(0, 0, -1, -1), 6, 6);
        else
            painter.fillRect(tile, gradient);
    }
}

// A header band: the colour deepening to the right under a light sheen, the slot's icon large and faint
// behind the right end and small and clear in front of it. False when the icon cannot be drawn.
bool DrawHint(QPainter& painter, const QRect& rect, const Picture& picture)
{
    const QColor colour = Rgb(picture.colour);
    QLinearGradient band(0, 0, rect.width(), 0);
    band.setColorAt(0, colour.lighter(160));
    band.setColorAt(0.55, colour.lighter(115));
    band.setColorAt(1, colour);
    painter.fillRect(rect, band);
    QLinearGradient sheen(0, 0, 0, rect.height());
    sheen.setColorAt(0, QColor(255, 255, 255, 90));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    painter.fillRect(rect, sheen);
    painter.fillRect(QRect(0, rect.height() - 2, rect.width(), 2), colour.darker(130));
    const int big = rect.height() * 2;
    const QImage watermark = ThemeIcon(picture.label, big, QColor(255, 255, 255));
    const int small = rect.height() - 16;
    const QImage icon = ThemeIcon(picture.label, small, QColor(255, 255, 255));
    if (watermark.isNull() || icon.isNull())
        return false;
    painter.setOpacity(0.18);
    painter.drawImage(rect.width() - big + big / 5, (rect.height() - big) / 2, watermark);
    painter.setOpacity(1);
    painter.drawImage(rect.width() - small - 14, 8, icon);
    return true;
}

// A null image when a picture that needs the icon theme cannot be drawn.
QImage Drawn(const Picture& picture)
{
    QImage image = BlankPicture(picture.width, picture.height);
    QPainter painter(&image);
    switch (picture.look) {
    case Look::Panel: DrawPanel(painter, image.rect(), picture); break;
    case Look::Frame: DrawFrame(painter, image.rect(), picture); break;
    case Look::Icon: DrawIcons(painter, image.rect(), picture); break;
    case Look::Arrow: DrawArrow(painter, image.rect(), picture); break;
    case Look::AlbumRow: DrawAlbumRow(painter, image.rect(), picture); break;
    case Look::Cells: DrawCells(painter, image.rect(), picture); break;
    case Look::Hint:
        if (!DrawHint(painter, image.rect(), picture))
            return {};
        break;
    case Look::Pictogram: DrawPictograms(painter, image.rect(), picture); break;
    }
    return image;
}

QImage Flat(const Picture& picture, int red, int index)
{
    QImage image = BlankPicture(picture.width, picture.height);
    const QColor own(red, 0, index);
    image.fill(own);
    if (picture.look == Look::Arrow) {
        QPainter painter(&image);
        const int band = picture.width / 4;
        const QColor bands[] = {kShadow, kFace, kLight};
        for (int i = 0; i < 3; ++i)
            painter.fillRect(QRect(i * band, 0, band, picture.height), bands[i]);
    }
    return image;
}

} // namespace

bool WritePictures(const std::vector<Picture>& pictures, int red, Style style, const std::filesystem::path& folder)
{
    for (size_t j = 0; j < pictures.size(); ++j) {
        const Picture& picture = pictures[j];
        const QImage image = style == Style::Flat ? Flat(picture, red, static_cast<int>(j)) : Drawn(picture);
        if (image.isNull() || !SaveBitmap(image, folder / picture.file))
            return false;
    }
    return true;
}

} // namespace skingen
