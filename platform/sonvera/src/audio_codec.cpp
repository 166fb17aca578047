/*
 * Wraps one libavcodec AC-3 or MPEG audio layer II encoder. Open finds the encoder, picks its
 * sample format, sets the bit rate and channel layout, and allocates one reusable frame and
 * packet. Write cuts the caller's interleaved 16-bit PCM into codec-frame-sized pieces and carries
 * any remainder in m_pending; Finish pads that remainder with silence and flushes the encoder.
 * Each frame passes through EncodeFrame, which converts the samples to the codec's format, then
 * Drain, which writes every ready packet to the caller's FILE. Open must succeed before Write or
 * Finish.
 */
#include "audio_codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Bit rates the disc formats expect: 192 kbit/s AC-3 is the usual DVD stereo rate, VCD players need
// exactly 224 kbit/s MPEG audio layer II.
constexpr int64_t kAc3BitRate = 192000;
constexpr int64_t kMp2BitRate = 224000;

std::error_code AvError(int nErr)
{
    // AVUNERROR turns libav's negative codes back into positive errno values.
    return {AVUNERROR(nErr), std::generic_category()};
}

bool Supports(const AVCodec* codec, AVSampleFormat format)
{
    // The list ends at AV_SAMPLE_FMT_NONE; a null list matches nothing.
    for (const AVSampleFormat* p = codec->sample_fmts; p && *p != AV_SAMPLE_FMT_NONE; ++p)
        if (*p == format)
            return true;
    return false;
}

} // namespace

CAudioCodec::~CAudioCodec()
{
    av_packet_free(&m_pPacket);
    av_frame_free(&m_pFrame);
    avcodec_free_context(&m_pContext);
}

std::error_code CAudioCodec::Open(Kind kind, int nSampleRate, int nChannels, std::FILE* pOutput)
{
    const AVCodec* codec = avcodec_find_encoder(kind == Kind::AC3 ? AV_CODEC_ID_AC3 : AV_CODEC_ID_MP2);
    if (!codec)
        return std::make_error_code(std::errc::function_not_supported);
    // The encoders take 16-bit samples (MPEG audio) or planar floats (AC-3).
    const AVSampleFormat format = Supports(codec, AV_SAMPLE_FMT_S16) ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    // The FLTP fallback is checked too, since it may also be missing.
    if (!Supports(codec, format))
        return std::make_error_code(std::errc::function_not_supported);

    // After a failure from here on, the allocations stay in the members and the destructor frees
    // them.
    m_pContext = avcodec_alloc_context3(codec);
    m_pFrame = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    if (!m_pContext || !m_pFrame || !m_pPacket)
        return std::make_error_code(std::errc::not_enough_memory);
    m_pContext->sample_rate = nSampleRate;
    m_pContext->sample_fmt = format;
    m_pContext->bit_rate = kind == Kind::AC3 ? kAc3BitRate : kMp2BitRate;
    // The default layout for the count: 1 gives mono, 2 stereo.
    av_channel_layout_default(&m_pContext->ch_layout, nChannels);
    if (int nErr = avcodec_open2(m_pContext, codec, nullptr); nErr < 0)
        return AvError(nErr);

    // frame_size is only known after avcodec_open2, so the frame is set up afterwards.
    m_pFrame->nb_samples = m_pContext->frame_size;
    m_pFrame->format = format;
    m_pFrame->sample_rate = nSampleRate;
    if (int nErr = av_channel_layout_copy(&m_pFrame->ch_layout, &m_pContext->ch_layout); nErr < 0)
        return AvError(nErr);
    if (int nErr = av_frame_get_buffer(m_pFrame, 0); nErr < 0)
        return AvError(nErr);
    // The FILE is not owned here; the caller closes it after Finish.
    m_pOutput = pOutput;
    m_nChannels = nChannels;
    return {};
}

std::error_code CAudioCodec::Write(const uint8_t* pPcm, size_t cbPcm)
{
    // For example, MP2 frames of 1152 samples in stereo give 1152 * 2 * 2 = 4608 bytes.
    const size_t cbFrame = size_t(m_pContext->frame_size) * m_nChannels * sizeof(int16_t);
    // Whole frames straight from the caller's buffer; only a remainder is kept for the next call.
    while (cbPcm > 0) {
        // The direct path is taken only with nothing pending; otherwise the bytes would be encoded
        // out of order.
        if (m_pending.empty() && cbPcm >= cbFrame) {
            if (std::error_code ec = EncodeFrame(pPcm))
                return ec;
            pPcm += cbFrame;
            cbPcm -= cbFrame;
            continue;
        }
        // With 4608-byte frames, a 5000-byte call encodes 4608 bytes directly and keeps 392. A
        // following 4300-byte call then takes 4216 bytes to complete the pending frame.
        const size_t cbTake = std::min(cbPcm, cbFrame - m_pending.size());
        m_pending.insert(m_pending.end(), pPcm, pPcm + cbTake);
        pPcm += cbTake;
        cbPcm -= cbTake;
        if (m_pending.size() == cbFrame) {
            std::error_code ec = EncodeFrame(m_pending.data());
            m_pending.clear();
            if (ec)
                return ec;
        }
    }
    return {};
}

std::error_code CAudioCodec::Finish()
{
    if (!m_pending.empty()) {
        // The last frame is filled up with silence (an odd trailing byte cannot be a sample).
        m_pending.resize(m_pending.size() & ~size_t(1));
        m_pending.resize(size_t(m_pContext->frame_size) * m_nChannels * sizeof(int16_t), 0);
        std::error_code ec = EncodeFrame(m_pending.data());
        m_pending.clear();
        if (ec)
            return ec;
    }
    // A null frame starts draining, and Drain(true) then reads packets until AVERROR_EOF.
    if (int nErr = avcodec_send_frame(m_pContext, nullptr); nErr < 0)
        return AvError(nErr);
    return Drain(true);
}

std::error_code CAudioCodec::EncodeFrame(const uint8_t* pPcm)
{
    const int nSamples = m_pContext->frame_size;
    // The encoder may still hold a reference to the buffers sent last time, so they are made
    // writable before being overwritten.
    if (int nErr = av_frame_make_writable(m_pFrame); nErr < 0)
        return AvError(nErr);
    if (m_pContext->sample_fmt == AV_SAMPLE_FMT_S16) {
        std::memcpy(m_pFrame->data[0], pPcm, size_t(nSamples) * m_nChannels * sizeof(int16_t));
    } else {
        // Splits interleaved L R L R samples into one float plane per channel: -32768 maps to
        // -1.0, 32767 to just under 1.0.
        for (int c = 0; c < m_nChannels; ++c) {
            float* pPlane = reinterpret_cast<float*>(m_pFrame->data[c]);
            for (int i = 0; i < nSamples; ++i) {
                int16_t sample;
                // memcpy because pPcm may not be aligned for int16_t.
                std::memcpy(&sample, pPcm + (size_t(i) * m_nChannels + c) * sizeof(int16_t), sizeof(sample));
                pPlane[i] = sample * (1.0f / 32768.0f);
            }
        }
    }
    if (int nErr = avcodec_send_frame(m_pContext, m_pFrame); nErr < 0)
        return AvError(nErr);
    return Drain(false);
}

std::error_code CAudioCodec::Drain(bool bFlush)
{
    for (;;) {
        const int nErr = avcodec_receive_packet(m_pContext, m_pPacket);
        // EAGAIN outside a flush means the encoder wants more input before it yields another
        // packet.
        if (nErr == AVERROR(EAGAIN) && !bFlush)
            return {};
        if (nErr == AVERROR_EOF)
            return {};
        if (nErr < 0)
            return AvError(nErr);
        const size_t cbWritten = std::fwrite(m_pPacket->data, 1, size_t(m_pPacket->size), m_pOutput);
        const bool bShort = cbWritten != size_t(m_pPacket->size);
        // The packet is released before a short write is reported, so it can be reused.
        av_packet_unref(m_pPacket);
        if (bShort)
            return std::make_error_code(std::errc::io_error);
    }
}
