/*
 * Connects sample sources to registered renderers and runs each connection on its own thread.
 * RenderFile makes sources for a file's audio and video and tries the renderers in the order they
 * were added, keeping a source even when none accepts it. Run starts one thread per connection
 * that has a renderer; the last thread to finish sets the completion code WaitForCompletion
 * returns. The stop flag, running count, failure flag and code are shared with those threads under
 * m_lock, with m_changed signalled.
 */
#include "media/filter_graph.h"

#include "file_sources.h"
#include "media/audio_output.h"

#include <algorithm>
#include <chrono>

CFilterGraph::~CFilterGraph()
{
    // Threads are joined before renderers disconnect, so no stream still writes into one.
    Stop();
    for (Filter& filter : m_filters)
        filter.pRenderer->Disconnect();
}

HRESULT CFilterGraph::AddFilter(IMediaRenderer* pRenderer, const std::string& strName)
{
    if (!pRenderer)
        return E_POINTER;
    m_filters.push_back({pRenderer, strName});
    return S_OK;
}

HRESULT CFilterGraph::RemoveFilter(IMediaRenderer* pRenderer)
{
    const auto found = std::find_if(m_filters.begin(), m_filters.end(),
                                    [&](const Filter& filter) { return filter.pRenderer == pRenderer; });
    if (found == m_filters.end())
        return E_INVALIDARG;
    // Connections keep their source but lose the renderer, so Run and SetPositions skip them.
    pRenderer->Disconnect();
    for (Connection& connection : m_connections)
        if (connection.pRenderer == pRenderer)
            connection.pRenderer = nullptr;
    m_filters.erase(found);
    return S_OK;
}

// The source's types are offered in its order; the first the renderer checks and the source
// accepts decides, and a failing CompleteConnect ends the attempt with no later type tried.
bool CFilterGraph::TryConnect(ISampleSource& source, IMediaRenderer& renderer)
{
    if (renderer.IsConnected())
        return false;
    for (const CMediaType& type : source.GetMediaTypes()) {
        if (renderer.CheckMediaType(type) != S_OK)
            continue;
        if (FAILED(source.SetMediaType(type)))
            continue;
        return SUCCEEDED(renderer.CompleteConnect(type));
    }
    return false;
}

HRESULT CFilterGraph::RenderFile(const std::string& strPath)
{
    auto pFile = std::make_unique<CMediaFile>();
    if (const HRESULT hr = pFile->Open(strPath, m_pSite); FAILED(hr))
        return hr;
    const bool bAudio = pFile->HasAudio();
    const bool bVideo = pFile->HasVideo();
    // Names are gathered while pFile is still owned here; HasDecoder searches them later.
    for (MediaMajorType kind : {MediaMajorType::Audio, MediaMajorType::Video})
        if (std::string strName = pFile->GetDecoderName(kind); !strName.empty())
            m_decoders.push_back(std::move(strName));
    std::vector<std::unique_ptr<ISampleSource>> sources;
    if (bAudio)
        sources.push_back(MakeFileAudioSource(std::move(pFile)));
    if (bVideo) {
        // Each stream reads the file on its own thread, so each has its own open file.
        if (!pFile) {
            // pFile is null here only when the audio source took it.
            pFile = std::make_unique<CMediaFile>();
            if (const HRESULT hr = pFile->Open(strPath, m_pSite); FAILED(hr))
                return hr;
        }
        sources.push_back(MakeFileVideoSource(std::move(pFile)));
    }
    bool bAny = false;
    for (std::unique_ptr<ISampleSource>& pSource : sources) {
        // A source whose Init failed is null: it neither counts nor gets a connection.
        if (!pSource)
            continue;
        bAny = true;
        IMediaRenderer* pTarget = nullptr;
        for (Filter& filter : m_filters) {
            if (TryConnect(*pSource, *filter.pRenderer)) {
                pTarget = filter.pRenderer;
                break;
            }
        }
        // Kept even with a null renderer, counting towards the duration but never run.
        m_connections.push_back({std::move(pSource), pTarget});
    }
    return bAny ? S_OK : VFW_E_UNSUPPORTED_STREAM;
}

bool CFilterGraph::HasDecoder(const std::string& strName) const
{
    return std::find(m_decoders.begin(), m_decoders.end(), strName) != m_decoders.end();
}

HRESULT CFilterGraph::Connect(std::unique_ptr<ISampleSource> pSource, IMediaRenderer* pRenderer)
{
    if (!pSource || !pRenderer)
        return E_POINTER;
    if (std::none_of(m_filters.begin(), m_filters.end(), [&](const Filter& f) { return f.pRenderer == pRenderer; }))
        return E_INVALIDARG;
    if (!TryConnect(*pSource, *pRenderer))
        return VFW_E_CANNOT_RENDER;
    m_connections.push_back({std::move(pSource), pRenderer});
    return S_OK;
}

HRESULT CFilterGraph::GetDuration(REFERENCE_TIME& duration) const
{
    // With no connections, E_NOTIMPL leaves duration untouched; otherwise the longest source
    // decides.
    if (m_connections.empty())
        return E_NOTIMPL;
    duration = 0;
    for (const Connection& connection : m_connections)
        duration = std::max(duration, connection.pSource->GetDuration());
    return S_OK;
}

HRESULT CFilterGraph::SetPositions(REFERENCE_TIME position)
{
    HRESULT hrResult = S_OK;
    for (Connection& connection : m_connections) {
        if (!connection.pRenderer)
            continue;
        // Every connection is tried and the last failure is returned; each renderer still starts a
        // new segment after a failed seek.
        if (const HRESULT hr = connection.pSource->Seek(position); FAILED(hr))
            hrResult = hr;
        connection.pRenderer->NewSegment();
    }
    return hrResult;
}

void CFilterGraph::Stream(Connection& connection)
{
    const CReadProgress::CBinding binding(m_progress);
    IMediaRenderer& renderer = *connection.pRenderer;
    bool bFailed = false;
    for (;;) {
        {
            std::lock_guard lock(m_lock);
            // Checked only between samples; a thread inside Next or Receive finishes that call
            // first.
            if (m_bStopping)
                break;
        }
        CMediaSample sample;
        const HRESULT hr = connection.pSource->Next(sample);
        if (hr == S_FALSE) {
            // S_FALSE is the source's end: the renderer drains and the run counts as complete.
            renderer.EndOfStream();
            break;
        }
        if (FAILED(hr)) {
            bFailed = true;
            break;
        }
        // A renderer that refuses a sample ends its stream; that is its choice, not a fault.
        if (FAILED(renderer.Receive(sample)))
            break;
    }
    ReleaseAudioThreadState(); // the renderer may have been the audio device
    std::lock_guard lock(m_lock);
    m_bRunFailed = m_bRunFailed || bFailed;
    // The last thread sets the code: stopping wins over failure, failure over completion, and one
    // failed thread marks the whole run failed.
    if (--m_nRunning == 0)
        m_nCompletion = m_bStopping ? EC_USERABORT : (m_bRunFailed ? EC_ERRORABORT : EC_COMPLETE);
    m_changed.notify_all();
}

HRESULT CFilterGraph::Run()
{
    // A running graph is stopped and its threads joined first, since m_threads is reused.
    if (!m_threads.empty())
        Stop();
    for (Connection& connection : m_connections)
        if (connection.pRenderer)
            connection.pRenderer->Run();
    m_progress.ResumeReads();
    std::lock_guard lock(m_lock);
    m_bStopping = false;
    m_bRunFailed = false;
    m_nCompletion = 0;
    m_nRunning = 0;
    // The count is set under the lock before any thread starts, so an early finisher cannot reach
    // zero while others are still being started.
    for (Connection& connection : m_connections)
        if (connection.pRenderer)
            ++m_nRunning;
    // With no connected renderer there is nothing to wait for, so completion is reported at once.
    if (m_nRunning == 0) {
        m_nCompletion = EC_COMPLETE;
        return S_OK;
    }
    for (Connection& connection : m_connections)
        if (connection.pRenderer)
            m_threads.emplace_back(&CFilterGraph::Stream, this, std::ref(connection));
    return S_OK;
}

HRESULT CFilterGraph::Stop()
{
    {
        std::lock_guard lock(m_lock);
        // Set first, so threads released by the renderers' Stop leave instead of pulling another
        // sample.
        m_bStopping = true;
    }
    m_progress.StopReads();
    for (Connection& connection : m_connections)
        if (connection.pRenderer)
            connection.pRenderer->Stop();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    return S_OK;
}

long CFilterGraph::WaitForCompletion(uint32_t dwMilliseconds)
{
    std::unique_lock lock(m_lock);
    // Returns 0 when the wait times out before any code is set.
    m_changed.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), [&] { return m_nCompletion != 0; });
    return m_nCompletion;
}
