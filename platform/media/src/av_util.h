// Small helpers shared by the FFmpeg readers.
#pragma once

#include "media/media_types.h"

extern "C" {
#include <libavformat/avformat.h>
}

// Stream timestamp to media time (relative to the start of the file's pictures and sound).
REFERENCE_TIME StreamToMediaTime(const AVFormatContext* pFormat, const AVStream* pStream, int64_t ts);
// Media time to a stream timestamp for seeking.
int64_t MediaTimeToStream(const AVFormatContext* pFormat, const AVStream* pStream, REFERENCE_TIME position);

// Reads the next packet of one stream into pPacket; false at the end of the file or on a read error.
bool ReadStreamPacket(AVFormatContext* pFormat, int nStream, AVPacket* pPacket);

struct AVCodecContext;
struct AVFrame;

// Whether the decoder had to patch the frame up (damaged or missing data filled in).
bool IsPatchedUp(const AVFrame& frame);

// How far a player turns the stream's pictures clockwise to show them, by the display matrix the
// container keeps beside them (a phone stores an upright clip as lying pictures and says so there):
// 0, 90, 180 or 270 degrees. 0 when the matrix is missing, mirrors, or turns by another angle.
int ClockwiseRotation(const AVStream* pStream);

// The decoder of one stream of an open file, with a packet and a frame to work in: what each reader
// opens first. The file belongs to the caller and must outlive it.
struct CStreamDecoder {
    CStreamDecoder() = default;
    ~CStreamDecoder();
    CStreamDecoder(const CStreamDecoder&) = delete;
    CStreamDecoder& operator=(const CStreamDecoder&) = delete;

    // E_OUTOFMEMORY, or E_FAIL when the stream has no decoder here or it does not open.
    HRESULT Open(AVFormatContext* pFormatContext, int nStream);
    // Goes to the key frame at or before the position (0 for one before the start), or to the start
    // when the file cannot be searched by time, and empties the decoder. In an MPEG transport or
    // program stream the first frame from there is decoded to make sure of it, and is the next
    // ReceiveFrame gives.
    HRESULT Seek(REFERENCE_TIME position);
    // The decoder's next frame into pInto (may be pFrame): the one a seek decoded, then the decoder's
    // own. avcodec_receive_frame's answer.
    int ReceiveFrame(AVFrame* pInto);
    // Sends the stream's next packet to the decoder or, when none is left, the end of the stream
    // (bInputEnded is set then). The decoder's answer to a packet; 0 for the end.
    int SendNextPacket();

    AVFormatContext* pFormat = nullptr;
    AVStream* pStream = nullptr;
    AVCodecContext* pDecoder = nullptr;
    AVPacket* pPacket = nullptr;
    AVFrame* pFrame = nullptr;
    bool bInputEnded = false;
    int nRotation = 0;       // of a video stream's pictures, as ClockwiseRotation gives it
    bool bFrameHeld = false; // pFrame holds the first frame after a seek, decoded to see where it landed
};
