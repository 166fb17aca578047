// The album renderer's worker threads: the frames of the slides, rendered side by side in small runs
// and converted to YUV, handed back strictly in stream order. A frame is a pure function of its slide
// (the photo's pan/zoom engine and the transition into it), the slide before it and its number, so
// the stream is the same whatever the number of workers.
#pragma once

#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"
#include "fadrix/transition.h"
#include "fadrix/transition_library.h"
#include "plenova/yuv_frame.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class CEvent;

// Leaves the bytes of a new buffer unset: frame buffers are written whole by the converter before
// they are read, so zeroing them first would only cost time.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

using FrameBytes = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

// One frame's converted planes, shared where frames repeat.
using FramePlanes = std::shared_ptr<const FrameBytes>;

// Frame buffers of one size that go back to a free list when their last frame has been written, so
// that a frame does not cost fresh memory (page faults on its first writes) every time. Pools drawn
// one after the other, or side by side, share one store: the buffers of a pool that has ended serve
// the next. Frames hold the store alive.
class CFramePlaneStore : public std::enable_shared_from_this<CFramePlaneStore> {
public:
    explicit CFramePlaneStore(size_t nBytes) : m_nBytes(nBytes) {}
    // A buffer of the store's size, its bytes unset, from the free list when one is there.
    std::shared_ptr<FrameBytes> Take();

private:
    void Give(FrameBytes* pPlanes);

    const size_t m_nBytes;
    std::mutex m_lock;
    std::vector<std::unique_ptr<FrameBytes>> m_free;
};

// One photo of the slideshow, set up in photo order by the render thread and then only read.
struct SlideSetup {
    int nIndex = 0;                               // the photo's index; -1 for the background before photo 0
    CxImage image;                                // the engine's source picture
    CPanZoomExIPP engine;                         // renders the photo's motion (RenderFrame only)
    CreateTransitionProc pfnTransition = nullptr; // the transition into the photo; null for none
    _tagTransWorkParam transition;
    int nTransFrames = 0;        // frames 0 .. nTransFrames - 1 are the transition
    int nShownFrames = 0;        // frames of the photo on screen
    int nPreviousFirstFrame = 0; // the previous engine's frame shown with frame 0

    // The one picture of a still engine, which every frame shows: drawn by the first worker that needs
    // it and then shared (transitions only read pictures of their frame size); null when the engine
    // draws nothing.
    CxImage* StillPicture() const;
    // The planes of the photo's frames once the transition is over, when the engine is still: made
    // by the first worker that needs them.
    FramePlanes StillPlanes(const std::function<FramePlanes()>& fnMake) const;

private:
    mutable std::once_flag m_stillDrawn;
    mutable CxImage m_stillPicture;
    mutable bool m_bStillPicture = false;
    mutable std::mutex m_stillLock;
    mutable FramePlanes m_stillPlanes;
};

// CPU time of each stage, summed over the workers (nanoseconds).
struct SlideStageTimes {
    uint64_t nPanZoom = 0;
    uint64_t nTransitions = 0;
    uint64_t nConversion = 0;
};

// Changes a drawn frame before it is converted (the album theme around the slide). It is called for
// every frame, in stream order, on one thread.
using FrameDresser = std::function<void(CxImage& frame)>;

class CSlideFramePool {
public:
    // Starts nWorkers threads. Frames go into buffers of pPlanes, which must be the converter's frame
    // size. The background fills frames that cannot be drawn; pStop (may be null) ends the work as the
    // render thread's stop does. With a dresser one worker draws every frame, so that the dresser sees
    // them in order, and no frame is shared with another.
    CSlideFramePool(int nWorkers, const CYUVFrameConverter& converter, std::shared_ptr<CFramePlaneStore> pPlanes,
                    const CxImage& background, CEvent* pStop, FrameDresser fnDress = nullptr);
    // Stops the workers (a frame being drawn is finished) and joins them.
    ~CSlideFramePool();
    CSlideFramePool(const CSlideFramePool&) = delete;
    CSlideFramePool& operator=(const CSlideFramePool&) = delete;

    // Queues frames nFirst .. nFirst + nCount - 1 of the slide; previous is the slide before it.
    void Submit(std::shared_ptr<const SlideSetup> slide, std::shared_ptr<const SlideSetup> previous, int nFirst,
                int nCount);
    // Runs queued and not yet taken.
    size_t GetQueuedRuns() const;
    // The next frame in submission order, waiting for it; null when the stop event is set, the pool
    // is stopped or a worker failed (then bFailed is set).
    FramePlanes NextFrame(bool& bFailed);
    void Stop();
    SlideStageTimes GetStageTimes() const;

private:
    struct Run;
    class Worker;
    void WorkerLoop(Worker& worker);
    bool Stopping() const;

    const CYUVFrameConverter m_converter;
    const FrameDresser m_fnDress;
    const CxImage& m_background;
    CEvent* const m_pStop;
    const std::shared_ptr<CFramePlaneStore> m_pPlanes;
    mutable std::mutex m_lock;
    std::condition_variable m_queued;        // a run to draw, or stopping
    std::condition_variable m_finished;      // a run drawn
    std::deque<std::shared_ptr<Run>> m_runs; // in submission order, until taken
    size_t m_nNextToDraw = 0;                // index in m_runs of the first run no worker has taken
    std::atomic<bool> m_bStopping{false};
    bool m_bFailed = false;
    SlideStageTimes m_times;
    std::vector<std::thread> m_threads;
};
