// Small helpers shared by the FFmpeg readers.
#pragma once

#include "media/media_types.h"

extern "C" {
#include <libavformat/avformat.h>
}

// Stream timestamp to media time (relative to the stream's start).
REFERENCE_TIME StreamToMediaTime(const AVStream* pStream, int64_t ts);
// Media time to a stream timestamp for seeking.
int64_t MediaTimeToStream(const AVStream* pStream, REFERENCE_TIME position);

// Reads the next packet of one stream into pPacket; false at the end of the file or on a read error.
bool ReadStreamPacket(AVFormatContext* pFormat, int nStream, AVPacket* pPacket);
