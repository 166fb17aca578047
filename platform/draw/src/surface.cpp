/*
 * Wraps a cairo image surface, either made by cairo or laid over caller memory, that Adopt keeps
 * only when cairo reports success; otherwise the object holds no surface and the accessors return
 * zero or null. Reads go through Data, which flushes cairo first. Direct writes go through
 * CPixelWriter, which flushes when created and marks the surface dirty when destroyed. GetPixel
 * reads each pixel's four bytes as blue, green, red and alpha, and undoes cairo's alpha
 * premultiplication. FromImage, GetBitmap and ToImage move pixels between this surface and
 * CxImage.
 */
#include "draw/surface.h"

#include <cairo.h>

#include <cstring>

#include "cximage/ximage.h"

namespace {

cairo_format_t CairoFormat(CDrawSurface::Format format)
{
    // Both formats use four bytes per pixel, which the stride check and every pixel offset below
    // rely on.
    return format == CDrawSurface::Format::Alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

bool SizeAllowed(int nWidth, int nHeight)
{
    // The product is taken in 64 bits so that two large sides cannot overflow before the
    // comparison.
    return nWidth > 0 && nHeight > 0 && nWidth <= CxImage::kMaxSide && nHeight <= CxImage::kMaxSide &&
           uint64_t(nWidth) * uint64_t(nHeight) <= CxImage::kMaxPixels;
}

} // namespace

CDrawSurface::CDrawSurface(int nWidth, int nHeight, Format format) : m_format(format)
{
    if (SizeAllowed(nWidth, nHeight))
        Adopt(cairo_image_surface_create(CairoFormat(format), nWidth, nHeight));
}

CDrawSurface::CDrawSurface(uint8_t* pPixels, int nWidth, int nHeight, int nStride, Format format) : m_format(format)
{
    // The stride must hold four bytes per pixel and be a multiple of four; for a width of 4, 16
    // passes and 10 fails.
    if (pPixels && SizeAllowed(nWidth, nHeight) && nStride >= nWidth * 4 && nStride % 4 == 0)
        Adopt(cairo_image_surface_create_for_data(pPixels, CairoFormat(format), nWidth, nHeight, nStride));
}

void CDrawSurface::Adopt(cairo_surface_t* pSurface)
{
    // On failure cairo still returns a surface object in an error state, which must be destroyed;
    // this object then stays invalid.
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pSurface);
        return;
    }
    m_pSurface = pSurface;
    m_nWidth = cairo_image_surface_get_width(pSurface);
    m_nHeight = cairo_image_surface_get_height(pSurface);
}

CDrawSurface::~CDrawSurface()
{
    if (m_pSurface)
        cairo_surface_destroy(m_pSurface);
}

std::unique_ptr<CDrawSurface> CDrawSurface::FromImage(const CxImage& image)
{
    CxImage wide;
    const CxImage* pSource = &image;
    // Other depths are converted on a copy, leaving the caller's image unchanged; an invalid image
    // skips this and fails the check below.
    if (image.IsValid() && image.GetBpp() != 24) {
        wide = image;
        if (!wide.IncreaseBpp(24))
            return nullptr;
        pSource = &wide;
    }
    auto pSurface = std::make_unique<CDrawSurface>(int(pSource->GetWidth()), int(pSource->GetHeight()));
    if (!pSource->IsValid() || !pSurface->IsValid())
        return nullptr;
    const CPixelWriter pixels(*pSurface);
    const int nHeight = pSurface->Height();
    for (int y = 0; y < nHeight; ++y) {
        // Rows are taken in reverse order, so surface row 0 reads image row nHeight-1.
        const uint8_t* src = pSource->GetBits(uint32_t(nHeight - 1 - y));
        uint8_t* dst = pixels.Row(y);
        for (int x = 0; x < pSurface->Width(); ++x, src += 3, dst += 4) {
            // The three colour bytes are copied in their stored order, and alpha is set to 255 so
            // every pixel is opaque.
            std::memcpy(dst, src, 3);
            dst[3] = 0xFF;
        }
    }
    return pSurface;
}

std::unique_ptr<CDrawSurface> CDrawSurface::FromFile(const char* pszPath)
{
    const CxImage image(pszPath, CXIMAGE_FORMAT_UNKNOWN);
    return image.IsValid() ? FromImage(image) : nullptr;
}

int CDrawSurface::Stride() const
{
    return m_pSurface ? cairo_image_surface_get_stride(m_pSurface) : 0;
}

const uint8_t* CDrawSurface::Data() const
{
    if (!m_pSurface)
        return nullptr;
    cairo_surface_flush(m_pSurface);
    return cairo_image_surface_get_data(m_pSurface);
}

// Flushing first lets cairo finish its own pending drawing and drop any copy it keeps of the pixels
// before they change under it.
CDrawSurface::CPixelWriter::CPixelWriter(CDrawSurface& surface)
    : m_pSurface(surface.m_pSurface), m_pPixels(nullptr), m_nStride(surface.Stride())
{
    cairo_surface_flush(m_pSurface);
    m_pPixels = cairo_image_surface_get_data(m_pSurface);
}

// Without this cairo may still take the surface for what it was, e.g. a new one for a clear one that
// draws as nothing.
CDrawSurface::CPixelWriter::~CPixelWriter()
{
    cairo_surface_mark_dirty(m_pSurface);
}

COLORREF CDrawSurface::GetPixel(int x, int y) const
{
    if (!m_pSurface || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    // The divide rounds to nearest: blue 64 at alpha 128 gives (64*255 + 64) / 128 = 128.
    const uint8_t* p = Data() + size_t(y) * size_t(Stride()) + size_t(x) * 4;
    uint32_t b = p[0], g = p[1], r = p[2];
    const uint32_t a = GetAlpha(x, y);
    if (a == 0)
        return 0;
    if (a != 255) {
        b = (b * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        r = (r * 255 + a / 2) / a;
    }
    return r | (g << 8) | (b << 16);
}

uint8_t CDrawSurface::GetAlpha(int x, int y) const
{
    if (!m_pSurface || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    // A surface in the Opaque format stores no alpha, so every pixel reports 255.
    if (m_format == Format::Opaque)
        return 255;
    return Data()[size_t(y) * size_t(Stride()) + size_t(x) * 4 + 3];
}

CxBitmap CDrawSurface::GetBitmap() const
{
    CxBitmap bitmap;
    if (!m_pSurface)
        return bitmap;
    // The bitmap points straight into the surface's memory, so it is only usable while the surface
    // lives.
    bitmap.bits = Data();
    bitmap.width = m_nWidth;
    bitmap.height = m_nHeight;
    bitmap.stride = Stride();
    bitmap.bpp = 32;
    bitmap.topDown = true;
    return bitmap;
}

bool CDrawSurface::ToImage(CxImage& image) const
{
    return m_pSurface && image.CreateFromHBITMAP(GetBitmap());
}
