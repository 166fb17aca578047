/*
 * Draws slide frames on worker threads and hands them out in order. Submit queues a Run of frame
 * numbers for a slide and the slide before it. Each worker claims the next unclaimed run at
 * m_nNextToDraw, draws all its frames with its own Worker (picture, transition, YUV conversion
 * into CFramePlaneStore buffers) and marks it done. NextFrame takes frames only from the front
 * run, so output follows Submit order even when later runs finish first. A stop or a failure ends
 * the stream with a null frame.
 */
#include "slide_frame_pool.h"

#include "core/event.h"
#include "thread_cpu_time.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>
#include <utility>

CxImage* SlideSetup::StillPicture() const
{
    // The first caller renders frame 0 while any others wait, and all share the result. A failed
    // render is remembered and never retried.
    std::call_once(m_stillDrawn, [this] { m_bStillPicture = engine.RenderFrame(0, m_stillPicture); });
    return m_bStillPicture ? &m_stillPicture : nullptr;
}

FramePlanes SlideSetup::StillPlanes(const std::function<FramePlanes()>& fnMake) const
{
    std::lock_guard guard(m_stillLock);
    // The lock makes fnMake run once; every later frame gets the same planes, sharing one buffer.
    if (!m_stillPlanes)
        m_stillPlanes = fnMake();
    return m_stillPlanes;
}

std::shared_ptr<FrameBytes> CFramePlaneStore::Take()
{
    std::unique_ptr<FrameBytes> planes;
    {
        std::lock_guard guard(m_lock);
        if (!m_free.empty()) {
            planes = std::move(m_free.back());
            m_free.pop_back();
        }
    }
    if (!planes)
        planes = std::make_unique<FrameBytes>(m_nBytes);
    // The deleter returns the buffer to the store instead of freeing it. It holds the store alive
    // while any buffer is out, which requires the store itself to be owned by a shared_ptr.
    return {planes.release(), [store = shared_from_this()](FrameBytes* p) { store->Give(p); }};
}

void CFramePlaneStore::Give(FrameBytes* pPlanes)
{
    // The buffer is owned before the lock, so it is freed if push_back throws.
    std::unique_ptr<FrameBytes> planes(pPlanes);
    std::lock_guard guard(m_lock);
    m_free.push_back(std::move(planes));
}

struct CSlideFramePool::Run {
    std::shared_ptr<const SlideSetup> slide, previous;
    int nFirst = 0;
    int nCount = 0;
    std::vector<FramePlanes> frames; // drawn; fewer than nCount when the work was stopped
    size_t nTaken = 0;
    bool bDone = false;
};

// What one worker thread draws with: its own pictures, transition and converter.
class CSlideFramePool::Worker {
public:
    explicit Worker(const CSlideFramePool& pool) : m_pool(pool), m_converter(pool.m_converter) {}

    FramePlanes DrawFrame(const SlideSetup& slide, const SlideSetup& previous, int p)
    {
        // A still photo's frames after its transition are all one picture: converted once (unless
        // each frame is dressed on its own).
        if (p >= slide.nTransFrames && slide.engine.IsStill() && !m_pool.m_fnDress)
            return slide.StillPlanes([&] {
                const CxImage* pPicture = Picture(slide, p, m_current);
                return Convert(pPicture ? *pPicture : Background());
            });
        CxImage* pCurrent = Picture(slide, p, m_current);
        const CxImage* pPicture = pCurrent;
        if (p < slide.nTransFrames && pCurrent) {
            // Frame p of the transition pairs with the previous slide's frame nPreviousFirstFrame
            // + p.
            CxImage* pPrevious = Picture(previous, slide.nPreviousFirstFrame + p, m_previous);
            CTransition* pTransition = pPrevious ? TransitionOf(slide) : nullptr;
            if (pTransition) {
                const uint64_t nStart = ThreadCpuNanoseconds();
                pTransition->SetImages(pPrevious, pCurrent);
                if (const CxImage* pFrame = pTransition->StepIt(p))
                    pPicture = pFrame;
                m_times.nTransitions += ThreadCpuNanoseconds() - nStart;
            }
        }
        // A missing picture still takes its place in time, so that sound and subtitles stay in step.
        return Convert(pPicture && pPicture->IsValid() ? *pPicture : Background());
    }

    SlideStageTimes TakeTimes() { return std::exchange(m_times, {}); }

private:
    const CxImage& Background() const { return m_pool.m_background; }

    // Frame k of the slide's motion: the slide's one picture when nothing moves, else drawn into
    // scratch; null when the engine draws nothing.
    CxImage* Picture(const SlideSetup& slide, int k, CxImage& scratch)
    {
        const uint64_t nStart = ThreadCpuNanoseconds();
        CxImage* pPicture =
            slide.engine.IsStill() ? slide.StillPicture() : (slide.engine.RenderFrame(k, scratch) ? &scratch : nullptr);
        m_times.nPanZoom += ThreadCpuNanoseconds() - nStart;
        return pPicture;
    }

    // The transition into the slide, made when the worker first draws one of its frames.
    CTransition* TransitionOf(const SlideSetup& slide)
    {
        // Rebuilt only when the slide changes. INT_MIN means the first slide always builds its
        // transition.
        if (m_nTransitionOf != slide.nIndex) {
            m_pTransition.reset(slide.pfnTransition ? slide.pfnTransition() : nullptr);
            if (m_pTransition)
                m_pTransition->SetTransWorkParam(slide.transition);
            m_nTransitionOf = slide.nIndex;
        }
        return m_pTransition.get();
    }

    FramePlanes Convert(const CxImage& drawn)
    {
        const CxImage* pPicture = &drawn;
        if (m_pool.m_fnDress) {
            // Dressing a copy leaves the slide's shared still picture unchanged for other frames
            // and workers.
            m_dressed.Copy(drawn);
            m_pool.m_fnDress(m_dressed);
            pPicture = &m_dressed;
        }
        const CxImage& picture = *pPicture;
        const uint64_t nStart = ThreadCpuNanoseconds();
        const std::shared_ptr<FrameBytes> planes = m_pool.m_pPlanes->Take();
        m_converter.Convert(picture.GetBits(), static_cast<int>(picture.GetWidth()),
                            static_cast<int>(picture.GetHeight()), planes->data());
        m_times.nConversion += ThreadCpuNanoseconds() - nStart;
        return planes;
    }

    const CSlideFramePool& m_pool;
    CYUVFrameConverter m_converter;
    CxImage m_current, m_previous, m_dressed;
    std::unique_ptr<CTransition> m_pTransition;
    int m_nTransitionOf = INT_MIN;
    SlideStageTimes m_times;
};

CSlideFramePool::CSlideFramePool(int nWorkers, const CYUVFrameConverter& converter,
                                 std::shared_ptr<CFramePlaneStore> pPlanes, const CxImage& background, CEvent* pStop,
                                 FrameDresser fnDress)
    : m_converter(converter), m_fnDress(std::move(fnDress)), m_background(background), m_pStop(pStop),
      m_pPlanes(std::move(pPlanes))
{
    // With a dresser there is one thread only, so the dresser never runs on two threads at once.
    for (int i = 0; i < (m_fnDress ? 1 : std::max(nWorkers, 1)); ++i)
        m_threads.emplace_back([this] {
            Worker worker(*this);
            WorkerLoop(worker);
        });
}

CSlideFramePool::~CSlideFramePool()
{
    // Stop wakes the waiting workers; without it the joins would block.
    Stop();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CSlideFramePool::Stop()
{
    {
        std::lock_guard guard(m_lock);
        m_bStopping = true;
    }
    m_queued.notify_all();
    m_finished.notify_all();
}

bool CSlideFramePool::Stopping() const
{
    // The external event is never waited on, only polled here.
    return m_bStopping || (m_pStop && m_pStop->IsSet());
}

void CSlideFramePool::Submit(std::shared_ptr<const SlideSetup> slide, std::shared_ptr<const SlideSetup> previous,
                             int nFirst, int nCount)
{
    auto run = std::make_shared<Run>();
    run->slide = std::move(slide);
    run->previous = std::move(previous);
    run->nFirst = nFirst;
    run->nCount = nCount;
    {
        std::lock_guard guard(m_lock);
        m_runs.push_back(std::move(run));
    }
    m_queued.notify_one();
}

size_t CSlideFramePool::GetQueuedRuns() const
{
    std::lock_guard guard(m_lock);
    return m_runs.size();
}

void CSlideFramePool::WorkerLoop(Worker& worker)
{
    for (;;) {
        std::shared_ptr<Run> run;
        {
            std::unique_lock lock(m_lock);
            m_queued.wait(lock, [this] { return m_bStopping || m_nNextToDraw < m_runs.size(); });
            if (m_bStopping)
                break;
            // m_nNextToDraw is the index of the first run no worker has claimed yet.
            run = m_runs[m_nNextToDraw++];
        }
        std::vector<FramePlanes> frames;
        bool bFailed = false;
        try {
            frames.reserve(static_cast<size_t>(run->nCount));
            // Stop is checked before each frame, so a stopped run keeps fewer than nCount frames.
            for (int p = run->nFirst; p < run->nFirst + run->nCount && !Stopping(); ++p)
                frames.push_back(worker.DrawFrame(*run->slide, *run->previous, p));
        } catch (const std::exception&) { // out of memory: the stream cannot go on
            bFailed = true;
        }
        {
            std::lock_guard guard(m_lock);
            run->frames = std::move(frames);
            run->bDone = true;
            m_bFailed = m_bFailed || bFailed;
            // Worker times are merged under the lock, once per run.
            const SlideStageTimes times = worker.TakeTimes();
            m_times.nPanZoom += times.nPanZoom;
            m_times.nTransitions += times.nTransitions;
            m_times.nConversion += times.nConversion;
        }
        m_finished.notify_all();
    }
}

FramePlanes CSlideFramePool::NextFrame(bool& bFailed)
{
    std::unique_lock lock(m_lock);
    for (;;) {
        bFailed = m_bFailed;
        if (m_bFailed || m_runs.empty())
            return nullptr;
        Run& run = *m_runs.front();
        if (run.bDone) {
            // A run cut short stays at the front, so every later call also returns null.
            if (run.nTaken >= run.frames.size()) // cut short by a stop
                return nullptr;
            FramePlanes planes = run.frames[run.nTaken++];
            // The run leaves only after all nCount frames are taken. Because m_nNextToDraw indexes
            // m_runs, it drops by one to keep pointing at the same run.
            if (run.nTaken == static_cast<size_t>(run.nCount)) {
                m_runs.pop_front();
                --m_nNextToDraw;
            }
            return planes;
        }
        // Stop is checked only while the front run is unfinished; frames already drawn are still
        // handed out.
        if (Stopping())
            return nullptr;
        // The stop event has no way to wake this wait, so it is looked at every few milliseconds.
        m_finished.wait_for(lock, std::chrono::milliseconds(10));
    }
}

SlideStageTimes CSlideFramePool::GetStageTimes() const
{
    std::lock_guard guard(m_lock);
    return m_times;
}
