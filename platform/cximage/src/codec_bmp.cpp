// Windows bitmaps, read and written by hand: 1, 4, 8, 16, 24 and 32 bits, uncompressed, with bit
// fields or run-length coded. Every offset and count comes from the file, so each is checked against
// its size.

#include <array>
#include <bit>
#include <cstring>

#include "byteio.h"
#include "codecs.h"

namespace cximage {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// These are the only compression codes decoded, and ReadLayout allows each one only at certain
// depths.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
    // The bits of the pixel that belong to this channel; a zero mask makes the channel read as 0.
    uint32_t mask = 0;
    int shift = 0;
    // The count of set bits above the shift, taken as the channel's width; for 0x03E0 that is
    // shift 5 and bits 5.
    int bits = 0;

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (!mask)
            return;
        shift = std::countr_zero(mask);
        bits = std::popcount(mask >> shift);
    }
    // Scales the extracted value to 0..255. Wider channels keep their top 8 bits, and narrower
    // ones are stretched so their largest value maps to 255. At 5 bits, 31 gives 255 and 16 gives
    // 16*255/31 = 131.
    uint8_t Of(uint32_t pixel) const
    {
        if (!bits)
            return 0;
        const uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8)
            return uint8_t(v >> (bits - 8));
        return uint8_t(v * 255 / ((1u << bits) - 1));
    }
};

// Sets error with a BMP prefix and returns false, so callers can fail in one statement.
bool Fail(std::string& error, const char* what)
{
    error = std::string("BMP: ") + what;
    return false;
}

// Everything the headers say about the pixels.
struct Layout {
    // The sides are wide and signed so that a negative 32-bit height can be negated and
    // range-checked without overflow.
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    uint32_t bpp = 0;
    uint32_t compression = kBiRgb;
    uint32_t pixelOffset = 0;
    Channel red{0x7C00}, green{0x03E0}, blue{0x001F}; // 16 bits without bit fields: 5-5-5
    // Entries past the file's colour count stay zero, so indices beyond it read as black.
    std::array<RGBQUAD, 256> palette{};
};

// Parses the file header, the info or OS/2 header, the bit-field masks and the palette into
// layout. It rejects depths and compression pairs it cannot decode and any table that would run
// past size; CheckPictureSize records oversize dimensions in info.
bool ReadLayout(const uint8_t* data, size_t size, Layout& layout, PhotoInfo& info, std::string& error)
{
    // The 14-byte file header and the 12 bytes of the smallest header must be present before
    // anything is read.
    if (size < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M')
        return Fail(error, "not a bitmap");
    layout.pixelOffset = ReadLe32(data + 10);
    const uint32_t headerSize = ReadLe32(data + 14);
    // Comparing against size minus the file header cannot wrap, because size is at least 26 here.
    if (headerSize < 12 || headerSize > size - kFileHeaderSize)
        return Fail(error, "truncated header");
    const uint8_t* h = data + kFileHeaderSize;

    uint32_t colours = 0, paletteEntrySize = 4;
    // OS/2 sides are unsigned 16-bit, and its palette entries are three bytes with no reserved
    // byte.
    if (headerSize == 12) { // the old OS/2 header
        layout.width = ReadLe16(h + 4);
        layout.height = ReadLe16(h + 6);
        layout.bpp = ReadLe16(h + 10);
        paletteEntrySize = 3;
    } else {
        if (headerSize < kInfoHeaderSize)
            return Fail(error, "unknown header");
        // The int32_t cast keeps the sign, so a stored height of -100 marks a top-down picture 100
        // rows high.
        layout.width = int32_t(ReadLe32(h + 4));
        layout.height = int32_t(ReadLe32(h + 8));
        layout.bpp = ReadLe16(h + 14);
        layout.compression = ReadLe32(h + 16);
        colours = ReadLe32(h + 32);
    }
    layout.topDown = layout.height < 0;
    if (layout.topDown)
        layout.height = -layout.height;
    if (!CheckPictureSize(layout.width, layout.height, error, &info))
        return false;
    const uint32_t bpp = layout.bpp;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return Fail(error, "unsupported bits per pixel");
    const uint32_t compression = layout.compression;
    const bool known = compression == kBiRgb || (compression == kBiBitfields && (bpp == 16 || bpp == 32)) ||
                       (compression == kBiRle8 && bpp == 8) || (compression == kBiRle4 && bpp == 4);
    if (!known)
        return Fail(error, "unsupported compression");
    // DecodeRle always puts the first coded row at the bottom, so a top-down run-length file is
    // refused.
    if (layout.topDown && (compression == kBiRle8 || compression == kBiRle4))
        return Fail(error, "run-length bitmaps cannot be top-down");

    // Bit fields follow a 40-byte header and sit inside the longer ones.
    size_t tablePos = kFileHeaderSize + headerSize;
    if (bpp == 32) { // without bit fields: 8 bits each, the fourth byte unused
        layout.red = Channel(0xFF0000);
        layout.green = Channel(0xFF00);
        layout.blue = Channel(0xFF);
    }
    if (compression == kBiBitfields) {
        // With a 40-byte header, the three masks follow it and push the palette 12 bytes further.
        // A longer header holds them at its own offset 40, which leaves the table position alone.
        const size_t maskPos = headerSize == kInfoHeaderSize ? tablePos : kFileHeaderSize + kInfoHeaderSize;
        if (maskPos + 12 > size)
            return Fail(error, "truncated bit fields");
        layout.red = Channel(ReadLe32(data + maskPos));
        layout.green = Channel(ReadLe32(data + maskPos + 4));
        layout.blue = Channel(ReadLe32(data + maskPos + 8));
        if (headerSize == kInfoHeaderSize)
            tablePos += 12;
    }

    // Only 1, 4 and 8 bits have a palette; a colour count of 0 means the full 2^bpp entries.
    if (bpp <= 8) {
        const uint32_t maxColours = 1u << bpp;
        if (colours == 0)
            colours = maxColours;
        if (colours > maxColours)
            return Fail(error, "more palette entries than the depth allows");
        if (tablePos + size_t{colours} * paletteEntrySize > size)
            return Fail(error, "truncated palette");
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* e = data + tablePos + size_t{i} * paletteEntrySize;
            // Entries are stored blue, green, red, the order of RGBQUAD's first three fields. The
            // fourth byte of a 4-byte entry is ignored.
            layout.palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
        }
    }
    // Only the start of the pixel data is checked here; each decoder checks how much it reads from
    // there.
    if (layout.pixelOffset > size)
        return Fail(error, "truncated pixel data");
    return true;
}

void PutColour(uint8_t* dst, const RGBQUAD& c)
{
    dst[0] = c.rgbBlue;
    dst[1] = c.rgbGreen;
    dst[2] = c.rgbRed;
}

// Turns uncompressed and bit-field rows into a 24-bit picture, one file row at a time.
bool DecodePlain(const uint8_t* data, size_t size, const Layout& l, CxImage& out, std::string& error)
{
    // Rows are padded to whole 32-bit words. Width 3 at 24 bits gives (72+31)/32*4 = 12 bytes, and
    // width 5 at 1 bit gives 4.
    const uint64_t rowBytes = (uint64_t(l.width) * l.bpp + 31) / 32 * 4;
    // Every row must lie within the file after the pixel offset, which ReadLayout keeps at or
    // below size.
    if (rowBytes * uint64_t(l.height) > size - l.pixelOffset)
        return Fail(error, "truncated pixel data");
    if (!out.Create(uint32_t(l.width), uint32_t(l.height), 24)) {
        error = out.GetLastError();
        return false;
    }
    for (uint32_t row = 0; row < uint32_t(l.height); ++row) {
        // Output row 0 is the bottom row, so a top-down file's last stored row goes there.
        const uint32_t fileRow = l.topDown ? uint32_t(l.height) - 1 - row : row;
        const uint8_t* src = data + l.pixelOffset + fileRow * rowBytes;
        uint8_t* dst = out.GetBits(row);
        switch (l.bpp) {
        case 24: std::memcpy(dst, src, size_t(l.width) * 3); break;
        case 16:
        case 32:
            for (int64_t x = 0; x < l.width; ++x, dst += 3) {
                const uint32_t pixel = l.bpp == 16 ? ReadLe16(src + x * 2) : ReadLe32(src + x * 4);
                dst[0] = l.blue.Of(pixel);
                dst[1] = l.green.Of(pixel);
                dst[2] = l.red.Of(pixel);
            }
            break;
        default: { // 1, 4 or 8 bits: the leftmost pixel in the highest bits
            const uint32_t perByte = 8 / l.bpp;
            const uint32_t mask = (1u << l.bpp) - 1;
            for (int64_t x = 0; x < l.width; ++x, dst += 3) {
                // At 4 bits, perByte is 2: x = 3 gives shift 0, the low nibble of byte 1, and x =
                // 2 gives shift 4.
                const uint32_t shift = (perByte - 1 - uint32_t(x) % perByte) * l.bpp;
                PutColour(dst, l.palette[(src[x / perByte] >> shift) & mask]);
            }
        }
        }
    }
    return true;
}

// Run-length coded 8- and 4-bit bitmaps, bottom row first. Pixels the runs skip keep colour 0; pixels
// past the end of a row are dropped.
bool DecodeRle(const uint8_t* data, size_t size, const Layout& l, CxImage& out, std::string& error)
{
    if (!out.Create(uint32_t(l.width), uint32_t(l.height), 24)) {
        error = out.GetLastError();
        return false;
    }
    const auto width = uint64_t(l.width), height = uint64_t(l.height);
    // Fills every pixel with palette entry 0, the colour that pixels skipped by runs or deltas
    // keep.
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t* dst = out.GetBits(row);
        for (uint64_t x = 0; x < width; ++x)
            PutColour(dst + x * 3, l.palette[0]);
    }
    const bool four = l.compression == kBiRle4;
    uint64_t x = 0, y = 0;
    // Writes one pixel at the cursor and always advances x. Pixels past a row's end, or above the
    // top after deltas, are dropped.
    auto put = [&](uint8_t index) {
        if (x < width && y < height)
            PutColour(out.GetBits(uint32_t(y)) + x * 3, l.palette[index]);
        ++x;
    };
    size_t pos = l.pixelOffset;
    // Each command is a two-byte pair. Running out of bytes before the end-of-bitmap marker falls
    // through to the truncation error.
    while (pos + 2 <= size) {
        const uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        if (count > 0) { // a run of count pixels
            for (uint32_t i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // move right and up
            if (pos + 2 > size)
                break;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else { // value pixels as they are, padded to a 16-bit boundary
            // At 4 bits two pixels share a byte, so value 5 needs 3 bytes plus one padding byte to
            // reach an even count.
            const size_t bytes = four ? (value + 1u) / 2 : value;
            if (pos + bytes > size)
                break;
            for (uint32_t i = 0; i < value; ++i)
                put(four ? (i % 2 ? data[pos + i / 2] & 0x0F : data[pos + i / 2] >> 4) : data[pos + i]);
            pos += bytes + bytes % 2;
        }
    }
    // The partly decoded picture is destroyed before the truncation error is returned.
    out.Destroy();
    return Fail(error, "truncated pixel data");
}

} // namespace

// Reads the layout and picks the run-length or plain decoder by compression. The picture's size is
// written to info only after a successful decode.
bool DecodeBmp(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error)
{
    Layout layout;
    if (!ReadLayout(request.data, request.size, layout, info, error))
        return false;
    const bool rle = layout.compression == kBiRle8 || layout.compression == kBiRle4;
    if (!(rle ? DecodeRle : DecodePlain)(request.data, request.size, layout, out, error))
        return false;
    info.width = int32_t(layout.width);
    info.height = int32_t(layout.height);
    return true;
}

// Writes an uncompressed bitmap: a 40-byte info header, the palette if there is one, and the rows
// as stored. The stride and bit depth are the picture's own.
bool EncodeBmp(const CxImage& image, Bytes& out, std::string& error)
{
    // Each palette entry takes four bytes. A picture without a palette gives 0, so its pixels
    // start at offset 54.
    const uint32_t paletteBytes = image.GetNumColors() * 4;
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
    const uint64_t pixelBytes = uint64_t{image.GetEffWidth()} * image.GetHeight();
    // The file-size field is 32 bits, so larger files are refused before any allocation.
    if (pixelOffset + pixelBytes > UINT32_MAX)
        return Fail(error, "picture too large for a bitmap file");
    try {
        out.clear();
        out.reserve(pixelOffset + pixelBytes);
        out.push_back('B');
        out.push_back('M');
        PutLe32(out, uint32_t(pixelOffset + pixelBytes));
        PutLe32(out, 0);
        PutLe32(out, pixelOffset);
        PutLe32(out, kInfoHeaderSize);
        PutLe32(out, image.GetWidth());
        PutLe32(out, image.GetHeight()); // positive: bottom-up, as the pixels are kept
        PutLe16(out, 1);
        PutLe16(out, image.GetBpp());
        PutLe32(out, kBiRgb);
        PutLe32(out, uint32_t(pixelBytes));
        PutLe32(out, 2835); // 72 dots per inch
        PutLe32(out, 2835);
        PutLe32(out, image.GetNumColors());
        PutLe32(out, 0);
        for (uint32_t i = 0; i < image.GetNumColors(); ++i) {
            const RGBQUAD c = image.GetPaletteColor(uint8_t(i));
            out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
        }
        // The rows are copied in one block of stride times height bytes, starting from row 0.
        out.insert(out.end(), image.GetBits(0), image.GetBits(0) + pixelBytes);
    } catch (const std::bad_alloc&) {
        return Fail(error, "out of memory for the bitmap file");
    }
    return true;
}

} // namespace cximage
