// TIFF through libtiff, reading from and writing to memory. libtiff's messages are collected per file
// instead of going to stderr.

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "codecs.h"

namespace cximage {
namespace {

// No single allocation libtiff makes for a file may exceed this (it guards against lying strip sizes).
constexpr tmsize_t kMaxTiffAllocation = tmsize_t{512} << 20;
// Rows converted per call to the RGBA reader.
constexpr uint32_t kBandRows = 64;

// Decodes TIFF files held in memory into 24-bit pictures laid over a matte, and writes 24-bit
// pictures as LZW-compressed RGB TIFF into a byte vector. A MemoryFile stands behind each handle:
// the Proc callbacks read from its data, or grow its written vector, at a shared position.
// RecordError keeps the first libtiff error in it, so Fail can report that error instead of a
// generic text. Open wires the callbacks and a per-allocation limit into TIFFClientOpenExt. The
// TiffHandle it returns closes the file when destroyed, so the MemoryFile must outlive it, as it
// does in both functions.
struct MemoryFile {
    const uint8_t* data = nullptr; // reading
    Bytes* written = nullptr;      // writing
    // When reading, the input length; when writing, the furthest byte written so far.
    uint64_t size = 0;
    uint64_t pos = 0;
    std::string message; // the first error libtiff reported
};

MemoryFile& FileOf(thandle_t handle)
{
    return *static_cast<MemoryFile*>(handle);
}

// Copies up to n bytes from pos. It returns fewer near the end, and 0 past the end or when the
// file was opened for writing.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t n)
{
    MemoryFile& f = FileOf(handle);
    if (!f.data || n < 0 || f.pos >= f.size)
        return 0;
    const uint64_t count = std::min<uint64_t>(uint64_t(n), f.size - f.pos);
    std::memcpy(buffer, f.data + f.pos, count);
    f.pos += count;
    return tmsize_t(count);
}

// Returns -1 when the file is for reading or when growing the vector fails. Writing after a seek
// past the end zero-fills the gap, because resize zero-fills.
tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t n)
{
    MemoryFile& f = FileOf(handle);
    if (!f.written || n < 0)
        return -1;
    try {
        if (f.pos + uint64_t(n) > f.written->size())
            f.written->resize(f.pos + uint64_t(n));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(f.written->data() + f.pos, buffer, size_t(n));
    f.pos += uint64_t(n);
    // size follows the furthest byte written, so a seek back and a rewrite do not shrink it.
    f.size = std::max<uint64_t>(f.size, f.pos);
    return n;
}

// A position may lie past size: reads there return 0, and writes extend the vector.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile& f = FileOf(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = f.pos;
    else if (whence == SEEK_END)
        base = f.size;
    else if (whence != SEEK_SET)
        return toff_t(-1);
    // Refuses a position that would wrap past the largest 64-bit value.
    if (offset > UINT64_MAX - base)
        return toff_t(-1);
    f.pos = base + offset;
    return f.pos;
}

// Nothing to release: the MemoryFile belongs to the caller.
int CloseProc(thandle_t)
{
    return 0;
}
toff_t SizeProc(thandle_t handle)
{
    return FileOf(handle).size;
}

// Lets libtiff read the input in place. It returns 0, meaning no mapping, for a file opened for
// writing.
int MapProc(thandle_t handle, void** base, toff_t* size)
{
    MemoryFile& f = FileOf(handle);
    if (!f.data)
        return 0;
    *base = const_cast<uint8_t*>(f.data);
    *size = f.size;
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// Keeps only the first error, cut to 511 characters; a missing module name becomes "TIFF".
int RecordError(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    MemoryFile& f = *static_cast<MemoryFile*>(user);
    if (f.message.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        f.message = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TiffClose {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffClose>;

// Returns null when the options cannot be allocated or libtiff refuses the file; in the second
// case file.message may hold the reason.
TiffHandle Open(MemoryFile& file, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, RecordError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
    // 512 MiB per allocation.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
    TIFF* tif = TIFFClientOpenExt("memory", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                  UnmapProc, options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tif);
}

// libtiff's own first error takes precedence over what.
bool Fail(std::string& error, const MemoryFile& file, const char* what)
{
    error = std::string("TIFF: ") + (file.message.empty() ? what : file.message);
    return false;
}

} // namespace

bool DecodeTiff(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error)
{
    MemoryFile file;
    file.data = request.data;
    file.size = request.size;
    TiffHandle tif = Open(file, "r");
    if (!tif)
        return Fail(error, file, "cannot read the header");
    uint32_t width = 0, height = 0;
    // width and height stay 0 when a tag is missing.
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    if (!CheckPictureSize(width, height, error, &info))
        return false;

    char message[1024] = {};
    TIFFRGBAImage reader{};
    // libtiff writes its reason into message, which must hold 1024 characters.
    if (!TIFFRGBAImageOK(tif.get(), message) || !TIFFRGBAImageBegin(&reader, tif.get(), 0, message)) {
        error = std::string("TIFF: ") + message;
        return false;
    }
    // Calls TIFFRGBAImageEnd on every return from here on.
    std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage*)> end(&reader, TIFFRGBAImageEnd);
    // Top-left orientation makes band row 0 the topmost row, matching the top + r index below.
    reader.req_orientation = ORIENTATION_TOPLEFT;
    if (!out.Create(width, height, 24)) {
        error = out.GetLastError();
        return false;
    }
    // matte is 0x00BBGGRR, so its low byte is red.
    const uint32_t matte[3] = {request.matte & 0xFF, request.matte >> 8 & 0xFF, request.matte >> 16 & 0xFF}; // R, G, B
    std::vector<uint32_t> band;
    try {
        band.resize(size_t{width} * kBandRows);
    } catch (const std::bad_alloc&) {
        out.Destroy();
        return Fail(error, file, "out of memory");
    }
    for (uint32_t top = 0; top < height; top += kBandRows) {
        // The last band may be short: a height of 150 gives bands of 64, 64 and 22 rows.
        const uint32_t rows = std::min(kBandRows, height - top);
        // row_offset chooses which rows the next call converts.
        reader.row_offset = int(top);
        reader.col_offset = 0;
        if (!TIFFRGBAImageGet(&reader, band.data(), width, rows)) {
            out.Destroy();
            return Fail(error, file, "cannot read the pixels");
        }
        for (uint32_t r = 0; r < rows; ++r) {
            // Samples come as A, B, G, R from the high byte down; alpha is already multiplied in.
            const uint32_t* src = band.data() + size_t{r} * width;
            // CxImage rows are bottom-up.
            uint8_t* dst = out.GetBits(height - 1 - (top + r));
            for (uint32_t x = 0; x < width; ++x, dst += 3) {
                // Alpha 0 gives the matte's sample and 255 the pixel's own, because the colour is
                // already premultiplied.
                const uint32_t alpha = TIFFGetA(src[x]);
                dst[0] = OverMatte(TIFFGetB(src[x]), alpha, matte[2]);
                dst[1] = OverMatte(TIFFGetG(src[x]), alpha, matte[1]);
                dst[2] = OverMatte(TIFFGetR(src[x]), alpha, matte[0]);
            }
        }
    }
    info.hadAlpha = reader.alpha != 0;
    info.width = int32_t(width);
    info.height = int32_t(height);
    return true;
}

bool EncodeTiff(const CxImage& image, Bytes& out, std::string& error)
{
    // WriteProc writes into out from position 0, so old contents would remain past the new end.
    out.clear();
    MemoryFile file;
    file.written = &out;
    TiffHandle tif = Open(file, "w");
    if (!tif)
        return Fail(error, file, "cannot start the file");
    const uint32_t width = image.GetWidth();
    const uint32_t height = image.GetHeight();
    TIFF* t = tif.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // A second argument of 0 lets libtiff choose the rows per strip.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    Bytes row;
    try {
        row.resize(size_t{width} * 3);
    } catch (const std::bad_alloc&) {
        return Fail(error, file, "out of memory");
    }
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are written top-down from bottom-up storage, with blue, green, red swapped to red,
        // green, blue.
        const uint8_t* src = image.GetBits(height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 3 + 0] = src[x * 3 + 2];
            row[x * 3 + 1] = src[x * 3 + 1];
            row[x * 3 + 2] = src[x * 3 + 0];
        }
        if (TIFFWriteScanline(t, row.data(), y, 0) < 0)
            return Fail(error, file, "cannot write a row");
    }
    if (!TIFFFlush(t))
        return Fail(error, file, "cannot finish the file");
    // Closing can still record an error, which only reaches file.message, so it is checked
    // afterwards.
    tif.reset();
    if (!file.message.empty())
        return Fail(error, file, "");
    out.resize(file.size);
    return true;
}

} // namespace cximage
