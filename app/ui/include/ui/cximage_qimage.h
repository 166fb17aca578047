// Pictures of the image library shown in widgets.
#pragma once

#include <QImage>

class CxImage;

namespace ui {

// A copy of a 24-bit picture (rows turned top-down); a null image for any other depth or no picture.
QImage ToQImage(const CxImage& image);

} // namespace ui
