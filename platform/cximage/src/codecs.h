#pragma once
// The file formats behind CxImage::Decode and CxImage::Encode. Each decoder checks the header's size
// against the pixel cap before it allocates, and delivers a 24-bit picture or an error text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cximage/ximage.h"

namespace cximage {

struct DecodeRequest {
    const uint8_t* data = nullptr;
    size_t size = 0;
    // 0 for the full picture; otherwise the smallest shorter side a reduced decode may give.
    uint32_t minSide = 0;
    // With a size: a reduced decode is never smaller than the file's picture scaled into this box.
    CxImage::FitBox box;
    // The colour (0x00BBGGRR) transparent pixels are laid over.
    COLORREF matte = 0;
};

// What a decoder learnt about the file beyond its pixels.
struct PhotoInfo {
    int32_t width = 0; // as stored in the file
    int32_t height = 0;
    std::string dateTime;  // EXIF, empty when none
    bool hadAlpha = false; // transparency, laid over the matte
    // A picture refused for its size alone: that size, as the file gives it (0 otherwise).
    int64_t tooLargeWidth = 0;
    int64_t tooLargeHeight = 0;
};

using Bytes = std::vector<uint8_t>;

// A work buffer of `size` bytes left unset, so that only the pages a decoder writes cost memory: a
// file that claims a large picture and holds little of it fails before it costs the whole buffer.
// Null when there is no memory for it.
std::unique_ptr<uint8_t[]> UnsetBuffer(size_t size);

// The format recognised from the first bytes, CXIMAGE_FORMAT_UNKNOWN when none.
uint32_t DetectFormat(const uint8_t* data, size_t size);

// True when width x height may be allocated; otherwise fills error, and with info, notes there a
// picture whose sides are all above 0 as too large.
bool CheckPictureSize(int64_t width, int64_t height, std::string& error, PhotoInfo* info = nullptr);

bool DecodeJpeg(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error);
bool DecodePng(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error);
bool DecodeTiff(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error);
bool DecodeBmp(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error);
bool DecodePcx(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error);

// The encoders take 24-bit pictures; EncodePng and EncodeBmp also take 4- and 8-bit ones.
bool EncodeJpeg(const CxImage& image, int quality, Bytes& out, std::string& error);
bool EncodePng(const CxImage& image, Bytes& out, std::string& error);
bool EncodeTiff(const CxImage& image, Bytes& out, std::string& error);
bool EncodeBmp(const CxImage& image, Bytes& out, std::string& error);
bool EncodePcx(const CxImage& image, Bytes& out, std::string& error);

// A sample premultiplied by its alpha, laid over the matte's sample `back`.
inline uint8_t OverMatte(uint32_t premultiplied, uint32_t alpha, uint32_t back)
{
    const uint32_t sum = premultiplied + ((255 - alpha) * back + 127) / 255;
    return static_cast<uint8_t>(sum < 255 ? sum : 255);
}

// The EXIF date and time from an APP1 payload (starting with "Exif"), empty when it holds none.
std::string ReadExifDateTime(const uint8_t* data, size_t size);

} // namespace cximage
