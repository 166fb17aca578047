// Small picture helpers of the program's pages and timeline: clock texts, bitmaps from the program
// folder, cells of picture strips and images of image lists.
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace ui {

// "mm:ss" under an hour, "hh:mm:ss" from an hour on.
std::string FormatMilliseconds(int nMilliseconds);

// Reads the picture file at name inside the program folder into bitmap. False, leaving bitmap as it
// was, when it cannot be read.
bool LoadBitmapFromExeFolder(const std::string& name, QImage& bitmap);

// Cell nIndex of a strip of cells nCellWidth wide side by side (whole cells only), as high as the strip.
// A null image when the cell width is not positive, no whole cell fits or the index names none.
QImage ExtractStripCell(const QImage& strip, int nCellWidth, int nIndex);

// An image list: pictures of one size, by index.
using ImageList = std::vector<QImage>;

// Copies image nIndex of the list into bitmap; false, leaving bitmap as it was, for an index outside it.
bool CopyImageListImageToBitmap(const ImageList& images, int nIndex, QImage& bitmap);

} // namespace ui
