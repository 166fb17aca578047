/*
 * Wraps an open media file as the sample source of one stream. The audio source describes the
 * stream's own type but delivers only 16-bit PCM, making its decoder once PCM is chosen and
 * stamping each block with times counted on from the last seek. The video source offers RGB24
 * pictures timed by the reader. MakeSource runs Init and gives null on failure.
 */
#include "file_sources.h"

namespace {

// Frames per delivered audio sample; each frame holds one int16 per channel.
constexpr size_t kFramesPerSample = 1024;

class CFileAudioSource : public ISampleSource {
public:
    explicit CFileAudioSource(std::unique_ptr<CMediaFile> pFile) : m_pFile(std::move(pFile)) {}

    HRESULT Init()
    {
        m_native = m_pFile->GetNativeAudioType();
        return m_native.wave.nChannels > 0 && m_native.wave.nSamplesPerSec > 0 ? S_OK : E_FAIL;
    }

    std::vector<CMediaType> GetMediaTypes() const override
    {
        return {m_native, MakePcmMediaType(m_native.wave.nSamplesPerSec, m_native.wave.nChannels)};
    }

    HRESULT SetMediaType(const CMediaType& type) override
    {
        if (type.subtype != MediaSubType::PCM)
            return E_INVALIDARG; // the stream's own format is described, never delivered
        // The chosen channel count sizes the buffer and the byte count in Next; a new reader
        // replaces any earlier one.
        m_nChannels = type.wave.nChannels;
        m_pReader = std::make_unique<CAudioReader>();
        return m_pReader->Open(*m_pFile, type.wave.nSamplesPerSec, type.wave.nChannels);
    }

    REFERENCE_TIME GetDuration() const override { return m_pFile->GetDuration(); }

    HRESULT Seek(REFERENCE_TIME position) override
    {
        // Recorded even without a reader; Next counts sample times on from it.
        m_position = position;
        return m_pReader ? m_pReader->Seek(position) : E_FAIL;
    }

    HRESULT Next(CMediaSample& sample) override
    {
        if (!m_pReader)
            return E_FAIL;
        m_buffer.resize(kFramesPerSample * m_nChannels);
        size_t nRead = 0;
        if (const HRESULT hr = m_pReader->Read(m_buffer.data(), kFramesPerSample, nRead); FAILED(hr))
            return hr;
        // No frames read means the stream has ended, which S_FALSE reports.
        if (nRead == 0)
            return S_FALSE;
        // Times advance at the native rate: at 44100, 1024 frames add 1024 * kUnitsPerSecond /
        // 44100 units, rounded down each sample.
        const uint32_t nRate = m_native.wave.nSamplesPerSec;
        sample.pData = reinterpret_cast<uint8_t*>(m_buffer.data());
        sample.cbData = static_cast<uint32_t>(nRead * m_nChannels * sizeof(int16_t));
        sample.tStart = m_position;
        m_position += static_cast<REFERENCE_TIME>(nRead) * kUnitsPerSecond / nRate;
        sample.tStop = m_position;
        return S_OK;
    }

private:
    std::unique_ptr<CMediaFile> m_pFile;
    std::unique_ptr<CAudioReader> m_pReader; // made when the connection's type is known
    CMediaType m_native;
    uint16_t m_nChannels = 0;
    REFERENCE_TIME m_position = 0;
    std::vector<int16_t> m_buffer;
};

class CFileVideoSource : public ISampleSource {
public:
    explicit CFileVideoSource(std::unique_ptr<CMediaFile> pFile) : m_pFile(std::move(pFile)) {}

    HRESULT Init() { return m_reader.Open(*m_pFile); }

    std::vector<CMediaType> GetMediaTypes() const override
    {
        // The native type is the RGB24 type with only its subtype changed; it is offered first,
        // but SetMediaType accepts only RGB24.
        CMediaType native = m_reader.GetRgb24Type();
        native.subtype = MediaSubType::Native;
        return {native, m_reader.GetRgb24Type()};
    }

    HRESULT SetMediaType(const CMediaType& type) override
    {
        return type.subtype == MediaSubType::RGB24 ? S_OK : E_INVALIDARG;
    }

    REFERENCE_TIME GetDuration() const override { return m_pFile->GetDuration(); }
    // The next picture's start comes from ReadFrame, not from the position asked for.
    HRESULT Seek(REFERENCE_TIME position) override { return m_reader.SeekKeyFrame(position); }

    HRESULT Next(CMediaSample& sample) override
    {
        REFERENCE_TIME tStart = 0;
        const HRESULT hr = m_reader.ReadFrame(m_picture, tStart);
        // Any result other than S_OK, S_FALSE at the end included, is passed on unchanged.
        if (hr != S_OK)
            return hr;
        sample.pData = m_picture.data();
        sample.cbData = static_cast<uint32_t>(m_picture.size());
        sample.tStart = tStart;
        sample.tStop = tStart + m_reader.GetRgb24Type().AvgTimePerFrame;
        return S_OK;
    }

private:
    std::unique_ptr<CMediaFile> m_pFile;
    CVideoReader m_reader;
    std::vector<uint8_t> m_picture;
};

// A failed Init discards the source along with the file it owns.
template <class Source>
std::unique_ptr<ISampleSource> MakeSource(std::unique_ptr<CMediaFile> pFile)
{
    auto pSource = std::make_unique<Source>(std::move(pFile));
    if (FAILED(pSource->Init()))
        return nullptr;
    return pSource;
}

} // namespace

std::unique_ptr<ISampleSource> MakeFileAudioSource(std::unique_ptr<CMediaFile> pFile)
{
    return MakeSource<CFileAudioSource>(std::move(pFile));
}

std::unique_ptr<ISampleSource> MakeFileVideoSource(std::unique_ptr<CMediaFile> pFile)
{
    return MakeSource<CFileVideoSource>(std::move(pFile));
}
