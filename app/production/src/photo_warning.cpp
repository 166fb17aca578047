/*
 * Builds the warning for a photo that could not be decoded. When the decode reports a too-large
 * size, the text gives that size against the CxImage limits; otherwise it is a plain
 * cannot-be-read line.
 */
#include "production/photo_warning.h"

#include "cximage/ximage.h"
#include "korrin/dvd_image.h"

std::string PhotoUnreadableText(const std::string& strPhoto, const PhotoDecode& decode)
{
    // A zero or negative value in either dimension means no size was reported, so the generic text
    // is used.
    if (decode.nTooLargeWidth <= 0 || decode.nTooLargeHeight <= 0)
        return "The photo " + strPhoto + " cannot be read";
    return "The photo " + strPhoto + " is too large: it is " + std::to_string(decode.nTooLargeWidth) + "x" +
           std::to_string(decode.nTooLargeHeight) + " pixels, and the largest photo taken has " +
           std::to_string(CxImage::kMaxPixels) + " pixels, " + std::to_string(CxImage::kMaxSide) + " at most a side";
}

std::string UnreadablePhotoWarning(const std::string& strPhoto, const PhotoDecode& decode)
{
    return PhotoUnreadableText(strPhoto, decode) + "; its slide shows the background colour.";
}
