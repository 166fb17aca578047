/*
 * Reads the headers of placeable WMF and enhanced metafiles from little-endian bytes, converts
 * either kind of metafile to SVG text, and sizes and renders SVG through librsvg. Word and Dword
 * read without bounds checks, so every reader first checks the buffer's length. Conversions return
 * false when the library fails or produces nothing. GetSvgSize and DrawSvg share OpenSvg and
 * IntrinsicSize, and DrawSvg stretches the picture's intrinsic size onto the target box of a
 * cairo-backed CDrawDC.
 */
#include "draw/metafile.h"

#include <cairo.h>
#include <emf2svg.h>
#include <librsvg/rsvg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "core/utf16.h"
#include "draw/dc.h"
#include "draw/font_stack.h"

namespace {

// The header record's type, and the length of its fixed part read here, which ends after
// szlMillimeters at offset 84 plus 4.
constexpr uint32_t kEmrHeader = 1;
constexpr size_t kEmrHeaderMinSize = 88;

uint16_t Word(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Dword(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The parsed SVG text, for the caller to unreference; null when it is no SVG.
RsvgHandle* OpenSvg(const std::string& strSvg)
{
    GError* pError = nullptr;
    RsvgHandle* pHandle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(strSvg.data()), strSvg.size(), &pError);
    // Parse errors are discarded; a null handle alone reports failure.
    g_clear_error(&pError);
    return pHandle;
}

// The picture's size in pixels, from its width and height or else its view box; false when it gives none.
bool IntrinsicSize(RsvgHandle* pHandle, double& dWidth, double& dHeight)
{
    dWidth = dHeight = 0;
    // When librsvg cannot give the size in pixels, the view box's width and height are used
    // instead.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(pHandle, &dWidth, &dHeight)) {
        gboolean bHasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(pHandle, nullptr, nullptr, nullptr, nullptr, &bHasViewBox, &viewBox);
        if (bHasViewBox) {
            dWidth = viewBox.width;
            dHeight = viewBox.height;
        }
    }
    // Zero or negative sizes are rejected, so callers can divide by them.
    return dWidth > 0 && dHeight > 0;
}

} // namespace

bool ReadPlaceableHeader(const std::vector<uint8_t>& bytes, APMFILEHEADER& h)
{
    // Only the length is checked here. The fields are read from fixed little-endian offsets within
    // the first kPlaceableHeaderSize bytes.
    if (bytes.size() < kPlaceableHeaderSize)
        return false;
    const uint8_t* p = bytes.data();
    h.key = Dword(p);
    h.hmf = Word(p + 4);
    h.left = int16_t(Word(p + 6));
    h.top = int16_t(Word(p + 8));
    h.right = int16_t(Word(p + 10));
    h.bottom = int16_t(Word(p + 12));
    h.inch = Word(p + 14);
    h.reserved = Dword(p + 16);
    h.checksum = Word(p + 20);
    return true;
}

bool ReadEnhMetaHeader(const std::vector<uint8_t>& bytes, ENHMETAHEADER& h)
{
    // The first record's type must be the header type.
    if (bytes.size() < kEmrHeaderMinSize || Dword(bytes.data()) != kEmrHeader)
        return false;
    const uint8_t* p = bytes.data();
    const auto rect = [](const uint8_t* q) {
        return CxRect{int32_t(Dword(q)), int32_t(Dword(q + 4)), int32_t(Dword(q + 8)), int32_t(Dword(q + 12))};
    };
    h.iType = Dword(p);
    h.nSize = Dword(p + 4);
    h.rclBounds = rect(p + 8);
    h.rclFrame = rect(p + 24);
    h.dSignature = Dword(p + 40);
    h.nVersion = Dword(p + 44);
    h.nBytes = Dword(p + 48);
    h.nRecords = Dword(p + 52);
    h.nHandles = Word(p + 56);
    h.sReserved = Word(p + 58);
    h.nDescription = Dword(p + 60);
    h.offDescription = Dword(p + 64);
    h.nPalEntries = Dword(p + 68);
    h.szlDevice = {int32_t(Dword(p + 72)), int32_t(Dword(p + 76))};
    h.szlMillimeters = {int32_t(Dword(p + 80)), int32_t(Dword(p + 84))};
    return true;
}

bool ReadEnhMetaDescription(const std::vector<uint8_t>& bytes, const ENHMETAHEADER& h, std::string& strText)
{
    strText.clear();
    if (h.nDescription == 0)
        return true;
    // nDescription counts UTF-16 units, so the text spans twice that many bytes. 64-bit arithmetic
    // keeps offset plus length from wrapping. Offset 108 with 10 units ends at 128, which must lie
    // within both the header record and the buffer.
    const uint64_t nEnd = uint64_t{h.offDescription} + uint64_t{h.nDescription} * 2;
    if (h.offDescription < kEmrHeaderMinSize || nEnd > h.nSize || nEnd > bytes.size())
        return false;
    const std::optional<std::string> text =
        Utf16ToUtf8(std::span<const uint8_t>(bytes.data() + h.offDescription, size_t(h.nDescription) * 2));
    // Text that does not decode fails the read and leaves strText empty.
    if (!text)
        return false;
    strText = *text;
    return true;
}

bool ConvertEmfToSvg(const std::vector<uint8_t>& bytes, std::string& strSvg)
{
    ENHMETAHEADER header;
    if (!ReadEnhMetaHeader(bytes, header))
        return false;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.emfplus = true;
    options.svgDelimiter = true;
    // A mutable copy, because the converter takes a non-const buffer.
    std::vector<char> contents(bytes.begin(), bytes.end());
    char* pszOut = nullptr;
    size_t nOut = 0;
    const int nOk = emf2svg(contents.data(), contents.size(), &pszOut, &nOut, &options);
    if (nOk && pszOut)
        strSvg.assign(pszOut, nOut);
    std::free(pszOut);
    // Success needs both the library's result and non-empty SVG text.
    return nOk && !strSvg.empty();
}

bool ConvertWmfToSvg(const std::vector<uint8_t>& bytes, std::string& strSvg)
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long nFlags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* pApi = nullptr;
    // A partly created API object is still destroyed on failure.
    if (wmf_api_create(&pApi, nFlags, &options) != wmf_E_None) {
        if (pApi)
            wmf_api_destroy(pApi);
        return false;
    }
    std::vector<unsigned char> contents(bytes.begin(), bytes.end());
    bool bOk = false;
    wmfD_Rect bbox{};
    if (wmf_mem_open(pApi, contents.data(), long(contents.size())) == wmf_E_None) {
        // The scan yields the bounding box. The SVG device then needs its output stream, box and
        // 96-dpi display size set before playback.
        if (wmf_scan(pApi, 0, &bbox) == wmf_E_None) {
            wmf_svg_t* pSvg = WMF_SVG_GetData(pApi);
            pSvg->out = wmf_stream_create(pApi, nullptr);
            pSvg->bbox = bbox;
            unsigned int nWidth = 0, nHeight = 0;
            wmf_display_size(pApi, &nWidth, &nHeight, 96, 96);
            pSvg->width = nWidth;
            pSvg->height = nHeight;
            const bool bPlayed = wmf_play(pApi, 0, &bbox) == wmf_E_None;
            char* pszOut = nullptr;
            unsigned long nOut = 0;
            // Destroying the stream hands back its buffer and length.
            wmf_stream_destroy(pApi, pSvg->out, &pszOut, &nOut);
            if (bPlayed && pszOut && nOut) {
                strSvg.assign(pszOut, nOut);
                bOk = true;
            }
            // The stream's buffer comes from the library's own allocator.
            wmf_free(pApi, pszOut);
        }
        // The memory source is closed whether or not the scan succeeded.
        wmf_mem_close(pApi);
    }
    wmf_api_destroy(pApi);
    return bOk;
}

bool GetSvgSize(const std::string& strSvg, double& dWidth, double& dHeight)
{
    RsvgHandle* pHandle = OpenSvg(strSvg);
    if (!pHandle)
        return false;
    const bool bSized = IntrinsicSize(pHandle, dWidth, dHeight);
    g_object_unref(pHandle);
    return bSized;
}

bool DrawSvg(CDrawDC& dc, const std::string& strSvg, const CxRect& box)
{
    // An empty box returns false before any parsing.
    if (box.Width() == 0 || box.Height() == 0)
        return false;
    InitFontStack(); // SVG text goes through Pango; a missing configuration shows as the fallback font
    RsvgHandle* pHandle = OpenSvg(strSvg);
    if (!pHandle)
        return false;
    double dWidth = 0, dHeight = 0;
    bool bOk = false;
    // A picture without an intrinsic size is not drawn and reports false.
    if (IntrinsicSize(pHandle, dWidth, dHeight)) {
        GError* pError = nullptr;
        cairo_t* cr = dc.Native();
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        // Strokes on the picture's edge would reach past the box: the picture stays inside it.
        cairo_new_path(cr);
        cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
        cairo_clip(cr);
        cairo_translate(cr, box.left, box.top);
        // Each axis is scaled on its own, so the aspect ratio is not kept. A 200×100 picture in a
        // 100×100 box scales by 0.5 and 1.0.
        cairo_scale(cr, box.Width() / dWidth, box.Height() / dHeight);
        // The viewport is the picture's own size, expressed in the scaled space.
        const RsvgRectangle viewport{0, 0, dWidth, dHeight};
        bOk = rsvg_handle_render_document(pHandle, cr, &viewport, &pError);
        g_clear_error(&pError);
        // Undoes the clip, the transform and the antialias setting together.
        cairo_restore(cr);
    }
    g_object_unref(pHandle);
    return bOk;
}
