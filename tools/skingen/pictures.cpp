#include "pictures.h"

#include "drawing.h"
#include "theme_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QStringList>

#include <algorithm>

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
    // The label keeps clear of the panel's sides.
    const int margin = rect.width() / 16;
    if (!picture.label.empty())
        DrawFittedLabel(painter, rect.adjusted(margin, 0, -margin, 0), QString::fromStdString(picture.label), Qt::white,
                        rect.height() * 2 / 5, true);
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

// Square pictures on the key colour, one per word of the label: the icon theme's icon of that name in
// the colour. Each pixel is either the colour or the key (no blend at the edges), as an edge pixel mixed
// with the key would stay visible once the key is made transparent. False when an icon cannot be drawn.
bool DrawThemeIcons(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, Rgb(picture.key));
    const QStringList words = QString::fromStdString(picture.label).split(' ');
    const int cell = rect.width() / static_cast<int>(words.size());
    const int size = std::min(cell, rect.height()) * 7 / 8;
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].isEmpty())
            continue;
        QImage icon = ThemeIcon(words[i].toStdString(), size, Rgb(picture.colour));
        if (icon.isNull())
            return false;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                icon.setPixelColor(x, y, icon.pixelColor(x, y).alpha() >= 128 ? Rgb(picture.colour) : Rgb(picture.key));
        painter.drawImage(i * cell + (cell - size) / 2, (rect.height() - size) / 2, icon);
    }
    return true;
}

// Pictures shown as they are, with no colour made transparent, may blend the icon's edges into the
// key. False when the icon cannot be drawn.
bool DrawSign(QPainter& painter, const QRect& rect, const Picture& picture)
{
    painter.fillRect(rect, Rgb(picture.key));
    if (picture.label.empty())
        return true;
    const int size = std::min(rect.width(), rect.height()) * 3 / 4;
    const QImage icon = ThemeIcon(picture.label, size, Rgb(picture.colour));
    if (icon.isNull())
        return false;
    painter.drawImage((rect.width() - size + 1) / 2, (rect.height() - size + 1) / 2, icon);
    return true;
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

// The card on a tile: a screen in the tile's upper part, clear of the item's text 20 pixels above its foot.
void DrawCard(QPainter& painter, const QRect& tile, Card card)
{
    const int width = tile.width() * 2 / 3;
    const QRect screen(tile.center().x() - width / 2, tile.top() + 6, width, width * 3 / 4);
    painter.setPen(QColor(0x5A, 0x6E, 0x90));
    painter.setBrush(QColor(0x24, 0x34, 0x52));
    painter.drawRect(screen.adjusted(0, 0, -1, -1));
    const auto line = [&](int centreX, int y, int percent, int height, const QColor& colour) {
        const int length = screen.width() * percent / 100;
        painter.fillRect(QRect(centreX - length / 2, y, length, height), colour);
    };
    const int middle = screen.center().y();
    if (card == Card::Title) {
        line(screen.center().x(), middle - 6, 64, 6, Qt::white);
        line(screen.center().x(), middle + 4, 38, 2, QColor(0xB0, 0xC4, 0xE0));
        return;
    }
    // Lines of names rolling up: they fade in at the foot and out at the top.
    const int percents[] = {40, 62, 48, 68, 34};
    const int alphas[] = {90, 200, 255, 200, 90};
    const int centreX = screen.center().x() - 4;
    for (int i = 0; i < 5; ++i)
        line(centreX, screen.top() + 5 + 5 * i, percents[i], 2, QColor(255, 255, 255, alphas[i]));
    const QColor arrow(0xF0, 0xD0, 0x60);
    const int arrowX = screen.right() - 7;
    painter.fillRect(QRect(arrowX, screen.top() + 10, 2, screen.height() - 15), arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow);
    painter.drawPolygon(QPolygon({QPoint(arrowX - 3, screen.top() + 10), QPoint(arrowX + 4, screen.top() + 10),
                                  QPoint(arrowX + 1, screen.top() + 5), QPoint(arrowX, screen.top() + 5)}));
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
        if (picture.card != Card::None)
            DrawCard(painter, tile, picture.card);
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
    case Look::Arrow: DrawArrow(painter, image.rect(), picture); break;
    case Look::AlbumRow: DrawAlbumRow(painter, image.rect(), picture); break;
    case Look::Cells: DrawCells(painter, image.rect(), picture); break;
    case Look::Hint:
        if (!DrawHint(painter, image.rect(), picture))
            return {};
        break;
    case Look::ThemeIcons:
        if (!DrawThemeIcons(painter, image.rect(), picture))
            return {};
        break;
    case Look::Sign:
        if (!DrawSign(painter, image.rect(), picture))
            return {};
        break;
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
