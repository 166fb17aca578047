#include "painter_view.h"

#include "ui/gdi_painter.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int kZoom = 10;

// A filled rectangle, framed rectangles with a thin and a wide pen, thin lines meeting at a corner and
// a wide line, on a grey ground so that every left-out edge shows.
QImage DrawSamples()
{
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    ui::GdiPainter painter(&image);
    painter.FillRect({1, 1, 7, 7}, 0x0000FF);
    painter.SelectPen(1, 0);
    painter.SelectBrush(0x00FF00);
    painter.Rectangle({9, 1, 15, 7});
    painter.SelectPen(2, 0x800000);
    painter.Rectangle({17, 1, 25, 9});
    painter.SelectPen(1, 0);
    painter.MoveTo(27, 1);
    painter.LineTo(37, 1);
    painter.LineTo(37, 9);
    painter.LineTo(27, 19);
    painter.SelectPen(5, 0x00A0FF);
    painter.MoveTo(4, 16);
    painter.LineTo(18, 16);
    return image;
}

} // namespace

std::unique_ptr<QWidget> MakePainterView()
{
    const QImage samples = DrawSamples();
    auto label = std::make_unique<QLabel>();
    label->setPixmap(QPixmap::fromImage(samples.scaled(samples.size() * kZoom)));
    return label;
}
