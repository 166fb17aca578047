// A video album's editing timeline: its clips (one track each, later above earlier, overlapping by
// their transitions) and its sound (clip sound and background music with volume and fades), built
// into a timeline of the media layer and then previewed through a controller or encoded: for a disc
// into "temp.m2v" and "temp.ac3"/"temp.mp2" of the temporary folder, or, in video-output mode, as
// YUV4MPEG2 and PCM into the caller's two outputs.
//
// The object owns whatever an encode uses (pipes, frame writer, encoders), so timelines do not share
// state; one thread uses a timeline object at a time.
#pragma once

#include "core/event.h"
#include "core/messages.h"
#include "korrin/pcm_output.h"
#include "korrin/sample_renderer.h"
#include "media/media_types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

struct _DV_LIST_ITEM_DATA;
class CTimeline;
class CTimelinePreview;

// The preview's graph events go to its notify window with this message; wParam is the completion
// code (1 complete, 2 stopped, 3 failed).
constexpr UINT WM_TIMELINE_GRAPH_NOTIFY = 0x94E; // 2382

// One source of the timeline; times in 100-ns units.
struct _MEDIA_SOURCE_STRUCT {
    REFERENCE_TIME mStart = 0; // the used part of the file
    REFERENCE_TIME mStop = 0;
    REFERENCE_TIME tStart = 0; // its place on the timeline
    REFERENCE_TIME tStop = 0;
    std::string strFile;
    int bAudio = 0;
    int bTransition = 0;             // video: a transition covers the clip's start
    int nTransitionIndex = 0;        // video: index into the wipe table, -1 random
    uint32_t dwTransitionLength = 0; // video: ms
    int bFade = 0;                   // audio: fade in and out
    int nVolume = 100;               // audio: 0 to 100; any other value: no volume control
};

// Asks the user for a clip file that is missing (the preview only; encodes never ask).
class ITimelineFilePrompter {
public:
    virtual ~ITimelineFilePrompter() = default;
    // The file to use instead, or empty to give up.
    virtual std::string AskForMissingFile(const std::string& strMissing) = 0;
};

class CTimelineProject {
public:
    static constexpr int kWipeCount = 133;
    static constexpr int kBorderSoftness = 6;
    // Without a sample and without a step of reading (a packet read, a picture or sound decoded) for
    // this long an encode's render is over (and did not finish its stream): slow work, a large clip on a
    // busy machine, still moves. Time spent waiting for an encoder to take a sample does not count: an
    // encoder still starting (its input not yet open, or not yet read) is no stalled render.
    static constexpr uint32_t kStallMs = 10000;

    CTimelineProject();
    virtual ~CTimelineProject();
    CTimelineProject(const CTimelineProject&) = delete;
    CTimelineProject& operator=(const CTimelineProject&) = delete;

    // --- Sources (times in ms) ---

    // Appends a video source after the position, with bTransition overlapping the clip before by the
    // clip's transition length, at most half as long as either clip lasts (the source's transition
    // length is that overlap), and the clip's sound when it has sound, bAddClipSound is set and its
    // volume is above 0. E_FAIL for a null clip.
    long AddVideoFileWithDuration(const std::string& strFile, uint32_t dwMediaStart, uint32_t dwMediaStop,
                                  int bTransition, int bAddClipSound, const _DV_LIST_ITEM_DATA* pClip);
    // Appends the file's sound over start to end, or over its own length when that is shorter: 0, the
    // probe's failure, or E_FAIL for a file without sound.
    int AddAudioFile(const std::string& strFile, uint32_t dwStart, uint32_t dwEnd, int bFade, int nVolume);
    // Drops every source (and the built timeline's groups); position 0.
    long ResetAllStaff();
    long GetCurrentTimelinePosition(uint32_t& dwPosition) const;
    const std::list<_MEDIA_SOURCE_STRUCT>& GetVideoSources() const { return m_videoSources; }
    const std::list<_MEDIA_SOURCE_STRUCT>& GetAudioSources() const { return m_audioSources; }

    // --- Building ---

    // The preview asks through the prompter for missing clip files; without one (the encodes) a
    // missing file fails the build.
    void SetFilePrompter(ITimelineFilePrompter* pPrompter) { m_pPrompter = pPrompter; }
    HRESULT BuildTimeline();
    // The built timeline; null before BuildTimeline.
    CTimeline* GetTimeline() const { return m_pTimeline.get(); }
    long GetTotalDuration(uint32_t& dwMs) const;
    // 100-ns units; S_FALSE (and 0) when no timeline exists.
    HRESULT GetTimelineDuration(REFERENCE_TIME& duration) const;
    long GetFPS(double& dFps) const;
    // The size of the video group's frames after shrinking (width a multiple of 4).
    int GetGroupFrameWidth() const;
    int GetGroupFrameHeight() const;

    static std::string GetTransitionEffectName(int nIndex);
    // The SMPTE code of a wipe-table entry (0 the fade); indexes fold into the table, -1 is random.
    static int GetTransitionCode(int nIndex);
    // -1 stays; any other index folds into 0..132.
    static int FoldTransitionIndex(int nIndex);
    static REFERENCE_TIME GetRefTime(uint32_t dwMs) { return REFERENCE_TIME(dwMs) * kUnitsPerMs; }

    // --- Preview ---

    // Builds a preview of the built timeline: frames go to onFrame (on the graph's thread), sound to
    // the audio device; its end is posted to hNotifyWnd. The controller is kept by the object until
    // the next RenderIt, ResetAllStaff or BuildTimeline.
    HRESULT RenderIt(SampleCallback onFrame, HWND hNotifyWnd);
    // The preview graph of the last RenderIt, which the caller runs, stops and seeks; null when none.
    CTimelinePreview* GetGraphBuilder() const { return m_pPreview.get(); }

    // --- Encoding ---

    // Disc encode: DVD (else SVCD), PAL, shrink percent, aspect correction (0 none, 2 16:9, else 4:3).
    long SetEncodeParam(int bDVD, int bPAL, int nShrink, int nAspectCorrection, int bUseFFMpeg, int bWaitConnection);
    // The frames and their rate as a disc of the standard and aspect correction has them (the preview
    // shows the clips laid out as the disc will); SetEncodeParam sets the same.
    void SetDiscGroupShape(int bPAL, int nAspectCorrection);
    // Video-output mode: frames (YUV4MPEG2, at the group size) go to the descriptor that fnOpenYuv
    // answers when the first frame is ready (-1: it cannot be had; it may wait for the reader, on the
    // render's video thread, while the sound goes on), PCM (44100 Hz stereo) to pPcmOutput. The object
    // owns and closes both.
    int SetEncodeParamForVideoOutput(int nWidth, int nHeight, double dFps, std::function<int()> fnOpenYuv,
                                     std::unique_ptr<CPcmOutput> pPcmOutput);
    // Video-output mode, after SetEncodeParamForVideoOutput, for a frame whose pixels are not square:
    // the clips are laid out at the group size (square pixels, the shape the frame is shown at), then
    // scaled across to nPictureWidth of the frame's pixels, centred, with black at the sides.
    void SetVideoOutputShape(int nGroupWidth, int nGroupHeight, int nPictureWidth);
    long SetEncodeNotifyWindow(HWND hWnd, CEvent* pCancel, CEvent* pFinished);
    long SetFieldOrder(int bInterlaced, int bBottomFieldFirst);
    void SetEncodeTempFolder(const std::string& strFolder) { m_strTempFolder = strFolder; }
    const std::string& GetTempFolder() const { return m_strTempFolder; }
    long SetOutputFileName(const std::string& strPath);
    const std::string& GetOutputFileName() const { return m_strOutputFile; }
    int GetEncodeWidth() const { return m_nEncodeWidth; }
    int GetEncodeHeight() const { return m_nEncodeHeight; }
    int GetAudioSampleRate() const { return m_nAudioSampleRate; }

    // The whole disc encode on the calling thread: 0 when both streams were written to the end,
    // E_FAIL otherwise (also after a cancel). Every output is closed and the finished event set
    // whatever happens.
    long EncodeIt();
    // Video-output mode: starts the render on a thread of its own and returns 1, or 0 without the
    // outputs (the finished event is then set).
    long StartDecodeForVideoOutput();
    int IsDecodeForVideoOutputFinished() const { return m_renderDone.IsSet() ? 1 : 0; }
    // After the render has ended: whether it delivered the whole timeline.
    bool IsRenderComplete() const { return m_bRenderComplete.load(); }
    // Waits for a render thread started by StartDecodeForVideoOutput.
    void JoinRender();
    // After a render has ended: why it was given up for stalled (the clips it was reading), or empty.
    const std::string& GetStallReason() const { return m_strStallReason; }
    // After EncodeIt failed: how its video encoder failed, in the encoder's words, or empty.
    const std::string& GetEncoderFailure() const { return m_strEncoderFailure; }
    // After EncodeIt: whether it ended on its caller's cancel. An encoder that cannot take the stream
    // is stopped through the same cancel event, which the caller then finds set: that is a failure.
    bool WasCancelled() const { return m_bCancelled; }
    // The clock (ms) the render's stall is measured by: the steady clock unless a test holds time.
    void SetClock(std::function<uint64_t()> clock) { m_clock = std::move(clock); }
    // For tests, to hold the render's reading at a known point: called on the reading thread at each
    // step of reading, with an event that is set when the render stops its streams.
    void SetReadStepHook(std::function<void(CEvent& stop)> hook) { m_readStepHook = std::move(hook); }

private:
    struct Encode;
    struct EncoderWait;

    HRESULT ValidateSources();
    HRESULT AddSourceStaff(class CTimelineGroup& group, const _MEDIA_SOURCE_STRUCT& source);
    HRESULT AddSourceStaff_Audio(class CTimelineGroup& group, const _MEDIA_SOURCE_STRUCT& source);
    void ReleaseInterface();
    // The render of the built timeline into the outputs (the render thread).
    void RenderTimeline();
    HRESULT WriteFrame(CMediaSample& sample);
    // A rendered frame of nWidth x nHeight in the encode frame's pixel shape; nWidth becomes its width.
    // The result lives until the next frame.
    const uint8_t* FitToEncodePixels(const uint8_t* pFrame, int& nWidth, int nHeight);
    // Video-output mode: the YUV stream started on the descriptor the caller opens; false when it
    // cannot be.
    bool OpenYuvOutput();
    HRESULT WritePcm(CMediaSample& sample);
    void CloseOutputs();
    void CloseYuvOutput();
    void ClosePcmOutput();

    // Sources and group settings.
    std::list<_MEDIA_SOURCE_STRUCT> m_videoSources;
    std::list<_MEDIA_SOURCE_STRUCT> m_audioSources;
    uint32_t m_dwPosition = 0;
    int m_nGroupWidth = 720;
    int m_nGroupHeight = 576;
    double m_dShrink = 0;
    double m_dFps = 25.0;
    int m_nAudioSampleRate = 44100;
    ITimelineFilePrompter* m_pPrompter = nullptr;
    std::unique_ptr<CTimeline> m_pTimeline;
    std::unique_ptr<CTimelinePreview> m_pPreview;

    // Encode settings.
    HWND m_hNotifyWnd = 0;
    CEvent* m_pCancel = nullptr;
    CEvent* m_pFinished = nullptr;
    std::string m_strOutputFile;
    std::string m_strTempFolder;
    int m_bDVD = 1;
    int m_bPAL = 1;
    int m_bInterlaced = 0;
    int m_nAspectCorrection = 1;
    int m_bUseFFMpeg = 1;
    int m_bWaitConnection = 1;
    int m_bVideoOutput = 0;
    int m_bSignalFinishedAtRenderEnd = 0;
    int m_bBottomFieldFirst = 0;
    int m_nEncodeWidth = 720;
    int m_nEncodeHeight = 576;
    int m_nPictureWidth = 720; // of the encode frame's width, what a group picture fills

    // The running encode: its outputs, written by the graph's threads until the render closes them.
    std::unique_ptr<Encode> m_pEncode;
    std::mutex m_yuvLock; // the frame writer and its stream
    std::mutex m_pcmLock; // the PCM output
    CEvent m_renderDone;
    std::atomic<bool> m_bRenderComplete{false};
    std::atomic<bool> m_bOutputFailed{false};
    std::atomic<uint64_t> m_nLastSampleMs{0};
    std::atomic<int> m_nEncoderWaits{0}; // samples waiting for an encoder to take them
    std::string m_strStallReason;        // written by the render before it ends
    std::string m_strEncoderFailure;     // written by EncodeIt
    bool m_bCancelled = false;           // written by EncodeIt
    std::function<uint64_t()> m_clock;
    std::function<void(CEvent&)> m_readStepHook;
};
