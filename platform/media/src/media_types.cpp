/*
 * Builds the media types that filters hand each other, 16-bit PCM sound and 24-bit RGB pictures,
 * and stores a picture's pixel shape in the two pels-per-metre fields of its bitmap header, where
 * GetPixelShape reads it back.
 */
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
    // Each frame holds one 16-bit sample per channel: stereo takes 4 bytes, so 48000 frames a
    // second take 192000 bytes.
    type.wave.nBlockAlign = static_cast<uint16_t>(2 * nChannels);
    type.wave.nAvgBytesPerSec = nSamplesPerSec * type.wave.nBlockAlign;
    return type;
}

uint32_t Rgb24Stride(int32_t nWidth)
{
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and is given 16.
    return (static_cast<uint32_t>(nWidth) * 3 + 3) & ~3u;
}

void SetPixelShape(BITMAPINFOHEADER& header, int nSampleAspectNum, int nSampleAspectDen)
{
    // Either part zero or negative leaves both fields 0, which GetPixelShape reads as square.
    const bool bKnown = nSampleAspectNum > 0 && nSampleAspectDen > 0;
    // A wide pixel: fewer of them across a metre than down it.
    header.biXPelsPerMeter = bKnown ? nSampleAspectDen : 0;
    header.biYPelsPerMeter = bKnown ? nSampleAspectNum : 0;
}

double GetPixelShape(const BITMAPINFOHEADER& header)
{
    if (header.biXPelsPerMeter <= 0 || header.biYPelsPerMeter <= 0)
        return 1.0;
    // SetPixelShape(4, 3) stores X 3 and Y 4, so this gives back 4/3.
    return double(header.biYPelsPerMeter) / header.biXPelsPerMeter;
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
