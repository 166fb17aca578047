// A 32-bit picture that the drawing layer paints on: its own memory, or pixels the caller lends.
// Rows run top-down; each pixel is blue, green, red and a fourth byte that is alpha (premultiplied)
// on an alpha surface and unused on an opaque one. This is what a memory bitmap selected into a
// device context stands for here.
#pragma once

#include <cstdint>
#include <memory>

#include "cximage/dib.h"

class CxImage;
typedef struct _cairo_surface cairo_surface_t;

class CDrawSurface {
public:
    enum class Format { Opaque, Alpha };

    // A new surface, black (opaque) or fully transparent (alpha). IsValid() is false when the size is
    // not positive or larger than the image library accepts.
    CDrawSurface(int nWidth, int nHeight, Format format = Format::Opaque);
    // Paints on the caller's pixels, which must outlive the surface: rows of `nStride` bytes (a
    // multiple of 4), top-down, 4 bytes a pixel. While the surface lives they change only through it
    // (or a CPixelWriter).
    CDrawSurface(uint8_t* pPixels, int nWidth, int nHeight, int nStride, Format format);
    // An opaque copy of a picture of the image library.
    static std::unique_ptr<CDrawSurface> FromImage(const CxImage& image);
    // A picture file decoded by the image library; null when it cannot be read.
    static std::unique_ptr<CDrawSurface> FromFile(const char* pszPath);
    ~CDrawSurface();
    CDrawSurface(const CDrawSurface&) = delete;
    CDrawSurface& operator=(const CDrawSurface&) = delete;

    bool IsValid() const { return m_pSurface != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Stride() const;
    Format GetFormat() const { return m_format; }
    // The pixels for reading, with all drawing so far in them.
    const uint8_t* Data() const;

    // Writes straight into the pixels, rows top-down. While a writer lives nothing draws on the
    // surface; when it ends cairo learns that the pixels changed, so that drawing after it (and drawing
    // this surface onto another) sees the writes. The surface must be valid.
    class CPixelWriter {
    public:
        explicit CPixelWriter(CDrawSurface& surface);
        ~CPixelWriter();
        CPixelWriter(const CPixelWriter&) = delete;
        CPixelWriter& operator=(const CPixelWriter&) = delete;

        uint8_t* Row(int y) const { return m_pPixels + size_t(y) * size_t(m_nStride); }

    private:
        cairo_surface_t* m_pSurface;
        uint8_t* m_pPixels;
        int m_nStride;
    };

    // The pixel at (x, y) as 0x00BBGGRR with alpha undone; black outside the surface.
    COLORREF GetPixel(int x, int y) const;
    // The alpha at (x, y): 255 on an opaque surface, 0 outside.
    uint8_t GetAlpha(int x, int y) const;

    // A view of the pixels for CxImage::CreateFromHBITMAP (32 bits, top-down).
    CxBitmap GetBitmap() const;
    // The pixels as a 24-bit picture (alpha dropped, as a device context's bitmap has none).
    bool ToImage(CxImage& image) const;

    cairo_surface_t* Native() const { return m_pSurface; }

private:
    void Adopt(cairo_surface_t* pSurface);

    cairo_surface_t* m_pSurface = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    Format m_format = Format::Opaque;
};
