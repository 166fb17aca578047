// The encode of a built timeline: the render thread plays the timeline as fast as the encoders take
// it, frames through the frame writer into the MPEG encoder's named pipe (or the caller's YUV
// output) and PCM into the audio encoder's in-process pipe (or the caller's PCM output).
#include "korrin/timeline_project.h"

#include "core/byte_queue.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "korrin/dvd_project.h"
#include "korrin/timeline_preview.h"
#include "media/filter_graph.h"
#include "mervail/image.h"
#include "media/render_engine.h"
#include "mostrum/aspect_code.h"
#include "mostrum/mpeg_encoder.h"
#include "plenova/plenova.h"
#include "sonvera/audio_encoder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr size_t kPcmPipeBytes = 102400;

// Why a render that stopped moving was given up, naming the clips it was reading.
std::string StallReason(const std::vector<std::string>& files, uint32_t dwStallMs)
{
    const std::string strFor = " for " + std::to_string(dwStallMs / 1000) + " seconds";
    if (files.empty())
        return "the render did not move" + strFor;
    std::string strClips;
    for (const std::string& strFile : files)
        strClips += (strClips.empty() ? "\"" : ", \"") + strFile + "\"";
    return (files.size() == 1 ? "nothing came from the clip " : "nothing came from the clips ") + strClips + strFor;
}

} // namespace

// Everything one encode uses; made afresh by EncodeIt and StartDecodeForVideoOutput.
struct CTimelineProject::Encode {
    CPlenova writer{1};
    bool bYuvOpen = false;            // the writer's stream is open; under the YUV lock
    std::function<int()> fnOpenYuv;   // video-output mode, until the stream is open
    std::unique_ptr<CPcmOutput> pPcm; // under the PCM lock
    CNamedPipe yuvPipe;
    CMpegEncoder mpeg;
    CByteQueue pcmQueue{kPcmPipeBytes};
    std::unique_ptr<CPcmFileEncoder> pAudioEncoder;
    CEvent videoDone;
    CEvent audioDone;
    CEvent ownCancel;   // when the caller gave no cancel event
    CEvent abortWrites; // frees a write waiting for room once the render is over
    std::thread render;
    std::vector<uint8_t> fitted; // a frame scaled across to the encode frame's pixels (under the YUV lock)
};

// A sample waiting for an encoder to take it: the encoder is starting or busy, which is no stall of the
// render. The wait's end counts as the render's latest progress.
struct CTimelineProject::EncoderWait {
    explicit EncoderWait(CTimelineProject& timeline) : m_timeline(timeline) { ++m_timeline.m_nEncoderWaits; }
    ~EncoderWait()
    {
        m_timeline.m_nLastSampleMs = m_timeline.m_clock();
        --m_timeline.m_nEncoderWaits;
    }
    EncoderWait(const EncoderWait&) = delete;
    EncoderWait& operator=(const EncoderWait&) = delete;

    CTimelineProject& m_timeline;
};

CTimelineProject::CTimelineProject() : m_clock(NowMs) {}

CTimelineProject::~CTimelineProject()
{
    JoinRender();
    CloseOutputs();
    ReleaseInterface();
}

long CTimelineProject::SetEncodeParam(int bDVD, int bPAL, int nShrink, int nAspectCorrection, int bUseFFMpeg,
                                      int bWaitConnection)
{
    m_bDVD = bDVD;
    m_bPAL = bPAL;
    m_dShrink = nShrink;
    m_nAspectCorrection = nAspectCorrection;
    m_bUseFFMpeg = bUseFFMpeg;
    m_bWaitConnection = bWaitConnection;
    m_bVideoOutput = 0;
    m_bSignalFinishedAtRenderEnd = 0;
    SetDiscGroupShape(bPAL, nAspectCorrection);
    m_nEncodeWidth = m_nPictureWidth = bDVD ? 720 : 480;
    m_nEncodeHeight = m_nGroupHeight;
    m_nAudioSampleRate = bDVD ? 48000 : 44100;
    return 0;
}

void CTimelineProject::SetDiscGroupShape(int bPAL, int nAspectCorrection)
{
    // Square pixels of the shape the disc is shown at: 4:3, 16:9, or the frame's own without correction.
    const int nCorrection = nAspectCorrection == 0 || nAspectCorrection == 2 ? nAspectCorrection : 1;
    constexpr std::array<int, 3> kPalWidths{720, 768, 1024};
    constexpr std::array<int, 3> kNtscWidths{720, 640, 852};
    m_nGroupWidth = (bPAL ? kPalWidths : kNtscWidths)[size_t(nCorrection)];
    m_nGroupHeight = bPAL ? 576 : 480;
    m_dFps = bPAL ? 25.0 : 29.97;
}

int CTimelineProject::SetEncodeParamForVideoOutput(int nWidth, int nHeight, double dFps, std::function<int()> fnOpenYuv,
                                                   std::unique_ptr<CPcmOutput> pPcmOutput)
{
    JoinRender();
    m_bVideoOutput = 1;
    m_bSignalFinishedAtRenderEnd = 1;
    m_bPAL = 1;
    m_bUseFFMpeg = 1;
    m_bWaitConnection = 1;
    m_bDVD = 0;
    m_dShrink = 0;
    m_nGroupWidth = m_nEncodeWidth = m_nPictureWidth = nWidth;
    m_nGroupHeight = m_nEncodeHeight = nHeight;
    m_dFps = dFps;
    m_nAudioSampleRate = 44100;
    m_pEncode = std::make_unique<Encode>();
    m_pEncode->fnOpenYuv = std::move(fnOpenYuv);
    m_pEncode->pPcm = std::move(pPcmOutput);
    return 0;
}

void CTimelineProject::SetVideoOutputShape(int nGroupWidth, int nGroupHeight, int nPictureWidth)
{
    m_nGroupWidth = nGroupWidth;
    m_nGroupHeight = nGroupHeight;
    m_nPictureWidth = nPictureWidth;
}

long CTimelineProject::SetEncodeNotifyWindow(HWND hWnd, CEvent* pCancel, CEvent* pFinished)
{
    m_hNotifyWnd = hWnd;
    m_pCancel = pCancel;
    m_pFinished = pFinished;
    return 0;
}

long CTimelineProject::SetFieldOrder(int bInterlaced, int bBottomFieldFirst)
{
    m_bInterlaced = bInterlaced;
    m_bBottomFieldFirst = bBottomFieldFirst;
    return 0;
}

long CTimelineProject::SetOutputFileName(const std::string& strPath)
{
    m_strOutputFile = strPath;
    return 0;
}

long CTimelineProject::EncodeIt()
{
    JoinRender();
    m_pEncode = std::make_unique<Encode>();
    Encode& e = *m_pEncode;
    CEvent& cancel = m_pCancel ? *m_pCancel : e.ownCancel;
    m_renderDone.Reset();
    m_bRenderComplete = false;
    m_bOutputFailed = false;
    m_strStallReason.clear();
    m_strEncoderFailure.clear();
    TheLog().WriteLine("EncodeTimelineThread Begin...");
    bool bStoppedHere = false; // the cancel event was set here, to stop an encoder that failed
    auto finish = [&](long nResult) {
        if (nResult != 0)
            m_strEncoderFailure = e.mpeg.GetLastFailure();
        m_bCancelled = nResult != 0 && cancel.IsSet() && !bStoppedHere;
        CloseOutputs();
        m_renderDone.Set(); // also when the render never started
        if (m_pFinished)
            m_pFinished->Set();
        TheLog().WriteLine("EncodeTimelineThread End...");
        return nResult;
    };

    if (const std::error_code ec =
            e.yuvPipe.Create(CDVDProject::g_m_strYUVDumpPipeName, CNamedPipe::Direction::ToTool)) {
        TheLog().WriteError("CreateNamedPipe for yuv failed: %d\n", ec.value());
        return finish(E_FAIL);
    }
    _Mpeg2EncThreadParam video;
    video.hPipe = &e.yuvPipe;
    video.strOutputFile = m_strTempFolder + "temp.m2v";
    video.hNotifyWnd = m_hNotifyWnd;
    video.hCancelEvent = &cancel;
    video.hDoneEvent = &e.videoDone;
    video.bPAL = m_bPAL;
    video.nTotalFrames = -1;
    video.nTargetFormat = m_bDVD ? MPEG_TARGET_DVD : MPEG_TARGET_SVCD;
    video.nAspect = MpegAspectCode(m_nAspectCorrection, video.nTargetFormat);
    video.bUseFFMpeg = m_bUseFFMpeg;
    video.bInterlaced = m_bInterlaced;
    video.bTopFieldFirst = m_bBottomFieldFirst ? 0 : 1;
    video.bWaitFlag = m_bWaitConnection;
    if (!e.mpeg.StartEncode(video)) {
        TheLog().WriteError("The video encoder of the video album cannot start.");
        return finish(E_FAIL);
    }
    // The encoder's thread must end before the pipe goes; every way out below waits for it.
    auto failVideo = [&] {
        if (!cancel.IsSet()) {
            bStoppedHere = true;
            cancel.Set();
        }
        e.yuvPipe.Close();
        e.videoDone.Wait();
        return finish(E_FAIL);
    };
    if (!e.mpeg.WaitNamedPipeConnect(cancel))
        return failVideo();
    const int hYuv = e.mpeg.GetNamedPipeConnectSuccess() ? e.yuvPipe.OpenWriteHandle() : -1;
    e.yuvPipe.Close(); // the writer writes through its own descriptor from here on
    if (hYuv < 0) {
        TheLog().WriteError("The video encoder of the video album did not open its input.");
        return failVideo();
    }
    if (!e.writer.InitYUV(hYuv, m_nEncodeWidth, m_nEncodeHeight, m_bPAL, 0, m_bInterlaced, m_bBottomFieldFirst))
        return failVideo();
    e.bYuvOpen = true;
    e.pPcm = MakePcmQueueOutput(e.pcmQueue);

    if (m_bDVD)
        e.pAudioEncoder = std::make_unique<CAC3EncoderSE>();
    else
        e.pAudioEncoder = std::make_unique<CMP2Encoder>();
    _AC3_ENCODE_SE_PARAM audio;
    audio.hPcmInput = &e.pcmQueue;
    audio.hCancelEvent = &cancel;
    audio.hDoneEvent = &e.audioDone;
    audio.hNotifyWnd = m_hNotifyWnd;
    audio.nSampleRate = m_nAudioSampleRate;
    audio.nChannels = 2;
    audio.strOutputFile = m_strTempFolder + (m_bDVD ? "temp.ac3" : "temp.mp2");
    const bool bAudioStarted = e.pAudioEncoder->StartEncode(audio) != 0; // sets its done event when not
    if (!bAudioStarted)
        e.pcmQueue.CloseRead(); // the render's sound then fails at once instead of filling the pipe

    e.render = std::thread(&CTimelineProject::RenderTimeline, this);
    for (CEvent* pDone : {&e.videoDone, &e.audioDone, &m_renderDone})
        pDone->Wait();
    e.render.join();
    const bool bOk = bAudioStarted && m_bRenderComplete.load() && e.mpeg.GetLastExitCode() == 0 &&
                     !e.pAudioEncoder->GetResult() && !cancel.IsSet();
    if (!bOk)
        TheLog().WriteError("The video album's encode failed: render %s, video encoder %d, audio encoder %s.",
                            m_bRenderComplete.load() ? "complete" : "cut short", e.mpeg.GetLastExitCode(),
                            e.pAudioEncoder->GetResult().message().c_str());
    return finish(bOk ? 0 : E_FAIL);
}

long CTimelineProject::StartDecodeForVideoOutput()
{
    JoinRender();
    m_renderDone.Reset();
    m_bRenderComplete = false;
    m_bOutputFailed = false;
    m_strStallReason.clear();
    if (!m_pEncode || !m_pEncode->fnOpenYuv || !m_pEncode->pPcm) {
        CloseOutputs();
        m_renderDone.Set();
        if (m_pFinished)
            m_pFinished->Set();
        return 0;
    }
    m_pEncode->render = std::thread(&CTimelineProject::RenderTimeline, this);
    return 1;
}

void CTimelineProject::JoinRender()
{
    if (m_pEncode && m_pEncode->render.joinable())
        m_pEncode->render.join();
}

bool CTimelineProject::OpenYuvOutput()
{
    Encode& e = *m_pEncode;
    const int hOutput = e.fnOpenYuv();
    e.fnOpenYuv = nullptr;
    e.bYuvOpen = hOutput >= 0 && e.writer.InitYUV(hOutput, m_nEncodeWidth, m_nEncodeHeight, m_dFps, 0, 0);
    return e.bYuvOpen;
}

HRESULT CTimelineProject::WriteFrame(CMediaSample& sample)
{
    m_nLastSampleMs = m_clock();
    std::lock_guard lock(m_yuvLock);
    const EncoderWait wait(*this); // for the encoder to open its input and to take the frame
    if (m_pEncode->fnOpenYuv && !OpenYuvOutput()) {
        m_bOutputFailed = true;
        return E_FAIL;
    }
    if (!m_pEncode->bYuvOpen)
        return S_OK;
    int nWidth = GetGroupFrameWidth();
    const int nHeight = GetGroupFrameHeight();
    const uint8_t* pFrame = FitToEncodePixels(sample.pData, nWidth, nHeight);
    if (!m_pEncode->writer.AppendFrame(pFrame, nWidth, nHeight, 1, &m_pEncode->abortWrites)) {
        m_bOutputFailed = true; // the reader has gone: the stream cannot be finished
        return E_FAIL;
    }
    return S_OK;
}

// The group's pictures have square pixels (640 or 852 wide for NTSC, 768 or 1024 for PAL), the disc's
// frame is 720 or 480 wide whatever its aspect: a picture is scaled across by picture width / group
// width, so that it fills the frame (or the part of it that the pictures fill) as it fills the group
// and a shrunk one keeps its border in the frame.
const uint8_t* CTimelineProject::FitToEncodePixels(const uint8_t* pFrame, int& nWidth, int nHeight)
{
    const int nFitted = static_cast<int>(std::lround(double(nWidth) * m_nPictureWidth / m_nGroupWidth));
    if (nFitted == nWidth || nFitted <= 0)
        return pFrame;
    const int nStride = (nWidth * 3 + 3) & ~3, nFittedStride = (nFitted * 3 + 3) & ~3;
    std::vector<uint8_t>& fitted = m_pEncode->fitted;
    fitted.resize(size_t(nFittedStride) * size_t(nHeight));
    Zorv_ippiResize_8u_C3R(pFrame, ZorviSize{nWidth, nHeight}, nStride, ZorviRect{0, 0, nWidth, nHeight}, fitted.data(),
                           nFittedStride, ZorviSize{nFitted, nHeight}, double(nFitted) / nWidth, 1.0,
                           ZORVI_INTER_LINEAR);
    nWidth = nFitted;
    return fitted.data();
}

HRESULT CTimelineProject::WritePcm(CMediaSample& sample)
{
    m_nLastSampleMs = m_clock();
    std::lock_guard lock(m_pcmLock);
    if (!m_pEncode->pPcm)
        return S_OK;
    const EncoderWait wait(*this);
    if (m_pEncode->pPcm->Write(sample.pData, sample.cbData, &m_pEncode->abortWrites)) {
        m_bOutputFailed = true;
        return E_FAIL;
    }
    return S_OK;
}

void CTimelineProject::CloseOutputs()
{
    if (!m_pEncode)
        return;
    ClosePcmOutput();
    CloseYuvOutput();
}

void CTimelineProject::ClosePcmOutput()
{
    std::lock_guard lock(m_pcmLock);
    if (m_pEncode->pPcm) {
        m_pEncode->pPcm->Close();
        m_pEncode->pPcm.reset();
    }
}

void CTimelineProject::CloseYuvOutput()
{
    std::lock_guard lock(m_yuvLock);
    if (m_pEncode->bYuvOpen) {
        m_pEncode->writer.CloseFile();
        m_pEncode->bYuvOpen = false;
    }
}

void CTimelineProject::RenderTimeline()
{
    TheLog().WriteLine("Timeline Render Thread Begin...");
    CEvent noCancel;
    CEvent& cancel = m_pCancel ? *m_pCancel : noCancel;
    bool bComplete = false;
    {
        // The graph stops its renderers as it goes, so they are made before it and outlive it.
        CVideoSampleRenderer videoSink;
        CAudioSampleRenderer audioSink;
        CFilterGraph graph;
        CRenderEngine engine;
        HRESULT hr = BuildTimeline();
        if (SUCCEEDED(hr)) {
            graph.AddFilter(&videoSink, CVideoSampleRenderer::kFilterName);
            graph.AddFilter(&audioSink, CAudioSampleRenderer::kFilterName);
            videoSink.SetCallback([this](CMediaSample& sample) { return WriteFrame(sample); });
            audioSink.SetCallback([this](CMediaSample& sample) { return WritePcm(sample); });
            // One reader takes both streams of a video output: each pipe ends with its stream, or the
            // reader, waiting for the end of the pictures (an encoder holding frames back asks for more),
            // stops reading the sound still to come and the render never ends.
            if (m_bVideoOutput) {
                videoSink.SetEndCallback([this] { CloseYuvOutput(); });
                audioSink.SetEndCallback([this] { ClosePcmOutput(); });
            }
            engine.SetFilterGraph(&graph);
            engine.SetTimelineObject(m_pTimeline.get());
            hr = engine.RenderOutputPins(&audioSink, &videoSink);
        }
        if (SUCCEEDED(hr))
            hr = graph.SetPositions(0);
        if (FAILED(hr)) {
            TheLog().WriteError("Timeline Render Thread break (1) hr=%08x.", unsigned(hr));
        } else {
            CReadProgress& reading = graph.GetReadProgress();
            reading.SetStepHook(m_readStepHook);
            graph.Run();
            m_nLastSampleMs = m_clock();
            // The latest time the reading was seen to have moved.
            uint64_t nSteps = reading.GetSteps(), nLastStepMs = 0;
            for (int nRound = 0;; ++nRound) {
                if (cancel.Wait(100)) {
                    TheLog().WriteLine("RenderTimelineThreadProc : User cancelled");
                    break;
                }
                const long nCode = graph.WaitForCompletion(0);
                if (nCode != 0) {
                    TheLog().WriteLine("RenderTimelineThreadProc : Run Finished");
                    bComplete = nCode == EC_COMPLETE && !m_bOutputFailed.load();
                    break;
                }
                const uint64_t nNow = m_clock();
                if (const uint64_t n = reading.GetSteps(); n != nSteps) {
                    nSteps = n;
                    nLastStepMs = nNow;
                }
                const uint64_t nLastMoved = std::max(m_nLastSampleMs.load(), nLastStepMs);
                if (m_nEncoderWaits.load() == 0 && nNow > nLastMoved + kStallMs) {
                    m_strStallReason = StallReason(reading.GetFilesBeingRead(), kStallMs);
                    TheLog().WriteError("The video album's render has stalled: %s.", m_strStallReason.c_str());
                    break;
                }
                if (nRound % 100 == 0)
                    TheLog().WriteLine("The filter graph's status E_ABORT.");
            }
        }
        // The streams end before the outputs close, so nothing is written to a closed output. A
        // stream waiting for room in the PCM pipe is freed here, one blocked on the YUV pipe by its
        // reader going (the MPEG encoder ends its tool on cancel).
        m_pEncode->abortWrites.Set();
        graph.Stop();
        engine.ScrapIt();
    }
    CloseOutputs();
    m_bRenderComplete = bComplete;
    m_renderDone.Set();
    if (m_bVideoOutput && m_bSignalFinishedAtRenderEnd && m_pFinished)
        m_pFinished->Set();
    TheLog().WriteLine("Timeline Render Thread End...");
}
