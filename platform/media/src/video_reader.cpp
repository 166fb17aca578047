#include "media/media_file.h"

#include "av_util.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

struct CVideoReader::State {
    ~State()
    {
        sws_freeContext(pScaler);
        av_frame_free(&pFrame);
        av_packet_free(&pPacket);
        avcodec_free_context(&pDecoder);
    }

    AVFormatContext* pFormat = nullptr;
    AVStream* pStream = nullptr;
    AVCodecContext* pDecoder = nullptr;
    SwsContext* pScaler = nullptr;
    AVPacket* pPacket = nullptr;
    AVFrame* pFrame = nullptr;
    REFERENCE_TIME duration = 0;
    bool bPastEnd = false; // a seek beyond the end: no picture follows
    bool bInputEnded = false;
};

CVideoReader::CVideoReader() : m(std::make_unique<State>()) {}
CVideoReader::~CVideoReader() = default;

HRESULT CVideoReader::Open(CMediaFile& file)
{
    if (!file.HasVideo())
        return E_FAIL;
    State& s = *m;
    s.pFormat = file.Context();
    s.pStream = s.pFormat->streams[file.VideoStream()];
    s.duration = file.GetDuration();
    const AVCodec* pCodec = avcodec_find_decoder(s.pStream->codecpar->codec_id);
    if (!pCodec)
        return E_FAIL;
    s.pDecoder = avcodec_alloc_context3(pCodec);
    s.pPacket = av_packet_alloc();
    s.pFrame = av_frame_alloc();
    if (!s.pDecoder || !s.pPacket || !s.pFrame)
        return E_OUTOFMEMORY;
    if (avcodec_parameters_to_context(s.pDecoder, s.pStream->codecpar) < 0 ||
        avcodec_open2(s.pDecoder, pCodec, nullptr) < 0)
        return E_FAIL;
    if (s.pDecoder->width <= 0 || s.pDecoder->height <= 0 || s.pDecoder->width > 16384 || s.pDecoder->height > 16384)
        return E_FAIL;
    return S_OK;
}

CMediaType CVideoReader::GetRgb24Type() const
{
    const AVRational rate = m->pStream ? m->pStream->avg_frame_rate : AVRational{0, 1};
    const REFERENCE_TIME frameTime =
        rate.num > 0 && rate.den > 0 ? av_rescale(kUnitsPerSecond, rate.den, rate.num) : 0;
    return MakeRgb24MediaType(m->pDecoder ? m->pDecoder->width : 0, m->pDecoder ? m->pDecoder->height : 0, frameTime);
}

HRESULT CVideoReader::SeekKeyFrame(REFERENCE_TIME position)
{
    State& s = *m;
    if (!s.pDecoder)
        return E_FAIL;
    s.bPastEnd = s.duration > 0 && position >= s.duration;
    if (s.bPastEnd)
        return S_OK;
    if (av_seek_frame(s.pFormat, s.pStream->index, MediaTimeToStream(s.pStream, std::max<REFERENCE_TIME>(position, 0)),
                      AVSEEK_FLAG_BACKWARD) < 0)
        return E_FAIL;
    avcodec_flush_buffers(s.pDecoder);
    s.bInputEnded = false;
    return S_OK;
}

HRESULT CVideoReader::ReadFrame(std::vector<uint8_t>& picture, REFERENCE_TIME& tStart)
{
    State& s = *m;
    if (!s.pDecoder)
        return E_FAIL;
    if (s.bPastEnd)
        return S_FALSE;
    for (;;) {
        const int nErr = avcodec_receive_frame(s.pDecoder, s.pFrame);
        if (nErr == AVERROR_EOF)
            return S_FALSE;
        if (nErr == AVERROR(EAGAIN)) {
            if (s.bInputEnded)
                return S_FALSE;
            if (ReadStreamPacket(s.pFormat, s.pStream->index, s.pPacket)) {
                avcodec_send_packet(s.pDecoder, s.pPacket); // a damaged packet is skipped
                av_packet_unref(s.pPacket);
            } else {
                s.bInputEnded = true;
                avcodec_send_packet(s.pDecoder, nullptr);
            }
            continue;
        }
        if (nErr < 0)
            return E_FAIL;
        break;
    }
    const int nWidth = s.pDecoder->width;
    const int nHeight = s.pDecoder->height;
    s.pScaler = sws_getCachedContext(s.pScaler, s.pFrame->width, s.pFrame->height, AVPixelFormat(s.pFrame->format),
                                     nWidth, nHeight, AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!s.pScaler) {
        av_frame_unref(s.pFrame);
        return E_FAIL;
    }
    const int nStride = static_cast<int>(Rgb24Stride(nWidth));
    picture.assign(size_t(nStride) * nHeight, 0);
    // Bottom-up rows: start at the last row and step backwards.
    uint8_t* pDst[1] = {picture.data() + size_t(nStride) * (nHeight - 1)};
    const int dstStride[1] = {-nStride};
    sws_scale(s.pScaler, s.pFrame->data, s.pFrame->linesize, 0, s.pFrame->height, pDst, dstStride);
    tStart = s.pFrame->best_effort_timestamp == AV_NOPTS_VALUE
                 ? 0
                 : StreamToMediaTime(s.pStream, s.pFrame->best_effort_timestamp);
    av_frame_unref(s.pFrame);
    return S_OK;
}
