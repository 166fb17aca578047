// Format recognition and the size check every decoder makes before allocating.

#include <cstring>
#include <new>

#include "codecs.h"

namespace cximage {

// Identifies a format from its leading signature bytes, testing each one only when the buffer is
// long enough; anything unmatched is unknown. The PCX test accepts manufacturer byte 10, versions
// 0 and 2 to 5, and encoding 1.
uint32_t DetectFormat(const uint8_t* data, size_t size)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return CXIMAGE_FORMAT_JPG;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return CXIMAGE_FORMAT_PNG;
    if (size >= 4 && (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0))
        return CXIMAGE_FORMAT_TIF;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return CXIMAGE_FORMAT_BMP;
    // PCX: manufacturer 10, a known version, run-length encoding.
    if (size >= 3 && data[0] == 0x0A && data[1] <= 5 && data[1] != 1 && data[2] == 1)
        return CXIMAGE_FORMAT_PCX;
    return CXIMAGE_FORMAT_UNKNOWN;
}

// Allocates an uninitialised array and returns null rather than throwing when memory runs out.
std::unique_ptr<uint8_t[]> UnsetBuffer(size_t size)
{
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

// Accepts only positive sides within kMaxSide whose 64-bit product is within kMaxPixels. On
// failure it sets error, and it records the size in info only when info is given and both sides
// are positive.
bool CheckPictureSize(int64_t width, int64_t height, std::string& error, PhotoInfo* info)
{
    if (width > 0 && height > 0 && width <= CxImage::kMaxSide && height <= CxImage::kMaxSide &&
        uint64_t(width) * uint64_t(height) <= CxImage::kMaxPixels)
        return true;
    error = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
    if (info && width > 0 && height > 0) {
        info->tooLargeWidth = width;
        info->tooLargeHeight = height;
    }
    return false;
}

} // namespace cximage
