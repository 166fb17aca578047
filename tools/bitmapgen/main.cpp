// bitmapgen: draws the program's bitmaps by their resource ids.
//   bitmapgen OUTDIR   writes OUTDIR/<id>.png for every bitmap
//
// 180: the TrueType sign of the font lists, one 15 x 15 cell on white (the colour that shows through):
// two capital T's, a grey one behind and above a black one, drawn from rectangles so that no font
// decides the pixels.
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
    const std::filesystem::path file = out / "180.png";
    if (!TrueTypeSign().save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "bitmapgen: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
