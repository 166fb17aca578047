/*
 * Implements CAudioMixer over one PulseAudio connection, driven synchronously by a private main
 * loop. The constructor connects, and Read then asks the server for its default source and sink,
 * resolves the wanted device by its description, and caches the source's ports, both channel
 * counts and both volumes. Getters answer only from that cache. Each setter sends one request,
 * waits for its success callback, and updates the cache only when the server confirms. A failed
 * connection drops the Server, and every setter checks for that first; device names for capture
 * come from SDL instead.
 */
#include "capture/audio_mixer.h"

#include "sdl_audio.h"

#include <SDL.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
// Bounds each RunUntil, counted from the start of that wait, so a stalled server makes a call fail
// after about 1.5 s instead of hanging.
constexpr auto kTimeout = std::chrono::milliseconds(1500);

double Fraction(const pa_cvolume& volume)
{
    // The channel average is scaled so PA_VOLUME_NORM (65536) becomes 1.0, and values above normal
    // are clamped to 1.0; for example, an average of 32768 gives 0.5.
    return std::clamp(double(pa_cvolume_avg(&volume)) / PA_VOLUME_NORM, 0.0, 1.0);
}

// Success callback shared by the setters: it copies the server's flag into the int the caller
// passed, which WaitSuccess then reads.
void OnSuccess(pa_context*, int bSuccess, void* pUser)
{
    *static_cast<int*>(pUser) = bSuccess;
}

} // namespace

// One connection to the sound server, driven synchronously: every wait ends with the answer, a failure
// of the connection, or a time-out.
struct CAudioMixer::Server {
    // pa_mainloop_new can return null, which Connect checks before using the loop.
    pa_mainloop* pLoop = pa_mainloop_new();
    pa_context* pContext = nullptr;

    ~Server()
    {
        if (pContext) {
            // The context is disconnected and released before the loop it was created on is freed.
            pa_context_disconnect(pContext);
            pa_context_unref(pContext);
        }
        if (pLoop)
            pa_mainloop_free(pLoop);
    }

    // Runs the loop until done() holds; false on a time-out or when the connection failed.
    bool RunUntil(const std::function<bool()>& done)
    {
        // The deadline is fixed once, so repeated wake-ups cannot stretch the wait.
        const auto deadline = Clock::now() + kTimeout;
        while (!done()) {
            const pa_context_state_t state = pa_context_get_state(pContext);
            // A failed or terminated context ends the wait at once rather than at the time-out.
            if (!PA_CONTEXT_IS_GOOD(state))
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            // The remaining time in microseconds is the poll timeout, so one round never blocks
            // past the deadline.
            if (pa_mainloop_prepare(pLoop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(pLoop) < 0 ||
                pa_mainloop_dispatch(pLoop) < 0)
                return false;
        }
        return true;
    }

    bool Connect()
    {
        if (!pLoop)
            return false;
        pContext = pa_context_new(pa_mainloop_get_api(pLoop), "Lumivane");
        // Without autospawn and with the default server lookup, a missing server makes this fail,
        // and the constructor turns that into the null mixer.
        if (!pContext || pa_context_connect(pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        return RunUntil([this] { return pa_context_get_state(pContext) == PA_CONTEXT_READY; });
    }

    // Waits for an operation; false when it could not be started or did not finish.
    bool Wait(pa_operation* pOperation)
    {
        // A null operation means the request could not be sent.
        if (!pOperation)
            return false;
        const bool bDone =
            RunUntil([pOperation] { return pa_operation_get_state(pOperation) != PA_OPERATION_RUNNING; });
        // Cancelling keeps the callback from firing later into the caller's stack variables, such
        // as bSuccess or the Read locals.
        if (!bDone)
            pa_operation_cancel(pOperation);
        pa_operation_unref(pOperation);
        return bDone;
    }

    // Waits for an operation whose success callback sets the flag.
    bool WaitSuccess(pa_operation* pOperation, const int& bSuccess) { return Wait(pOperation) && bSuccess; }
};

// An empty name makes Read use the server's default source.
CAudioMixer::CAudioMixer() : CAudioMixer(std::string()) {}

CAudioMixer::CAudioMixer(const std::string& strDevice) : m_pServer(std::make_unique<Server>())
{
    if (!m_pServer->Connect()) {
        // Dropping the Server leaves every field at its initial value: no ports, an index of -1,
        // zero channels and zero volumes.
        m_pServer.reset();
        return;
    }
    Read(strDevice);
}

CAudioMixer::~CAudioMixer() = default;

void CAudioMixer::GetAudioRecordDevicesName(std::vector<std::string>& names)
{
    names.clear();
    const CSdlAudio sdl;
    if (!sdl.IsReady())
        return;
    const int nCount = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < nCount; ++i) {
        const char* pszName = SDL_GetAudioDeviceName(i, 1);
        names.emplace_back(pszName ? pszName : "");
    }
}

// The order matters: the server info supplies the sink and the fallback source, and the source has
// to be resolved before its details can be asked for. A failed wait is not reported; the affected
// fields keep their earlier values.
void CAudioMixer::Read(const std::string& strDevice)
{
    // Carries the wanted name and the mixer through the callback's void pointer.
    struct Found {
        const std::string* pWanted;
        CAudioMixer* pMixer;
        bool bMatched = false;
    } found{&strDevice, this};
    std::string strDefaultSource;
    // A lambda without captures converts to the C callback type; null default names become empty
    // strings.
    auto onServer = [](pa_context*, const pa_server_info* pInfo, void* pUser) {
        auto& names = *static_cast<std::pair<std::string, std::string>*>(pUser);
        names = {pInfo->default_source_name ? pInfo->default_source_name : "",
                 pInfo->default_sink_name ? pInfo->default_sink_name : ""};
    };
    std::pair<std::string, std::string> defaults;
    m_pServer->Wait(pa_context_get_server_info(m_pServer->pContext, onServer, &defaults));
    m_strSink = defaults.second;

    // The capture library names a device by its description; the mixer looks it up the same way.
    auto onSource = [](pa_context*, const pa_source_info* pInfo, int bEnd, void* pUser) {
        auto& found = *static_cast<Found*>(pUser);
        // The final call with bEnd carries no info. Monitor sources are skipped, so a sink monitor
        // sharing the description is never chosen, and the first match wins.
        if (bEnd || !pInfo || found.bMatched || pInfo->monitor_of_sink != PA_INVALID_INDEX)
            return;
        // Matches by description rather than by server name, because SDL lists capture devices by
        // description.
        if (pInfo->description && *found.pWanted == pInfo->description) {
            found.bMatched = true;
            found.pMixer->m_strSource = pInfo->name;
        }
    };
    if (!strDevice.empty())
        m_pServer->Wait(pa_context_get_source_info_list(m_pServer->pContext, onSource, &found));
    // An unknown or empty name falls back to the default source.
    if (!found.bMatched)
        m_strSource = defaults.first;

    auto onSourceInfo = [](pa_context*, const pa_source_info* pInfo, int bEnd, void* pUser) {
        if (bEnd || !pInfo)
            return;
        auto& mixer = *static_cast<CAudioMixer*>(pUser);
        // Clears the cache before refilling it.
        mixer.m_portNames.clear();
        mixer.m_portTitles.clear();
        mixer.m_nActivePort = -1;
        for (uint32_t i = 0; i < pInfo->n_ports; ++i) {
            mixer.m_portNames.emplace_back(pInfo->ports[i]->name);
            // Names are what SetCurrentInputSource sends to the server; titles are what
            // GetInputSourceName shows, falling back to the name when there is no description.
            mixer.m_portTitles.emplace_back(pInfo->ports[i]->description ? pInfo->ports[i]->description
                                                                         : pInfo->ports[i]->name);
            // The active port is found by pointer identity within the ports array.
            if (pInfo->active_port == pInfo->ports[i])
                mixer.m_nActivePort = static_cast<int>(i);
        }
        // The channel count lets the setters build a volume of the same width; it stays 0 if this
        // lookup failed, which makes SetInputVolume refuse.
        mixer.m_nSourceChannels = pInfo->volume.channels;
        mixer.m_fInput = Fraction(pInfo->volume);
    };
    m_pServer->Wait(pa_context_get_source_info_by_name(m_pServer->pContext, m_strSource.c_str(), onSourceInfo, this));
    auto onSinkInfo = [](pa_context*, const pa_sink_info* pInfo, int bEnd, void* pUser) {
        if (bEnd || !pInfo)
            return;
        auto& mixer = *static_cast<CAudioMixer*>(pUser);
        mixer.m_nSinkChannels = pInfo->volume.channels;
        mixer.m_fOutput = Fraction(pInfo->volume);
    };
    m_pServer->Wait(pa_context_get_sink_info_by_name(m_pServer->pContext, m_strSink.c_str(), onSinkInfo, this));
}

bool CAudioMixer::IsAvailable() const
{
    return m_pServer != nullptr;
}

void CAudioMixer::GetInputSourceName(std::vector<std::string>& names) const
{
    // Overwrites the caller's vector, so it comes back empty for the null mixer or a source
    // without ports.
    names = m_portTitles;
}

int CAudioMixer::GetCurrentInputSource() const
{
    return m_nActivePort;
}

bool CAudioMixer::SetCurrentInputSource(int nIndex)
{
    // With no cached ports, every index is refused.
    if (!m_pServer || nIndex < 0 || nIndex >= static_cast<int>(m_portNames.size()))
        return false;
    int bSuccess = 0;
    if (!m_pServer->WaitSuccess(pa_context_set_source_port_by_name(m_pServer->pContext, m_strSource.c_str(),
                                                                   m_portNames[size_t(nIndex)].c_str(), OnSuccess,
                                                                   &bSuccess),
                                bSuccess))
        return false;
    // The cache changes only after the server confirms.
    m_nActivePort = nIndex;
    return true;
}

double CAudioMixer::GetInputVolume() const
{
    return m_fInput;
}

double CAudioMixer::GetPCMOutputVolume() const
{
    return m_fOutput;
}

bool CAudioMixer::SetInputVolume(double fVolume)
{
    // Zero channels means the source details never arrived.
    if (!m_pServer || m_nSourceChannels <= 0)
        return false;
    fVolume = std::clamp(fVolume, 0.0, 1.0);
    pa_cvolume volume;
    // Every channel gets the same value, rounded to nearest: 0.25 gives 16384.5, truncated to
    // 16384.
    pa_cvolume_set(&volume, unsigned(m_nSourceChannels), pa_volume_t(fVolume * PA_VOLUME_NORM + 0.5));
    int bSuccess = 0;
    if (!m_pServer->WaitSuccess(pa_context_set_source_volume_by_name(m_pServer->pContext, m_strSource.c_str(), &volume,
                                                                     OnSuccess, &bSuccess),
                                bSuccess))
        return false;
    // Caches the clamped fraction rather than reading the value back from the server.
    m_fInput = fVolume;
    return true;
}

bool CAudioMixer::SetPCMOutputVolume(double fVolume)
{
    // Same guard as SetInputVolume, here for the playback device's details.
    if (!m_pServer || m_nSinkChannels <= 0)
        return false;
    fVolume = std::clamp(fVolume, 0.0, 1.0);
    pa_cvolume volume;
    pa_cvolume_set(&volume, unsigned(m_nSinkChannels), pa_volume_t(fVolume * PA_VOLUME_NORM + 0.5));
    int bSuccess = 0;
    if (!m_pServer->WaitSuccess(
            pa_context_set_sink_volume_by_name(m_pServer->pContext, m_strSink.c_str(), &volume, OnSuccess, &bSuccess),
            bSuccess))
        return false;
    m_fOutput = fVolume;
    return true;
}
