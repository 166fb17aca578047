#include "av_util.h"

namespace {

constexpr AVRational kUnits{1, static_cast<int>(kUnitsPerSecond)};

int64_t StartOf(const AVStream* pStream)
{
    return pStream->start_time == AV_NOPTS_VALUE ? 0 : pStream->start_time;
}

} // namespace

REFERENCE_TIME StreamToMediaTime(const AVStream* pStream, int64_t ts)
{
    return av_rescale_q(ts - StartOf(pStream), pStream->time_base, kUnits);
}

int64_t MediaTimeToStream(const AVStream* pStream, REFERENCE_TIME position)
{
    return av_rescale_q(position, kUnits, pStream->time_base) + StartOf(pStream);
}

bool ReadStreamPacket(AVFormatContext* pFormat, int nStream, AVPacket* pPacket)
{
    while (av_read_frame(pFormat, pPacket) >= 0) {
        if (pPacket->stream_index == nStream)
            return true;
        av_packet_unref(pPacket);
    }
    return false;
}
