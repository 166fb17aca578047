// A sound renderer for tests: connects to PCM and keeps every 16-bit sample it receives.
#pragma once

#include "media/filter_graph.h"

#include <cstdint>
#include <vector>

class PcmCapture : public IMediaRenderer {
public:
    HRESULT CheckMediaType(const CMediaType& type) override
    {
        return type.subtype == MediaSubType::PCM ? S_OK : E_INVALIDARG;
    }
    HRESULT CompleteConnect(const CMediaType& type) override
    {
        m_type = type;
        m_bConnected = true;
        return S_OK;
    }
    void Disconnect() override { m_bConnected = false; }
    bool IsConnected() const override { return m_bConnected; }
    HRESULT Receive(CMediaSample& sample) override
    {
        const auto* p = reinterpret_cast<const int16_t*>(sample.pData);
        m_samples.insert(m_samples.end(), p, p + sample.cbData / 2);
        return S_OK;
    }
    HRESULT EndOfStream() override
    {
        ++m_nEnds;
        return S_OK;
    }

    CMediaType m_type;
    bool m_bConnected = false;
    std::vector<int16_t> m_samples;
    int m_nEnds = 0;
};
