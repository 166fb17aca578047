// The program's own renderers at the end of a media graph: decoded samples go to a callback instead of
// a device. The audio sink takes 16-bit PCM, the video sink RGB24 pictures; they are one design.
#pragma once

#include "media/media_renderer.h"

#include <functional>
#include <mutex>

// Runs on the graph's streaming thread, one sample at a time. A failure ends the stream.
using SampleCallback = std::function<HRESULT(CMediaSample& sample)>;

class CSampleRenderer : public IMediaRenderer {
public:
    CSampleRenderer(const CSampleRenderer&) = delete;
    CSampleRenderer& operator=(const CSampleRenderer&) = delete;

    // May be installed before the sink is connected; an empty one drops every sample.
    HRESULT SetCallback(SampleCallback callback);
    // Called on the streaming thread once the stream has ended, after its last sample.
    HRESULT SetEndCallback(std::function<void()> callback);
    // The connection's type; VFW_E_NOT_CONNECTED when the sink has none.
    HRESULT GetConnectedMediaType(CMediaType& type) const;

    HRESULT CheckMediaType(const CMediaType& type) override;
    HRESULT CompleteConnect(const CMediaType& type) override;
    void Disconnect() override;
    bool IsConnected() const override;
    HRESULT Receive(CMediaSample& sample) override;
    HRESULT EndOfStream() override;

protected:
    CSampleRenderer(MediaMajorType majortype, MediaSubType subtype);

private:
    const MediaMajorType m_majortype;
    const MediaSubType m_subtype;
    mutable std::mutex m_filterLock; // connection and callback
    std::mutex m_receiveLock;        // one sample at a time
    bool m_bConnected = false;
    CMediaType m_connected;
    SampleCallback m_callback;
    std::function<void()> m_endCallback;
};

class CAudioSampleRenderer : public CSampleRenderer {
public:
    static constexpr const char* kFilterName = "Brevanta Audio Render Filter";
    CAudioSampleRenderer() : CSampleRenderer(MediaMajorType::Audio, MediaSubType::PCM) {}
};

class CVideoSampleRenderer : public CSampleRenderer {
public:
    static constexpr const char* kFilterName = "Brevanta Video Render Filter";
    CVideoSampleRenderer() : CSampleRenderer(MediaMajorType::Video, MediaSubType::RGB24) {}
};
