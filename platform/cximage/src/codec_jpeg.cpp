// JPEG through libjpeg-turbo. Reduced pictures come from the decoder's DCT scaling, so a thumbnail of
// a large photo never costs a full-size buffer.

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "codecs.h"

namespace cximage {
namespace {

struct TjDestroy {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDestroy>;

// What the headers before the first scan tell.
struct JpegHeaders {
    const uint8_t* exif = nullptr; // the first APP1 payload that is EXIF
    size_t exifSize = 0;
    // The decoder must hold the whole picture's coefficients (progressive, or a first scan that does
    // not carry every component): memory in proportion to the full size, whatever the scaling.
    bool wholeImageBuffer = false;
    // An APP14 "Adobe" segment: its writers store CMYK inverted (0 is full ink).
    bool adobe = false;
    // The frame header's picture size and component count (0 without a frame header).
    int width = 0;
    int height = 0;
    uint32_t components = 0;
};

JpegHeaders ReadHeaders(const uint8_t* data, size_t size)
{
    JpegHeaders headers;
    size_t pos = 2; // after SOI
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF)
            break;
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD9)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const size_t length = size_t{data[pos + 2]} << 8 | data[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            break;
        const uint8_t* payload = data + pos + 4;
        const size_t payloadSize = length - 2;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && payloadSize >= 6) {
            headers.height = payload[1] << 8 | payload[2];
            headers.width = payload[3] << 8 | payload[4];
            headers.components = payload[5];
            headers.wholeImageBuffer = (marker & 0x03) == 0x02; // C2, C6, CA, CE: progressive
        } else if (marker == 0xDA) {
            if (payloadSize >= 1 && payload[0] < headers.components)
                headers.wholeImageBuffer = true;
            break; // entropy-coded data follows
        } else if (marker == 0xEE && payloadSize >= 5 && std::equal(payload, payload + 5, "Adobe")) {
            headers.adobe = true;
        } else if (marker == 0xE1 && !headers.exif && payloadSize >= 6 &&
                   std::equal(payload, payload + 6, "Exif\0\0")) {
            headers.exif = payload;
            headers.exifSize = payloadSize;
        }
        pos += 2 + length;
    }
    return headers;
}

bool EndsWithEoi(const uint8_t* data, size_t size)
{
    return size >= 2 && data[size - 2] == 0xFF && data[size - 1] == 0xD9;
}

// The stream with the end-of-image marker appended; false when there is no memory for the copy.
bool CloseStream(const uint8_t* data, size_t size, Bytes& closed)
{
    try {
        closed.resize(size + 2);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::memcpy(closed.data(), data, size);
    closed[size] = 0xFF;
    closed[size + 1] = 0xD9;
    return true;
}

// The least width and height a reduced picture may have for the box: the file's picture scaled to fit
// inside it (or to cover it), never more than the file's own size; none without a box.
std::pair<int64_t, int64_t> LeastForBox(int width, int height, const CxImage::FitBox& box)
{
    if (box.width == 0 || box.height == 0)
        return {0, 0};
    const int64_t w = width, h = height, bw = box.width, bh = box.height;
    const bool widthIsTighter = bw * h <= bh * w;
    if (widthIsTighter != box.cover) // scaled by bw / w
        return {std::min(w, bw), std::min(h, (h * bw + w - 1) / w)};
    return {std::min(w, (w * bh + h - 1) / h), std::min(h, bh)};
}

// The scale denominator (1, 2, 4 or 8) for the request: as small a picture as the minimum side and the
// box allow, and always small enough for the pixel cap.
int ChooseDenominator(int width, int height, const DecodeRequest& request)
{
    int denom = 1;
    if (request.minSide > 0) {
        const int64_t wanted = std::min<int64_t>(request.minSide, std::min(width, height));
        const auto [leastWidth, leastHeight] = LeastForBox(width, height, request.box);
        while (denom < 8) {
            const tjscalingfactor next{1, denom * 2};
            const int64_t w = TJSCALED(width, next), h = TJSCALED(height, next);
            if (std::min(w, h) < wanted || w < leastWidth || h < leastHeight)
                break;
            denom *= 2;
        }
    }
    std::string ignored;
    while (denom < 8) {
        const tjscalingfactor factor{1, denom};
        if (CheckPictureSize(TJSCALED(width, factor), TJSCALED(height, factor), ignored))
            break;
        denom *= 2;
    }
    return denom;
}

// A CMYK or YCCK file has no RGB form in the decoder: it gives CMYK, which becomes BGR here by the
// plain subtractive formula (no colour profile). `inverted` for the Adobe form, where 255 means no ink.
bool DecompressCmyk(void* handle, const uint8_t* data, size_t size, bool inverted, CxImage& out, std::string& error)
{
    const int width = int(out.GetWidth()), height = int(out.GetHeight());
    const std::unique_ptr<uint8_t[]> cmyk = UnsetBuffer(size_t(width) * 4 * size_t(height));
    if (!cmyk) {
        error = "out of memory for the CMYK picture";
        return false;
    }
    if (tjDecompress2(handle, data, static_cast<unsigned long>(size), cmyk.get(), width, width * 4, height, TJPF_CMYK,
                      TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
        error = std::string("JPEG data: ") + tjGetErrorStr2(handle);
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = cmyk.get() + size_t(y) * size_t(width) * 4;
        uint8_t* dst = out.GetBits(uint32_t(y));
        for (int x = 0; x < width; ++x, src += 4, dst += 3) {
            // The share of each colour left after its own ink and the black.
            const unsigned k = inverted ? src[3] : 255u - src[3];
            for (int c = 0; c < 3; ++c) {
                const unsigned left = inverted ? src[c] : 255u - src[c];
                dst[2 - c] = uint8_t((left * k + 127) / 255);
            }
        }
    }
    return true;
}

} // namespace

bool DecodeJpeg(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error)
{
    TjHandle handle(tjInitDecompress());
    if (!handle) {
        error = "cannot start the JPEG decoder";
        return false;
    }
    if (request.size > ULONG_MAX) {
        error = "JPEG file too large";
        return false;
    }
    const JpegHeaders headers = ReadHeaders(request.data, request.size);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    bool cmyk = false; // CMYK or YCCK: no RGB form in the decoder
    if (tjDecompressHeader3(handle.get(), request.data, static_cast<unsigned long>(request.size), &width, &height,
                            &subsampling, &colorspace) == 0) {
        cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    } else {
        // TurboJPEG's header reading refuses chroma samplings it has no name for (4:1:0, or the two
        // colour components sampled differently), which its decoder takes: the frame header tells
        // what is needed here. Whatever else is wrong with the file fails when decoding.
        if (headers.components != 1 && headers.components != 3 && headers.components != 4) {
            error = std::string("JPEG header: ") + tjGetErrorStr2(handle.get());
            return false;
        }
        width = headers.width;
        height = headers.height;
        cmyk = headers.components == 4;
    }
    if (width <= 0 || height <= 0 || width > CxImage::kMaxSide || height > CxImage::kMaxSide) {
        CheckPictureSize(width, height, error, &info);
        return false;
    }
    // Scaling does not shrink a whole-picture coefficient buffer, so such files must fit the cap as
    // they are.
    if (headers.wholeImageBuffer && !CheckPictureSize(width, height, error, &info))
        return false;
    const tjscalingfactor factor{1, ChooseDenominator(width, height, request)};
    const int scaledWidth = TJSCALED(width, factor);
    const int scaledHeight = TJSCALED(height, factor);
    // Too large even at the smallest scale: the file's picture is.
    if (!CheckPictureSize(scaledWidth, scaledHeight, error))
        return CheckPictureSize(width, height, error, &info);
    uint8_t* bits = out.Create(uint32_t(scaledWidth), uint32_t(scaledHeight), 24);
    if (!bits) {
        error = out.GetLastError();
        return false;
    }
    // Warnings (a truncated or damaged stream) count as failures: the picture would be partly grey. The
    // decoder stops at the first one rather than work through a stream that has run dry.
    auto decompress = [&](const uint8_t* data, size_t size) {
        if (cmyk)
            return DecompressCmyk(handle.get(), data, size, headers.adobe, out, error);
        if (tjDecompress2(handle.get(), data, static_cast<unsigned long>(size), bits, scaledWidth,
                          int(out.GetEffWidth()), scaledHeight, TJPF_BGR,
                          TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
            error = std::string("JPEG data: ") + tjGetErrorStr2(handle.get());
            return false;
        }
        return true;
    };
    bool decoded = decompress(request.data, request.size);
    // A file of one scan that lacks only its closing marker holds the whole picture, but the decoder
    // takes the missing marker for missing data. Closed, a file cut short inside the scan still fails.
    // A file of several scans is not closed: cut between two, it would show as less than it is.
    if (!decoded && !headers.wholeImageBuffer && !EndsWithEoi(request.data, request.size)) {
        const std::string firstError = error;
        Bytes closed;
        if (CloseStream(request.data, request.size, closed))
            decoded = decompress(closed.data(), closed.size());
        if (!decoded)
            error = firstError;
    }
    if (!decoded) {
        out.Destroy();
        return false;
    }
    info.width = width;
    info.height = height;
    if (headers.exif)
        info.dateTime = ReadExifDateTime(headers.exif, headers.exifSize);
    return true;
}

bool EncodeJpeg(const CxImage& image, int quality, Bytes& out, std::string& error)
{
    TjHandle handle(tjInitCompress());
    if (!handle) {
        error = "cannot start the JPEG encoder";
        return false;
    }
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int rc = tjCompress2(handle.get(), image.GetBits(0), int(image.GetWidth()), int(image.GetEffWidth()),
                               int(image.GetHeight()), TJPF_BGR, &jpeg, &jpegSize, TJSAMP_420,
                               std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
    if (rc != 0) {
        error = std::string("JPEG encoding: ") + tjGetErrorStr2(handle.get());
        tjFree(jpeg);
        return false;
    }
    try {
        out.assign(jpeg, jpeg + jpegSize);
    } catch (const std::bad_alloc&) {
        tjFree(jpeg);
        error = "out of memory for the JPEG file";
        return false;
    }
    tjFree(jpeg);
    return true;
}

} // namespace cximage
