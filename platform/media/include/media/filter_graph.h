// A small filter graph: sources connected to renderers, run on one streaming thread per connection.
// Renderers are added by their owners (the graph never deletes them); files are read through the
// graph's site, which may refuse container readers and decoders.
#pragma once

#include "media/filter_site.h"
#include "media/media_renderer.h"
#include "media/read_progress.h"
#include "media/sample_source.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Completion codes of a run.
constexpr long EC_COMPLETE = 1;
constexpr long EC_USERABORT = 2;
constexpr long EC_ERRORABORT = 3;

class CFilterGraph {
public:
    CFilterGraph() = default;
    ~CFilterGraph();
    CFilterGraph(const CFilterGraph&) = delete;
    CFilterGraph& operator=(const CFilterGraph&) = delete;

    // The site consulted by RenderFile and by timelines rendered into this graph; null admits all.
    void SetSite(IGraphBuilderCallback* pSite) { m_pSite = pSite; }
    IGraphBuilderCallback* GetSite() const { return m_pSite; }

    HRESULT AddFilter(IMediaRenderer* pRenderer, const std::string& strName);
    // Disconnects the renderer and drops its connection. E_INVALIDARG when it is not in the graph.
    HRESULT RemoveFilter(IMediaRenderer* pRenderer);

    // Opens the file's streams and connects each to the first renderer of the graph that accepts one of
    // the stream's types and is not yet connected; a stream no renderer takes stays unrendered.
    // VFW_E_UNSUPPORTED_STREAM when the file cannot be read through the site.
    HRESULT RenderFile(const std::string& strPath);
    // Whether a rendered file's stream is decoded by the named decoder ("dvvideo", ...).
    bool HasDecoder(const std::string& strName) const;
    // Connects a source to a renderer of the graph with the first type both accept.
    HRESULT Connect(std::unique_ptr<ISampleSource> pSource, IMediaRenderer* pRenderer);

    // The longest source; E_NOTIMPL when nothing has been rendered.
    HRESULT GetDuration(REFERENCE_TIME& duration) const;
    HRESULT SetPositions(REFERENCE_TIME position);

    // Streams every connection on its own thread; the graph completes when all have ended.
    HRESULT Run();
    // Asks the renderers to let go, then waits for the streaming threads.
    HRESULT Stop();
    // 0 while running (after waiting up to dwMilliseconds), else the completion code.
    long WaitForCompletion(uint32_t dwMilliseconds);
    // The reading of the streaming threads; Stop asks their reads to give up.
    CReadProgress& GetReadProgress() { return m_progress; }

private:
    struct Connection {
        std::unique_ptr<ISampleSource> pSource;
        IMediaRenderer* pRenderer = nullptr; // null: an unrendered stream of a file
    };
    struct Filter {
        IMediaRenderer* pRenderer;
        std::string strName;
    };

    void Stream(Connection& connection);
    bool TryConnect(ISampleSource& source, IMediaRenderer& renderer);

    IGraphBuilderCallback* m_pSite = nullptr;
    CReadProgress m_progress;
    std::vector<Filter> m_filters;
    std::vector<Connection> m_connections;
    std::vector<std::string> m_decoders; // of the rendered files' streams
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bStopping = false;
    size_t m_nRunning = 0;
    bool m_bRunFailed = false;
    long m_nCompletion = 0;
};
