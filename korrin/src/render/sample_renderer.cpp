/*
 * Connects only to the media kind and sample format given at construction, remembers the connected
 * type, and hands each received sample and the end of stream to callbacks the caller sets.
 * m_filterLock guards the connection state and the callbacks, while m_receiveLock keeps a delivery
 * from overlapping a callback swap.
 */
#include "korrin/sample_renderer.h"

CSampleRenderer::CSampleRenderer(MediaMajorType majortype, MediaSubType subtype)
    : m_majortype(majortype), m_subtype(subtype)
{}

HRESULT CSampleRenderer::SetCallback(SampleCallback callback)
{
    // The receive lock too: a callback must not be swapped while it runs.
    std::scoped_lock lock(m_filterLock, m_receiveLock);
    m_callback = std::move(callback);
    return S_OK;
}

HRESULT CSampleRenderer::GetConnectedMediaType(CMediaType& type) const
{
    std::lock_guard lock(m_filterLock);
    if (!m_bConnected)
        return VFW_E_NOT_CONNECTED;
    type = m_connected;
    return S_OK;
}

HRESULT CSampleRenderer::CheckMediaType(const CMediaType& type)
{
    // Only the kind and sample format matter; any rate, channel count or picture size will do.
    return type.majortype == m_majortype && type.subtype == m_subtype ? S_OK : E_INVALIDARG;
}

HRESULT CSampleRenderer::CompleteConnect(const CMediaType& type)
{
    // A rejected type leaves an earlier connection and its stored type as they were.
    if (CheckMediaType(type) != S_OK)
        return E_INVALIDARG;
    std::lock_guard lock(m_filterLock);
    m_connected = type;
    m_bConnected = true;
    return S_OK;
}

void CSampleRenderer::Disconnect()
{
    std::lock_guard lock(m_filterLock);
    m_bConnected = false;
    m_connected = {};
}

bool CSampleRenderer::IsConnected() const
{
    std::lock_guard lock(m_filterLock);
    return m_bConnected;
}

HRESULT CSampleRenderer::Receive(CMediaSample& sample)
{
    std::lock_guard lock(m_receiveLock);
    // A sample with no data fails before the callback sees it; with no callback set, every sample
    // is accepted and dropped.
    if (!sample.pData)
        return E_POINTER;
    return m_callback ? m_callback(sample) : S_OK;
}

HRESULT CSampleRenderer::SetEndCallback(std::function<void()> callback)
{
    // scoped_lock takes both locks without risk of deadlock, so EndOfStream cannot be running the
    // old callback meanwhile.
    std::scoped_lock lock(m_filterLock, m_receiveLock);
    m_endCallback = std::move(callback);
    return S_OK;
}

HRESULT CSampleRenderer::EndOfStream()
{
    std::lock_guard lock(m_receiveLock);
    if (m_endCallback)
        m_endCallback();
    return S_OK;
}
