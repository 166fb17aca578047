/*
 * Reads the demuxer's remaining packets and keeps the furthest time any audio or video packet
 * reaches, rescaled to kUnitsPerSecond ticks.
 */
#include "packets_end.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

REFERENCE_TIME ReadLastPacketEnd(AVFormatContext* pContext)
{
    AVPacket* pPacket = av_packet_alloc();
    REFERENCE_TIME end = 0;
    // If the packet cannot be allocated, nothing is read and 0 comes back.
    while (pPacket && av_read_frame(pContext, pPacket) >= 0) {
        const AVStream* pStream = pContext->streams[pPacket->stream_index];
        const AVMediaType eType = pStream->codecpar->codec_type;
        // Without a presentation time the decoding time stands in; a packet with neither is
        // skipped.
        const int64_t nTime = pPacket->pts != AV_NOPTS_VALUE ? pPacket->pts : pPacket->dts;
        if (nTime != AV_NOPTS_VALUE && !(pPacket->flags & AV_PKT_FLAG_CORRUPT) &&
            (eType == AVMEDIA_TYPE_AUDIO || eType == AVMEDIA_TYPE_VIDEO))
            end = std::max(end, av_rescale_q(nTime + std::max<int64_t>(pPacket->duration, 0), pStream->time_base,
                                             AVRational{1, int(kUnitsPerSecond)}));
        av_packet_unref(pPacket);
    }
    av_packet_free(&pPacket);
    return end;
}
