// The upstream end of a graph connection: something that produces the samples of one stream (a file's
// decoded sound or pictures, a timeline group's mix).
#pragma once

#include "media/media_types.h"

#include <vector>

class ISampleSource {
public:
    virtual ~ISampleSource() = default;
    // The types this source can deliver, the one it prefers first.
    virtual std::vector<CMediaType> GetMediaTypes() const = 0;
    virtual HRESULT SetMediaType(const CMediaType& type) = 0;
    virtual REFERENCE_TIME GetDuration() const = 0;
    virtual HRESULT Seek(REFERENCE_TIME position) = 0;
    // The next sample: S_OK, S_FALSE at the end of the stream, or a failure. The data stays valid
    // until the next call.
    virtual HRESULT Next(CMediaSample& sample) = 0;
};
