/*
 * Runs one PCM-to-file encode per CPcmFileEncoder on a thread of its own. StartEncode checks the
 * record and starts Run. Run opens the output file and a CAudioCodec, and feeds the pipe through
 * EncodePipe. It then removes the file on failure, closes the pipe's read end, stores the result
 * and sets the done event, in that order.
 */
#include "sonvera/audio_encoder.h"

#include "audio_codec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr size_t kReadChunk = 64 * 1024;

bool IsUsable(const _AC3_ENCODE_SE_PARAM& param)
{
    // nChannels 0 passes and means stereo. The pipe and the done event are required because Run
    // uses both without checking them.
    return param.hPcmInput && param.hDoneEvent && param.nSampleRate > 0 && param.nChannels >= 0 &&
           param.nChannels <= 2 && !param.strOutputFile.empty();
}

// Reads the pipe into the codec until the byte count is reached or the writer closes it.
std::error_code EncodePipe(const _AC3_ENCODE_SE_PARAM& param, CAudioCodec& codec)
{
    std::vector<uint8_t> buffer(kReadChunk);
    // cbLeft limits the reads only when nTotalBytes is non-zero.
    uint64_t cbLeft = param.nTotalBytes;
    for (;;) {
        size_t cbWanted = buffer.size();
        if (param.nTotalBytes != 0) {
            if (cbLeft == 0)
                break;
            cbWanted = size_t(std::min<uint64_t>(cbWanted, cbLeft));
        }
        size_t cbRead = 0;
        // The cancel event can cut a Read short with an error; a read of 0 bytes means the writer
        // closed the pipe.
        if (std::error_code ec = param.hPcmInput->Read(buffer.data(), cbWanted, cbRead, param.hCancelEvent))
            return ec;
        if (cbRead == 0)
            break;
        // The min keeps cbLeft from wrapping below zero.
        cbLeft -= std::min<uint64_t>(cbLeft, cbRead);
        if (std::error_code ec = codec.Write(buffer.data(), cbRead))
            return ec;
    }
    return codec.Finish();
}

} // namespace

CPcmFileEncoder::CPcmFileEncoder(Codec codec) : m_codec(codec) {}

CPcmFileEncoder::~CPcmFileEncoder()
{
    if (m_thread.joinable())
        m_thread.join();
}

int CPcmFileEncoder::StartEncode(const _AC3_ENCODE_SE_PARAM& param)
{
    // The caller waited for the previous encode's done event, so its thread is at its end.
    if (m_thread.joinable())
        m_thread.join();
    if (!IsUsable(param)) {
        m_result = std::make_error_code(std::errc::invalid_argument);
        if (param.hDoneEvent)
            param.hDoneEvent->Set();
        return 0;
    }
    m_result.clear();
    m_thread = std::thread(&CPcmFileEncoder::Run, this, param);
    return 1;
}

std::error_code CPcmFileEncoder::GetResult() const
{
    return m_result;
}

void CPcmFileEncoder::Run(_AC3_ENCODE_SE_PARAM param)
{
    const int nChannels = param.nChannels == 0 ? 2 : param.nChannels;
    std::error_code ec;
    // Any failure after fopen still closes the file and deletes it.
    if (std::FILE* pOutput = std::fopen(param.strOutputFile.c_str(), "wb")) {
        CAudioCodec codec;
        ec = codec.Open(m_codec == Codec::AC3 ? CAudioCodec::Kind::AC3 : CAudioCodec::Kind::MP2, param.nSampleRate,
                        nChannels, pOutput);
        if (!ec)
            ec = EncodePipe(param, codec);
        if (std::fclose(pOutput) != 0 && !ec)
            ec = std::make_error_code(std::errc::io_error);
        if (ec) {
            std::error_code ignored;
            // The error_code overload of remove keeps a failed delete from throwing on the encode
            // thread.
            std::filesystem::remove(param.strOutputFile, ignored);
        }
    } else {
        ec = std::error_code(errno, std::generic_category());
    }
    // Whatever stopped us, the decoder filling the pipe must not wait for a reader that is gone.
    param.hPcmInput->CloseRead();
    // The result is stored before the event is set, so a caller woken by the event reads the final
    // value.
    m_result = ec;
    param.hDoneEvent->Set();
}
