#pragma once
// CxImage: the picture object passed between every part of Lumivane that handles images.
//
// Pixels are kept as a device-independent bitmap: rows bottom-up (GetBits(0) is the bottom row), each
// row padded to a multiple of 4 bytes (GetEffWidth), 24-bit pixels in blue, green, red order. 4- and
// 8-bit pictures carry a palette. Every loader delivers 24-bit pictures.
//
// Failures never throw: the call returns false (or null) and GetLastError() tells why.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cximage/dib.h"
#include "cximage/drawcontext.h"

// File formats. 0 asks the loader to recognise the format from the file's first bytes.
enum : uint32_t {
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_PNG = 4,
    CXIMAGE_FORMAT_TIF = 6,
    CXIMAGE_FORMAT_PCX = 8,
};

// Resample modes.
enum : int {
    CXIMAGE_RESAMPLE_BILINEAR = 0,
    CXIMAGE_RESAMPLE_NEAREST = 1,
    CXIMAGE_RESAMPLE_BICUBIC = 2,
};

class CxImage {
public:
    // The largest picture anything will allocate; header dimensions are checked against it first. A
    // JPEG beyond it loads at the largest reduced scale that fits.
    static constexpr uint64_t kMaxPixels = 100'000'000;
    static constexpr int32_t kMaxSide = 65'535;
    static constexpr uint8_t kDefaultJpegQuality = 90;

    CxImage() = default;
    explicit CxImage(uint32_t imagetype);
    // Loads the file; IsValid() tells whether that worked.
    CxImage(const char* filename, uint32_t imagetype);
    // Reduced loading for thumbnails: with nReduce not 0 the picture may come out smaller than the file's,
    // by whole factors of two down to an eighth, but never with its shorter side below nMinSide pixels
    // (or the file's own shorter side when that is smaller). Only JPEG has such a cheap reduced decode;
    // the other formats load at full size. GetPhotoWidthHeight still reports the file's size.
    // Transparent and partly transparent pixels (PNG, TIFF) are laid over clrMatte (0x00BBGGRR), where
    // the other loaders lay them over black.
    CxImage(const char* filename, uint32_t imagetype, int32_t nReduce, int32_t nMinSide, COLORREF clrMatte = 0);
    // A box a picture is about to be drawn into: scaled to fit inside it, or with cover to cover it.
    struct FitBox {
        uint32_t width = 0;
        uint32_t height = 0;
        bool cover = false;
    };
    // Reduced loading for a picture about to be drawn into the box: as above, but never smaller than the
    // file's picture scaled into the box, so that drawing it there only ever shrinks it.
    CxImage(const char* filename, uint32_t imagetype, const FitBox& box, COLORREF clrMatte = 0);
    CxImage(const CxImage& src);
    CxImage& operator=(const CxImage& src);
    // A moved-from picture is empty.
    CxImage(CxImage&& src) noexcept;
    CxImage& operator=(CxImage&& src) noexcept;
    ~CxImage() = default;

    // --- Creation ---
    // A black (palette index 0) picture; bpp is 4, 8 or 24. 4- and 8-bit pictures get a grey palette.
    // Returns the bits, or null when the size is zero, too large or bpp unsupported.
    uint8_t* Create(uint32_t dwWidth, uint32_t dwHeight, uint32_t wBpp, uint32_t imagetype = CXIMAGE_FORMAT_UNKNOWN);
    // As Create, with the pixels left unset (the rows' padding is still zero): for a caller that writes
    // every pixel before anything reads them (zeroing a frame first costs as much as writing it).
    uint8_t* CreateUnset(uint32_t dwWidth, uint32_t dwHeight, uint32_t wBpp,
                         uint32_t imagetype = CXIMAGE_FORMAT_UNKNOWN);
    bool Destroy();
    // Makes this a copy of src (pixels, palette, transparency, photo information). With bCopyPixels
    // false the pixels are left black.
    bool Copy(const CxImage& src, bool bCopyPixels = true);
    // Copies the pixels of a bitmap of 4, 8, 24 or 32 bits (the fourth byte is dropped) into a new
    // picture of the same depth (32 becomes 24).
    bool CreateFromHBITMAP(const CxBitmap& bitmap);
    // A new 24-bit picture from rows of 24- or 32-bit pixels (the fourth byte dropped), `dwBytesPerLine`
    // apart, bottom row first.
    bool CreateFromArray(const uint8_t* pArray, uint32_t dwWidth, uint32_t dwHeight, uint32_t dwBitsPerPixel,
                         uint32_t dwBytesPerLine);

    // --- Files ---
    // Replaces the picture with the file's; on failure the picture is left empty. A picture loaded
    // again at the size it had keeps its buffer.
    bool Load(const char* filename, uint32_t imagetype = CXIMAGE_FORMAT_UNKNOWN);
    // Decodes a file's bytes held in memory, as Load does.
    bool Decode(const uint8_t* data, size_t size, uint32_t imagetype = CXIMAGE_FORMAT_UNKNOWN);
    // Writes the picture as JPEG (at GetJpegQuality), PNG (palette pictures stay palette pictures, with
    // the transparent index marked), BMP, TIFF or PCX. The file is replaced only when writing succeeded.
    bool Save(const char* filename, uint32_t imagetype) const;
    // The encoded file in memory.
    bool Encode(std::vector<uint8_t>& out, uint32_t imagetype) const;
    void SetJpegQuality(uint8_t quality);
    uint8_t GetJpegQuality() const { return m_jpegQuality; }

    // --- What was read from the file ---
    // The EXIF date and time of the photo ("YYYY:MM:DD HH:MM:SS"), copied NUL-terminated into buffer,
    // cut to size - 1 characters; an empty text when the file had none. Returns the text's full length.
    size_t GetPhotoDataTime(char* buffer, size_t size) const;
    // The photo's width and height as stored in the file, before any reduction. False when the picture
    // was not loaded from a file.
    bool GetPhotoWidthHeight(int32_t& width, int32_t& height) const;
    // The format the picture was loaded from (or given to the constructor).
    uint32_t GetType() const { return m_type; }
    // Whether the file held transparency (an alpha channel or a transparent palette entry), now laid
    // over the matte colour: a copy of the picture saved again has lost it.
    bool GetPhotoHadAlpha() const { return m_photo.hadAlpha; }
    // After a load that failed because the file's picture is larger than any made here (kMaxSide a
    // side, kMaxPixels in all): its width and height as the file gives them. False otherwise.
    bool GetTooLargeSize(int64_t& width, int64_t& height) const;

    // --- Shape and pixels ---
    bool IsValid() const { return m_pixels != nullptr; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetBpp() const { return m_bpp; }
    // Bytes in one row, padding included.
    uint32_t GetEffWidth() const { return m_effWidth; }
    // Bytes of the bitmap: a 40-byte header, the palette and the pixels.
    uint32_t GetSize() const;
    // The start of row `row` counted from the bottom; null when the row does not exist.
    uint8_t* GetBits(uint32_t row = 0);
    const uint8_t* GetBits(uint32_t row = 0) const;
    // A view of the pixels for the drawing layer.
    CxBitmap GetBitmap() const;

    // --- Palette (4 and 8 bits) ---
    uint32_t GetNumColors() const { return static_cast<uint32_t>(m_palette.size()); }
    const RGBQUAD* GetPalette() const { return m_palette.empty() ? nullptr : m_palette.data(); }
    bool SetPalette(const RGBQUAD* pPal, uint32_t nColors);
    bool SetPaletteColor(uint8_t idx, RGBQUAD color);
    RGBQUAD GetPaletteColor(uint8_t idx) const;
    // The palette index nearest to a colour (0 for a picture without palette).
    uint8_t GetNearestIndex(RGBQUAD color) const;
    // Palette index shown as transparent; -1 for none.
    void SetTransIndex(int32_t idx) { m_transIndex = idx; }
    int32_t GetTransIndex() const { return m_transIndex; }
    static RGBQUAD RGBtoRGBQUAD(COLORREF color);
    static COLORREF RGBQUADtoRGB(RGBQUAD color);

    // Pixel access with (0, 0) at the top-left; coordinates outside the picture read black and write
    // nothing.
    RGBQUAD GetPixelColor(int32_t x, int32_t y) const;
    void SetPixelColor(int32_t x, int32_t y, RGBQUAD color);
    uint8_t GetPixelIndex(int32_t x, int32_t y) const;
    void SetPixelIndex(int32_t x, int32_t y, uint8_t idx);

    // --- Operations. With iDst the result goes there and this picture is left alone. ---
    // Scales to newx x newy with CXIMAGE_RESAMPLE_*; palette pictures become 24-bit unless nearest.
    bool Resample(int32_t newx, int32_t newy, int mode = CXIMAGE_RESAMPLE_NEAREST, CxImage* iDst = nullptr);
    // Keeps the rectangle (top-left origin, right and bottom exclusive), clipped to the picture.
    bool Crop(int32_t left, int32_t top, int32_t right, int32_t bottom, CxImage* iDst = nullptr);
    bool Crop(const CxRect& rect, CxImage* iDst = nullptr);
    // Quarter turns: left is counter-clockwise, right clockwise.
    bool RotateLeft(CxImage* iDst = nullptr);
    bool RotateRight(CxImage* iDst = nullptr);
    bool Rotate180(CxImage* iDst = nullptr);
    // Turns the picture into 8-bit grey (grey palette) from its luminance.
    bool GrayScale();
    // Raises a 4- or 8-bit picture to 24 bits (only 24 is supported); a 24-bit picture is left as it is.
    bool IncreaseBpp(uint32_t nbit);
    // Maps every pixel to the nearest entry of the given palette (at most 16 entries for 4 bits, 256 for
    // 8), giving a palette picture.
    bool DecreaseBpp(uint32_t nbit, const RGBQUAD* pPalette, uint32_t nColors);
    // The mean luminance, 0 to 255.
    double Mean() const;

    // --- Drawing ---
    // Paints the picture with its top-left corner at (x, y), at its own size when cx or cy is -1.
    bool Draw(CxDrawContext& dc, int32_t x = 0, int32_t y = 0, int32_t cx = -1, int32_t cy = -1,
              const CxRect* pClip = nullptr, bool bSmooth = false) const;
    // Paints the whole picture scaled into (x, y, cx, cy).
    bool Stretch(CxDrawContext& dc, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t dwRop = SRCCOPY) const;

    const char* GetLastError() const { return m_lastError.c_str(); }

private:
    bool Fail(std::string message) const;
    uint8_t* Allocate(uint32_t dwWidth, uint32_t dwHeight, uint32_t wBpp, uint32_t imagetype, bool bZero);
    bool LoadFile(const char* filename, uint32_t imagetype, uint32_t minSide, const FitBox& box, COLORREF matte);
    bool DecodeBytes(const uint8_t* data, size_t size, uint32_t imagetype, uint32_t minSide, const FitBox& box,
                     COLORREF matte);
    // Takes size, depth, palette and transparency, not the pixels.
    void TakeShapeOf(const CxImage& src);
    void TakePixelsOf(CxImage&& other);
    // Hands an operation's result to iDst (which also gets this picture's file information) or, without
    // iDst, puts it in place of this picture's pixels.
    bool Deliver(CxImage&& result, CxImage* iDst);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_bpp = 0;
    uint32_t m_effWidth = 0;
    // Pixels come from calloc (malloc when left unset): a large picture gets fresh zero pages that cost
    // nothing until written.
    struct FreePixels {
        void operator()(uint8_t* pixels) const;
    };
    std::unique_ptr<uint8_t[], FreePixels> m_pixels;
    size_t m_pixelBytes = 0;
    std::vector<RGBQUAD> m_palette;
    int32_t m_transIndex = -1;
    uint32_t m_type = CXIMAGE_FORMAT_UNKNOWN;
    uint8_t m_jpegQuality = kDefaultJpegQuality;

    // Set by the loaders.
    struct PhotoFacts {
        std::string dateTime;
        int32_t width = 0;
        int32_t height = 0;
        bool known = false;
        bool hadAlpha = false;
        int64_t tooLargeWidth = 0; // a load refused for its size alone
        int64_t tooLargeHeight = 0;
    } m_photo;

    mutable std::string m_lastError;
};
