// The music player of the organizer and editing views: plays 16-bit PCM read from an in-process pipe
// on the audio device, on a thread of its own, and counts the bytes played.
#pragma once

#include "core/byte_queue.h"
#include "core/event.h"

#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>

class CAudioOutput;

struct _AUDIO_PLAY_PARAM {
    CByteQueue* hPcmInput = nullptr; // read end of the PCM pipe
    CEvent* hCancelEvent = nullptr;  // stops playing early
    CEvent* hDoneEvent = nullptr;    // set when everything read has been played, or playing stopped
    int nSampleRate = 44100;
    int nChannels = 2;
};

class CAudioPlayerH {
public:
    CAudioPlayerH();
    // Waits for the playing thread: set the cancel event first to stop early.
    virtual ~CAudioPlayerH();
    CAudioPlayerH(const CAudioPlayerH&) = delete;
    CAudioPlayerH& operator=(const CAudioPlayerH&) = delete;

    // Non-zero when the thread started; 0 (done event set at once) for an unusable record.
    int StartPlay(const _AUDIO_PLAY_PARAM& param);
    // Bytes played so far by the running (or last) play.
    uint64_t GetPlayPosition() const;
    // After the done event: success, operation_canceled, or why playing failed.
    std::error_code GetResult() const { return m_result; }

private:
    void Run(_AUDIO_PLAY_PARAM param);

    std::unique_ptr<CAudioOutput> m_pOutput;
    std::thread m_thread;
    std::error_code m_result;
};
