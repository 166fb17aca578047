// PNG through libpng's simplified interface (it keeps libpng's long jumps to itself).

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "codecs.h"

namespace cximage {
namespace {

bool ReadOpaque(png_image& image, CxImage& out)
{
    image.format = PNG_FORMAT_BGR;
    // A negative stride asks for bottom-up rows.
    return png_image_finish_read(&image, nullptr, out.GetBits(0), -png_int_32(out.GetEffWidth()), nullptr) != 0;
}

// libpng would blend in linear light; the matte is laid under here as TIFF files and other programs
// do it, on the stored values.
bool ReadOverMatte(png_image& image, COLORREF matte, CxImage& out)
{
    const uint32_t back[3] = {matte >> 16 & 0xFF, matte >> 8 & 0xFF, matte & 0xFF}; // B G R
    image.format = PNG_FORMAT_BGRA;
    const std::unique_ptr<uint8_t[]> bgra = UnsetBuffer(size_t{image.width} * 4 * image.height);
    if (!bgra) {
        png_image_free(&image);
        std::snprintf(image.message, sizeof image.message, "out of memory");
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, bgra.get(), 0, nullptr))
        return false;
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* src = bgra.get() + size_t{y} * image.width * 4;
        uint8_t* dst = out.GetBits(image.height - 1 - y);
        for (uint32_t x = 0; x < image.width; ++x, src += 4, dst += 3)
            for (int c = 0; c < 3; ++c)
                dst[c] = OverMatte((src[c] * uint32_t{src[3]} + 127) / 255, src[3], back[c]);
    }
    return true;
}

} // namespace

bool DecodePng(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, request.data, request.size)) {
        error = std::string("PNG header: ") + image.message;
        return false;
    }
    // libpng takes 16-bit samples without a gamma chunk for linear light; they are sRGB as everywhere
    // else, and as 8-bit samples are taken.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!CheckPictureSize(image.width, image.height, error, &info)) {
        png_image_free(&image);
        return false;
    }
    if (!out.Create(image.width, image.height, 24)) {
        error = out.GetLastError();
        png_image_free(&image);
        return false;
    }
    // The file's own format says whether it has transparency (tRNS counts as alpha).
    info.hadAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool ok = info.hadAlpha ? ReadOverMatte(image, request.matte, out) : ReadOpaque(image, out);
    if (!ok) {
        error = std::string("PNG data: ") + image.message;
        out.Destroy();
        return false;
    }
    info.width = int32_t(image.width);
    info.height = int32_t(image.height);
    return true;
}

namespace {

// libpng's writer takes one byte per index; 4-bit rows are spread out first.
Bytes IndexRows(const CxImage& image)
{
    const uint32_t width = image.GetWidth();
    Bytes rows(size_t{width} * image.GetHeight());
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
        for (uint32_t x = 0; x < width; ++x)
            rows[size_t{y} * width + x] = image.GetPixelIndex(int32_t(x), int32_t(y));
    return rows;
}

bool WritePng(png_image& image, const void* rows, png_int_32 stride, const void* colormap, Bytes& out,
              std::string& error)
{
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows, stride, colormap)) {
        error = std::string("PNG encoding: ") + image.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows, stride, colormap)) {
        error = std::string("PNG encoding: ") + image.message;
        return false;
    }
    out.resize(size);
    return true;
}

} // namespace

bool EncodePng(const CxImage& image, Bytes& out, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.GetWidth();
    png.height = image.GetHeight();
    try {
        if (image.GetBpp() == 24) {
            png.format = PNG_FORMAT_BGR;
            return WritePng(png, image.GetBits(0), -png_int_32(image.GetEffWidth()), nullptr, out, error);
        }
        // A palette picture: the colour count decides the written depth (16 colours give 4 bits), and the
        // transparent index is written with alpha 0.
        const uint32_t colours = image.GetNumColors();
        Bytes colormap(size_t{colours} * 4);
        for (uint32_t i = 0; i < colours; ++i) {
            const RGBQUAD c = image.GetPaletteColor(uint8_t(i));
            const bool clear = image.GetTransIndex() == int32_t(i);
            colormap[i * 4 + 0] = c.rgbBlue;
            colormap[i * 4 + 1] = c.rgbGreen;
            colormap[i * 4 + 2] = c.rgbRed;
            colormap[i * 4 + 3] = clear ? 0 : 255;
        }
        png.format = PNG_FORMAT_BGRA_COLORMAP;
        png.colormap_entries = colours;
        const Bytes rows = IndexRows(image);
        return WritePng(png, rows.data(), png_int_32(image.GetWidth()), colormap.data(), out, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory for the PNG file";
        return false;
    }
}

} // namespace cximage
