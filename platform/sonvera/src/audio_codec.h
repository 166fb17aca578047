// A libavcodec audio encoder fed with 16-bit interleaved PCM, writing its raw elementary stream (which
// is the whole file for AC-3 and MPEG audio) to an open file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class CAudioCodec {
public:
    enum class Kind { AC3, MP2 };

    CAudioCodec() = default;
    ~CAudioCodec();
    CAudioCodec(const CAudioCodec&) = delete;
    CAudioCodec& operator=(const CAudioCodec&) = delete;

    std::error_code Open(Kind kind, int nSampleRate, int nChannels, std::FILE* pOutput);
    // Takes any number of bytes; whole codec frames are encoded as they fill up.
    std::error_code Write(const uint8_t* pPcm, size_t cbPcm);
    // Pads the last frame with silence, drains the encoder.
    std::error_code Finish();

private:
    // Encodes one codec frame of interleaved 16-bit PCM (unaligned bytes).
    std::error_code EncodeFrame(const uint8_t* pPcm);
    std::error_code Drain(bool bFlush);

    AVCodecContext* m_pContext = nullptr;
    AVFrame* m_pFrame = nullptr;
    AVPacket* m_pPacket = nullptr;
    std::FILE* m_pOutput = nullptr;
    int m_nChannels = 0;
    std::vector<uint8_t> m_pending; // PCM bytes short of a whole frame
};
