// Decodes an album's photos ahead of the slideshow preview on a loader thread of its own, so that the
// render thread never waits for a file. A fixed pool of images circulates through three lists: free,
// ready (decoded, in album order from the start photo, after one blank frame) and in use (handed to
// the renderer). The loader decodes only while fewer than the look-ahead are ready.
#pragma once

#include "core/event.h"
#include "cximage/ximage.h"
#include "previewcore/preview_ports.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The album's photos as the queue decodes them; called on the loader thread.
class IPreviewSlideSource {
public:
    virtual ~IPreviewSlideSource() = default;
    virtual int SlideCount() const = 0;
    // 0x00BBGGRR, the colour of the blank frame.
    virtual COLORREF Background() const = 0;
    // Decodes photo nIndex at the preview's decode size. A photo that fails leaves the image as the
    // source chooses; it is queued all the same.
    virtual void Decode(int nIndex, CxImage& image) = 0;
};

class CPreviewSlideQueue {
public:
    CPreviewSlideQueue(int nPoolSize, int nLookAhead);
    // Stops the loader and frees the pool.
    ~CPreviewSlideQueue();
    CPreviewSlideQueue(const CPreviewSlideQueue&) = delete;
    CPreviewSlideQueue& operator=(const CPreviewSlideQueue&) = delete;

    // Stops a running loader and starts one over the source from nStartIndex (0 when it is not below
    // the slide count). The loader ends by itself once the album is decoded or the stop event is set;
    // before it sets the loader-done event it waits for the render-done event (the renderer still
    // holds images). The events and the source must outlive the loader. 1.
    int Start(IPreviewSlideSource* pSource, CEvent* pStopEvent, CEvent* pLoaderDoneEvent, CEvent* pRenderDoneEvent,
              int nFrameWidth, int nFrameHeight, int nStartIndex);
    // Asks the loader to stop and waits for it, calling pump between short waits; at once when no
    // loader runs.
    void StopLoader(const PreviewPump& pump = {});
    // Waits until the look-ahead is ready, the album is all decoded or the loader has stopped; 0 without
    // a source or once the loader has stopped, else 1.
    int WaitUntilFilled();
    // Returns once a slide is ready, the album is exhausted, the loader has stopped or the stop event
    // is set.
    void WaitUntilAhead(const CEvent& stopEvent);
    // The head of the ready list, now in use; null when none is ready, with bEnd set when the album
    // is exhausted or the loader has stopped (else the loader is only behind).
    CxImage* PopReadySlide(bool& bEnd);
    // Gives an image in use back to the free list; 0 for null.
    int ReleaseSlide(CxImage* pImage);

    int GetReadyCount() const;
    int GetFreeCount() const;
    int GetInUseCount() const;
    bool IsStopped() const;

private:
    void AllocateBuffers();
    void FreeBuffers();
    void PreviewSlideLoadProc();
    // The loader's end: waits for the renderer, signals, frees the pool.
    void FinishLoader();

    const int m_nPoolSize;
    const int m_nLookAhead;
    IPreviewSlideSource* m_pSource = nullptr;
    CEvent* m_pStopEvent = nullptr;
    CEvent* m_pLoaderDoneEvent = nullptr;
    CEvent* m_pRenderDoneEvent = nullptr;
    int m_nFrameWidth = 480;
    int m_nFrameHeight = 360;

    mutable std::mutex m_mutex; // guards what follows
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<CxImage>> m_pool;
    std::deque<CxImage*> m_ready, m_free, m_inUse;
    int m_nNextIndex = 0;
    bool m_bStopRequest = false;
    bool m_bStopped = true;

    std::thread m_loader;
};
