/*
 * Turns a clip's height, scan type, frame rate, sample rate and channel count into the codes of
 * the stream attribute bytes, each byte packing two 4-bit codes with the first in the high half;
 * values without an entry give 0.
 */
#include "bdmux/stream_attributes.h"

#include <cmath>

namespace {

struct RateCode {
    double dRate;
    uint8_t nCode;
};

constexpr RateCode kFrameRates[] = {{24000.0 / 1001, 1}, {24, 2}, {25, 3},
                                    {30000.0 / 1001, 4}, {50, 6}, {60000.0 / 1001, 7}};

} // namespace

uint8_t VideoFormatCode(int nHeight, bool bInterlaced)
{
    switch (nHeight) {
    case 480: return bInterlaced ? 1 : 3;
    case 576: return bInterlaced ? 2 : 7;
    case 720: return bInterlaced ? 0 : 5;
    case 1080: return bInterlaced ? 4 : 6;
    default: return 0;
    }
}

uint8_t FrameRateCode(double dFrameRate)
{
    // Rates match within 0.01, so 23.976 finds 24000/1001 and 29.97 finds 30000/1001.
    for (const RateCode& rate : kFrameRates)
        if (std::fabs(rate.dRate - dFrameRate) < 0.01)
            return rate.nCode;
    return 0;
}

uint8_t SamplingFrequencyCode(int nSampleRate)
{
    switch (nSampleRate) {
    case 48000: return 1;
    case 96000: return 4;
    case 192000: return 5;
    default: return 0;
    }
}

uint8_t AudioPresentationCode(int nChannels)
{
    // Every count other than 1 or 2 gives 6.
    return nChannels == 1 ? 1 : nChannels == 2 ? 3 : 6;
}

void WriteVideoAttributes(CByteWriter& out, const ClipStreams& clip)
{
    // Example: 1080 progressive at 25 fps gives (6 << 4) | 3 = 0x63.
    out.U8((VideoFormatCode(clip.nHeight, clip.bInterlaced) << 4) | FrameRateCode(clip.dFrameRate));
}

void WriteAudioAttributes(CByteWriter& out, const ClipStreams& clip)
{
    out.U8((AudioPresentationCode(clip.nChannels) << 4) | SamplingFrequencyCode(clip.nSampleRate));
}
