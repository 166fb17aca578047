/*
 * Adapts an audio output to the renderer interface: only PCM audio is accepted, connecting opens
 * the output at the type's rate and channel count, and samples are written through it with a stop
 * event that Run clears and Stop sets.
 */
#include "device_renderer.h"

#include "media/audio_output.h"

namespace {

class CAudioDeviceRenderer : public IMediaRenderer {
public:
    HRESULT CheckMediaType(const CMediaType& type) override
    {
        return type.majortype == MediaMajorType::Audio && type.subtype == MediaSubType::PCM ? S_OK : E_INVALIDARG;
    }
    HRESULT CompleteConnect(const CMediaType& type) override
    {
        return m_output.Open(type.wave.nSamplesPerSec, type.wave.nChannels);
    }
    void Disconnect() override { m_output.Close(); }
    bool IsConnected() const override { return m_output.IsOpen(); }
    HRESULT Receive(CMediaSample& sample) override
    {
        const HRESULT hr = m_output.Write(sample.pData, sample.cbData, &m_stop);
        // Any result other than S_OK, success codes included, refuses the sample.
        return hr == S_OK ? S_OK : E_FAIL;
    }
    HRESULT EndOfStream() override { return m_output.Drain(&m_stop); }
    void Run() override { m_stop.Reset(); }
    void Stop() override { m_stop.Set(); }

private:
    CAudioOutput m_output;
    CEvent m_stop;
};

} // namespace

std::unique_ptr<IMediaRenderer> MakeAudioDeviceRenderer()
{
    return std::make_unique<CAudioDeviceRenderer>();
}
