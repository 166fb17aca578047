// The picture object itself: shape, storage, palette and pixel access.

#include "cximage/ximage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Header size that GetSize counts in front of the palette and the pixels.
constexpr uint32_t kDibHeaderSize = 40;

uint32_t RowBytes(uint32_t width, uint32_t bpp)
{
    // Rows are padded to a multiple of four bytes. Width 3 at 24 bits gives (72 + 31) / 32 * 4 =
    // 12 bytes; width 5 at 4 bits gives 4.
    return (width * bpp + 31) / 32 * 4;
}

std::vector<RGBQUAD> GreyPalette(uint32_t bpp)
{
    // Even grey steps from black to white: 4 bits give 16 entries of 0, 17, ..., 255, and 8 bits
    // give entries equal to their index. Callers pass only 4 or 8.
    const uint32_t n = 1u << bpp;
    std::vector<RGBQUAD> palette(n);
    for (uint32_t i = 0; i < n; ++i) {
        const auto v = static_cast<uint8_t>(i * 255 / (n - 1));
        palette[i] = RGBQUAD{v, v, v, 0};
    }
    return palette;
}

} // namespace

CxImage::CxImage(uint32_t imagetype) : m_type(imagetype) {}

// A failed load leaves the picture empty, with its message in m_lastError.
CxImage::CxImage(const char* filename, uint32_t imagetype)
{
    Load(filename, imagetype);
}

CxImage::CxImage(const CxImage& src)
{
    Copy(src);
}

CxImage& CxImage::operator=(const CxImage& src)
{
    Copy(src);
    return *this;
}

// Members take their defaults first; the move assignment then takes everything from src.
CxImage::CxImage(CxImage&& src) noexcept
{
    *this = std::move(src);
}

CxImage& CxImage::operator=(CxImage&& src) noexcept
{
    if (this == &src)
        return *this;
    m_pixels = std::move(src.m_pixels);
    m_pixelBytes = src.m_pixelBytes;
    TakeShapeOf(src);
    m_type = src.m_type;
    m_jpegQuality = src.m_jpegQuality;
    m_photo = std::move(src.m_photo);
    m_lastError = std::move(src.m_lastError);
    // src loses its pixels and shape; its type and JPEG quality are left as they were.
    src.Destroy();
    return *this;
}

void CxImage::FreePixels::operator()(uint8_t* pixels) const
{
    // The buffer comes from calloc or malloc, so it is released with free.
    std::free(pixels);
}

uint8_t* CxImage::Create(uint32_t dwWidth, uint32_t dwHeight, uint32_t wBpp, uint32_t imagetype)
{
    return Allocate(dwWidth, dwHeight, wBpp, imagetype, true);
}

uint8_t* CxImage::CreateUnset(uint32_t dwWidth, uint32_t dwHeight, uint32_t wBpp, uint32_t imagetype)
{
    return Allocate(dwWidth, dwHeight, wBpp, imagetype, false);
}

uint8_t* CxImage::Allocate(uint32_t dwWidth, uint32_t dwHeight, uint32_t wBpp, uint32_t imagetype, bool bZero)
{
    // Any refused depth or size destroys the current picture first, so a failed Create never
    // leaves the old picture behind.
    if (wBpp != 4 && wBpp != 8 && wBpp != 24) {
        Destroy();
        Fail("unsupported bits per pixel: " + std::to_string(wBpp));
        return nullptr;
    }
    // The product is taken in 64 bits so two sides within kMaxSide cannot wrap before the pixel
    // cap is checked.
    if (dwWidth == 0 || dwHeight == 0 || dwWidth > kMaxSide || dwHeight > kMaxSide ||
        uint64_t{dwWidth} * dwHeight > kMaxPixels) {
        Destroy();
        Fail("picture size out of range: " + std::to_string(dwWidth) + "x" + std::to_string(dwHeight));
        return nullptr;
    }
    const uint32_t effWidth = RowBytes(dwWidth, wBpp);
    const size_t bytes = size_t{effWidth} * dwHeight;
    // Only the byte count has to match, not the shape. Unzeroed reuse keeps the previous picture's
    // bytes until the caller overwrites them.
    if (m_pixels && m_pixelBytes == bytes) {
        // A picture reused for photo after photo keeps its buffer, whose pages are already mapped.
        if (bZero)
            std::memset(m_pixels.get(), 0, bytes);
    } else {
        Destroy(); // first, so that the old and the new pixels are never held together
        m_pixels.reset(static_cast<uint8_t*>(bZero ? std::calloc(bytes, 1) : std::malloc(bytes)));
        if (!m_pixels) {
            Fail("out of memory for a " + std::to_string(dwWidth) + "x" + std::to_string(dwHeight) + " picture");
            return nullptr;
        }
        m_pixelBytes = bytes;
    }
    // Unset pixels still get clear row padding, which no pixel write reaches.
    const uint32_t usedBytes = (dwWidth * wBpp + 7) / 8;
    // usedBytes is the data part of a row, for example 3 of 4 bytes for width 5 at 4 bits. The
    // loop does nothing when bZero is set or when rows have no padding.
    for (uint32_t row = 0; !bZero && usedBytes < effWidth && row < dwHeight; ++row)
        std::memset(m_pixels.get() + size_t{row} * effWidth + usedBytes, 0, effWidth - usedBytes);
    // Every Create resets the palette, transparency, photo data and error, so a too-large size
    // from a failed load is forgotten.
    m_palette = wBpp == 24 ? std::vector<RGBQUAD>{} : GreyPalette(wBpp);
    m_transIndex = -1;
    m_width = dwWidth;
    m_height = dwHeight;
    m_bpp = wBpp;
    m_effWidth = effWidth;
    m_type = imagetype;
    m_photo = {};
    m_lastError.clear();
    return m_pixels.get();
}

bool CxImage::Destroy()
{
    // Type, JPEG quality and the last error survive, so a Fail call made right before or after
    // Destroy keeps its message.
    m_width = m_height = m_bpp = m_effWidth = 0;
    m_pixels.reset();
    m_pixelBytes = 0;
    m_palette.clear();
    m_transIndex = -1;
    m_photo = {};
    return true;
}

bool CxImage::Copy(const CxImage& src, bool bCopyPixels)
{
    if (this == &src)
        return true;
    if (!src.IsValid()) {
        // An invalid source empties this picture, but its type, quality, photo data and error are
        // still copied below.
        Destroy();
    } else {
        // With bCopyPixels false, the copy gets the same shape and palette but all-zero pixels.
        void* bytes = bCopyPixels ? std::malloc(src.m_pixelBytes) : std::calloc(src.m_pixelBytes, 1);
        m_pixels.reset(static_cast<uint8_t*>(bytes));
        if (!m_pixels) {
            Destroy();
            return Fail("out of memory while copying a picture");
        }
        m_pixelBytes = src.m_pixelBytes;
        if (bCopyPixels)
            std::memcpy(m_pixels.get(), src.m_pixels.get(), m_pixelBytes);
    }
    TakeShapeOf(src);
    m_type = src.m_type;
    m_jpegQuality = src.m_jpegQuality;
    m_photo = src.m_photo;
    m_lastError = src.m_lastError;
    return true;
}

bool CxImage::CreateFromArray(const uint8_t* pArray, uint32_t dwWidth, uint32_t dwHeight, uint32_t dwBitsPerPixel,
                              uint32_t dwBytesPerLine)
{
    if (dwBitsPerPixel != 24 && dwBitsPerPixel != 32)
        return Fail("unsupported array depth: " + std::to_string(dwBitsPerPixel));
    // CxBitmap holds these as int32_t, so larger values are refused rather than turned negative.
    constexpr uint32_t kMax = std::numeric_limits<int32_t>::max();
    if (dwWidth > kMax || dwHeight > kMax || dwBytesPerLine > kMax)
        return Fail("array too large");
    // The array is read as bottom-up rows, first row in memory at the bottom of the picture, with
    // no palette.
    return CreateFromHBITMAP(CxBitmap{pArray, int32_t(dwWidth), int32_t(dwHeight), int32_t(dwBytesPerLine),
                                      uint16_t(dwBitsPerPixel), false, nullptr, 0});
}

bool CxImage::CreateFromHBITMAP(const CxBitmap& bitmap)
{
    const uint32_t bpp = bitmap.bpp;
    if (!bitmap.bits || bitmap.width <= 0 || bitmap.height <= 0)
        return Fail("empty bitmap");
    if (bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail("unsupported bitmap depth: " + std::to_string(bpp));
    const auto width = static_cast<uint32_t>(bitmap.width);
    const auto height = static_cast<uint32_t>(bitmap.height);
    // Each source row must hold at least the packed pixel bytes, for example (20 + 7) / 8 = 3 for
    // width 5 at 4 bits.
    if (bitmap.stride <= 0 || uint64_t(bitmap.stride) < (uint64_t{width} * bpp + 7) / 8)
        return Fail("bitmap rows shorter than its width");
    // A palette bitmap needs between 1 and 2^bpp colours, so at most 16 for 4 bits.
    if (bpp <= 8 && (!bitmap.palette || bitmap.paletteSize == 0 || bitmap.paletteSize > (1u << bpp)))
        return Fail("palette bitmap without a usable palette");

    // Built aside, so that a view of this picture's own pixels can be taken.
    CxImage made;
    if (!made.Create(width, height, bpp == 32 ? 24 : bpp))
        return Fail(made.m_lastError);
    for (uint32_t row = 0; row < height; ++row) {
        // made stores rows bottom-up, so a top-down bitmap is read in reverse: storage row 0 comes
        // from its last row.
        const uint32_t srcRow = bitmap.topDown ? height - 1 - row : row;
        const uint8_t* src = bitmap.bits + size_t{srcRow} * static_cast<uint32_t>(bitmap.stride);
        uint8_t* dst = made.GetBits(row);
        if (bpp == 32) {
            // Keeps the first three bytes of each four-byte pixel and drops the fourth.
            for (uint32_t x = 0; x < width; ++x, src += 4, dst += 3)
                std::memcpy(dst, src, 3);
        } else {
            // Only the data bytes are copied; made's row padding stays zero from Create.
            std::memcpy(dst, src, (size_t{width} * bpp + 7) / 8);
        }
    }
    if (bpp <= 8) {
        // Entries past paletteSize become black instead of Create's grey ramp.
        std::fill(made.m_palette.begin(), made.m_palette.end(), RGBQUAD{});
        std::copy_n(bitmap.palette, bitmap.paletteSize, made.m_palette.begin());
    }
    // The picture is replaced only here, so a failure above leaves this picture unchanged.
    TakePixelsOf(std::move(made));
    m_type = CXIMAGE_FORMAT_UNKNOWN;
    m_photo = {};
    return true;
}

// Copies everything but the pixels; callers set m_pixels and m_pixelBytes to match.
void CxImage::TakeShapeOf(const CxImage& src)
{
    m_width = src.m_width;
    m_height = src.m_height;
    m_bpp = src.m_bpp;
    m_effWidth = src.m_effWidth;
    m_palette = src.m_palette;
    m_transIndex = src.m_transIndex;
}

// This picture keeps its own type, quality and photo data, and its last error is cleared.
void CxImage::TakePixelsOf(CxImage&& other)
{
    m_pixels = std::move(other.m_pixels);
    m_pixelBytes = other.m_pixelBytes;
    TakeShapeOf(other);
    m_lastError.clear();
    other.Destroy();
}

uint32_t CxImage::GetSize() const
{
    if (!IsValid())
        return 0;
    // A 24-bit 10x10 picture gives 40 + 0 + 32 * 10 = 360 bytes.
    return static_cast<uint32_t>(kDibHeaderSize + m_palette.size() * sizeof(RGBQUAD) + m_pixelBytes);
}

uint8_t* CxImage::GetBits(uint32_t row)
{
    // Row indexes count from the bottom; an index at or past the height gives nullptr.
    return row < m_height ? m_pixels.get() + size_t{row} * m_effWidth : nullptr;
}

const uint8_t* CxImage::GetBits(uint32_t row) const
{
    return row < m_height ? m_pixels.get() + size_t{row} * m_effWidth : nullptr;
}

CxBitmap CxImage::GetBitmap() const
{
    // The view points into this picture's own buffer. An invalid picture gives a default view.
    CxBitmap view;
    if (!IsValid())
        return view;
    view.bits = m_pixels.get();
    view.width = static_cast<int32_t>(m_width);
    view.height = static_cast<int32_t>(m_height);
    view.stride = static_cast<int32_t>(m_effWidth);
    view.bpp = static_cast<uint16_t>(m_bpp);
    view.topDown = false;
    view.palette = GetPalette();
    view.paletteSize = GetNumColors();
    return view;
}

bool CxImage::SetPalette(const RGBQUAD* pPal, uint32_t nColors)
{
    // 24-bit pictures have none.
    if (m_palette.empty())
        return Fail("the picture has no palette");
    if (!pPal || nColors == 0)
        return Fail("no palette given");
    // Copies at most the picture's own entry count; entries past nColors keep their values.
    std::copy_n(pPal, std::min<size_t>(nColors, m_palette.size()), m_palette.begin());
    return true;
}

bool CxImage::SetPaletteColor(uint8_t idx, RGBQUAD color)
{
    if (idx >= m_palette.size())
        return Fail("palette index out of range");
    m_palette[idx] = color;
    return true;
}

RGBQUAD CxImage::GetPaletteColor(uint8_t idx) const
{
    return idx < m_palette.size() ? m_palette[idx] : RGBQUAD{};
}

uint8_t CxImage::GetNearestIndex(RGBQUAD color) const
{
    uint8_t best = 0;
    // Squared RGB distance. Ties keep the lower index, and an empty palette gives 0.
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < m_palette.size(); ++i) {
        const int db = int{m_palette[i].rgbBlue} - color.rgbBlue;
        const int dg = int{m_palette[i].rgbGreen} - color.rgbGreen;
        const int dr = int{m_palette[i].rgbRed} - color.rgbRed;
        const int distance = db * db + dg * dg + dr * dr;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<uint8_t>(i);
        }
    }
    return best;
}

RGBQUAD CxImage::RGBtoRGBQUAD(COLORREF color)
{
    // COLORREF holds red in the low byte and blue in the third. 0x00FF8000 becomes blue 0xFF,
    // green 0x80, red 0.
    return RGBQUAD{static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color), 0};
}

COLORREF CxImage::RGBQUADtoRGB(RGBQUAD color)
{
    return COLORREF{color.rgbRed} | COLORREF{color.rgbGreen} << 8 | COLORREF{color.rgbBlue} << 16;
}

RGBQUAD CxImage::GetPixelColor(int32_t x, int32_t y) const
{
    // Coordinates are top-left based. An absent picture or a point outside it gives an all-zero
    // colour.
    if (!IsValid() || x < 0 || y < 0 || uint32_t(x) >= m_width || uint32_t(y) >= m_height)
        return {};
    if (m_bpp != 24)
        return GetPaletteColor(GetPixelIndex(x, y));
    const uint8_t* p = GetBits(m_height - 1 - uint32_t(y)) + size_t(x) * 3;
    return RGBQUAD{p[0], p[1], p[2], 0};
}

void CxImage::SetPixelColor(int32_t x, int32_t y, RGBQUAD color)
{
    if (!IsValid() || x < 0 || y < 0 || uint32_t(x) >= m_width || uint32_t(y) >= m_height)
        return;
    if (m_bpp != 24) {
        // Palette pictures store the nearest entry, so the colour read back may differ.
        SetPixelIndex(x, y, GetNearestIndex(color));
        return;
    }
    uint8_t* p = GetBits(m_height - 1 - uint32_t(y)) + size_t(x) * 3;
    p[0] = color.rgbBlue;
    p[1] = color.rgbGreen;
    p[2] = color.rgbRed;
}

uint8_t CxImage::GetPixelIndex(int32_t x, int32_t y) const
{
    // 24-bit pictures and out-of-range points give index 0.
    if (!IsValid() || m_bpp == 24 || x < 0 || y < 0 || uint32_t(x) >= m_width || uint32_t(y) >= m_height)
        return 0;
    const uint8_t* row = GetBits(m_height - 1 - uint32_t(y));
    if (m_bpp == 8)
        return row[x];
    // x 3 reads the low nibble of byte 1.
    const uint8_t packed = row[x / 2];
    return x % 2 == 0 ? packed >> 4 : packed & 0x0F; // the left pixel sits in the high nibble
}

void CxImage::SetPixelIndex(int32_t x, int32_t y, uint8_t idx)
{
    // An index past the palette is ignored, just like a point outside the picture. On a 4-bit
    // picture, idx 16 writes nothing.
    if (!IsValid() || m_bpp == 24 || idx >= m_palette.size() || x < 0 || y < 0 || uint32_t(x) >= m_width ||
        uint32_t(y) >= m_height)
        return;
    uint8_t* row = GetBits(m_height - 1 - uint32_t(y));
    if (m_bpp == 8) {
        row[x] = idx;
        return;
    }
    uint8_t& packed = row[x / 2];
    // Only this pixel's nibble changes; its neighbour's is kept.
    packed = x % 2 == 0 ? uint8_t((packed & 0x0F) | idx << 4) : uint8_t((packed & 0xF0) | idx);
}

void CxImage::SetJpegQuality(uint8_t quality)
{
    // 0 becomes 1 and 150 becomes 100.
    m_jpegQuality = std::clamp<uint8_t>(quality, 1, 100);
}

size_t CxImage::GetPhotoDataTime(char* buffer, size_t size) const
{
    if (buffer && size > 0) {
        // Copies at most size - 1 characters plus a terminator and returns the full length. 19
        // characters into a buffer of 5 copies 4 and returns 19.
        const size_t n = std::min(size - 1, m_photo.dateTime.size());
        std::memcpy(buffer, m_photo.dateTime.data(), n);
        buffer[n] = '\0';
    }
    return m_photo.dateTime.size();
}

bool CxImage::GetPhotoWidthHeight(int32_t& width, int32_t& height) const
{
    // Set only by a successful decode.
    if (!m_photo.known)
        return false;
    width = m_photo.width;
    height = m_photo.height;
    return true;
}

bool CxImage::GetTooLargeSize(int64_t& width, int64_t& height) const
{
    // Set only by a failed decode that the decoder refused for its size.
    if (m_photo.tooLargeWidth <= 0 || m_photo.tooLargeHeight <= 0)
        return false;
    width = m_photo.tooLargeWidth;
    height = m_photo.tooLargeHeight;
    return true;
}

// Being const lets const methods such as Encode record their failure; it returns false so callers
// can return it directly.
bool CxImage::Fail(std::string message) const
{
    m_lastError = std::move(message);
    return false;
}

bool CxImage::Deliver(CxImage&& result, CxImage* iDst)
{
    // Otherwise iDst also gets this picture's type, quality and photo data, and this picture stays
    // unchanged.
    if (!iDst || iDst == this) {
        TakePixelsOf(std::move(result));
        return true;
    }
    iDst->TakePixelsOf(std::move(result));
    iDst->m_type = m_type;
    iDst->m_jpegQuality = m_jpegQuality;
    iDst->m_photo = m_photo;
    return true;
}
