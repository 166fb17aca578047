/*
 * Paints a tab bar's pictures with QPainter and saves each one through SaveBitmap: a background,
 * then for each selected tab a strip of all the tabs, and for every other tab a hover and a press
 * picture cut from that strip. The strip starts as the background's slice at kButtonX0, so a
 * picture cut from it already holds the background and the normal tab, and DrawTab only paints
 * over it. In the flat style each picture is a single fill instead.
 */
#include "tab_bar_pictures.h"

#include "picture_io.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace skingen {

namespace {

// The order matches the faces table in DrawTab, which the state indexes.
enum class TabState { Normal, Selected, Highlight, Clicked };

QRect TabRect(const TabBar& bar, int index)
{
    return QRect(TabLeft(bar, index), 0, bar.tabWidth, bar.height);
}

int StripWidth(const TabBar& bar)
{
    // QRect::right is left + width - 1, so right() + 1 is the last tab's right edge, and the strip
    // runs kFirstTabX past it.
    return TabRect(bar, static_cast<int>(bar.labels.size()) - 1).right() + 1 + kFirstTabX;
}

void DrawBackground(QImage& image)
{
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(0x3C, 0x5A, 0x82));
    gradient.setColorAt(1, QColor(0x1E, 0x32, 0x50));
    painter.fillRect(image.rect(), gradient);
}

// One tab at rect in its state, its label centred.
void DrawTab(QPainter& painter, const QRect& rect, const std::string& label, TabState state)
{
    static const QColor faces[] = {QColor(0x50, 0x6E, 0x96), QColor(0xF0, 0xF4, 0xFA), QColor(0x78, 0x9B, 0xC8),
                                   QColor(0x32, 0x4B, 0x6E)};
    const QColor face = faces[static_cast<int>(state)];
    const QRect tab = rect.adjusted(0, rect.height() / 8, 0, 0);
    painter.setPen(QColor(0x14, 0x1E, 0x32));
    painter.setBrush(face);
    // The tab starts an eighth of the height down. Its outline ends 1 pixel short of the right
    // edge and runs 4 pixels below the bottom, so most of the lower rounding falls outside the
    // picture.
    painter.drawRoundedRect(tab.adjusted(0, 0, -1, 4), 6, 6);
    QFont font("Liberation Sans");
    // A tab 30 pixels high gets a 12-pixel font; below 25 pixels the 10-pixel floor applies.
    font.setPixelSize(std::max(10, rect.height() * 2 / 5));
    font.setBold(state == TabState::Selected);
    painter.setFont(font);
    painter.setPen(state == TabState::Selected ? QColor(0x1E, 0x32, 0x50) : QColor(Qt::white));
    painter.drawText(tab, Qt::AlignCenter, QString::fromStdString(label));
}

} // namespace

bool WriteTabBarPictures(const TabBar& bar, Style style, const std::filesystem::path& folder)
{
    const int count = static_cast<int>(bar.labels.size());
    const bool flat = style == Style::Flat;
    QImage background = BlankPicture(bar.width, bar.height);
    if (flat)
        background.fill(QColor(0x10, 0x10, 0x10));
    else
        DrawBackground(background);
    if (!SaveBitmap(background, folder / "background.bmp"))
        return false;

    // With three labels this saves 1 + 3 + 3 × 2 × 2 = 16 files, since the selected tab gets no
    // hover or press picture. The first failed save ends the run and leaves the earlier files in
    // place.
    for (int s = 0; s < count; ++s) {
        QImage strip = BlankPicture(StripWidth(bar), bar.height);
        if (flat) {
            strip.fill(QColor(0x20, 0x20 + s, 0));
        } else {
            // The strip sits on the background at button_x0: start from the same picture.
            strip = background.copy(kButtonX0, 0, strip.width(), strip.height());
            QPainter painter(&strip);
            painter.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < count; ++i)
                DrawTab(painter, TabRect(bar, i), bar.labels[i], i == s ? TabState::Selected : TabState::Normal);
        }
        if (!SaveBitmap(strip, folder / FormatName("%02d-normal.bmp", s + 1)))
            return false;
        for (int h = 0; h < count; ++h) {
            if (h == s)
                continue;
            for (const TabState state : {TabState::Highlight, TabState::Clicked}) {
                const bool highlight = state == TabState::Highlight;
                const QRect rect = TabRect(bar, h);
                QImage tab = BlankPicture(rect.width(), rect.height());
                if (flat) {
                    tab.fill(QColor(highlight ? 0x40 : 0x80, s, h));
                } else {
                    // Strip s draws tab h as normal, so its rect already holds what lies behind
                    // the redrawn tab.
                    tab = strip.copy(rect);
                    QPainter painter(&tab);
                    painter.setRenderHint(QPainter::Antialiasing);
                    DrawTab(painter, tab.rect(), bar.labels[h], state);
                }
                const char* format = highlight ? "%02d-highlight-%02d.bmp" : "%02d-clicked-%02d.bmp";
                if (!SaveBitmap(tab, folder / FormatName(format, s + 1, h + 1)))
                    return false;
            }
        }
    }
    return true;
}

} // namespace skingen
