// Windows bitmaps, read and written by hand: 1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit
// fields. Every offset and count comes from the file, so each is checked against its size.

#include <array>
#include <bit>
#include <cstring>

#include "byteio.h"
#include "codecs.h"

namespace cximage {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m = 0) : mask(m) {
    if (!mask) return;
    shift = std::countr_zero(mask);
    bits = std::popcount(mask >> shift);
  }
  uint8_t Of(uint32_t pixel) const {
    if (!bits) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return uint8_t(v >> (bits - 8));
    return uint8_t(v * 255 / ((1u << bits) - 1));
  }
};

bool Fail(std::string& error, const char* what) {
  error = std::string("BMP: ") + what;
  return false;
}

}  // namespace

bool DecodeBmp(const DecodeRequest& request, CxImage& out, PhotoInfo& info, std::string& error) {
  const uint8_t* data = request.data;
  const size_t size = request.size;
  if (size < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a bitmap");
  const uint32_t pixelOffset = ReadLe32(data + 10);
  const uint32_t headerSize = ReadLe32(data + 14);
  if (headerSize < 12 || headerSize > size - kFileHeaderSize) return Fail(error, "truncated header");
  const uint8_t* h = data + kFileHeaderSize;

  int64_t width = 0, height = 0;
  uint32_t bpp = 0, compression = kBiRgb, colours = 0, paletteEntrySize = 4;
  if (headerSize == 12) {  // the old OS/2 header
    width = ReadLe16(h + 4);
    height = ReadLe16(h + 6);
    bpp = ReadLe16(h + 10);
    paletteEntrySize = 3;
  } else {
    if (headerSize < kInfoHeaderSize) return Fail(error, "unknown header");
    width = int32_t(ReadLe32(h + 4));
    height = int32_t(ReadLe32(h + 8));
    bpp = ReadLe16(h + 14);
    compression = ReadLe32(h + 16);
    colours = ReadLe32(h + 32);
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (!CheckPictureSize(width, height, error)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(error, "unsupported bits per pixel");
  if (compression != kBiRgb && !(compression == kBiBitfields && (bpp == 16 || bpp == 32)))
    return Fail(error, "unsupported compression");

  // Bit fields follow a 40-byte header and sit inside the longer ones.
  size_t tablePos = kFileHeaderSize + headerSize;
  Channel red(0x7C00), green(0x03E0), blue(0x001F);
  if (bpp == 32) red = Channel(0xFF0000), green = Channel(0xFF00), blue = Channel(0xFF);
  if (compression == kBiBitfields) {
    const size_t maskPos = headerSize == kInfoHeaderSize ? tablePos : kFileHeaderSize + kInfoHeaderSize;
    if (maskPos + 12 > size) return Fail(error, "truncated bit fields");
    red = Channel(ReadLe32(data + maskPos));
    green = Channel(ReadLe32(data + maskPos + 4));
    blue = Channel(ReadLe32(data + maskPos + 8));
    if (headerSize == kInfoHeaderSize) tablePos += 12;
  }

  std::array<RGBQUAD, 256> palette{};
  if (bpp <= 8) {
    const uint32_t maxColours = 1u << bpp;
    if (colours == 0) colours = maxColours;
    if (colours > maxColours) return Fail(error, "more palette entries than the depth allows");
    if (tablePos + size_t{colours} * paletteEntrySize > size) return Fail(error, "truncated palette");
    for (uint32_t i = 0; i < colours; ++i) {
      const uint8_t* e = data + tablePos + size_t{i} * paletteEntrySize;
      palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
  }

  const uint64_t rowBytes = (uint64_t(width) * bpp + 31) / 32 * 4;
  if (pixelOffset > size || rowBytes * uint64_t(height) > size - pixelOffset)
    return Fail(error, "truncated pixel data");
  if (!out.Create(uint32_t(width), uint32_t(height), 24)) {
    error = out.GetLastError();
    return false;
  }
  for (uint32_t row = 0; row < uint32_t(height); ++row) {
    const uint32_t fileRow = topDown ? uint32_t(height) - 1 - row : row;
    const uint8_t* src = data + pixelOffset + fileRow * rowBytes;
    uint8_t* dst = out.GetBits(row);
    switch (bpp) {
      case 24:
        std::memcpy(dst, src, size_t(width) * 3);
        break;
      case 16:
      case 32:
        for (int64_t x = 0; x < width; ++x, dst += 3) {
          const uint32_t pixel = bpp == 16 ? ReadLe16(src + x * 2) : ReadLe32(src + x * 4);
          dst[0] = blue.Of(pixel);
          dst[1] = green.Of(pixel);
          dst[2] = red.Of(pixel);
        }
        break;
      default: {  // 1, 4 or 8 bits: the leftmost pixel in the highest bits
        const uint32_t perByte = 8 / bpp;
        const uint32_t mask = (1u << bpp) - 1;
        for (int64_t x = 0; x < width; ++x, dst += 3) {
          const uint32_t shift = (perByte - 1 - uint32_t(x) % perByte) * bpp;
          const RGBQUAD& c = palette[(src[x / perByte] >> shift) & mask];
          dst[0] = c.rgbBlue;
          dst[1] = c.rgbGreen;
          dst[2] = c.rgbRed;
        }
      }
    }
  }
  info.width = int32_t(width);
  info.height = int32_t(height);
  return true;
}

bool EncodeBmp(const CxImage& image, Bytes& out, std::string& error) {
  const uint32_t paletteBytes = image.GetNumColors() * 4;
  const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  const uint64_t pixelBytes = uint64_t{image.GetEffWidth()} * image.GetHeight();
  if (pixelOffset + pixelBytes > UINT32_MAX) return Fail(error, "picture too large for a bitmap file");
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
    PutLe32(out, image.GetHeight());  // positive: bottom-up, as the pixels are kept
    PutLe16(out, 1);
    PutLe16(out, image.GetBpp());
    PutLe32(out, kBiRgb);
    PutLe32(out, uint32_t(pixelBytes));
    PutLe32(out, 2835);  // 72 dots per inch
    PutLe32(out, 2835);
    PutLe32(out, image.GetNumColors());
    PutLe32(out, 0);
    for (uint32_t i = 0; i < image.GetNumColors(); ++i) {
      const RGBQUAD c = image.GetPaletteColor(uint8_t(i));
      out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
    }
    out.insert(out.end(), image.GetBits(0), image.GetBits(0) + pixelBytes);
  } catch (const std::bad_alloc&) {
    return Fail(error, "out of memory for the bitmap file");
  }
  return true;
}

}  // namespace cximage
