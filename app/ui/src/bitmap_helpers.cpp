/*
 * Small picture and time helpers: formatting a time, loading a picture from the program folder,
 * and cutting one cell out of a horizontal strip or an image list.
 */
#include "ui/bitmap_helpers.h"

#include "core/files.h"

#include <cstdio>

namespace ui {

std::string FormatMilliseconds(int nMilliseconds)
{
    // Example: 3725000 ms gives 01:02:05, and 125000 ms gives 02:05.
    const int nHours = nMilliseconds / 3600000;
    char text[32];
    if (nHours <= 0)
        std::snprintf(text, sizeof text, "%02d:%02d", nMilliseconds / 60000, nMilliseconds / 1000 % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", nHours, nMilliseconds / 60000 % 60,
                      nMilliseconds / 1000 % 60);
    return text;
}

bool LoadBitmapFromExeFolder(const std::string& name, QImage& bitmap)
{
    QImage loaded;
    // When the load fails, bitmap is left as it was.
    if (!loaded.load(QString::fromStdString((GetExeFilePath() / name).string())))
        return false;
    bitmap = std::move(loaded);
    return true;
}

QImage ExtractStripCell(const QImage& strip, int nCellWidth, int nIndex)
{
    if (nCellWidth <= 0)
        return {};
    // Only whole cells count: a 100-pixel strip of 30-pixel cells holds 3, and index 3 gives an
    // empty image.
    const int nCells = strip.width() / nCellWidth;
    if (nIndex < 0 || nIndex >= nCells)
        return {};
    return strip.copy(nCellWidth * nIndex, 0, nCellWidth, strip.height());
}

bool CopyImageListImageToBitmap(const ImageList& images, int nIndex, QImage& bitmap)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(images.size()))
        return false;
    // copy() gives the caller its own pixels.
    bitmap = images[nIndex].copy();
    return true;
}

} // namespace ui
