// Small helpers shared by the picture code of the photo model.
#pragma once

#include <string>

#include "cximage/ximage.h"
#include "korrin/thumbnail_util.h"
#include "mervail/types.h"

// Raises a palette picture to 24 bits; false for an invalid picture.
inline bool EnsureBgr24(CxImage& image)
{
    return image.IsValid() && (image.GetBpp() == 24 || image.IncreaseBpp(24));
}

inline ZorviSize SizeOf(const CxImage& image)
{
    return {int(image.GetWidth()), int(image.GetHeight())};
}

// Puts the pixels of `source` in place of the picture's, keeping what was read from its file.
inline bool ReplacePixels(CxImage& image, const CxImage& source)
{
    return image.CreateFromHBITMAP(source.GetBitmap());
}

// The picture with its top-left corner at (ox, oy) on a cx x cy canvas of clrBack, cut to the canvas:
// the pixels that painting it onto a filled drawing surface gives, copied row by row rather than
// through the surface's 32-bit pixels and back.
bool PlaceOnCanvas(CxImage& image, int cx, int cy, int ox, int oy, COLORREF clrBack);

// The process-wide project's photo scale mode (1 fill, otherwise fit); 0 without a project.
int PhotoScaleMode();

// The extension after the last full stop, in upper case; empty without a full stop.
std::string UpperExtension(const std::string& strPath);
// The file name after the last separator (either slash).
std::string FileNamePart(const std::string& strPath);
