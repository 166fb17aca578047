/*
 * Draws a disc capacity gauge. ui::LayOutGauge works out the gauge rectangle, ticks, labels,
 * marker and fill areas from the widget size, the size in MB and the style, measuring label widths
 * with this file's font. paintEvent then paints those pieces in layers. Style 1 gives the interior
 * the skin colour and uses a darker green fill.
 */
#include "ui/disc_capacity_gauge.h"

#include "ui/gauge_layout.h"
#include "ui/gdi_painter.h"
#include "ui/main_skin.h"

#include <QFontMetrics>

CDiscCapacityGauge::CDiscCapacityGauge(QWidget* parent) : QWidget(parent) {}

void CDiscCapacityGauge::SetUsage(int nSizeMB, int nStyle)
{
    m_nSizeMB = nSizeMB;
    m_nStyle = nStyle;
    // repaint draws at once rather than queueing an update.
    repaint();
}

QFont CDiscCapacityGauge::LabelFont()
{
    // Height 14 is the whole character cell, leading included, not the size of the letters.
    QFont font("Liberation Sans");
    font.setPixelSize(14);
    // Integer scaling: if the 14-pixel font measures 16 high, the size becomes 14 * 14 / 16 = 12,
    // bringing the cell close to 14 pixels.
    font.setPixelSize(14 * 14 / QFontMetrics(font).height());
    font.setWeight(QFont::Light);
    return font;
}

void CDiscCapacityGauge::paintEvent(QPaintEvent*)
{
    constexpr COLORREF kRed = 0x0000FF;
    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    const ui::GaugeLayout layout =
        ui::LayOutGauge(width(), height(), m_nSizeMB, m_nStyle, [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        });
    const CxRect& r = layout.gauge;
    ui::GdiPainter painter(this);
    painter.FillRect({0, 0, width(), height()}, GetSkinColor(0));
    painter.FillRect(r, m_nStyle == 1 ? GetSkinColor(0) : ui::ToColorRef(palette().color(QPalette::Button)));

    // The 3-D frame, then the sunken outer edge over the same ring.
    const auto frame = [&painter, &r](COLORREF topLeft, COLORREF bottomRight) {
        // Top and left edges take topLeft; bottom and right take bottomRight, which is drawn later
        // and so owns the corner pixels.
        painter.FillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        painter.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
        painter.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        painter.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    };
    frame(0x780000, 0x320000);
    frame(ui::ToColorRef(palette().color(QPalette::Mid)), ui::ToColorRef(palette().color(QPalette::Light)));

    painter.SelectPen(1, 0);
    painter.MoveTo(r.left, r.bottom);
    painter.LineTo(r.right, r.bottom);
    // Major ticks hang 6 pixels below the base line, minor ticks 3.
    for (int x : layout.majorTicks) {
        painter.MoveTo(x, r.bottom);
        painter.LineTo(x, r.bottom + 6);
    }
    for (int x : layout.minorTicks) {
        painter.MoveTo(x, r.bottom);
        painter.LineTo(x, r.bottom + 3);
    }
    QPainter& text = painter.Painter();
    text.setFont(font);
    text.setPen(Qt::black);
    // The labels' letters (digits and capitals, none with a descent) stand on their base line.
    for (const ui::GaugeLabel& label : layout.labels)
        text.drawText(QPoint(label.x, label.y), QString::fromStdString(label.text));

    painter.SelectPen(1, kRed);
    painter.MoveTo(layout.nMarkX, r.top);
    painter.LineTo(layout.nMarkX, r.bottom);
    // The fill and the red area are painted after the marker line, so they cover it where they
    // overlap; 0x32A03C is RGB(60, 160, 50).
    painter.FillRect(layout.fill, m_nStyle == 1 ? 0x32A03C : 0x00DE00);
    painter.FillRect(layout.red, kRed);
}
