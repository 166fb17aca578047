/*
 * Writes a YUV4MPEG2 stream to a file descriptor. InitYUV forms the rate and interlacing letters;
 * StartStream builds a converter and a zeroed frame buffer for the rounded frame size and writes
 * the header line. AppendFrame converts a picture into that buffer and passes it to
 * AppendYUVFrame, which writes the optional FRAME marker and the planes nRepeat times. A
 * descriptor of at least 0 and a non-empty buffer together mark an open stream, which CloseFile
 * ends.
 */
#include "plenova/plenova.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>

#include "core/event.h"
#include "core/write_all.h"
#include "mervail/mervail.h"

namespace {

// 25 frames per second.
const char kRatePAL[] = "25000:1000";
// About 29.97 frames per second.
const char kRateNTSC[] = "30000:1001";

} // namespace

// Starts with a 60 x 30 converter and buffer; StartStream replaces both for the real stream.
CPlenova::CPlenova(int bWriteHeaders) : m_bWriteHeaders(bWriteHeaders), m_converter(60, 30, 0)
{
    AllocateBuffers(60, 30, 0);
}

CPlenova::~CPlenova() = default;

int CPlenova::InitYUV(int hOutput, int width, int height, int bPAL, COLORREF clrBackground, int)
{
    return StartStream(hOutput, width, height, clrBackground, bPAL ? kRatePAL : kRateNTSC, 'p');
}

int CPlenova::InitYUV(int hOutput, int width, int height, double dFramesPerSecond, COLORREF clrBackground, int)
{
    char rate[32];
    // Rounds to thousandths: 23.976 gives 23976.5, truncated to "23976:1000"; 29.97 gives
    // "29970:1000".
    std::snprintf(rate, sizeof rate, "%d:%d", static_cast<int>(dFramesPerSecond * 1000 + 0.5), 1000);
    return StartStream(hOutput, width, height, clrBackground, rate, 'p');
}

int CPlenova::InitYUV(int hOutput, int width, int height, int bPAL, COLORREF clrBackground, int bInterlaced,
                      int bBottomFieldFirst)
{
    // The header's interlacing letter: p progressive, b bottom field first, t top field first.
    const char interlacing = !bInterlaced ? 'p' : bBottomFieldFirst ? 'b' : 't';
    return StartStream(hOutput, width, height, clrBackground, bPAL ? kRatePAL : kRateNTSC, interlacing);
}

int CPlenova::StartStream(int hOutput, int width, int height, COLORREF clrBackground, const char* rate,
                          char interlacing)
{
    // The counters restart even when the stream is then refused.
    m_dConvertTime = 0;
    m_nFramesConverted = 0;
    // Refused before allocating, so the previous converter and buffer are kept.
    if (hOutput < 0 || width <= 0 || height <= 0)
        return 0;
    if (!AllocateBuffers(width, height, clrBackground))
        return 0;
    // The descriptor is taken only once the buffers exist.
    m_hOutput = hOutput;
    if (m_bWriteHeaders) {
        char header[96];
        // A 720 x 576 PAL progressive stream gives "YUV4MPEG2 W720 H576 F25000:1000 Ip A0:0" and a
        // newline; the sizes are the rounded ones.
        const int length = std::snprintf(header, sizeof header, "YUV4MPEG2 W%d H%d F%s I%c A0:0\n", GetFrameWidth(),
                                         GetFrameHeight(), rate, interlacing);
        // WriteAll returning non-zero is treated as a failed write.
        if (WriteAll(m_hOutput, header, static_cast<size_t>(length)))
            return 0;
    }
    return 1;
}

bool CPlenova::AllocateBuffers(int width, int height, COLORREF clrBackground)
{
    // If MakeConverter throws, m_converter keeps its previous value; only the frame buffer is
    // emptied.
    try {
        m_converter = MakeConverter(width, height, clrBackground);
        m_yuvFrame.assign(m_converter.GetFrameBytes(), 0);
    } catch (const std::bad_alloc&) {
        // An empty buffer makes AppendFrame and AppendYUVFrame refuse until a later InitYUV
        // succeeds.
        m_yuvFrame = {};
        return false;
    }
    return true;
}

// Rounding example: 101 x 57 becomes a 104 x 58 frame.
CYUVFrameConverter CPlenova::MakeConverter(int width, int height, COLORREF clrBackground)
{
    // 4:2:0 needs an even height: readers size the chroma planes of an odd one differently.
    return CYUVFrameConverter((width + 3) & ~3, (height + 1) & ~1, clrBackground);
}

int CPlenova::AppendFrame(const uint8_t* pPicture, int width, int height, int nRepeat, CEvent* pCancel)
{
    if (pPicture == nullptr || width <= 0 || height <= 0 || m_hOutput < 0 || m_yuvFrame.empty())
        return 0;
    // Only the conversion is timed, not the writes.
    const auto start = std::chrono::steady_clock::now();
    m_converter.Convert(pPicture, width, height, m_yuvFrame.data());
    m_dConvertTime += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++m_nFramesConverted;
    return AppendYUVFrame(m_yuvFrame.data(), nRepeat, pCancel);
}

int CPlenova::AppendYUVFrame(const uint8_t* pPlanes, int nRepeat, CEvent* pCancel)
{
    if (pPlanes == nullptr || m_hOutput < 0 || m_yuvFrame.empty())
        return 0;
    static const char kFrameMarker[] = "FRAME\n";
    // The cancel event is checked before each repetition, and a cancelled run still returns 1; an
    // nRepeat of 0 or less writes nothing.
    for (int i = 0; i < nRepeat; ++i) {
        if (pCancel != nullptr && pCancel->IsSet())
            break;
        if (m_bWriteHeaders && WriteAll(m_hOutput, kFrameMarker, sizeof kFrameMarker - 1))
            return 0;
        // Writes the current converter's frame size, which is also the buffer's size.
        if (WriteAll(m_hOutput, pPlanes, m_yuvFrame.size()))
            return 0;
    }
    return 1;
}

int CPlenova::ImageToYUV(const uint8_t* pPicture, uint8_t* pPlanes)
{
    const auto start = std::chrono::steady_clock::now();
    m_converter.ConvertFrameSized(pPicture, pPlanes);
    m_dConvertTime += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++m_nFramesConverted;
    return 1;
}

void CPlenova::CloseFile()
{
    // Freeing the buffer marks the stream closed even if the descriptor was already gone.
    m_yuvFrame = {};
    if (m_hOutput >= 0)
        ::close(m_hOutput);
    m_hOutput = kNoHandle;
}

// Scales a 24-bit bitmap to width rounded up to 4 by height, rows packed 3 x that width apart; on
// success *ppResult holds a malloc'd buffer that the caller frees.
int ResampleBitmap(const CxBitmap& source, uint8_t** ppResult, int width, int height)
{
    *ppResult = nullptr;
    if (source.bits == nullptr || source.bpp != 24 || source.width <= 0 || source.height <= 0 || width <= 0 ||
        height <= 0)
        return 0;
    // The height is used as given; only the width is rounded, so rows need no padding.
    const int newWidth = (width + 3) & ~3;
    auto* result = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(newWidth) * height * 3));
    if (result == nullptr)
        return 0;
    // Scaling keeps the row order, so the result has the source's orientation.
    Zorv_ippiResize_8u_C3R(source.bits, ZorviSize{source.width, source.height}, source.stride,
                           ZorviRect{0, 0, source.width, source.height}, result, newWidth * 3,
                           ZorviSize{newWidth, height}, static_cast<double>(newWidth) / source.width,
                           static_cast<double>(height) / source.height, ZORVI_INTER_LINEAR);
    *ppResult = result;
    // The scale factors use the rounded width, so the picture fills the padded rows too.
    return 1;
}
