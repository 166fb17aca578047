/*
 * Decodes slides on a loader thread into a fixed pool of CxImage buffers and hands them to the
 * renderer in order. Each buffer sits in one of three lists: free, ready (decoded and waiting) or
 * in use (held by the renderer). The loader moves buffers from free to ready, PopReadySlide from
 * ready to in use, and ReleaseSlide back to free. One mutex and one condition variable guard the
 * lists and flags. Start launches the loader and StopLoader ends and joins it. Before ending, the
 * loader waits for the render-done event, sets loader-done and frees the pool.
 */
#include "previewcore/preview_slide_queue.h"

#include "production/album_frame_renderer.h"

#include <algorithm>
#include <chrono>

namespace {

// How long the loader waits for room before it checks the stop event again.
constexpr auto kBackOff = std::chrono::milliseconds(300);
// Poll period for waits that also pump messages or watch a stop event that does not notify the
// condition variable.
constexpr auto kPumpWait = std::chrono::milliseconds(10);

// Returns false when the image is not in the list, so an unknown image, or one released twice, is
// not added to the free list again.
bool Remove(std::deque<CxImage*>& list, CxImage* pImage)
{
    const auto it = std::find(list.begin(), list.end(), pImage);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

CPreviewSlideQueue::CPreviewSlideQueue(int nPoolSize, int nLookAhead)
    : m_nPoolSize(std::max(nPoolSize, 2)), m_nLookAhead(std::max(nLookAhead, 1))
{
    AllocateBuffers();
}

CPreviewSlideQueue::~CPreviewSlideQueue()
{
    // The loader is stopped and joined before the pool it writes into is destroyed.
    StopLoader();
    FreeBuffers();
}

void CPreviewSlideQueue::AllocateBuffers()
{
    const std::lock_guard lock(m_mutex);
    m_ready.clear();
    m_inUse.clear();
    m_free.clear();
    m_pool.clear();
    for (int i = 0; i < m_nPoolSize; ++i) {
        m_pool.push_back(std::make_unique<CxImage>());
        m_free.push_back(m_pool.back().get());
    }
}

void CPreviewSlideQueue::FreeBuffers()
{
    const std::lock_guard lock(m_mutex);
    m_ready.clear();
    m_inUse.clear();
    m_free.clear();
    m_pool.clear();
}

int CPreviewSlideQueue::Start(IPreviewSlideSource* pSource, CEvent* pStopEvent, CEvent* pLoaderDoneEvent,
                              CEvent* pRenderDoneEvent, int nFrameWidth, int nFrameHeight, int nStartIndex)
{
    // Any loader from an earlier Start is stopped and joined first. Assigning to a still-joinable
    // std::thread would terminate the program.
    StopLoader();
    {
        const std::lock_guard lock(m_mutex);
        // Buffers left ready or held are returned to the free list. The loader rebuilds the pool
        // when it starts in any case.
        for (CxImage* pImage : m_ready)
            m_free.push_back(pImage);
        for (CxImage* pImage : m_inUse)
            m_free.push_back(pImage);
        m_ready.clear();
        m_inUse.clear();
        m_bStopRequest = false;
        m_pSource = pSource;
        // A start index out of range, or a missing source, begins at slide 0. With 10 slides,
        // index 12 gives 0.
        m_nNextIndex = pSource && nStartIndex >= 0 && nStartIndex < pSource->SlideCount() ? nStartIndex : 0;
        // Running from here on, so that a wait right after Start does not see the previous stop.
        m_bStopped = false;
    }
    // These are written outside the lock, but before the thread is created, and creating the
    // thread orders them before the loader reads them.
    m_pStopEvent = pStopEvent;
    m_pLoaderDoneEvent = pLoaderDoneEvent;
    m_pRenderDoneEvent = pRenderDoneEvent;
    m_nFrameWidth = nFrameWidth;
    m_nFrameHeight = nFrameHeight;
    m_loader = std::thread([this] { PreviewSlideLoadProc(); });
    return 1;
}

// Sets the stop request and waits for m_bStopped. Without a pump, it blocks on the condition. With
// a pump, it runs the pump unlocked between 10 ms waits, so the owner's messages keep flowing
// while the loader may sit in FinishLoader waiting for render-done.
void CPreviewSlideQueue::StopLoader(const PreviewPump& pump)
{
    std::unique_lock lock(m_mutex);
    m_bStopRequest = true;
    m_changed.notify_all();
    while (!m_bStopped) {
        if (!pump) {
            m_changed.wait(lock, [this] { return m_bStopped; });
            break;
        }
        lock.unlock();
        pump();
        lock.lock();
        m_changed.wait_for(lock, kPumpWait, [this] { return m_bStopped; });
    }
    lock.unlock();
    // A thread that was never started is not joinable, so it is skipped here.
    if (m_loader.joinable())
        m_loader.join();
}

// Blocks until the look-ahead is full, every slide has been queued, or the loader has stopped. The
// blank first frame counts toward the look-ahead. Returns 0 when stopped or without a source, and
// 1 otherwise.
int CPreviewSlideQueue::WaitUntilFilled()
{
    std::unique_lock lock(m_mutex);
    if (!m_pSource || m_bStopped)
        return 0;
    const int nCount = m_pSource->SlideCount();
    m_changed.wait(
        lock, [&] { return m_bStopped || static_cast<int>(m_ready.size()) >= m_nLookAhead || m_nNextIndex >= nCount; });
    return m_bStopped ? 0 : 1;
}

void CPreviewSlideQueue::WaitUntilAhead(const CEvent& stopEvent)
{
    // A loader that sees the stop leaves without a word and then waits for the renderer: the stop
    // event is polled, as setting it wakes nobody here.
    std::unique_lock lock(m_mutex);
    // Returns once a slide is ready, every slide is loaded, the loader has stopped, or the stop
    // event is set.
    while (!m_changed.wait_for(lock, kPumpWait, [&] {
        return m_bStopped || !m_pSource || !m_ready.empty() || m_nNextIndex >= m_pSource->SlideCount() ||
               stopEvent.IsSet();
    })) {}
}

CxImage* CPreviewSlideQueue::PopReadySlide(bool& bEnd)
{
    const std::lock_guard lock(m_mutex);
    bEnd = false;
    if (m_ready.empty()) {
        // bEnd separates a queue that will stay empty (stopped, no source, or every slide loaded)
        // from a loader that is only behind.
        bEnd = m_bStopped || !m_pSource || m_nNextIndex >= m_pSource->SlideCount();
        return nullptr;
    }
    CxImage* pImage = m_ready.front();
    m_ready.pop_front();
    m_inUse.push_back(pImage);
    // Wakes the loader, since a look-ahead slot has opened.
    m_changed.notify_all();
    return pImage;
}

int CPreviewSlideQueue::ReleaseSlide(CxImage* pImage)
{
    if (!pImage)
        return 0;
    const std::lock_guard lock(m_mutex);
    // Only images the renderer holds go back to the free list. Any other pointer is ignored, but
    // the call still returns 1.
    if (Remove(m_inUse, pImage))
        m_free.push_back(pImage);
    m_changed.notify_all();
    return 1;
}

int CPreviewSlideQueue::GetReadyCount() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_ready.size());
}

int CPreviewSlideQueue::GetFreeCount() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_free.size());
}

int CPreviewSlideQueue::GetInUseCount() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_inUse.size());
}

bool CPreviewSlideQueue::IsStopped() const
{
    const std::lock_guard lock(m_mutex);
    return m_bStopped;
}

void CPreviewSlideQueue::PreviewSlideLoadProc()
{
    // Without a source or stop event, the loader marks itself stopped and returns at once. It
    // skips FinishLoader, so the done events are not set here.
    if (!m_pSource || !m_pStopEvent) {
        const std::lock_guard lock(m_mutex);
        m_bStopped = true;
        m_changed.notify_all();
        return;
    }
    // The pool is rebuilt on the loader thread, which drops whatever Start put back.
    AllocateBuffers();
    const int nCount = m_pSource->SlideCount();
    CxImage* pBlank = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        // A start index equal to nCount is kept, and the loop below then loads nothing.
        if (m_nNextIndex > nCount || m_nNextIndex < 0)
            m_nNextIndex = 0;
        // The free list cannot be empty here, because the pool was just rebuilt with at least two
        // buffers.
        pBlank = m_free.front();
        m_free.pop_front();
    }
    // The picture the first transition starts from.
    FillImageSolid(*pBlank, m_nFrameWidth, m_nFrameHeight, m_pSource->Background());
    {
        const std::lock_guard lock(m_mutex);
        m_ready.push_back(pBlank);
        m_changed.notify_all();
    }
    std::unique_lock lock(m_mutex);
    while (m_nNextIndex < nCount) {
        // Waits up to 300 ms for a free buffer and for the ready list to fall below the
        // look-ahead. A timeout only leads to another check of the stop event.
        const bool bRoom = m_changed.wait_for(lock, kBackOff, [&] {
            return m_bStopRequest || (static_cast<int>(m_ready.size()) < m_nLookAhead && !m_free.empty());
        });
        // The stop event is checked on every pass, so setting it ends loading within about one
        // back-off period even without a notify.
        if (m_bStopRequest || m_pStopEvent->IsSet())
            break;
        if (!bRoom)
            continue;
        CxImage* pImage = m_free.front();
        m_free.pop_front();
        const int nIndex = m_nNextIndex;
        // Decoding runs unlocked so the renderer can pop and release slides in the meantime. The
        // index is copied while the lock is held.
        lock.unlock();
        m_pSource->Decode(nIndex, *pImage);
        lock.lock();
        m_ready.push_back(pImage);
        ++m_nNextIndex;
        m_changed.notify_all();
    }
    lock.unlock();
    FinishLoader();
}

// Waits for render-done before setting loader-done and freeing the pool, because the renderer
// draws from pool images until it releases them. m_bStopped is set last, so StopLoader returns
// only after the buffers are gone.
void CPreviewSlideQueue::FinishLoader()
{
    if (m_pRenderDoneEvent)
        m_pRenderDoneEvent->Wait();
    if (m_pLoaderDoneEvent)
        m_pLoaderDoneEvent->Set();
    m_pStopEvent = m_pLoaderDoneEvent = m_pRenderDoneEvent = nullptr;
    FreeBuffers();
    const std::lock_guard lock(m_mutex);
    m_bStopped = true;
    m_changed.notify_all();
}
