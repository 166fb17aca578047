// bitmapgen: draws the program's bitmaps by their resource ids.
//   bitmapgen OUTDIR   writes OUTDIR/<id>.png for every bitmap
//
// 180: the TrueType sign of the font lists, one 15 x 15 cell on white (the colour that shows through):
// two capital T's, a grey one behind and above a black one, drawn from rectangles so that no font
// decides the pixels.
// 269: the strip of the menu bar's item pictures, 276 that of the organize page's popup menus
// (menu_icons.h).
// Icons (icon<id>.png, transparent): 128 the program (32 x 32, a framed photo with a sun and hills),
// 130 the status note (16 x 16, a blue circle with an "i"), 220 the output format (16 x 16, a disc);
// the audio CD buttons (16 x 16, dark glyphs): 234 stop (a square), 235 eject (a triangle over a bar),
// 236 play (a triangle pointing right).
#include "menu_icons.h"

#include "shell/menu_toolbar.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>

namespace {

void DrawLetterT(QPainter& painter, QPoint corner, const QColor& colour)
{
    painter.fillRect(QRect(corner, QSize(8, 2)), colour);                // the bar
    painter.fillRect(QRect(corner + QPoint(3, 2), QSize(2, 8)), colour); // the stem
}

QImage TrueTypeSign()
{
    QImage image(15, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawLetterT(painter, {1, 1}, QColor(128, 128, 128));
    DrawLetterT(painter, {6, 4}, Qt::black);
    return image;
}

QImage Transparent(int nSize)
{
    QImage image(nSize, nSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage ProgramIcon()
{
    QImage image = Transparent(32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x3C, 0x5A, 0x82), 2));
    painter.setBrush(QColor(0xDD, 0xEE, 0xFF));
    painter.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF5, 0xB0, 0x20));
    painter.drawEllipse(QRectF(19, 8, 7, 7));
    painter.setBrush(QColor(0x4A, 0x9A, 0x4A));
    painter.drawPolygon(
        QPolygonF({QPointF(4, 26), QPointF(13, 13), QPointF(20, 22), QPointF(24, 18), QPointF(28, 26)}));
    return image;
}

QImage NoteIcon()
{
    QImage image = Transparent(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2A, 0x6E, 0xC8));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.fillRect(QRect(7, 4, 2, 2), Qt::white);
    painter.fillRect(QRect(7, 7, 2, 5), Qt::white);
    return image;
}

QImage DiscIcon()
{
    QImage image = Transparent(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    painter.setBrush(QColor(0xD8, 0xDC, 0xE8));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    return image;
}

const QColor kGlyph(0x30, 0x30, 0x30);

QImage StopIcon()
{
    QImage image = Transparent(16);
    QPainter(&image).fillRect(QRect(4, 4, 8, 8), kGlyph);
    return image;
}

// A 16-pixel icon: the shape filled smooth in the glyph colour.
QImage GlyphIcon(const QPolygonF& shape)
{
    QImage image = Transparent(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGlyph);
    painter.drawPolygon(shape);
    return image;
}

QImage EjectIcon()
{
    QImage image = GlyphIcon(QPolygonF({QPointF(8, 3), QPointF(14, 9), QPointF(2, 9)}));
    QPainter(&image).fillRect(QRect(2, 11, 12, 2), kGlyph);
    return image;
}

QImage PlayIcon()
{
    return GlyphIcon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
}

bool Save(const QImage& image, const std::filesystem::path& file)
{
    if (image.save(QString::fromStdString(file.string()), "PNG"))
        return true;
    std::fprintf(stderr, "bitmapgen: cannot write %s\n", file.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmapgen OUTDIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "bitmapgen: cannot make %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    const bool bWritten = Save(TrueTypeSign(), out / "180.png") && Save(ProgramIcon(), out / "icon128.png") &&
                          Save(NoteIcon(), out / "icon130.png") && Save(DiscIcon(), out / "icon220.png") &&
                          Save(MenuIconStrip(kMenuBarIconCommands), out / "269.png") &&
                          Save(MenuIconStrip(kEditorMenuIconCommands), out / "276.png") &&
                          Save(StopIcon(), out / "icon234.png") && Save(EjectIcon(), out / "icon235.png") &&
                          Save(PlayIcon(), out / "icon236.png");
    return bWritten ? 0 : 1;
}
