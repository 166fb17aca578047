// The default audio device (SDL2): 16-bit PCM queued for playing. SDL_AUDIODRIVER picks the driver
// (tests use "dummy" or "disk").
#pragma once

#include "core/event.h"
#include "media/media_types.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

class CAudioOutput {
public:
    CAudioOutput() = default;
    ~CAudioOutput();
    CAudioOutput(const CAudioOutput&) = delete;
    CAudioOutput& operator=(const CAudioOutput&) = delete;

    // E_FAIL when no device can be opened.
    HRESULT Open(uint32_t nSampleRate, uint16_t nChannels);
    void Close();
    bool IsOpen() const;

    // Queues the bytes, first waiting while a quarter of a second or more is still queued. S_FALSE when
    // pCancel was set while waiting (nothing queued).
    HRESULT Write(const void* pData, size_t cbData, CEvent* pCancel);
    // Waits until everything queued has been played; S_FALSE when pCancel was set first.
    HRESULT Drain(CEvent* pCancel);
    // Bytes the device has taken to play since Open, never more than were written; after Close, what
    // it had taken by then. Any thread.
    uint64_t GetBytesPlayed() const;

private:
    HRESULT WaitQueuedBelow(uint32_t cbLimit, CEvent* pCancel);

    // The device and the count written change together under it, so that a position asked from
    // another thread never sees bytes queued but not yet counted.
    mutable std::mutex m_lock;
    uint32_t m_device = 0;
    uint32_t m_cbQuarterSecond = 0;
    uint64_t m_cbWritten = 0;
};

// Frees what the audio library keeps for the calling thread; a thread that wrote to an output calls
// it before it ends.
void ReleaseAudioThreadState();
