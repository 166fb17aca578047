/*
 * Draws a label centred in a box at the largest pixel size, from maxPixels (or the box height less
 * 2) down to 6, whose width fits in the box width less 2.
 */
#include "drawing.h"

#include <QFontMetrics>

#include <algorithm>

namespace skingen {

void DrawFittedLabel(QPainter& painter, const QRect& box, const QString& text, const QColor& colour, int maxPixels,
                     bool bold)
{
    QFont font("Liberation Sans");
    font.setBold(bold);
    int pixels = std::max(6, std::min(maxPixels, box.height() - 2));
    // For a 20-pixel box and maxPixels 13 the size starts at min(13, 18) = 13 and steps down; at 6
    // it stops even if the text is still too wide.
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= box.width() - 2)
            break;
    }
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace skingen
