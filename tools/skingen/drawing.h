// The drawn skin's shared drawing: a label fitted into a box.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>

namespace skingen {

// Draws the text centred in the box in Liberation Sans, as large as fits (at most maxPixels high).
void DrawFittedLabel(QPainter& painter, const QRect& box, const QString& text, const QColor& colour, int maxPixels,
                     bool bold = false);

} // namespace skingen
