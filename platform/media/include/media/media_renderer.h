// A renderer at the end of a graph: it is offered media types, connected with one, then receives the
// samples of that stream on the graph's streaming thread.
#pragma once

#include "media/media_types.h"

class IMediaRenderer {
public:
    virtual ~IMediaRenderer() = default;
    // S_OK when the renderer takes this type; anything else refuses it.
    virtual HRESULT CheckMediaType(const CMediaType& type) = 0;
    // The connection is made with the accepted type; a failure leaves the renderer unconnected.
    virtual HRESULT CompleteConnect(const CMediaType& type) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    // One sample; a failure ends the stream (the graph then stops feeding this renderer).
    virtual HRESULT Receive(CMediaSample& sample) = 0;
    // The stream has ended; returns when the renderer has finished with it (a device has played it).
    virtual HRESULT EndOfStream() = 0;
    // The graph starts streaming a new segment (after a seek).
    virtual void NewSegment() {}
    // The graph starts running.
    virtual void Run() {}
    // The graph is stopping: a renderer blocked in Receive or EndOfStream must return soon.
    virtual void Stop() {}
};
