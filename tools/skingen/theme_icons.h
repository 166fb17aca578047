// Button pictures from the icon theme's scalable symbolic icons (SVG), drawn at build time in one colour.
#pragma once

#include <QColor>
#include <QImage>

#include <string>

namespace skingen {

// The icon `name` (a file name without ".svg" in one of the theme's icon folders) drawn size x size in the
// colour, its shape kept by its alpha; a null image, with a line on stderr, when it cannot be read.
QImage ThemeIcon(const std::string& name, int size, const QColor& colour);

} // namespace skingen
