/*
 * Draws the four state strips of a button bar and saves them as BMP files. WriteButtonBarPictures
 * goes through states 0 to 3, picks FlatStrip or DrawnStrip by style, and names each file from
 * kStripNames. Each strip is the whole bar with every button in that one state. A drawn strip
 * comes back null when an icon cannot be drawn, and that stops the write with false before any
 * later strip.
 */
#include "button_bar_pictures.h"

#include "drawing.h"
#include "picture_io.h"
#include "theme_icons.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace skingen {

namespace {

// The fill, border and label colours of one button state.
struct Face {
    QColor fill, border, text;
};

// normal, highlighted, clicked, disabled
const Face kFaces[] = {
    {QColor(0xF0, 0xF4, 0xFA), QColor(0x80, 0x90, 0xA8), QColor(0x1E, 0x32, 0x50)},
    {QColor(0xFF, 0xFF, 0xFF), QColor(0x3C, 0x78, 0xD2), QColor(0x1E, 0x32, 0x50)},
    {QColor(0xC8, 0xD8, 0xF0), QColor(0x1E, 0x32, 0x50), QColor(0x1E, 0x32, 0x50)},
    {QColor(0xE4, 0xE4, 0xE4), QColor(0xB0, 0xB0, 0xB0), QColor(0xA0, 0xA0, 0xA0)},
};
// Index of the pressed face in kFaces.
constexpr int kClicked = 2;

// The button's icon and label: the icon alone centred, or before the label.
bool DrawFace(QPainter& painter, const QRect& rect, const BarButton& button, const QColor& colour)
{
    const QString label = QString::fromStdString(button.label);
    if (button.icon.empty()) {
        DrawFittedLabel(painter, rect, label, colour, 13);
        return true;
    }
    const int size = std::min(16, rect.height() - 4);
    const QImage icon = ThemeIcon(button.icon, size, colour);
    if (icon.isNull())
        return false;
    // Centres the icon vertically; the integer division rounds down.
    const int top = rect.top() + (rect.height() - size) / 2;
    if (label.isEmpty()) {
        painter.drawImage(rect.left() + (rect.width() - size) / 2, top, icon);
        return true;
    }
    painter.drawImage(rect.left() + 4, top, icon);
    // The label's box starts at the icon's right edge, left + 4 + size.
    DrawFittedLabel(painter, rect.adjusted(size + 4, 0, 0, 0), label, colour, 13);
    return true;
}

// A null image when an icon cannot be drawn.
QImage DrawnStrip(const ButtonBar& bar, int state)
{
    QImage strip = BlankPicture(bar.width, bar.height);
    QPainter painter(&strip);
    // The vertical background gradient is the same in all four states; only the buttons change.
    QLinearGradient gradient(0, 0, 0, bar.height);
    gradient.setColorAt(0, QColor(0xE8, 0xEE, 0xF6));
    gradient.setColorAt(1, QColor(0xC8, 0xD4, 0xE4));
    painter.fillRect(strip.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    // state must be 0 to 3, the size of kFaces.
    const Face& face = kFaces[state];
    for (const BarButton& button : bar.buttons) {
        const QRect rect(button.x, button.y, button.width, button.height);
        painter.setPen(face.border);
        painter.setBrush(face.fill);
        // The half-pixel inset keeps the one-pixel border inside the button's rectangle.
        painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        // A pressed button's label sinks by a pixel.
        const QRect label = state == kClicked ? rect.translated(1, 1) : rect;
        // Returning a null image throws away the partly drawn strip.
        if (!DrawFace(painter, label, button, face.text))
            return {};
    }
    return strip;
}

QImage FlatStrip(const ButtonBar& bar, int barIndex, int state)
{
    QImage strip = BlankPicture(bar.width, bar.height);
    // Red 0xA0 + state names the state and green names the bar; blue is 0xFF outside the buttons
    // and the button index inside them, so in bar 1 the highlighted button 0 is (0xA1, 1, 0).
    strip.fill(QColor(0xA0 + state, barIndex, 0xFF));
    QPainter painter(&strip);
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
        const BarButton& b = bar.buttons[i];
        painter.fillRect(QRect(b.x, b.y, b.width, b.height), QColor(0xA0 + state, barIndex, static_cast<int>(i)));
    }
    return strip;
}

} // namespace

bool WriteButtonBarPictures(const ButtonBar& bar, int barIndex, Style style, const std::filesystem::path& folder)
{
    for (int state = 0; state < 4; ++state) {
        const QImage strip = style == Style::Flat ? FlatStrip(bar, barIndex, state) : DrawnStrip(bar, state);
        // Thanks to the short-circuit, a null strip is never saved.
        if (strip.isNull() || !SaveBitmap(strip, folder / (std::string(kStripNames[state]) + ".bmp")))
            return false;
    }
    return true;
}

} // namespace skingen
