// PNG through libpng's simplified interface (it keeps libpng's long jumps to itself).

#include <png.h>

#include <algorithm>

#include "codecs.h"

namespace cximage {

bool DecodePng(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, request.data, request.size)) {
        error = std::string("PNG header: ") + image.message;
        return false;
    }
    if (!CheckPictureSize(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    uint8_t* bits = out.Create(image.width, image.height, 24);
    if (!bits) {
        error = out.GetLastError();
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGR;
    // Transparent pixels come out over black; a negative stride asks for bottom-up rows.
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, bits, -png_int_32(out.GetEffWidth()), nullptr)) {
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
