// The audio encoders of the production jobs: each reads 16-bit interleaved PCM from an in-process pipe
// on a thread of its own and writes an AC-3 (DVD) or MPEG audio layer II (VCD, SVCD) file.
#pragma once

#include "core/byte_queue.h"
#include "core/event.h"
#include "core/messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

// The encode record that the album and menu stages fill; _MP2_ENCODE_PARAM has the same layout.
struct _AC3_ENCODE_SE_PARAM {
    CByteQueue* hPcmInput = nullptr; // read end of the PCM pipe
    CEvent* hCancelEvent = nullptr;  // stops the encode early
    CEvent* hDoneEvent = nullptr;    // set when the encode has ended, whatever the reason
    uint64_t nTotalBytes = 0;        // PCM bytes to read; 0 = until the writer closes the pipe
    HWND hNotifyWnd = 0;
    int nSampleRate = 0; // Hz
    int nChannels = 0;   // 1 or 2; 0 = stereo
    std::string strOutputFile;
};
using _MP2_ENCODE_PARAM = _AC3_ENCODE_SE_PARAM;

// One encode at a time per object. StartEncode returns at once; the caller waits for the done event and
// then reads GetResult. The object must outlive the encode: its destructor waits for the thread.
class CPcmFileEncoder {
public:
    virtual ~CPcmFileEncoder();
    CPcmFileEncoder(const CPcmFileEncoder&) = delete;
    CPcmFileEncoder& operator=(const CPcmFileEncoder&) = delete;

    // Non-zero when the encode thread started (the done event will then be set); 0 when the record is
    // unusable or an encode still runs, in which case the done event is set at once.
    int StartEncode(const _AC3_ENCODE_SE_PARAM& param);
    // After the done event: success, operation_canceled, or why the encode failed. A failed or cancelled
    // encode leaves no output file behind.
    std::error_code GetResult() const;

protected:
    enum class Codec { AC3, MP2 };
    explicit CPcmFileEncoder(Codec codec);

private:
    void Run(_AC3_ENCODE_SE_PARAM param);

    const Codec m_codec;
    std::thread m_thread;
    std::error_code m_result;
};

class CAC3EncoderSE : public CPcmFileEncoder {
public:
    CAC3EncoderSE() : CPcmFileEncoder(Codec::AC3) {}
};

class CMP2Encoder : public CPcmFileEncoder {
public:
    CMP2Encoder() : CPcmFileEncoder(Codec::MP2) {}
};
