/*
 * Plays an image album as a preview. A loader fills CPreviewSlideQueue with decoded slides, and a
 * render thread draws title, slideshow and credit frames to the sink at the ticker's pace while
 * the music plays. A wait thread posts WM_PREVIEW_SLIDES_DONE once audio, loader and renderer have
 * all set their done events, unless the preview was stopped. Two pan-zoom engines take turns
 * carrying the incoming slide, and a transition blends the outgoing engine's frames into the
 * incoming one. Stop sets m_stop and waits on every done event, pumping the owner's messages,
 * before it joins the threads.
 */
#include "previewcore/slideshow_player.h"

#include "fadrix/panzoom.h"
#include "fadrix/panzoom_engines.h"
#include "fadrix/transition.h"
#include "korrin/album_image.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "previewcore/album_slide_source.h"
#include "previewcore/preview_geometry.h"
#include "previewcore/preview_messages.h"
#include "previewcore/slide_clock.h"
#include "shellcore/photo_cache.h"
#include "shellcore/transition_catalogue.h"

#include <algorithm>

namespace {

// The third default text of the theme sequences.
constexpr char kWebSite[] = "www.lumivane.org";
// Interval at which messages are pumped while waiting on a worker's done event.
constexpr auto kWorkerPollMs = 10u;

} // namespace

void CSlideshowPlayer::TransitionDeleter::operator()(CTransition* p) const
{
    // Transitions are freed through the library's own function, not with delete.
    CTransition::FreeTransition(p);
}

CSlideshowPlayer::CSlideshowPlayer(Ports ports) : m_ports(std::move(ports)) {}

CSlideshowPlayer::~CSlideshowPlayer()
{
    // Nothing is delivered to an owner that is going away.
    m_ports.fnPump = nullptr;
    // With the pump cleared, this waits without running the owner's messages.
    StopAndWait();
}

int CSlideshowPlayer::One(int i) const
{
    return m_pAlbum->Get_nOneDuration(i);
}

int CSlideshowPlayer::Two(int i) const
{
    return m_pAlbum->Get_nTwoDuration(i);
}

int CSlideshowPlayer::PlayAlbumAt(CDVDProject& project, int nIndex, int nAreaWidth, int nAreaHeight)
{
    // An index out of range does nothing and returns 0. The parent is told of the request before
    // the old preview stops. A movie album is not played here: the parent is asked to play it, and
    // 1 is returned.
    if (nIndex < 0 || nIndex >= project.GetAlbumCount())
        return 0;
    m_ports.fnPostParent(WM_PREVIEW_PLAY_REQUESTED, 0, 0);
    Stop();
    m_bMenuShown = false;
    CDVDAlbumBase* pAlbum = project.GetDVDAlbumArray()[nIndex];
    if (pAlbum->IsImageAlbum())
        return PlayAlbum(static_cast<CDVDAlbumImage*>(pAlbum), nAreaWidth, nAreaHeight);
    if (pAlbum->IsMovieAlbum())
        m_ports.fnPostParent(WM_PREVIEW_PLAY_VIDEO_ALBUM, static_cast<WPARAM>(nIndex),
                             reinterpret_cast<LPARAM>(pAlbum));
    return 1;
}

int CSlideshowPlayer::StartIndex() const
{
    if (m_bFromStart || IsMenuMode())
        return 0;
    // An active photo that is not in the album gives -1, which is raised to 0.
    return std::max(0, m_pAlbum->IndexOf(m_pAlbum->Get_pActiveDVDImage()));
}

uint32_t CSlideshowPlayer::MusicStartMs() const
{
    if (m_bFromStart || IsMenuMode())
        return 0;
    const int a = m_pAlbum->IndexOf(m_pAlbum->Get_pActiveDVDImage());
    // Music starts at the active photo's slideshow time plus the title, converted from seconds to
    // milliseconds. A position of 12 with a title of 5 gives 17000. With no active photo, or photo
    // 0, and the credit active, music starts after the whole slideshow.
    if (a != -1 && a != 0)
        return static_cast<uint32_t>(m_pAlbum->Get_nSlideshowTimePos(a) + m_pAlbum->Get_nTitleDuration()) * 1000;
    if (m_pAlbum->Get_bCreditActive())
        return static_cast<uint32_t>(m_pAlbum->Get_nSlideshowLen(-1) + m_pAlbum->Get_nTitleDuration()) * 1000;
    return 0;
}

int CSlideshowPlayer::PlayAlbum(CDVDAlbumImage* pAlbum, int nAreaWidth, int nAreaHeight)
{
    // Refused while a Stop is running, and when there is no album; both return 0.
    if (m_bStopping || !pAlbum)
        return 0;
    // A preview still running (or its music) is stopped; workers that ended by themselves are joined.
    if (!m_renderDone.IsSet() || !m_audioDone.IsSet() || !m_loaderDone.IsSet() || !m_menuDone.IsSet())
        Stop();
    else
        JoinWorkers();
    m_pAlbum = pAlbum;
    // An empty album sets the done events itself and posts both finish messages to itself, so the
    // owner sees a finished preview without any threads starting.
    if (pAlbum->Get_nSlideCount() == 0) {
        m_stop.Set();
        m_renderDone.Set();
        m_audioDone.Set();
        m_loaderDone.Set();
        m_ports.fnPostSelf(WM_PREVIEW_SLIDES_DONE, 0, 0);
        m_ports.fnPostSelf(WM_DSTLAUDIO_PLAY_FINISHED, 0, 0);
        return 1;
    }
    GetTransitionFactories(m_factories);
    const PreviewRect frame = PreviewFrameSize(nAreaWidth, nAreaHeight);
    // Rows of 24-bit pixels fill whole 32-bit words.
    m_nFrameWidth = RoundFrameWidth(frame.nWidth);
    // A width of 718 becomes 720; the height is kept as it is.
    m_nFrameHeight = frame.nHeight;
    // The events are reset before any worker starts, so no worker sees the previous run's sets.
    m_stop.Reset();
    m_renderDone.Reset();
    m_audioDone.Reset();
    m_loaderDone.Reset();
    m_bSlidesDone = m_bAudioDone = false;
    // The wait thread watches only the audio, loader and render events.
    m_waitThread = std::thread([this] {
        SlideshowPreviewWaitProc({{&m_audioDone, &m_loaderDone, &m_renderDone}, WM_PREVIEW_SLIDES_DONE});
    });

    m_pSource = m_ports.fnMakeSource ? m_ports.fnMakeSource(*pAlbum)
                                     : std::make_unique<CAlbumSlideSource>(*pAlbum, m_ports.pPhotoCache);
    // StartIndex reads m_pAlbum, so this must come after the album is assigned above.
    m_queue.Start(m_pSource.get(), &m_stop, &m_loaderDone, &m_renderDone, m_nFrameWidth, m_nFrameHeight, StartIndex());
    // Blocks until the look-ahead is full, so the renderer starts with its first two slides
    // already ready.
    m_queue.WaitUntilFilled();
    // With no audio port, or a failed start, audio is marked done at once so the wait thread can
    // still finish.
    if (!m_ports.pAudio || !m_ports.pAudio->StartAlbum(pAlbum, MusicStartMs(), &m_stop, &m_audioDone))
        m_audioDone.Set();
    m_renderThread = std::thread([this] { SlideshowPreviewRenderProc(); });
    return 1;
}

void CSlideshowPlayer::Stop()
{
    // Stops re-entry from a message pumped while this Stop is waiting.
    if (m_bStopping)
        return;
    m_bStopping = true;
    StopAndWait();
    // The menu's own players are stopped once its thread no longer draws with them.
    if (IsMenuMode())
        m_ports.pMenu->StopPlaying();
    m_bStopping = false;
    // Afterwards, the parent is sent a position of 0 out of 100.
    m_ports.fnPostParent(WM_PREVIEW_POSITION, 0, 100);
}

void CSlideshowPlayer::StopAndWait()
{
    m_stop.Set();
    WaitForWorkers();
}

void CSlideshowPlayer::WaitForLoader()
{
    // Blocks until a slide is ready, every slide is loaded, the loader has stopped, or m_stop is
    // set.
    m_queue.WaitUntilAhead(m_stop);
}

bool CSlideshowPlayer::IsPreviewRunning() const
{
    return !m_renderDone.IsSet() || !m_menuDone.IsSet();
}

void CSlideshowPlayer::WaitForWorkers()
{
    // A call from a pumped message returns at once instead of nesting a second wait.
    if (m_bWaiting)
        return;
    m_bWaiting = true;
    // The workers' posted messages keep flowing while the owner waits; input does not (the pump's
    // own rule), so nothing the user does can start a preview in the middle of a stop. Nothing is
    // pumped for a worker that has already ended: a stop of an idle player (a page being shown, say)
    // must not run other windows' events in the middle of its caller.
    for (CEvent* pEvent : {&m_renderDone, &m_audioDone, &m_loaderDone, &m_menuDone}) {
        if (!m_ports.fnPump) {
            pEvent->Wait();
            continue;
        }
        // Wait(0) only tests the event. Each pass pumps once and then waits up to 10 ms.
        while (!pEvent->Wait(0)) {
            m_ports.fnPump();
            pEvent->Wait(kWorkerPollMs);
        }
    }
    // Threads are joined only after every done event is set, so the joins do not stall the owner's
    // thread.
    JoinWorkers();
    m_bWaiting = false;
}

void CSlideshowPlayer::JoinWorkers()
{
    if (m_renderThread.joinable())
        m_renderThread.join();
    if (m_waitThread.joinable())
        m_waitThread.join();
    if (m_menuThread.joinable())
        m_menuThread.join();
    // The loader is stopped last. By now render-done is set, so a loader waiting in FinishLoader
    // can finish.
    m_queue.StopLoader(m_ports.fnPump);
}

void CSlideshowPlayer::OnSlidesDone()
{
    m_bSlidesDone = true;
    m_ports.fnPostParent(WM_PREVIEW_COMMAND, kPreviewFinishedAll, 0);
}

void CSlideshowPlayer::OnAudioDone()
{
    m_bAudioDone = true;
    // The music finish is reported only for albums with a non-zero transition duration type, and
    // only after the slides are done.
    if (m_pAlbum && m_pAlbum->Get_dwTransDurationType() != 0 && m_bSlidesDone)
        m_ports.fnPostParent(WM_PREVIEW_COMMAND, kPreviewFinishedMusic, 0);
}

void CSlideshowPlayer::SlideshowPreviewWaitProc(const PreviewWaitRecord& record)
{
    for (CEvent* pEvent : record.events)
        pEvent->Wait();
    // A stopped preview posts nothing.
    if (!m_stop.IsSet())
        m_ports.fnPostSelf(record.nMessage, 0, 0);
}

void CSlideshowPlayer::SlideshowPreviewRenderProc()
{
    if (m_ports.pPhotoCache) {
        // The photo cache is paused for the whole render and told the frame size. It is resumed
        // only after render-done.
        m_ports.pPhotoCache->SetPaused(1);
        m_ports.pPhotoCache->m_nTargetWidth = m_nFrameWidth;
        m_ports.pPhotoCache->m_nTargetHeight = m_nFrameHeight;
    }
    // Seeds the random choice of transitions from the clock.
    m_random.seed(static_cast<uint32_t>(m_ports.pClock->NowMs()));
    m_nFrame = 0;
    m_nFinishedMs = 0;
    {
        const std::lock_guard lock(m_indexLock);
        m_nCurrent = StartIndex();
    }
    m_nLastSlide = m_nCurrent;
    // Engine 1 carries the first real slide, and engine 0 carries the blank frame it blends from.
    m_nCarrier = 1;
    for (auto& pEngine : m_engines)
        pEngine = std::make_unique<CPanZoomExIPP>();
    m_ports.pSink->OpenView(m_nFrameWidth, m_nFrameHeight);

    // Returns false when two slides cannot be popped; then no title, slideshow or credits play.
    const bool bSlides = SetUpStartSlide();
    CAlbumEffect& effect = m_pAlbum->GetAlbumEffect();
    CDVDProject* pProject = m_pAlbum->GetProject();
    effect.SetDefaultText(m_pAlbum->Get_strAlbumName(), pProject ? pProject->GetMainProgramName() : "", kWebSite);
    effect.Init(m_nFrameWidth, m_nFrameHeight, kPreviewFps);

    int nResult = 0;
    const bool bWhole = m_bFromStart || IsMenuMode();
    // The title plays when the whole album or a menu is playing, or when the title is active, and
    // only if the effect has a title.
    if (bSlides && !m_stop.IsSet() && (bWhole || m_pAlbum->Get_bTitleActive()) && effect.HasTitleEffect())
        nResult = PlaySequence(true);
    // The slideshow loop ends on a stop (result 1) or when RenderNextPreviewFrame reports that the
    // last slide has finished (result 0).
    if (bSlides && !m_stop.IsSet() && (bWhole || m_pAlbum->Get_bTitleActive() || m_pAlbum->Get_pActiveDVDImage())) {
        if (effect.HasAlbumTheme())
            effect.StartEffect();
        m_ports.pTicker->Start();
        m_nSlidesStartMs = m_ports.pClock->NowMs();
        nResult = 0;
        for (;;) {
            if (!m_ports.pTicker->WaitTick(m_stop)) {
                nResult = 1;
                break;
            }
            if (RenderNextPreviewFrame())
                break;
        }
        if (effect.HasAlbumTheme())
            effect.StopEffect();
    }
    // Credits follow only when nothing has stopped and the earlier parts returned 0.
    if (m_stop.IsSet())
        nResult = 1;
    else if (bSlides && nResult == 0 && effect.HasCreditEffect())
        nResult = PlaySequence(false);
    m_nRenderResult = nResult;
    ReleaseRenderState();
    // Render-done is set after the slides are released, and FinishLoader waits for it before
    // freeing the pool.
    m_renderDone.Set();
    if (m_ports.pPhotoCache)
        m_ports.pPhotoCache->SetPaused(0);
}

void CSlideshowPlayer::ReleaseRenderState()
{
    m_nFrame = 0;
    m_nLastSlide = m_nCurrent;
    {
        const std::lock_guard lock(m_indexLock);
        m_nCurrent = 0;
    }
    m_queue.ReleaseSlide(m_pCurImage);
    m_queue.ReleaseSlide(m_pNextImage);
    m_pCurImage = m_pNextImage = nullptr;
    m_pTransition.reset();
    for (auto& pEngine : m_engines)
        pEngine.reset();
    m_ports.pSink->ReleaseView();
}

// Plays title or credit frames, one per tick, and returns 1 if stopped partway, otherwise 0.
// Restarting the ticker makes the first frame wait one full tick.
int CSlideshowPlayer::PlaySequence(bool bTitle)
{
    CAlbumEffect& effect = m_pAlbum->GetAlbumEffect();
    if (bTitle)
        effect.StartTitleEffect();
    else
        effect.StartCreditEffect();
    const int n = bTitle ? effect.GetTitleFrameCount() : effect.GetCreditFrameCount();
    m_ports.pTicker->Start();
    int nResult = 0;
    for (int k = 0; k < n; ++k) {
        if (!m_ports.pTicker->WaitTick(m_stop)) {
            nResult = 1;
            break;
        }
        ShowPreviewFrame(bTitle ? effect.GetOneTitleFrame() : effect.GetOneCreditFrame());
    }
    if (bTitle)
        effect.StopTitleEffect();
    else
        effect.StopCreditEffect();
    return nResult;
}

void CSlideshowPlayer::ShowPreviewFrame(const uint8_t* pFrame)
{
    if (!pFrame)
        return;
    // The sequence's frames are bottom-up rows of 24-bit pixels, 3 x width bytes each, as our images.
    CxImage frame;
    const auto nWidth = static_cast<uint32_t>(m_nFrameWidth);
    // The width is a multiple of 4, so each row of 3 × width bytes fills whole 32-bit words; for
    // example, 720 gives 2160.
    if (frame.CreateFromArray(pFrame, nWidth, static_cast<uint32_t>(m_nFrameHeight), 24, nWidth * 3))
        m_ports.pSink->ShowFrame(frame);
}

bool CSlideshowPlayer::SetUpStartSlide()
{
    bool bEnd = false;
    m_pCurImage = m_queue.PopReadySlide(bEnd);
    m_pNextImage = m_queue.PopReadySlide(bEnd);
    // The first pop is the blank frame the loader queues, and the second is the start slide.
    if (!m_pCurImage || !m_pNextImage)
        return false;
    const int s = m_nCurrent;
    SetUpTransition(s);
    // The incoming slide's span covers its own transition, its hold and the next transition:
    // (One(s) + Two(s) + One(s+1)) × kPreviewFps frames.
    const int nSpan = (One(s + 1) + Two(s) + One(s)) * kPreviewFps;
    // The blank frame gets a still engine, since bStill forces pan-zoom 0 and the -1 index is
    // never read.
    SetUpEngine(*m_engines[0], m_nSpans[0], *m_pCurImage, -1, nSpan, true);
    SetUpEngine(*m_engines[1], m_nSpans[1], *m_pNextImage, s, nSpan, false);
    m_nTransFrames = One(s) * kPreviewFps;
    m_nEndFrame = (Two(s) + One(s)) * kPreviewFps;
    return true;
}

void CSlideshowPlayer::SetUpTransition(int nIndex)
{
    CreateTransitionProc pfnCreate = FindTransitionFactory(m_pAlbum->Get_strTransName(nIndex));
    // A missing or unknown transition name picks a random one. With no factories at all, there is
    // no transition, and the slide simply cuts in.
    if (!pfnCreate && !m_factories.empty())
        pfnCreate = m_factories[m_random() % m_factories.size()];
    m_pTransition.reset(pfnCreate ? pfnCreate() : nullptr);
    if (!m_pTransition)
        return;
    _tagTransWorkParam param;
    param.nMode = static_cast<int>(ERenderMode::Preview);
    param.nWidth = m_nFrameWidth;
    param.nHeight = m_nFrameHeight;
    param.nTotalFrames = One(nIndex) * kPreviewFps;
    param.nReserved = 10;
    param.clrBackground = static_cast<int32_t>(m_pAlbum->Get_clrBackground());
    m_pTransition->SetTransWorkParam(param);
}

void CSlideshowPlayer::SetUpEngine(CPanZoomEx& engine, int& nSpan, CxImage& source, int nIndex, int nSpanFrames,
                                   bool bStill)
{
    _tagPanZoomWorkParamEx param;
    // A value of -1 picks a random or default preset, -2 lays a saved per-photo setting over the
    // default, and any other value picks a preset modulo the preset count.
    const int nPanZoom = bStill ? 0 : m_pAlbum->Get_nPanZoom(nIndex);
    if (nPanZoom == -1) {
        int nPreset = 0;
        if (m_pAlbum->Get_bAutoPanZoom())
            CPanZoomEx::GetRandomPanZoom_PresetValue(nPreset, param);
        else
            CPanZoomEx::GetPanZoomType_PresetValue(0, param);
    } else if (nPanZoom == -2) {
        CPanZoomEx::GetPanZoomType_PresetValue(0, param);
        if (const _tagPhotoPanZoomSaveParam* pSaved = m_pAlbum->GetpPhotoPanZoomSaveParam(nIndex))
            _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(param, *pSaved);
    } else {
        int nMoves = 0;
        CPanZoomEx::GetPanZoomType_PresetValue(nPanZoom % std::max(1, CPanZoomEx::GetPanZoomType_PresetCount()), nMoves,
                                               param);
    }
    CDVDProject* pProject = m_pAlbum->GetProject();
    // Without a project, anti-flicker filtering is on.
    param.bFilterBox = pProject ? pProject->GetOptionsData()->optTVData.bAntiFlicker : 1;
    param.nWidth = m_nFrameWidth;
    param.nHeight = m_nFrameHeight;
    param.nFrames = std::max(1, nSpanFrames);
    param.clrBackground = static_cast<int32_t>(m_pAlbum->Get_clrBackground());
    param.pOrgXImage = &source;
    engine.SetPanZoomExWorkParam(param);
    // The span actually used, never below 1, is kept for StepEngine's clamp.
    nSpan = param.nFrames;
}

// A slide's motion is set up for its own span; the frames asked of the outgoing slide can lie past it
// (its span counts the transition before it, not the one after the next slide), so they hold its last
// state rather than run off the motion.
CxImage* CSlideshowPlayer::StepEngine(CPanZoomEx& engine, int nSpan, int k)
{
    // A frame past the span gives the last state, and a negative frame gives the first.
    return engine.StepIt(std::clamp(k, 0, nSpan));
}

bool CSlideshowPlayer::RenderNextPreviewFrame()
{
    // p counts frames within the current slide. The first m_nTransFrames frames blend the outgoing
    // engine into the incoming one.
    const int p = m_nFrame;
    const int i = m_nCurrent;
    CPanZoomEx& incoming = *m_engines[m_nCarrier];
    CPanZoomEx& outgoing = *m_engines[1 - m_nCarrier];
    if (p < m_nEndFrame) {
        if (p < m_nTransFrames && m_pTransition) {
            // h is where the outgoing slide's transition-in and hold end. With a hold of 3 and a
            // transition of 1, h is 4 × kPreviewFps, so frame p of this transition is frame h + p
            // of the outgoing motion.
            const int h = (Two(i - 1) + One(i - 1)) * kPreviewFps;
            CxImage* pOut = StepEngine(outgoing, m_nSpans[1 - m_nCarrier], h + p);
            CxImage* pIn = StepEngine(incoming, m_nSpans[m_nCarrier], p);
            if (pOut && pIn)
                m_pTransition->SetImages(pOut, pIn);
            ShowSlideFrame(m_pTransition->StepIt(p));
        } else {
            ShowSlideFrame(StepEngine(incoming, m_nSpans[m_nCarrier], p));
        }
        // Lag is the time since the slides began, less where frame p is due and the time of
        // finished slides. Being 130 ms late skips to p + 4, which is lround(2.6) + 1.
        const int64_t nLag = std::max<int64_t>(0, m_ports.pClock->NowMs() - m_nSlidesStartMs -
                                                      int64_t{p} * kPreviewTickMs - m_nFinishedMs);
        m_nFrame = p + FramesToAdvance(nLag);
    } else {
        bool bEnd = false;
        CxImage* pImage = m_queue.PopReadySlide(bEnd);
        if (!pImage) {
            // Once the last slide has finished, the loop ends by returning true.
            if (bEnd)
                return true;
            // The loader is behind: the slide plays again from its transition. The replay counts its
            // clock from now; measured from the slide's first start, every frame of it would be late,
            // and the lag would jump each tick past the end, showing the transition's first frame.
            m_nFinishedMs = m_ports.pClock->NowMs() - m_nSlidesStartMs;
            m_nFrame = 0;
        } else {
            ChangeSlide(pImage);
        }
    }
    PostPosition();
    return false;
}

void CSlideshowPlayer::ChangeSlide(CxImage* pNextImage)
{
    const int i = m_nCurrent;
    // The next transition is set up for slide i+1, and the finished slide's hold and transition
    // are added to the elapsed time.
    SetUpTransition(i + 1);
    m_nFinishedMs += int64_t{Two(i) + One(i)} * 1000;
    m_queue.ReleaseSlide(m_pCurImage);
    m_pCurImage = m_pNextImage;
    m_pNextImage = pNextImage;
    // The outgoing slide's image is released, and the engine that carried it two changes ago takes
    // the newly popped slide. The old carrier becomes the outgoing engine.
    const int nFree = 1 - m_nCarrier;
    SetUpEngine(*m_engines[nFree], m_nSpans[nFree], *m_pNextImage, i + 1,
                (Two(i + 1) + One(i + 1) + One(i)) * kPreviewFps, false);
    m_nCarrier = nFree;
    {
        const std::lock_guard lock(m_indexLock);
        m_nCurrent = i + 1;
    }
    // Lag still left after the finished slides trims the new slide's frames.
    const int64_t nLag = std::max<int64_t>(0, m_ports.pClock->NowMs() - m_nSlidesStartMs - m_nFinishedMs);
    const SlideFrames frames = SlideFramesAfterChange(One(i + 1), Two(i + 1), nLag);
    m_nTransFrames = frames.nTransFrames;
    m_nEndFrame = frames.nEndFrame;
    m_nFrame = 0;
}

void CSlideshowPlayer::ShowSlideFrame(CxImage* pFrame)
{
    if (!pFrame || !pFrame->IsValid())
        return;
    if (m_pAlbum->GetAlbumEffect().HasAlbumTheme())
        m_pAlbum->GetAlbumEffect().AddEffect(*pFrame, 0);
    m_ports.pSink->ShowFrame(*pFrame);
}

void CSlideshowPlayer::PostPosition()
{
    const int i = m_nCurrent;
    // Position in frames is the slideshow length up to the previous slide plus the frames into
    // this one. The total is the whole slideshow's length.
    const int nPosition = m_nFrame + (i > 0 ? m_pAlbum->Get_nSlideshowLen(i - 1) * kPreviewFps : 0);
    const int nTotal = m_pAlbum->Get_nSlideshowLen(-1) * kPreviewFps;
    m_ports.fnPostParent(WM_PREVIEW_POSITION, static_cast<WPARAM>(nPosition), nTotal);
}
