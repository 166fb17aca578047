// The plain records that describe media streams, laid out as the media framework's own: times in
// 100-nanosecond units, result codes in the HRESULT style, wave and bitmap headers byte for byte.
#pragma once

#include <cstdint>

using HRESULT = int32_t;
using REFERENCE_TIME = int64_t; // 100-ns units

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
// A file that no admitted source or decoder can read.
constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = static_cast<HRESULT>(0x80040265);
constexpr HRESULT VFW_E_NOT_CONNECTED = static_cast<HRESULT>(0x80040209);
constexpr HRESULT VFW_E_CANNOT_RENDER = static_cast<HRESULT>(0x80040218);

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

constexpr REFERENCE_TIME kUnitsPerSecond = 10'000'000;
constexpr REFERENCE_TIME kUnitsPerMs = 10'000;

#pragma pack(push, 1)
struct WAVEFORMATEX { // 18 bytes
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

struct BITMAPINFOHEADER { // 40 bytes
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0; // positive: bottom-up rows
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18 && sizeof(BITMAPINFOHEADER) == 40);

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;

enum class MediaMajorType { None, Audio, Video };
// What a decoder can hand on: its own sample format (Native), or a conversion the framework offers.
enum class MediaSubType { None, Native, PCM, RGB24 };
enum class MediaFormatType { None, WaveFormatEx, VideoInfo };

// A connection's media type. Audio types carry a wave header, video types a bitmap header and the
// average frame time.
struct CMediaType {
    MediaMajorType majortype = MediaMajorType::None;
    MediaSubType subtype = MediaSubType::None;
    MediaFormatType formattype = MediaFormatType::None;
    WAVEFORMATEX wave{};
    BITMAPINFOHEADER bmiHeader{};
    REFERENCE_TIME AvgTimePerFrame = 0; // 0 when the stream does not say
};

// 16-bit interleaved PCM, or one bottom-up BGR24 picture with rows aligned to 4 bytes.
CMediaType MakePcmMediaType(uint32_t nSamplesPerSec, uint16_t nChannels);
CMediaType MakeRgb24MediaType(int32_t nWidth, int32_t nHeight, REFERENCE_TIME avgTimePerFrame);
uint32_t Rgb24Stride(int32_t nWidth);
// A picture's pixel shape rides in its bitmap header as the resolution across and down (pixels per
// metre), whose ratio is the sample aspect ratio; a header with neither has square pixels.
void SetPixelShape(BITMAPINFOHEADER& header, int nSampleAspectNum, int nSampleAspectDen);
// The width of one pixel over its height: 1 when the header does not say.
double GetPixelShape(const BITMAPINFOHEADER& header);

// One block of media as it travels to a renderer: the data (a renderer may change it in place, not
// grow it) and its times.
struct CMediaSample {
    uint8_t* pData = nullptr;
    uint32_t cbData = 0;
    REFERENCE_TIME tStart = 0;
    REFERENCE_TIME tStop = 0;
};
