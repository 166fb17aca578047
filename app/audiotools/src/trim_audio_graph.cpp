/*
 * Plays a rendered audio file from a start position up to a stop position through one custom PCM
 * renderer in a filter graph, and reports how far it has played. CTrimAudioGraph keeps a state and
 * a base position. Run seeks the graph to that position and opens the device through Begin with a
 * byte limit for the stretch up to the stop. Halt stops the graph, closes the device and adds the
 * time of the bytes played to the base. So a resume after Pause starts where the heard audio
 * ended, and the stop stays absolute across resumes.
 */
#include "audiotools/trim_audio_graph.h"

#include "core/event.h"
#include "media/audio_output.h"

#include <algorithm>
#include <atomic>

// Plays 16-bit PCM on the audio device from a segment start, cutting the stream at the stop position.
// The device is opened for each run and closed after it, so that nothing queued outlives a stop.
class CTrimAudioRenderer : public IMediaRenderer {
public:
    HRESULT CheckMediaType(const CMediaType& type) override
    {
        // TimeOf divides by the rate and by the frame size, so rate and channels must both be
        // above 0.
        return type.majortype == MediaMajorType::Audio && type.subtype == MediaSubType::PCM &&
                       type.wave.nSamplesPerSec > 0 && type.wave.nChannels > 0
                   ? S_OK
                   : E_INVALIDARG;
    }
    HRESULT CompleteConnect(const CMediaType& type) override
    {
        m_type = type;
        m_bConnected = true;
        return S_OK;
    }
    void Disconnect() override
    {
        m_output.Close();
        m_bConnected = false;
    }
    bool IsConnected() const override { return m_bConnected; }

    HRESULT Receive(CMediaSample& sample) override
    {
        uint32_t cbData = sample.cbData;
        bool bCut = false;
        const uint64_t cbQueued = m_cbQueued;
        // With a limit of 1000 bytes, 900 queued and a 200-byte sample, 1100 is at least 1000.
        // Only 100 bytes are written and the stream ends; reaching the limit exactly also ends it.
        if (m_cbLimit >= 0 && cbQueued + cbData >= uint64_t(m_cbLimit)) {
            cbData = static_cast<uint32_t>(std::max<int64_t>(m_cbLimit - int64_t(cbQueued), 0));
            bCut = true;
        }
        m_cbQueued = cbQueued + cbData;
        if (cbData > 0 && m_output.Write(sample.pData, cbData, &m_stop) != S_OK)
            return E_FAIL;
        if (!bCut)
            return S_OK;
        // The stop position is this stream's end: refusing the rest ends it.
        EndOfStream();
        return E_FAIL;
    }
    HRESULT EndOfStream() override
    {
        const HRESULT hr = m_output.Drain(&m_stop);
        // The end notice runs only when the drain returns S_OK.
        if (hr == S_OK && m_notify)
            m_notify();
        return hr;
    }
    void Stop() override { m_stop.Set(); }

    // Before the graph runs: the device opens and the segment's limits are set.
    HRESULT Begin(REFERENCE_TIME start, REFERENCE_TIME stop, const std::function<void()>* pNotify)
    {
        // A stop left over from the last run must not end this one.
        m_stop.Reset();
        m_cbQueued = 0;
        m_notify = pNotify ? *pNotify : std::function<void()>();
        // A negative stop means no limit; a stop before the start gives 0 bytes.
        m_cbLimit = stop < 0 ? -1 : BytesOf(std::max<REFERENCE_TIME>(stop - start, 0));
        return m_output.Open(m_type.wave.nSamplesPerSec, m_type.wave.nChannels);
    }
    // After the graph stopped: what was queued but not heard is dropped.
    void End() { m_output.Close(); }

    uint64_t GetBytesPlayed() const { return m_output.GetBytesPlayed(); }
    int64_t BytesOf(REFERENCE_TIME time) const
    {
        // At 44100 Hz stereo, one second is 44100 frames * 2 channels * 2 bytes = 176400 bytes.
        const int64_t nFrames = time * m_type.wave.nSamplesPerSec / kUnitsPerSecond;
        return nFrames * m_type.wave.nChannels * int64_t(sizeof(int16_t));
    }
    REFERENCE_TIME TimeOf(uint64_t cbBytes) const
    {
        const uint64_t cbFrame = m_type.wave.nChannels * sizeof(int16_t);
        // Rounds down to whole frames; 0 before a connection.
        return m_bConnected ? REFERENCE_TIME(cbBytes / cbFrame * kUnitsPerSecond / m_type.wave.nSamplesPerSec) : 0;
    }

private:
    CMediaType m_type;
    bool m_bConnected = false;
    CAudioOutput m_output;
    CEvent m_stop;
    int64_t m_cbLimit = -1;
    std::atomic<uint64_t> m_cbQueued = 0; // passed to the device so far, against the limit
    std::function<void()> m_notify;
};

CTrimAudioGraph::CTrimAudioGraph()
    : m_pRenderer(std::make_unique<CTrimAudioRenderer>()), m_pGraph(std::make_unique<CFilterGraph>())
{
    m_pGraph->AddFilter(m_pRenderer.get(), "Audio Renderer");
}

CTrimAudioGraph::~CTrimAudioGraph()
{
    Halt();
}

HRESULT CTrimAudioGraph::RenderFile(const std::string& strPath, IGraphBuilderCallback* pSite)
{
    m_pGraph->SetSite(pSite);
    // A render that never reaches the renderer counts as VFW_E_CANNOT_RENDER; m_bRendered gates
    // Run and Pause.
    const HRESULT hr = m_pGraph->RenderFile(strPath);
    m_pGraph->SetSite(nullptr);
    if (FAILED(hr))
        return hr;
    m_bRendered = m_pRenderer->IsConnected();
    return m_bRendered ? S_OK : VFW_E_CANNOT_RENDER;
}

bool CTrimAudioGraph::CanSeek() const
{
    return m_bRendered && GetDuration() > 0;
}

REFERENCE_TIME CTrimAudioGraph::GetDuration() const
{
    REFERENCE_TIME duration = 0;
    return m_bRendered && SUCCEEDED(m_pGraph->GetDuration(duration)) ? duration : 0;
}

HRESULT CTrimAudioGraph::SetPosition(REFERENCE_TIME position)
{
    const State state = m_state;
    // A running graph is halted and run again from the new position; otherwise only the position
    // changes.
    if (state == Running)
        Halt();
    m_position = std::max<REFERENCE_TIME>(position, 0);
    return state == Running ? Run() : S_OK;
}

void CTrimAudioGraph::SetStopPosition(REFERENCE_TIME position)
{
    m_stop = position;
}

REFERENCE_TIME CTrimAudioGraph::GetCurrentPosition() const
{
    // Halt has already added the played time, so a halted graph reports its base alone.
    if (m_state != Running)
        return m_position;
    return m_position + m_pRenderer->TimeOf(m_pRenderer->GetBytesPlayed());
}

HRESULT CTrimAudioGraph::Run()
{
    if (!m_bRendered)
        return VFW_E_NOT_CONNECTED;
    if (m_state == Running)
        return S_OK;
    // Seek, then open the device with the limit for that start, then run; a failed run closes the
    // device again.
    if (const HRESULT hr = m_pGraph->SetPositions(m_position); FAILED(hr))
        return hr;
    if (const HRESULT hr = m_pRenderer->Begin(m_position, m_stop, &m_notify); FAILED(hr))
        return hr;
    if (const HRESULT hr = m_pGraph->Run(); FAILED(hr)) {
        m_pRenderer->End();
        return hr;
    }
    m_state = Running;
    return S_OK;
}

void CTrimAudioGraph::Halt()
{
    if (m_state != Running)
        return;
    // The graph stops before the device closes, and the played count is read only after End.
    m_pGraph->Stop();
    m_pRenderer->End();
    m_position += m_pRenderer->TimeOf(m_pRenderer->GetBytesPlayed());
    m_state = Stopped;
}

HRESULT CTrimAudioGraph::Pause()
{
    if (!m_bRendered)
        return VFW_E_NOT_CONNECTED;
    Halt();
    m_state = Paused;
    return S_OK;
}

HRESULT CTrimAudioGraph::Stop()
{
    Halt();
    m_state = Stopped;
    return S_OK;
}

uint64_t CTrimAudioGraph::GetBytesPlayed() const
{
    return m_pRenderer->GetBytesPlayed();
}
