// PCX, read and written by hand. Read: 8-bit with its 256-colour palette, 24-bit as three 8-bit
// planes, and 1-bit pictures of one to four planes (16 colours from the header). Written: 24-bit.

#include <algorithm>
#include <array>

#include "byteio.h"
#include "codecs.h"

namespace cximage {
namespace {

// Decodes PCX files into 24-bit pictures and writes 24-bit pictures as PCX. DecodePcx checks the
// 128-byte header and builds a palette: from the trailing 769-byte block for 8-bit single-plane
// files, or from the header's 16 entries for 1-bit planar ones. It then pulls each scan line, all
// planes together, out of one RunReader and turns it into a bottom-up CxImage row. EncodePcx
// writes a three-plane 8-bit header and run-length codes every plane of every row through PutRun.
constexpr size_t kHeaderSize = 128;
constexpr size_t kVgaPaletteSize = 769; // marker 12 and 256 x RGB at the end of the file

// Puts "PCX: " before the text and returns false, so callers can return its result directly.
bool Fail(std::string& error, const char* what)
{
    error = std::string("PCX: ") + what;
    return false;
}

// Run-length decoding over the whole picture: runs may cross from one scan line into the next.
class RunReader {
public:
    // The position and any unfinished run stay in the object between calls, so a single reader
    // must serve all scan lines in order.
    RunReader(const uint8_t* data, size_t size) : m_pos(data), m_end(data + size) {}

    // Writes exactly length bytes, or returns false when the input ends first. A run longer than
    // the request keeps its remainder in m_count for the next call. Example: 0xC5 0x20 is five
    // bytes of 0x20; with length 3, three are written and m_count keeps 2.
    bool Fill(uint8_t* line, size_t length)
    {
        size_t done = 0;
        while (done < length) {
            if (m_count == 0) {
                if (m_pos == m_end)
                    return false;
                const uint8_t code = *m_pos++;
                // A byte with both top bits set holds a count (0 to 63) in its low six bits and is
                // followed by the value; any other byte is one literal pixel. A count of 0 writes
                // nothing, and the loop reads the next code.
                if ((code & 0xC0) == 0xC0) {
                    if (m_pos == m_end)
                        return false;
                    m_count = code & 0x3F;
                    m_value = *m_pos++;
                } else {
                    m_count = 1;
                    m_value = code;
                }
            }
            const size_t n = std::min<size_t>(m_count, length - done);
            std::fill_n(line + done, n, m_value);
            done += n;
            m_count -= uint32_t(n);
        }
        return true;
    }

private:
    const uint8_t* m_pos;
    const uint8_t* m_end;
    uint32_t m_count = 0;
    uint8_t m_value = 0;
};

// A single value whose top two bits are both set needs its count byte, or a reader would take it
// for a count: 0xD0 once becomes 0xC1 0xD0. count must fit in six bits.
void PutRun(Bytes& out, uint8_t value, uint32_t count)
{
    if (count > 1 || (value & 0xC0) == 0xC0)
        out.push_back(uint8_t(0xC0 | count));
    out.push_back(value);
}

} // namespace

bool DecodePcx(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error)
{
    const uint8_t* data = request.data;
    const size_t size = request.size;
    // Byte 0 is the PCX marker and byte 2 the encoding, 1 for run-length.
    if (size < kHeaderSize || data[0] != 0x0A || data[2] != 1)
        return Fail(error, "not a PCX file");
    const uint32_t bitsPerPixel = data[3];
    // The sides come from the inclusive window Xmin, Ymin to Xmax, Ymax (bytes 4 to 11). int64_t
    // lets Xmax < Xmin reach CheckPictureSize as a negative width instead of wrapping. Example: 0
    // to 639 gives 640.
    const int64_t width = int64_t(ReadLe16(data + 8)) - ReadLe16(data + 4) + 1;
    const int64_t height = int64_t(ReadLe16(data + 10)) - ReadLe16(data + 6) + 1;
    const uint32_t planes = data[65];
    const uint32_t bytesPerLine = ReadLe16(data + 66);
    if (!CheckPictureSize(width, height, error, &info))
        return false;

    const bool vga = bitsPerPixel == 8 && planes == 1;
    const bool trueColour = bitsPerPixel == 8 && planes == 3;
    const bool planar = bitsPerPixel == 1 && planes >= 1 && planes <= 4;
    if (!vga && !trueColour && !planar)
        return Fail(error, "unsupported depth");
    // Each plane's line must hold every pixel: a 1-bit width of 10 needs (10 + 7) / 8 = 2 bytes.
    if (bytesPerLine < (uint64_t(width) * bitsPerPixel + 7) / 8)
        return Fail(error, "scan lines shorter than the picture");

    std::array<RGBQUAD, 256> palette{};
    size_t dataEnd = size;
    if (vga) {
        // The palette is the last 769 bytes, led by the byte 12, so the run-length data is cut off
        // before it.
        if (size < kHeaderSize + kVgaPaletteSize || data[size - kVgaPaletteSize] != 12)
            return Fail(error, "missing palette");
        dataEnd = size - kVgaPaletteSize;
        const uint8_t* p = data + dataEnd + 1;
        for (RGBQUAD& c : palette) {
            // RGBQUAD is ordered blue, green, red, so each red, green, blue triple from the file
            // is reversed.
            c = RGBQUAD{p[2], p[1], p[0], 0};
            p += 3;
        }
    } else if (planar) {
        const uint8_t* p = data + 16;
        for (int i = 0; i < 16; ++i, p += 3)
            palette[i] = RGBQUAD{p[2], p[1], p[0], 0};
        // With one plane, index 0 is black and index 1 is white, whatever the header holds.
        if (planes == 1) { // black and white
            palette[0] = RGBQUAD{};
            palette[1] = RGBQUAD{255, 255, 255, 0};
        }
    }

    if (!out.Create(uint32_t(width), uint32_t(height), 24)) {
        error = out.GetLastError();
        return false;
    }
    Bytes line;
    try {
        // All planes of a scan line sit back to back, bytesPerLine each, in file order. They are
        // filled in one call because runs may cross plane boundaries.
        line.resize(size_t{bytesPerLine} * planes);
    } catch (const std::bad_alloc&) {
        return Fail(error, "out of memory");
    }
    RunReader reader(data + kHeaderSize, dataEnd - kHeaderSize);
    for (uint32_t y = 0; y < uint32_t(height); ++y) {
        if (!reader.Fill(line.data(), line.size())) {
            out.Destroy();
            return Fail(error, "truncated pixel data");
        }
        uint8_t* dst = out.GetBits(uint32_t(height) - 1 - y); // the file starts at the top
        for (int64_t x = 0; x < width; ++x, dst += 3) {
            if (trueColour) {
                // The planes are stored red, green, blue; CxImage rows are blue, green, red.
                dst[0] = line[2 * bytesPerLine + x];
                dst[1] = line[bytesPerLine + x];
                dst[2] = line[x];
                continue;
            }
            uint32_t index = 0;
            if (vga) {
                index = line[x];
            } else {
                // Bit x of plane p, counted from each byte's high bit, becomes bit p of the index.
                // Example: plane bits 1, 0, 1, 1 give 1 + 4 + 8 = 13.
                for (uint32_t plane = 0; plane < planes; ++plane)
                    index |= ((line[plane * bytesPerLine + x / 8] >> (7 - x % 8)) & 1u) << plane;
            }
            dst[0] = palette[index].rgbBlue;
            dst[1] = palette[index].rgbGreen;
            dst[2] = palette[index].rgbRed;
        }
    }
    info.width = int32_t(width);
    info.height = int32_t(height);
    return true;
}

bool EncodePcx(const CxImage& image, Bytes& out, std::string& error)
{
    const uint32_t width = image.GetWidth();
    const uint32_t height = image.GetHeight();
    // Example: a width of 5 gives 6. The padding byte stays 0, because plane is zero-filled and
    // only its first width bytes are written.
    const uint32_t bytesPerLine = (width + 1) & ~1u; // even, as readers expect
    try {
        // The zeroed header leaves the window's origin at 0, 0. Byte 1 is the version, 2 the
        // run-length encoding, 3 eight bits per plane.
        out.assign(kHeaderSize, 0);
        out[0] = 0x0A;
        out[1] = 5;
        out[2] = 1;
        out[3] = 8;
        WriteLe16(&out[8], width - 1);
        WriteLe16(&out[10], height - 1);
        WriteLe16(&out[12], 72); // dots per inch
        WriteLe16(&out[14], 72);
        // Three planes, red, green and blue.
        out[65] = 3;
        WriteLe16(&out[66], bytesPerLine);
        out[68] = 1; // colour palette information
        Bytes plane(bytesPerLine);
        for (uint32_t y = 0; y < height; ++y) {
            // CxImage rows are bottom-up and PCX rows top-down.
            const uint8_t* row = image.GetBits(height - 1 - y);
            for (int channel = 2; channel >= 0; --channel) { // red, green, blue planes
                for (uint32_t x = 0; x < width; ++x)
                    plane[x] = row[x * 3 + channel];
                // Runs end at the plane's end so that every reader splits them correctly.
                uint32_t x = 0;
                while (x < bytesPerLine) {
                    uint32_t run = 1;
                    // A run stops at 63, the largest six-bit count.
                    while (x + run < bytesPerLine && run < 63 && plane[x + run] == plane[x])
                        ++run;
                    PutRun(out, plane[x], run);
                    x += run;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return Fail(error, "out of memory for the PCX file");
    }
    return true;
}

} // namespace cximage
