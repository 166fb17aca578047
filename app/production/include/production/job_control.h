// The control state that every production job shares (DVD, VCD/SVCD, video file): one job runs at a
// time. The job's stages report to the notify window by posted messages and stop on the cancel event;
// the job waits for its workers through the worker events.
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// The workers a stage may wait for, each ending by setting its worker event. A stage that runs fewer
// of them waits for the first ones (m_nWaitCount), so the order matters.
enum class EJobWorker {
    StreamSource, // what makes the stream: the frame renderer or video decoder; set at once where a tool does
    StreamSink,   // what takes it: the MPEG-2 encoder, the image writer or the burning engine
    SoundDecoder, // the album's sound decoded into the PCM pipe
    SoundEncoder, // the AC-3 encoder reading that pipe; its end also stops the decoder
};
constexpr int kJobWorkerCount = 4;

// Posted by every job as it begins album wParam (from 0).
constexpr UINT WM_JOB_ALBUM = 1864;

class CJobControl {
public:
    CJobControl() = default;
    CJobControl(const CJobControl&) = delete;
    CJobControl& operator=(const CJobControl&) = delete;

    // A new job: stop flag 0, every event clear, nothing to wait for, simulate flag 0, counters 0.
    void Begin(HWND hNotifyWnd);

    CEvent& WorkerEvent(EJobWorker eWorker) { return m_workerEvents.at(static_cast<size_t>(eWorker)); }
    CEvent& CancelEvent() { return m_cancelEvent; }

    // Sets the stop flag and the cancel event, then waits for the first m_nWaitCount worker events,
    // as the running stage set it. Returns 1.
    int CancelJobAndWait();
    bool IsCancelled() const { return m_bStop.load() != 0 || m_cancelEvent.IsSet(); }
    // Posts to the notify window, when there is one.
    void Post(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload = {}) const;

    std::atomic<HWND> m_hNotifyWnd{0};
    std::atomic<int> m_nWaitCount{0};
    std::atomic<int> m_bStop{0};
    std::atomic<int> m_bSimulate{0};

    // Progress, in frames: of the stage being encoded, the highest frame an encoder reported in it,
    // done before it, and of the whole job (all albums and menu pages).
    std::atomic<uint64_t> m_nStageTotal{0};
    std::atomic<uint64_t> m_nHighestFrame{0};
    std::atomic<uint64_t> m_nFramesDone{0};
    std::atomic<uint64_t> m_nAllFrames{0};

private:
    std::array<CEvent, kJobWorkerCount> m_workerEvents;
    CEvent m_cancelEvent;
};

// The one state of the process.
CJobControl& TheJobControl();

// Waits until every event is set, looking again every 200 ms. Returns 0 when afterwards the job's
// stop flag or cancel event is set, else 1. The workers behind the events all end on the cancel event,
// so a cancelled wait still ends once they have.
int WaitHandlesPumping(CJobControl& control, int nCount, CEvent* const* handles);
