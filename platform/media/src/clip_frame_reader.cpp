#include "clip_frame_reader.h"

#include "av_util.h"
#include "bgr24_scaler.h"
#include "media/media_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A picture counts as shown at a time a hair before its own: stream and timeline times are rounded
// separately.
constexpr REFERENCE_TIME kTimeSlack = 100;

struct FrameDeleter {
    void operator()(AVFrame* pFrame) const { av_frame_free(&pFrame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

} // namespace

struct CClipFrameReader::State {
    // The next decoded picture into pFrame; false at the end of the stream or on a decoder failure.
    bool Decode(AVFrame* pFrame)
    {
        for (;;) {
            const int nErr = dec.ReceiveFrame(pFrame);
            if (nErr == 0)
                return true;
            if (nErr != AVERROR(EAGAIN) || dec.bInputEnded)
                return false;
            dec.SendNextPacket(); // a damaged packet is skipped
        }
    }

    REFERENCE_TIME TimeOf(const AVFrame* pFrame) const
    {
        return pFrame->best_effort_timestamp == AV_NOPTS_VALUE
                   ? 0
                   : StreamToMediaTime(dec.pFormat, dec.pStream, pFrame->best_effort_timestamp);
    }

    // Where the clip's pictures go in the frame: with the aspect kept, as a player shows them (the
    // storage size times the sample aspect ratio, square pixels when the clip gives none, turned by
    // the display matrix), as large as fits and centred; else the whole frame.
    void PlaceBox(const AVFrame* pFrame)
    {
        nBoxWidth = nWidth;
        nBoxHeight = nHeight;
        if (bKeepAspect) {
            AVRational sar = av_guess_sample_aspect_ratio(dec.pFormat, dec.pStream, const_cast<AVFrame*>(pFrame));
            if (sar.num <= 0 || sar.den <= 0)
                sar = {1, 1};
            double dDisplayWidth = pFrame->width * av_q2d(sar);
            double dDisplayHeight = pFrame->height;
            if (SwapsSides(dec.nRotation))
                std::swap(dDisplayWidth, dDisplayHeight);
            const double dScale = std::min(nWidth / dDisplayWidth, nHeight / dDisplayHeight);
            nBoxWidth = std::clamp(int(std::lround(dDisplayWidth * dScale)), 1, nWidth);
            nBoxHeight = std::clamp(int(std::lround(dDisplayHeight * dScale)), 1, nHeight);
        }
        nBoxLeft = (nWidth - nBoxWidth) / 2;
        nBoxTop = (nHeight - nBoxHeight) / 2;
        bBoxPlaced = true;
    }

    bool Scale(const AVFrame* pFrame)
    {
        if (!bBoxPlaced)
            PlaceBox(pFrame);
        return scaler.Scale(*pFrame, CBgr24Picture{frame.data(), nWidth, nHeight},
                            CPixelBox{nBoxLeft, nBoxTop, nBoxWidth, nBoxHeight}, SWS_BILINEAR, dec.nRotation);
    }

    CMediaFile file;
    CStreamDecoder dec;
    CBgr24Scaler scaler;
    int nWidth = 0, nHeight = 0; // the group's frame
    bool bKeepAspect = false;
    bool bBoxPlaced = false; // by the first picture, which carries the clip's sample aspect ratio
    int nBoxLeft = 0, nBoxTop = 0, nBoxWidth = 0, nBoxHeight = 0;
    std::vector<uint8_t> frame;
    FramePtr pShown{av_frame_alloc()};   // the picture in `frame`
    FramePtr pPending{av_frame_alloc()}; // the picture after it, decoded ahead
    bool bShown = false;
    bool bPending = false;
    bool bEnded = false;
    REFERENCE_TIME tShown = 0;
    REFERENCE_TIME tPending = 0;
};

CClipFrameReader::CClipFrameReader() : m(std::make_unique<State>()) {}
CClipFrameReader::~CClipFrameReader() = default;

HRESULT CClipFrameReader::Open(const std::string& strPath, IGraphBuilderCallback* pSite, int nGroupWidth,
                               int nGroupHeight, bool bKeepAspect)
{
    State& s = *m;
    if (!s.pShown || !s.pPending)
        return E_OUTOFMEMORY;
    if (nGroupWidth <= 0 || nGroupHeight <= 0)
        return E_INVALIDARG;
    if (const HRESULT hr = s.file.Open(strPath, pSite); FAILED(hr))
        return hr;
    if (!s.file.HasVideo())
        return E_FAIL;
    if (const HRESULT hr = s.dec.Open(s.file.Context(), s.file.VideoStream()); FAILED(hr))
        return hr;
    const int w = s.dec.pDecoder->width, h = s.dec.pDecoder->height;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return E_FAIL;
    s.nWidth = nGroupWidth;
    s.nHeight = nGroupHeight;
    s.bKeepAspect = bKeepAspect;
    s.frame.assign(size_t(Rgb24Stride(nGroupWidth)) * nGroupHeight, 0);
    return S_OK;
}

const uint8_t* CClipFrameReader::FrameAt(REFERENCE_TIME position)
{
    State& s = *m;
    if (!s.dec.pDecoder)
        return nullptr;
    const REFERENCE_TIME target = position + kTimeSlack;
    if (!s.bShown || target < s.tShown) {
        if (FAILED(s.dec.Seek(position)))
            return nullptr;
        s.bPending = s.bEnded = false;
        s.bShown = s.Decode(s.pShown.get());
        if (!s.bShown)
            return nullptr;
        s.tShown = s.TimeOf(s.pShown.get());
        if (!s.Scale(s.pShown.get()))
            return nullptr;
    }
    bool bChanged = false;
    for (;;) {
        if (!s.bPending) {
            if (s.bEnded || !s.Decode(s.pPending.get())) {
                s.bEnded = true;
                break;
            }
            s.bPending = true;
            s.tPending = s.TimeOf(s.pPending.get());
        }
        if (s.tPending > target)
            break;
        std::swap(s.pShown, s.pPending);
        s.tShown = s.tPending;
        s.bPending = false;
        bChanged = true;
    }
    if (bChanged && !s.Scale(s.pShown.get()))
        return nullptr;
    return s.frame.data();
}
