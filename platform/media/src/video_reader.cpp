#include "media/media_file.h"

#include "av_util.h"
#include "bgr24_scaler.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <utility>

struct CVideoReader::State {
    // The pictures' size as a player shows them: turned by the stream's display matrix.
    int DisplayedWidth() const { return SwapsSides(dec.nRotation) ? dec.pDecoder->height : dec.pDecoder->width; }
    int DisplayedHeight() const { return SwapsSides(dec.nRotation) ? dec.pDecoder->width : dec.pDecoder->height; }

    CStreamDecoder dec;
    CBgr24Scaler scaler;
    REFERENCE_TIME duration = 0;
    bool bPastEnd = false; // a seek beyond the end: no picture follows
    // Whether a picture decoded whole since the file was opened or the last seek. Until one has, the
    // pictures the decoder had to patch up (damaged or missing data filled in) are passed over: a file
    // cut inside its first picture would otherwise show a flat grey stand-in for it.
    bool bWholeSeen = false;
};

CVideoReader::CVideoReader() : m(std::make_unique<State>()) {}
CVideoReader::~CVideoReader() = default;

HRESULT CVideoReader::Open(CMediaFile& file)
{
    if (!file.HasVideo())
        return E_FAIL;
    m->duration = file.GetDuration();
    if (const HRESULT hr = m->dec.Open(file.Context(), file.VideoStream()); FAILED(hr))
        return hr;
    const AVCodecContext* pDecoder = m->dec.pDecoder;
    if (pDecoder->width <= 0 || pDecoder->height <= 0 || pDecoder->width > 16384 || pDecoder->height > 16384)
        return E_FAIL;
    return S_OK;
}

CMediaType CVideoReader::GetRgb24Type() const
{
    const CStreamDecoder& dec = m->dec;
    const AVRational rate = dec.pStream ? dec.pStream->avg_frame_rate : AVRational{0, 1};
    const REFERENCE_TIME frameTime = rate.num > 0 && rate.den > 0 ? av_rescale(kUnitsPerSecond, rate.den, rate.num) : 0;
    if (!dec.pDecoder)
        return MakeRgb24MediaType(0, 0, frameTime);
    CMediaType type = MakeRgb24MediaType(m->DisplayedWidth(), m->DisplayedHeight(), frameTime);
    AVRational sar = av_guess_sample_aspect_ratio(dec.pFormat, dec.pStream, nullptr);
    if (SwapsSides(dec.nRotation))
        std::swap(sar.num, sar.den); // a stored pixel's width runs down the turned picture
    SetPixelShape(type.bmiHeader, sar.num, sar.den);
    return type;
}

HRESULT CVideoReader::SeekKeyFrame(REFERENCE_TIME position)
{
    State& s = *m;
    if (!s.dec.pDecoder)
        return E_FAIL;
    s.bPastEnd = s.duration > 0 && position >= s.duration;
    s.bWholeSeen = false;
    return s.bPastEnd ? S_OK : s.dec.Seek(position);
}

HRESULT CVideoReader::ReadFrame(std::vector<uint8_t>& picture, REFERENCE_TIME& tStart)
{
    State& s = *m;
    CStreamDecoder& dec = s.dec;
    if (!dec.pDecoder)
        return E_FAIL;
    if (s.bPastEnd)
        return S_FALSE;
    for (;;) {
        const int nErr = dec.ReceiveFrame(dec.pFrame);
        if (nErr == AVERROR_EOF)
            return S_FALSE;
        if (nErr == AVERROR(EAGAIN)) {
            if (dec.bInputEnded)
                return S_FALSE;
            dec.SendNextPacket(); // a damaged packet is skipped
            continue;
        }
        if (nErr < 0)
            return E_FAIL;
        if (s.bWholeSeen || !IsPatchedUp(*dec.pFrame))
            break;
        av_frame_unref(dec.pFrame);
    }
    s.bWholeSeen = true;
    AVFrame* pFrame = dec.pFrame;
    const int nWidth = s.DisplayedWidth();
    const int nHeight = s.DisplayedHeight();
    picture.assign(size_t(Rgb24Stride(nWidth)) * nHeight, 0);
    if (!s.scaler.Scale(*pFrame, CBgr24Picture{picture.data(), nWidth, nHeight}, CPixelBox{0, 0, nWidth, nHeight},
                        SWS_BICUBIC, dec.nRotation)) {
        av_frame_unref(pFrame);
        return E_FAIL;
    }
    tStart = pFrame->best_effort_timestamp == AV_NOPTS_VALUE
                 ? 0
                 : StreamToMediaTime(dec.pFormat, dec.pStream, pFrame->best_effort_timestamp);
    av_frame_unref(pFrame);
    return S_OK;
}
