#include "capture/record_sound.h"

#include "core/wave_file_writer.h"
#include "sdl_audio.h"

#include <SDL.h>

#include <mutex>

namespace {

struct RecordState {
    std::mutex lock; // the writer, against the device's callback thread
    std::string strPath;
    int nDevice = -1;
    SDL_AudioDeviceID device = 0;
    CWaveFileWriter writer;
};

RecordState& State()
{
    static RecordState state;
    return state;
}

// On SDL's audio thread: every captured buffer goes to the file; after a failure the file keeps what
// was written whole and the failure waits for Stop_Record.
void SDLCALL OnCaptured(void* pUser, Uint8* pStream, int cbStream)
{
    auto& state = *static_cast<RecordState*>(pUser);
    std::lock_guard lock(state.lock);
    if (state.writer.IsOpen())
        state.writer.Write(pStream, static_cast<size_t>(cbStream));
}

} // namespace

void CRecordSound::SetWaveFileName(const std::string& strPath)
{
    std::lock_guard lock(State().lock);
    State().strPath = strPath;
}

void CRecordSound::Init_Record(int nDevice)
{
    std::lock_guard lock(State().lock);
    State().nDevice = nDevice;
}

std::error_code CRecordSound::Start_Record()
{
    RecordState& state = State();
    if (state.device != 0)
        return std::make_error_code(std::errc::device_or_resource_busy);
    {
        std::lock_guard lock(state.lock);
        if (const std::error_code error = state.writer.Open(state.strPath, kSampleRate, kChannels, kBitsPerSample))
            return error;
    }
    CSdlAudio sdl;
    if (!sdl.IsReady()) {
        std::lock_guard lock(state.lock);
        state.writer.Close();
        return std::make_error_code(std::errc::no_such_device);
    }
    const char* pszName = nullptr;
    if (state.nDevice >= 0 && state.nDevice < SDL_GetNumAudioDevices(1))
        pszName = SDL_GetAudioDeviceName(state.nDevice, 1);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16LSB;
    want.channels = kChannels;
    want.samples = 2048;
    want.callback = OnCaptured;
    want.userdata = &state;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the device does into the file's format.
    state.device = SDL_OpenAudioDevice(pszName, 1, &want, &have, 0);
    if (state.device == 0) {
        std::lock_guard lock(state.lock);
        state.writer.Close();
        return std::make_error_code(std::errc::no_such_device);
    }
    sdl.Keep();
    SDL_PauseAudioDevice(state.device, 0);
    return {};
}

std::error_code CRecordSound::Stop_Record()
{
    RecordState& state = State();
    if (state.device == 0)
        return {};
    // Closing waits for a callback in progress, so the writer is ours afterwards.
    SDL_CloseAudioDevice(state.device);
    state.device = 0;
    CSdlAudio::Release();
    std::lock_guard lock(state.lock);
    return state.writer.Close();
}

bool CRecordSound::IsRecording()
{
    return State().device != 0;
}
