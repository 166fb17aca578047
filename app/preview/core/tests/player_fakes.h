// Fakes for the players: a clock the ticker moves, a ticker scripted per tick, a sink and a music
// player that only count, a slide source of solid pictures, and a mailbox for posted messages.
#pragma once

#include "core/event.h"
#include "cximage/ximage.h"
#include "previewcore/preview_ports.h"
#include "previewcore/preview_slide_queue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <thread>
#include <utility>
#include <map>
#include <string>
#include <mutex>
#include <vector>

class FakeClock : public IPreviewClock {
public:
    int64_t NowMs() const override { return m_nNow; }
    void Advance(int64_t nMs) { m_nNow += nMs; }

private:
    std::atomic<int64_t> m_nNow = 1000;
};

// Each tick moves the clock by 50 ms, or by the scripted delay of that tick; at nHoldAt it sets
// `reached` and waits for the stop event, as a stalled timer would.
class FakeTicker : public IPreviewTicker {
public:
    explicit FakeTicker(FakeClock& clock) : m_clock(clock) {}
    void Start() override {}
    bool WaitTick(CEvent& stopEvent) override
    {
        const int nTick = m_nTicks++;
        if (beforeTick)
            beforeTick();
        if (nTick == nHoldAt) {
            reached.Set();
            stopEvent.Wait();
        }
        if (stopEvent.IsSet())
            return false;
        const auto it = delays.find(nTick);
        m_clock.Advance(it == delays.end() ? 50 : it->second);
        return true;
    }

    std::map<int, int64_t> delays; // tick number -> milliseconds since the previous one
    std::function<void()> beforeTick;
    int nHoldAt = -1;
    CEvent reached;

private:
    FakeClock& m_clock;
    std::atomic<int> m_nTicks = 0;
};

// Counts the frames and the views opened and released, and the frames shown while no view was open.
class CountingSink : public IPreviewFrameSink {
public:
    void OpenView(int nWidth, int nHeight) override
    {
        const std::lock_guard lock(m_mutex);
        ++nOpened;
        viewSize = {nWidth, nHeight};
        bOpen = true;
    }
    void ReleaseView() override
    {
        const std::lock_guard lock(m_mutex);
        ++nReleased;
        bOpen = false;
    }
    void ShowFrame(const CxImage& frame) override
    {
        const std::lock_guard lock(m_mutex);
        if (++nFrames == 1 && fnFirstFrame)
            fnFirstFrame(frame);
        nWidth = static_cast<int>(frame.GetWidth());
        nHeight = static_cast<int>(frame.GetHeight());
        nFramesWithoutView += bOpen ? 0 : 1;
    }
    std::mutex m_mutex;
    std::function<void(const CxImage& frame)> fnFirstFrame; // called on the player's thread
    int nFrames = 0, nWidth = 0, nHeight = 0;
    int nOpened = 0, nReleased = 0, nFramesWithoutView = 0;
    std::pair<int, int> viewSize;
    bool bOpen = false;
};

// Music that ends with the stop event (and then pHold, when given), or at once with bShort.
class FakeAudio : public IPreviewAudio {
public:
    bool StartAlbum(CDVDAlbumImage*, uint32_t dwStartMs, CEvent* pStopEvent, CEvent* pDoneEvent) override
    {
        nStartMs = dwStartMs;
        return Start(pStopEvent, pDoneEvent);
    }
    bool StartFiles(const std::vector<std::string>& files, CEvent* pStopEvent, CEvent* pDoneEvent) override
    {
        playedFiles = files;
        return Start(pStopEvent, pDoneEvent);
    }
    bool Start(CEvent* pStopEvent, CEvent* pDoneEvent)
    {
        Join();
        pLastDone = pDoneEvent;
        if (bShort)
            pDoneEvent->Set();
        else
            m_watcher = std::thread([this, pStopEvent, pDoneEvent] {
                pStopEvent->Wait();
                if (pHold)
                    pHold->Wait();
                pDoneEvent->Set();
            });
        return true;
    }
    ~FakeAudio() override { Join(); }
    // Waits for the watcher of the last start, which holds the player's events: a test that ended the
    // music itself calls it after the player's stop, before the player goes.
    void Join()
    {
        if (m_watcher.joinable())
            m_watcher.join();
    }
    bool bShort = true;
    CEvent* pHold = nullptr;
    // The done event of the last start, for a test that ends the music itself.
    CEvent* pLastDone = nullptr;
    std::atomic<uint32_t> nStartMs = 0;
    std::vector<std::string> playedFiles;

private:
    std::thread m_watcher;
};

// Photos as solid pictures; records the order it was asked for them.
class SolidSlides : public IPreviewSlideSource {
public:
    explicit SolidSlides(int nCount, int nWidth = 64, int nHeight = 48)
        : m_nCount(nCount), m_nWidth(nWidth), m_nHeight(nHeight)
    {}
    int SlideCount() const override { return m_nCount; }
    COLORREF Background() const override { return 0x00FF0000; }
    void Decode(int nIndex, CxImage& image) override
    {
        if (nIndex == nHeldIndex)
            release.Wait();
        image.Create(static_cast<uint32_t>(m_nWidth), static_cast<uint32_t>(m_nHeight), 24);
        const std::lock_guard lock(m_mutex);
        decoded.push_back(nIndex);
        m_decoded.notify_all();
    }
    // Until n photos were decoded, so that the renderer never finds the loader behind.
    void WaitDecoded(size_t n)
    {
        std::unique_lock lock(m_mutex);
        m_decoded.wait(lock, [&] { return decoded.size() >= n; });
    }
    std::vector<int> Decoded()
    {
        const std::lock_guard lock(m_mutex);
        return decoded;
    }

    // The decoding of this photo waits for `release`: the loader falls behind.
    int nHeldIndex = -1;
    CEvent release;

private:
    int m_nCount, m_nWidth, m_nHeight;
    std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::vector<int> decoded;
};

struct Posted {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

class Mailbox {
public:
    PreviewPost Poster()
    {
        return [this](UINT nMessage, WPARAM wParam, LPARAM lParam) {
            const std::lock_guard lock(m_mutex);
            m_messages.push_back({nMessage, wParam, lParam});
            m_posted.notify_all();
        };
    }
    // Until that message was posted (it stays in the box).
    void WaitFor(UINT nMessage)
    {
        std::unique_lock lock(m_mutex);
        m_posted.wait(lock, [&] {
            return std::any_of(m_messages.begin(), m_messages.end(),
                               [&](const Posted& m) { return m.nMessage == nMessage; });
        });
    }
    std::vector<Posted> Take()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_messages, {});
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<Posted> m_messages;
};
