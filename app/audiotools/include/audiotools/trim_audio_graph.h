// The player of the trim dialog: one music file decoded by the media layer and played on the audio
// device from a position up to a stop position, with pause, stop and the position being heard. Knows
// nothing of windows: the end of playing is reported through a callback on the streaming thread.
#pragma once

#include "media/filter_graph.h"

#include <functional>
#include <memory>
#include <string>

class CTrimAudioRenderer;

class CTrimAudioGraph {
public:
    enum State { Stopped = 0, Paused = 1, Running = 2 };

    CTrimAudioGraph();
    // Stops playing first.
    ~CTrimAudioGraph();
    CTrimAudioGraph(const CTrimAudioGraph&) = delete;
    CTrimAudioGraph& operator=(const CTrimAudioGraph&) = delete;

    // Decodes the file's sound for the audio device; the site admits the readers and decoders.
    // VFW_E_CANNOT_RENDER when the file has no sound the device can play.
    HRESULT RenderFile(const std::string& strPath, IGraphBuilderCallback* pSite);
    // Called on the streaming thread when playing reached the stop position or the end of the file.
    void SetEndNotify(std::function<void()> notify) { m_notify = std::move(notify); }

    bool CanSeek() const;
    REFERENCE_TIME GetDuration() const;
    // Where playing goes on from (also while running: it restarts there).
    HRESULT SetPosition(REFERENCE_TIME position);
    // Playing ends there; a position not after the start plays nothing. Negative: the end of the file.
    void SetStopPosition(REFERENCE_TIME position);
    // The position being heard.
    REFERENCE_TIME GetCurrentPosition() const;

    HRESULT Run();
    HRESULT Pause();
    HRESULT Stop();
    State GetState() const { return m_state; }
    // Bytes of sound the device has played since the last run started.
    uint64_t GetBytesPlayed() const;

private:
    // Stops the streaming and keeps the position heard so far.
    void Halt();

    std::unique_ptr<CTrimAudioRenderer> m_pRenderer;
    std::unique_ptr<CFilterGraph> m_pGraph; // goes first: it disconnects the renderer
    std::function<void()> m_notify;
    bool m_bRendered = false;
    REFERENCE_TIME m_position = 0;
    REFERENCE_TIME m_stop = -1;
    State m_state = Stopped;
};
