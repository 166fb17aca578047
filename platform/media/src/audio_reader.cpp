#include "media/media_file.h"

#include "av_util.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// How far a sound frame may lie from where the one before it ended and still be taken as following on.
constexpr int64_t kFollowOnMs = 20;

} // namespace

struct CAudioReader::State {
    ~State()
    {
        swr_free(&pResampler);
        av_channel_layout_uninit(&inLayout);
    }

    // Converts the decoded frame (or, with null, what the resampler still holds) onto the pending
    // samples, dropping or padding at the first frame after a seek so the target sample comes next.
    HRESULT Convert(const AVFrame* pInput);
    HRESULT ConfigureResampler(const AVFrame* pInput);
    // Decodes until pending samples exist or the stream has ended.
    HRESULT Refill();

    CStreamDecoder dec;
    SwrContext* pResampler = nullptr;
    uint32_t nRate = 0;
    uint16_t nChannels = 0;
    std::vector<int16_t> pending; // interleaved frames not yet read
    size_t nPendingPos = 0;       // in samples (frames x channels)
    int64_t nTarget = 0;          // output frame the next read must start at, while bAligning
    int64_t nNextFrame = 0;       // output frame that follows the pending samples, once aligned
    bool bAligning = true;
    bool bEnded = false;
    int nInFormat = -1;
    int nInRate = 0;
    AVChannelLayout inLayout{};
};

HRESULT CAudioReader::State::ConfigureResampler(const AVFrame* pInput)
{
    if (pResampler && pInput->format == nInFormat && pInput->sample_rate == nInRate &&
        av_channel_layout_compare(&pInput->ch_layout, &inLayout) == 0)
        return S_OK;
    swr_free(&pResampler);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, nChannels);
    AVChannelLayout in;
    if (av_channel_layout_copy(&in, &pInput->ch_layout) < 0)
        return E_OUTOFMEMORY;
    if (in.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, in.nb_channels);
    int nErr = swr_alloc_set_opts2(&pResampler, &outLayout, AV_SAMPLE_FMT_S16, int(nRate), &in,
                                   AVSampleFormat(pInput->format), pInput->sample_rate, 0, nullptr);
    // The resampler spreads a mono centre over two speakers 3 dB down; a mono file plays at its own
    // level on both instead.
    if (nErr >= 0 && in.nb_channels == 1 && nChannels == 2) {
        const double matrix[2] = {1.0, 1.0};
        nErr = swr_set_matrix(pResampler, matrix, 1);
    }
    av_channel_layout_uninit(&in);
    // Remembered as the frames give it, so that the next frame compares equal.
    av_channel_layout_uninit(&inLayout);
    if (av_channel_layout_copy(&inLayout, &pInput->ch_layout) < 0)
        return E_OUTOFMEMORY;
    if (nErr < 0 || swr_init(pResampler) < 0)
        return E_FAIL;
    nInFormat = pInput->format;
    nInRate = pInput->sample_rate;
    return S_OK;
}

HRESULT CAudioReader::State::Convert(const AVFrame* pInput)
{
    if (pInput && FAILED(ConfigureResampler(pInput)))
        return E_FAIL;
    if (!pResampler)
        return S_OK;
    const int nIn = pInput ? pInput->nb_samples : 0;
    std::vector<int16_t> out;
    // The room asked for takes all the output of a frame; flushing may take several calls.
    for (;;) {
        const int nRoom = std::max(swr_get_out_samples(pResampler, nIn), 1024);
        const size_t nHave = out.size();
        out.resize(nHave + size_t(nRoom) * nChannels);
        uint8_t* pOut = reinterpret_cast<uint8_t*>(out.data() + nHave);
        const int nConverted = swr_convert(pResampler, &pOut, nRoom,
                                           pInput ? const_cast<const uint8_t**>(pInput->extended_data) : nullptr, nIn);
        if (nConverted < 0)
            return E_FAIL;
        out.resize(nHave + size_t(nConverted) * nChannels);
        if (pInput || nConverted == 0)
            break;
    }
    const int64_t nOut = int64_t(out.size() / nChannels);

    // Where this frame lies on the media time line; a stream without timestamps is taken to go on
    // where it was (or, first, where it was asked to start).
    const int64_t nExpected = bAligning ? nTarget : nNextFrame;
    int64_t nFirst = nExpected;
    if (pInput && pInput->best_effort_timestamp != AV_NOPTS_VALUE)
        nFirst = av_rescale(StreamToMediaTime(dec.pFormat, dec.pStream, pInput->best_effort_timestamp), nRate,
                            kUnitsPerSecond);
    // Once aligned, a frame is taken as following on unless it lies further away than a jitter of
    // timestamps and the resampler's delay explain: a stretch lost to damage leaves a gap of silence,
    // so that the sound after it keeps its time, and sound read twice is dropped.
    if (!bAligning && std::abs(nFirst - nExpected) < int64_t(nRate) * kFollowOnMs / 1000)
        nFirst = nExpected;
    if (bAligning && !pInput)
        return S_OK; // nothing decoded to align
    if (nFirst + nOut <= nExpected)
        return S_OK; // wholly before the target or already read
    bAligning = false;
    if (nFirst < nExpected)
        out.erase(out.begin(), out.begin() + size_t(nExpected - nFirst) * nChannels);
    else if (nFirst > nExpected)
        out.insert(out.begin(), size_t(nFirst - nExpected) * nChannels, 0); // a gap before the sound
    nNextFrame = nFirst + nOut;
    pending.erase(pending.begin(), pending.begin() + nPendingPos);
    nPendingPos = 0;
    pending.insert(pending.end(), out.begin(), out.end());
    return S_OK;
}

HRESULT CAudioReader::State::Refill()
{
    while (nPendingPos >= pending.size() && !bEnded) {
        const int nErr = dec.ReceiveFrame(dec.pFrame);
        if (nErr == 0) {
            const HRESULT hr = Convert(dec.pFrame);
            av_frame_unref(dec.pFrame);
            if (FAILED(hr))
                return hr;
            continue;
        }
        // A frame the decoder could not make of damaged data is passed over, as a player would; once
        // the stream has been told to end, it ends the sound there.
        if (nErr == AVERROR_EOF || (nErr != AVERROR(EAGAIN) && dec.bInputEnded)) {
            if (FAILED(Convert(nullptr)))
                return E_FAIL;
            bEnded = true;
            break;
        }
        if (nErr == AVERROR(EAGAIN) && dec.bInputEnded)
            return E_FAIL; // the decoder wants input after it was told the stream ended
        // A damaged packet is skipped too: the decoder drops what it cannot decode, and the next
        // packet comes from further on in the file.
        dec.SendNextPacket();
    }
    return S_OK;
}

CAudioReader::CAudioReader() : m(std::make_unique<State>()) {}
CAudioReader::~CAudioReader() = default;

HRESULT CAudioReader::Open(CMediaFile& file, uint32_t nSampleRate, uint16_t nChannels)
{
    if (!file.HasAudio() || nSampleRate == 0 || nChannels == 0)
        return E_FAIL;
    State& s = *m;
    if (const HRESULT hr = s.dec.Open(file.Context(), file.AudioStream()); FAILED(hr))
        return hr;
    s.nRate = nSampleRate;
    s.nChannels = nChannels;
    return S_OK;
}

HRESULT CAudioReader::Seek(REFERENCE_TIME position)
{
    State& s = *m;
    if (!s.dec.pDecoder)
        return E_FAIL;
    if (const HRESULT hr = s.dec.Seek(position); FAILED(hr))
        return hr;
    swr_free(&s.pResampler);
    s.pending.clear();
    s.nPendingPos = 0;
    s.nTarget = av_rescale(std::max<REFERENCE_TIME>(position, 0), s.nRate, kUnitsPerSecond);
    s.bAligning = true;
    s.bEnded = false;
    return S_OK;
}

HRESULT CAudioReader::Read(int16_t* pFrames, size_t nFrames, size_t& nRead)
{
    nRead = 0;
    State& s = *m;
    if (!s.dec.pDecoder)
        return E_FAIL;
    while (nRead < nFrames) {
        if (const HRESULT hr = s.Refill(); FAILED(hr))
            return hr;
        const size_t nHave = (s.pending.size() - s.nPendingPos) / s.nChannels;
        if (nHave == 0)
            break;
        const size_t nTake = std::min(nHave, nFrames - nRead);
        std::memcpy(pFrames + nRead * s.nChannels, s.pending.data() + s.nPendingPos,
                    nTake * s.nChannels * sizeof(int16_t));
        s.nPendingPos += nTake * s.nChannels;
        nRead += nTake;
    }
    return S_OK;
}
