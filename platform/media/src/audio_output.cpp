/*
 * Plays interleaved signed 16-bit little-endian samples through the queue of an SDL audio device,
 * and reports how many bytes have been played. Open starts the audio subsystem under a
 * process-wide lock, opens the default device and unpauses it. Write waits until less than a
 * quarter second is queued before adding more. Close shuts the device and the subsystem but keeps
 * the byte count. m_lock guards the device handle and the count, so the played position is the
 * bytes written less the bytes still queued.
 */
#include "media/audio_output.h"

#include <SDL.h>

#include <mutex>

namespace {

constexpr uint32_t kPollMs = 10;

// SDL's subsystem start is not safe to race; it counts starts and stops itself.
std::mutex& SdlLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

CAudioOutput::~CAudioOutput()
{
    Close();
}

HRESULT CAudioOutput::Open(uint32_t nSampleRate, uint16_t nChannels)
{
    Close();
    if (nSampleRate == 0 || nChannels == 0 || nChannels > 8)
        return E_INVALIDARG;
    std::lock_guard lock(SdlLock());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return E_FAIL;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(nSampleRate);
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(nChannels);
    want.samples = 2048;
    SDL_AudioSpec have{};
    std::lock_guard deviceLock(m_lock);
    m_cbWritten = 0;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return E_FAIL;
    }
    // Each 16-bit sample is 2 bytes: at 48000 Hz stereo, 48000 * 2 * 2 / 4 = 48000 bytes.
    m_cbQuarterSecond = nSampleRate * nChannels * 2 / 4;
    SDL_PauseAudioDevice(m_device, 0);
    return S_OK;
}

void CAudioOutput::Close()
{
    if (m_device == 0)
        return;
    std::lock_guard lock(SdlLock());
    std::lock_guard deviceLock(m_lock);
    // Taking off the unplayed bytes leaves m_cbWritten as the bytes played, which GetBytesPlayed
    // returns once the device is closed.
    m_cbWritten -= SDL_GetQueuedAudioSize(m_device); // what was never played
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
}

HRESULT CAudioOutput::WaitQueuedBelow(uint32_t cbLimit, CEvent* pCancel)
{
    while (SDL_GetQueuedAudioSize(m_device) > cbLimit) {
        // With a cancel event, each 10 ms poll waits on it, and a true answer ends the wait with
        // S_FALSE; without one, it just sleeps.
        if (pCancel ? pCancel->Wait(kPollMs) : (SDL_Delay(kPollMs), false))
            return S_FALSE;
    }
    return S_OK;
}

HRESULT CAudioOutput::Write(const void* pData, size_t cbData, CEvent* pCancel)
{
    if (m_device == 0)
        return E_FAIL;
    // S_FALSE from a cancelled wait is passed back with nothing queued.
    if (const HRESULT hr = WaitQueuedBelow(m_cbQuarterSecond, pCancel); hr != S_OK)
        return hr;
    // Queued and counted in one step: the position is what was written less what is still queued.
    std::lock_guard lock(m_lock);
    if (SDL_QueueAudio(m_device, pData, static_cast<Uint32>(cbData)) != 0)
        return E_FAIL;
    m_cbWritten += cbData;
    return S_OK;
}

HRESULT CAudioOutput::Drain(CEvent* pCancel)
{
    if (m_device == 0)
        return E_FAIL;
    return WaitQueuedBelow(0, pCancel);
}

bool CAudioOutput::IsOpen() const
{
    std::lock_guard lock(m_lock);
    return m_device != 0;
}

uint64_t CAudioOutput::GetBytesPlayed() const
{
    std::lock_guard lock(m_lock);
    if (m_device == 0)
        return m_cbWritten;
    return m_cbWritten - SDL_GetQueuedAudioSize(m_device);
}

void ReleaseAudioThreadState()
{
    SDL_TLSCleanup();
}
