/*
 * Plays PCM from a byte pipe through an audio output on a worker thread. StartPlay checks the
 * record, clears the result and starts Run with its own copy of the record. Run opens the output,
 * copies the pipe to it chunk by chunk until the pipe ends, a read fails or a write is cut short,
 * then drains, closes, releases the pipe's read side, stores the result and only then sets the
 * done event, so a waiter reads a settled result.
 */
#include "sonvera/audio_player.h"

#include "media/audio_output.h"

#include <vector>

namespace {

// Bytes asked of the pipe per read and handed to the output per write.
constexpr size_t kReadChunk = 16 * 1024;

} // namespace

CAudioPlayerH::CAudioPlayerH() : m_pOutput(std::make_unique<CAudioOutput>()) {}

CAudioPlayerH::~CAudioPlayerH()
{
    // Run uses this object, so it must not outlive it.
    if (m_thread.joinable())
        m_thread.join();
}

int CAudioPlayerH::StartPlay(const _AUDIO_PLAY_PARAM& param)
{
    // The caller waited for the previous play's done event, so its thread is at its end.
    if (m_thread.joinable())
        m_thread.join();
    // A refused record still sets the done event when there is one, so a waiter is never left
    // hanging.
    if (!param.hPcmInput || !param.hDoneEvent || param.nSampleRate <= 0 || param.nChannels < 1 || param.nChannels > 2) {
        m_result = std::make_error_code(std::errc::invalid_argument);
        if (param.hDoneEvent)
            param.hDoneEvent->Set();
        return 0;
    }
    m_result.clear();
    m_thread = std::thread(&CAudioPlayerH::Run, this, param);
    return 1;
}

uint64_t CAudioPlayerH::GetPlayPosition() const
{
    return m_pOutput->GetBytesPlayed();
}

void CAudioPlayerH::Run(_AUDIO_PLAY_PARAM param)
{
    std::error_code ec;
    if (FAILED(m_pOutput->Open(uint32_t(param.nSampleRate), uint16_t(param.nChannels)))) {
        ec = std::make_error_code(std::errc::no_such_device);
    } else {
        std::vector<uint8_t> buffer(kReadChunk);
        for (;;) {
            size_t cbRead = 0;
            // A read with no error and no bytes is the end of the stream.
            if ((ec = param.hPcmInput->Read(buffer.data(), buffer.size(), cbRead, param.hCancelEvent)) || cbRead == 0)
                break;
            if (m_pOutput->Write(buffer.data(), cbRead, param.hCancelEvent) != S_OK) {
                ec = std::make_error_code(std::errc::operation_canceled);
                break;
            }
        }
        // Only a clean end is drained; an error or cancel skips straight to Close.
        if (!ec && m_pOutput->Drain(param.hCancelEvent) != S_OK)
            ec = std::make_error_code(std::errc::operation_canceled);
        m_pOutput->Close();
    }
    ReleaseAudioThreadState();
    // A writer still filling the pipe must not wait for a reader that is gone.
    param.hPcmInput->CloseRead();
    m_result = ec;
    param.hDoneEvent->Set();
}
