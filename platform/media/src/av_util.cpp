#include "av_util.h"

#include "media/read_progress.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/display.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr AVRational kUnits{1, static_cast<int>(kUnitsPerSecond)};

// Where the file's pictures and sound begin, the earlier of the two, in the stream's time base. A clip's
// sound may begin after its first picture (or before): each keeps its place beside the other.
int64_t StartOf(const AVFormatContext* pFormat, const AVStream* pStream)
{
    int64_t nStart = pStream->start_time == AV_NOPTS_VALUE ? 0 : pStream->start_time;
    for (unsigned i = 0; i < pFormat->nb_streams; ++i) {
        const AVStream* pOther = pFormat->streams[i];
        const AVMediaType eType = pOther->codecpar->codec_type;
        if (pOther->start_time != AV_NOPTS_VALUE && (eType == AVMEDIA_TYPE_AUDIO || eType == AVMEDIA_TYPE_VIDEO))
            nStart = std::min(nStart, av_rescale_q(pOther->start_time, pOther->time_base, pStream->time_base));
    }
    return nStart;
}

} // namespace

REFERENCE_TIME StreamToMediaTime(const AVFormatContext* pFormat, const AVStream* pStream, int64_t ts)
{
    return av_rescale_q(ts - StartOf(pFormat, pStream), pStream->time_base, kUnits);
}

int64_t MediaTimeToStream(const AVFormatContext* pFormat, const AVStream* pStream, REFERENCE_TIME position)
{
    return av_rescale_q(position, kUnits, pStream->time_base) + StartOf(pFormat, pStream);
}

bool ReadStreamPacket(AVFormatContext* pFormat, int nStream, AVPacket* pPacket)
{
    while (av_read_frame(pFormat, pPacket) >= 0) {
        NoteReadStep();
        if (pPacket->stream_index == nStream)
            return true;
        av_packet_unref(pPacket);
    }
    return false;
}

CStreamDecoder::~CStreamDecoder()
{
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    avcodec_free_context(&pDecoder);
}

HRESULT CStreamDecoder::Open(AVFormatContext* pFormatContext, int nStream)
{
    pFormat = pFormatContext;
    pStream = pFormat->streams[nStream];
    const AVCodec* pCodec = avcodec_find_decoder(pStream->codecpar->codec_id);
    if (!pCodec)
        return E_FAIL;
    pDecoder = avcodec_alloc_context3(pCodec);
    pPacket = av_packet_alloc();
    pFrame = av_frame_alloc();
    if (!pDecoder || !pPacket || !pFrame)
        return E_OUTOFMEMORY;
    if (avcodec_parameters_to_context(pDecoder, pStream->codecpar) < 0)
        return E_FAIL;
    // The decoder moves a frame's time past the samples it drops at the start (a codec's delay, as
    // Opus and AAC keep it) only when it knows the packets' time base.
    pDecoder->pkt_timebase = pStream->time_base;
    if (pDecoder->codec_type == AVMEDIA_TYPE_VIDEO) {
        pDecoder->thread_count = 0; // pictures decode on as many threads as the decoder finds useful
        nRotation = ClockwiseRotation(pStream);
    }
    if (avcodec_open2(pDecoder, pCodec, nullptr) < 0)
        return E_FAIL;
    return S_OK;
}

namespace {

bool SeekFirstByte(AVFormatContext* pFormat)
{
    return !(pFormat->iformat->flags & AVFMT_NO_BYTE_SEEK) && av_seek_frame(pFormat, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
}

// To the start of the file's pictures and sound. MPEG transport and program streams, whose times may
// jump, are searched for a time by their bytes, and that search lands past the first key picture (a
// camera's clip of one key picture then has none left to show): they go back to their first byte.
// So does a file whose search by time fails: a Matroska recording cut short has no index, and a search
// for a time before its first key picture fails and leaves the reader at the file's end.
bool RewindToStart(AVFormatContext* pFormat, const AVStream* pStream)
{
    if ((pFormat->iformat->flags & AVFMT_TS_DISCONT) && SeekFirstByte(pFormat))
        return true;
    return av_seek_frame(pFormat, pStream->index, MediaTimeToStream(pFormat, pStream, 0), AVSEEK_FLAG_BACKWARD) >= 0 ||
           SeekFirstByte(pFormat);
}

bool SeekBefore(AVFormatContext* pFormat, const AVStream* pStream, REFERENCE_TIME position)
{
    return av_seek_frame(pFormat, pStream->index, MediaTimeToStream(pFormat, pStream, position),
                         AVSEEK_FLAG_BACKWARD) >= 0;
}

// Decodes, from where the file was sought, the first picture (or sound) the decoder makes whole, into
// dec.pFrame; false, with nothing kept, when it comes later than the stream time nTime or none does.
// Packets before the first key packet cannot start the decoder and are passed over; once one is
// decoded after the time, so is every key packet that follows, and it is shown no earlier.
bool DecodeFirstBefore(CStreamDecoder& dec, int64_t nTime)
{
    AVPacket* pPacket = dec.pPacket;
    for (;;) {
        if (!ReadStreamPacket(dec.pFormat, dec.pStream->index, pPacket))
            return false;
        const bool bKey = (pPacket->flags & AV_PKT_FLAG_KEY) != 0;
        const bool bPast = pPacket->dts != AV_NOPTS_VALUE && pPacket->dts > nTime;
        if (bKey && !bPast)
            break;
        av_packet_unref(pPacket);
        if (bPast)
            return false;
    }
    avcodec_flush_buffers(dec.pDecoder);
    dec.bInputEnded = false;
    avcodec_send_packet(dec.pDecoder, pPacket); // a damaged packet is passed over like the rest
    av_packet_unref(pPacket);
    for (;;) {
        const int nErr = avcodec_receive_frame(dec.pDecoder, dec.pFrame);
        if (nErr == AVERROR(EAGAIN) && !dec.bInputEnded) {
            dec.SendNextPacket();
            continue;
        }
        if (nErr < 0)
            return false;
        if (!IsPatchedUp(*dec.pFrame))
            break;
        av_frame_unref(dec.pFrame);
    }
    const int64_t nShown = dec.pFrame->best_effort_timestamp;
    dec.bFrameHeld = nShown == AV_NOPTS_VALUE || nShown <= nTime;
    if (!dec.bFrameHeld)
        av_frame_unref(dec.pFrame);
    return dec.bFrameHeld;
}

// MPEG transport and program streams are searched for a time by their bytes, and the search lands on
// whatever packet lies near the time, most often past the key picture before it: the decoder would
// start at the next key picture, later than the time. The first picture is decoded and kept for the
// reader; when it comes later than the time, the search is made again from further back, by a step
// that doubles each time, down to the file's first byte.
bool SeekFirstPictureBefore(CStreamDecoder& dec, REFERENCE_TIME position)
{
    const int64_t nTime = MediaTimeToStream(dec.pFormat, dec.pStream, position);
    REFERENCE_TIME step = 0;
    for (REFERENCE_TIME from = position; from > 0; from = position - step) {
        if (!SeekBefore(dec.pFormat, dec.pStream, from))
            return step > 0 && RewindToStart(dec.pFormat, dec.pStream);
        if (DecodeFirstBefore(dec, nTime))
            return true;
        step = step > 0 ? 2 * step : kUnitsPerSecond;
    }
    return RewindToStart(dec.pFormat, dec.pStream);
}

} // namespace

bool IsPatchedUp(const AVFrame& frame)
{
    return frame.decode_error_flags != 0 || (frame.flags & AV_FRAME_FLAG_CORRUPT) != 0;
}

int ClockwiseRotation(const AVStream* pStream)
{
    size_t cbMatrix = 0;
    const uint8_t* pMatrix = av_stream_get_side_data(pStream, AV_PKT_DATA_DISPLAYMATRIX, &cbMatrix);
    if (!pMatrix || cbMatrix < 9 * sizeof(int32_t))
        return 0;
    int32_t matrix[9];
    std::memcpy(matrix, pMatrix, sizeof matrix);
    // A mirroring matrix (negative determinant) is no turn a clip can be shown by here.
    const double dDeterminant = double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3];
    const double dAngle = av_display_rotation_get(matrix); // counter-clockwise
    if (!(dDeterminant > 0) || std::isnan(dAngle))
        return 0;
    const long nClockwise = ((-std::lround(dAngle)) % 360 + 360) % 360;
    return nClockwise % 90 == 0 ? int(nClockwise) : 0;
}

HRESULT CStreamDecoder::Seek(REFERENCE_TIME position)
{
    if (bFrameHeld)
        av_frame_unref(pFrame);
    bFrameHeld = false;
    // Where no search by time reaches the position, the pictures are read from the start.
    const bool bSought = position <= 0 ? RewindToStart(pFormat, pStream)
                         : (pFormat->iformat->flags & AVFMT_TS_DISCONT)
                             ? SeekFirstPictureBefore(*this, position)
                             : SeekBefore(pFormat, pStream, position) || RewindToStart(pFormat, pStream);
    if (!bSought)
        return E_FAIL;
    if (!bFrameHeld) {
        avcodec_flush_buffers(pDecoder);
        bInputEnded = false;
    }
    return S_OK;
}

int CStreamDecoder::ReceiveFrame(AVFrame* pInto)
{
    if (!bFrameHeld) {
        const int nErr = avcodec_receive_frame(pDecoder, pInto);
        if (nErr == 0)
            NoteReadStep();
        return nErr;
    }
    bFrameHeld = false;
    if (pInto != pFrame) {
        av_frame_unref(pInto);
        av_frame_move_ref(pInto, pFrame);
    }
    return 0;
}

int CStreamDecoder::SendNextPacket()
{
    if (!ReadStreamPacket(pFormat, pStream->index, pPacket)) {
        bInputEnded = true;
        avcodec_send_packet(pDecoder, nullptr);
        return 0;
    }
    const int nSend = avcodec_send_packet(pDecoder, pPacket);
    av_packet_unref(pPacket);
    return nSend;
}
