/*
 * Probes a media file by building a filter graph that ends in an audio and a video sample sink,
 * then reading what the sinks connected as and the graph's duration. The graph's site is a
 * CGraphBuilderCB in mode 1, which accepts every filter offered. The video probe also seeks to a
 * position, runs the graph and copies the first decoded RGB24 picture; the audio probe never runs
 * the graph and needs PCM audio.
 */
#include "korrin/media_probe.h"

#include "core/event.h"
#include "korrin/graph_builder_cb.h"
#include "korrin/sample_renderer.h"
#include "media/filter_graph.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kPollMs = 100;
// REFERENCE_TIME counts 100-nanosecond units, so 400000 is 40 ms a frame.
constexpr REFERENCE_TIME kDefaultFrameTime = 400000; // 25 frames a second

HRESULT AcceptEverySample(CMediaSample&)
{
    return S_OK;
}

} // namespace

HRESULT GetVideoFileInfoWithBitmap(const std::string& strPath, uint32_t& dwDuration, int& bHasAudio,
                                   BITMAPINFOHEADER* pHeader, uint32_t& dwFrameCount, uint8_t** ppFrame,
                                   uint32_t* pcbFrame, int& bIsDV, uint32_t dwPositionMs)
{
    // These two outputs are cleared before any check; the others are written only on the paths
    // that reach them.
    bHasAudio = 0;
    bIsDV = 0;
    if (!pHeader || !ppFrame || !pcbFrame)
        return E_POINTER;

    // The picture lands in this call's own locals; the streaming thread writes them once.
    CEvent frameArrived;
    uint8_t* pFrame = nullptr;
    uint32_t cbFrame = 0;
    CVideoSampleRenderer videoSink;
    // Copies only the first sample, into a malloc'd block that passes to the caller through
    // ppFrame.
    videoSink.SetCallback([&](CMediaSample& sample) -> HRESULT {
        if (!pFrame) {
            pFrame = static_cast<uint8_t*>(std::malloc(sample.cbData));
            if (!pFrame)
                return E_OUTOFMEMORY;
            std::memcpy(pFrame, sample.pData, sample.cbData);
            cbFrame = sample.cbData;
            frameArrived.Set();
        }
        return E_FAIL; // one picture is all we want: the decoder may stop
    });
    CAudioSampleRenderer audioSink;
    audioSink.SetCallback(AcceptEverySample);

    CFilterGraph graph;
    CGraphBuilderCB site(1);
    graph.SetSite(&site);
    graph.AddFilter(&audioSink, CAudioSampleRenderer::kFilterName);
    graph.AddFilter(&videoSink, CVideoSampleRenderer::kFilterName);
    if (FAILED(graph.RenderFile(strPath)))
        return E_FAIL;
    bIsDV = graph.HasDecoder("dvvideo") ? 1 : 0; // decoded at full resolution

    CMediaType type;
    bHasAudio = SUCCEEDED(audioSink.GetConnectedMediaType(type)) ? 1 : 0;
    if (FAILED(videoSink.GetConnectedMediaType(type)) || type.majortype != MediaMajorType::Video ||
        type.subtype != MediaSubType::RGB24 || type.formattype != MediaFormatType::VideoInfo)
        return E_FAIL;
    *pHeader = type.bmiHeader;
    // A stream without a frame time is taken as 25 frames a second.
    const REFERENCE_TIME frameTime = type.AvgTimePerFrame > 0 ? type.AvgTimePerFrame : kDefaultFrameTime;

    graph.SetPositions(REFERENCE_TIME(dwPositionMs) * kUnitsPerMs);
    REFERENCE_TIME duration = 0;
    if (FAILED(graph.GetDuration(duration)) || duration <= 0)
        return E_FAIL;
    dwDuration = static_cast<uint32_t>(duration / kUnitsPerMs);
    // For example a 10 second file, 100,000,000 units, at 400000 units a frame gives 250 frames.
    dwFrameCount = static_cast<uint32_t>(duration / frameTime);
    graph.Run();
    // Polls every 100 ms: a picture ends the wait, and so does completion or an abort; then no
    // picture was taken, *ppFrame is null with size 0, and S_OK is still returned.
    while (!frameArrived.Wait(kPollMs)) {
        const long nCode = graph.WaitForCompletion(0);
        if (nCode == EC_COMPLETE || nCode == EC_USERABORT || nCode == EC_ERRORABORT)
            break;
    }
    graph.Stop();
    *ppFrame = pFrame;
    *pcbFrame = cbFrame;
    return S_OK;
}

HRESULT GetAudioFileInfo(const std::string& strPath, uint32_t* pdwDuration, WAVEFORMATEX* pFormat, int& bHasVideo,
                         int& bHasAudio)
{
    bHasVideo = 0;
    bHasAudio = 0;
    if (!pdwDuration || !pFormat)
        return E_POINTER;
    // The graph is never run: the sinks only show what the file's streams connect as.
    CAudioSampleRenderer audioSink;
    CVideoSampleRenderer videoSink;
    CFilterGraph graph;
    CGraphBuilderCB site(1);
    graph.SetSite(&site);
    graph.AddFilter(&audioSink, "Varnelt Audio Render Filter");
    graph.AddFilter(&videoSink, "Varnelt Audio Render Filter");
    if (FAILED(graph.RenderFile(strPath)))
        return E_FAIL;
    CMediaType type;
    // An unconnected video sink is removed from the graph; failing to remove it fails the probe.
    if (SUCCEEDED(videoSink.GetConnectedMediaType(type)))
        bHasVideo = 1;
    else if (FAILED(graph.RemoveFilter(&videoSink)))
        return E_FAIL;
    if (FAILED(audioSink.GetConnectedMediaType(type)))
        return E_FAIL;
    bHasAudio = 1;
    // Anything but PCM in a WAVEFORMATEX is refused, and bHasAudio goes back to 0 even though an
    // audio stream connected.
    if (type.majortype != MediaMajorType::Audio || type.subtype != MediaSubType::PCM ||
        type.formattype != MediaFormatType::WaveFormatEx) {
        bHasAudio = 0;
        return E_FAIL;
    }
    *pFormat = type.wave;
    graph.SetPositions(0);
    REFERENCE_TIME duration = 0;
    if (FAILED(graph.GetDuration(duration)) || duration <= 0)
        return E_FAIL;
    *pdwDuration = static_cast<uint32_t>(duration / kUnitsPerMs);
    return S_OK;
}
