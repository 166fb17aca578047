// Renderers for tests: each connects to one subtype and keeps what it receives.
#pragma once

#include "media/filter_graph.h"

#include <cstdint>
#include <vector>

// Connects to samples of one subtype and remembers the type it was given.
class TypedCapture : public IMediaRenderer {
public:
    explicit TypedCapture(MediaSubType subtype) : m_subtype(subtype) {}
    HRESULT CheckMediaType(const CMediaType& type) override { return type.subtype == m_subtype ? S_OK : E_INVALIDARG; }
    HRESULT CompleteConnect(const CMediaType& type) override
    {
        m_type = type;
        m_bConnected = true;
        return S_OK;
    }
    void Disconnect() override { m_bConnected = false; }
    bool IsConnected() const override { return m_bConnected; }

    CMediaType m_type;
    bool m_bConnected = false;

private:
    const MediaSubType m_subtype;
};

// Keeps every 16-bit sample it receives and counts the stream's ends.
class PcmCapture : public TypedCapture {
public:
    PcmCapture() : TypedCapture(MediaSubType::PCM) {}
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

    std::vector<int16_t> m_samples;
    int m_nEnds = 0;
};
