#include "media/media_types.h"

CMediaType MakePcmMediaType(uint32_t nSamplesPerSec, uint16_t nChannels)
{
    CMediaType type;
    type.majortype = MediaMajorType::Audio;
    type.subtype = MediaSubType::PCM;
    type.formattype = MediaFormatType::WaveFormatEx;
    type.wave.wFormatTag = WAVE_FORMAT_PCM;
    type.wave.nChannels = nChannels;
    type.wave.nSamplesPerSec = nSamplesPerSec;
    type.wave.wBitsPerSample = 16;
    type.wave.nBlockAlign = static_cast<uint16_t>(2 * nChannels);
    type.wave.nAvgBytesPerSec = nSamplesPerSec * type.wave.nBlockAlign;
    return type;
}

uint32_t Rgb24Stride(int32_t nWidth)
{
    return (static_cast<uint32_t>(nWidth) * 3 + 3) & ~3u;
}

CMediaType MakeRgb24MediaType(int32_t nWidth, int32_t nHeight, REFERENCE_TIME avgTimePerFrame)
{
    CMediaType type;
    type.majortype = MediaMajorType::Video;
    type.subtype = MediaSubType::RGB24;
    type.formattype = MediaFormatType::VideoInfo;
    type.bmiHeader.biWidth = nWidth;
    type.bmiHeader.biHeight = nHeight;
    type.bmiHeader.biBitCount = 24;
    type.bmiHeader.biSizeImage = Rgb24Stride(nWidth) * static_cast<uint32_t>(nHeight);
    type.AvgTimePerFrame = avgTimePerFrame;
    return type;
}
