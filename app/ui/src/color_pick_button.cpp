#include "ui/color_pick_button.h"

#include "ui/colour_palette.h"
#include "ui/ctrl_id.h"
#include "ui/gdi_painter.h"
#include "ui/message_event.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

// The palette's layout in dialog units of its 8-point font (4 x 8 units = 6 x 13 pixels), as pixels.
int DluX(int n)
{
    return (n * 6 + 2) / 4;
}

int DluY(int n)
{
    return (n * 13 + 4) / 8;
}

// The corners are converted, not the origin and the size: rounded apart, a rectangle that ends where
// its neighbour (or the palette's frame) begins would run one pixel into it.
QRect DluRect(int x, int y, int cx, int cy)
{
    return QRect(QPoint(DluX(x), DluY(y)), QPoint(DluX(x + cx) - 1, DluY(y + cy) - 1));
}

CColorPaletteDlg::OtherColourChooser& OtherChooser()
{
    static CColorPaletteDlg::OtherColourChooser chooser;
    return chooser;
}

std::optional<COLORREF> RunColourDialog(QWidget* parent)
{
    const QColor colour = QColorDialog::getColor(Qt::white, parent);
    if (!colour.isValid())
        return std::nullopt;
    return ui::ToColorRef(colour);
}

// A cell fills its whole rectangle with its colour and nothing else.
class PaletteCell : public QAbstractButton {
public:
    PaletteCell(int nCell, QWidget* parent) : QAbstractButton(parent), m_nCell(nCell) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), ui::ToQColor(ui::ColourPalette::Shared().Colour(m_nCell)));
    }

private:
    int m_nCell;
};

} // namespace

CColorPaletteDlg::CColorPaletteDlg(const QRect& button, QSize screen, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setFixedSize(DluX(49), DluY(73));
    for (int i = 0; i < ui::ColourPalette::kCells; ++i) {
        auto* cell = new PaletteCell(i, this);
        cell->setGeometry(DluRect(1 + 12 * (i % 4), i < 4 ? 1 : 12 * (i / 4), 11, 10));
        ui::SetCtrlId(cell, kFirstCellId + i);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { ChooseCell(i); });
    }
    auto* other = new QPushButton("Other...", this);
    other->setGeometry(DluRect(1, 60, 47, 11));
    ui::SetCtrlId(other, kOtherId);
    connect(other, &QAbstractButton::clicked, this, &CColorPaletteDlg::ChooseOther);
    move(ui::PlacePalette(button, size(), screen));
}

void CColorPaletteDlg::SetOtherColourChooser(OtherColourChooser chooser)
{
    OtherChooser() = std::move(chooser);
}

void CColorPaletteDlg::ChooseCell(int nCell)
{
    m_nSelected = nCell;
    ui::ColourPalette::Shared().Choose(nCell);
    Close(QDialog::Accepted);
}

void CColorPaletteDlg::ChooseOther()
{
    releaseMouse();
    const auto colour = OtherChooser() ? OtherChooser()(this) : RunColourDialog(this);
    if (!colour) {
        grabMouse();
        return;
    }
    m_nSelected = ui::ColourPalette::Shared().ChooseOther(*colour);
    Close(QDialog::Accepted);
}

void CColorPaletteDlg::Close(int nResult)
{
    releaseMouse();
    done(nResult);
}

void CColorPaletteDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every click goes through the palette while it is open, so that one outside closes it.
    grabMouse();
}

void CColorPaletteDlg::PressChildAt(QPoint point)
{
    if (auto* child = qobject_cast<QAbstractButton*>(childAt(point)))
        child->click();
}

void CColorPaletteDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!rect().contains(event->position().toPoint())) {
        Close(QDialog::Rejected);
        return;
    }
    m_bPressedInside = true;
    PressChildAt(event->position().toPoint());
}

void CColorPaletteDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press that opened the palette, on the colour button, chooses what it is released over; a press
    // inside has already acted.
    if (!std::exchange(m_bPressedInside, false))
        PressChildAt(event->position().toPoint());
}

void CColorPaletteDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CColorPickButton::CColorPickButton(QWidget* parent) : QAbstractButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &CColorPickButton::OnClicked);
}

void CColorPickButton::SetBkColor(COLORREF color)
{
    m_crBkColor = color;
}

void CColorPickButton::OnClicked()
{
    const QScreen* screen = this->screen();
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    CColorPaletteDlg palette(onScreen, screen ? screen->size() : QSize(1280, 1024), this);
    if (palette.exec() != QDialog::Accepted)
        return;
    m_crColor = ui::ColourPalette::Shared().Colour(palette.m_nSelected);
    update();
    if (QWidget* pNotify = m_pNotify ? m_pNotify : parentWidget())
        ui::PostMessage(pNotify, kColourChosenMessage, m_crColor, ui::GetCtrlId(this));
}

QSize CColorPickButton::sizeHint() const
{
    constexpr int kHeight = 22;
    if (text().isEmpty())
        return {60, kHeight};
    // Swatch square (height - 8) from x = 5, a gap of 4, the text, then the arrow's 15 pixels.
    return {5 + (kHeight - 8) + 4 + fontMetrics().horizontalAdvance(text()) + 4 + 15, kHeight};
}

void CColorPickButton::paintEvent(QPaintEvent*)
{
    constexpr COLORREF kGrey = 0x808080;
    constexpr COLORREF kWhite = 0xFFFFFF;
    ui::GdiPainter gdi(this);
    int left = 0, top = 0, right = width(), bottom = height();
    gdi.SelectPen(1, kGrey);
    if (isDown()) {
        gdi.MoveTo(left, bottom - 1);
        gdi.LineTo(left, top);
        gdi.LineTo(right, top);
        // Pressed, everything sits one pixel further right and down.
        ++left, ++top, ++right, ++bottom;
    } else {
        gdi.SelectBrush(std::nullopt);
        gdi.Rectangle({left, top, right, bottom});
    }
    gdi.SelectPen(1, kWhite);
    gdi.MoveTo(right - 10, top + 4);
    gdi.LineTo(right - 10, bottom - 4);
    gdi.SelectPen(1, kGrey);
    gdi.MoveTo(right - 11, top + 4);
    gdi.LineTo(right - 11, bottom - 4);

    const int y = bottom / 2;
    const bool bEnabled = isEnabled();
    gdi.SelectPen(1, bEnabled ? 0 : kGrey);
    for (const auto& [x0, x1, row] : {std::tuple{right - 4, right - 9, y - 1}, std::tuple{right - 5, right - 8, y},
                                      std::tuple{right - 6, right - 7, y + 1}}) {
        gdi.MoveTo(x0, row);
        gdi.LineTo(x1, row);
    }
    // A button with a text of its own (the theme page's "BK Color") keeps a square swatch at its left
    // and writes the text between the swatch and the arrow.
    int nSwatchRight = right - 15;
    if (!text().isEmpty()) {
        nSwatchRight = std::min(nSwatchRight, left + 5 + (bottom - top - 8));
        QPainter& painter = gdi.Painter();
        painter.setPen(palette().color(bEnabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(QPoint(nSwatchRight + 4, top), QPoint(right - 14, bottom - 1)),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
    if (!bEnabled) {
        for (const QPoint& light : {QPoint(right - 4, y - 1), QPoint(right - 5, y), QPoint(right - 6, y + 1)})
            gdi.FillRect({light.x(), light.y(), light.x() + 1, light.y() + 1}, kWhite);
        return;
    }
    gdi.SelectPen(1, 0);
    gdi.SelectBrush(m_crColor);
    gdi.Rectangle({left + 5, top + 4, nSwatchRight, bottom - 4});
    // A grey ring inside the black outline frames the colour as a chip: a white swatch would otherwise
    // read as an empty box.
    gdi.SelectPen(1, kGrey);
    gdi.SelectBrush(std::nullopt);
    gdi.Rectangle({left + 6, top + 5, nSwatchRight - 1, bottom - 5});
    if (!hasFocus())
        return;
    // A dotted frame of single pixels, every second one.
    for (int x = left + 3; x <= right - 4; x += 2)
        for (const int row : {top + 3, bottom - 4})
            gdi.FillRect({x, row, x + 1, row + 1}, 0);
    for (int row = top + 3; row <= bottom - 4; row += 2)
        for (const int x : {left + 3, right - 4})
            gdi.FillRect({x, row, x + 1, row + 1}, 0);
}
