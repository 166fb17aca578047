/*
 * Plays a movie album as a live preview inside a video window and reports its state to the parent
 * window by posted messages. PlayMovieAlbum checks the album, has RebuildTimeline and RenderAlbum
 * build a fresh timeline and graph, then seeks to the start and runs it. Each picture arrives on
 * the graph's thread in a callback that holds it until its timestamp, flips it upright and queues
 * it to the window's thread through SetFrame. Stop, a zero WM_PAGE_SHOWN and the graph's
 * completion event all stop the graph, clear the picture and post idle. m_bStopping is shared with
 * the callback thread and cuts its waits short, so it is set before any graph is stopped or
 * destroyed.
 */
#include "preview/video_album_preview_wnd.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/timeline_preview.h"
#include "korrin/timeline_project.h"
#include "media/filter_graph.h"
#include "previewcore/preview_messages.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/ctrl_id.h"
#include "ui/main_window_broadcasts.h"
#include "ui/message_event.h"
#include "core/clock.h"

#include <QMetaObject>
#include <QPainter>

#include <chrono>
#include <thread>

namespace {

// A sample is held back at most this long at a time, so that a stop is not kept waiting.
constexpr int64_t kMaxHoldMs = 50;

} // namespace

CVideoAlbumPreviewWnd::CVideoAlbumPreviewWnd(int bMenu, QWidget* parent) : CVideoWindow(parent), m_bMenu(bMenu)
{
    // PostToParent needs m_hParent, so without a parent no message is ever posted, including this
    // first idle state.
    ui::SetCtrlId(this, IDD);
    m_hSelf = ui::WindowHandle(this);
    if (parent)
        m_hParent = ui::WindowHandle(parent);
    PostToParent(WM_VIDEO_PREVIEW_STATE, kVideoPreviewIdle, 0);
}

CVideoAlbumPreviewWnd::~CVideoAlbumPreviewWnd()
{
    // The graph's threads end before the window they post to.
    m_bStopping = true;
    // m_bStopping is already true here, so a callback still waiting on the graph's thread stops
    // sleeping and returns while the graph is torn down.
    m_pTimeline.reset();
}

void CVideoAlbumPreviewWnd::PostToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    if (m_hParent)
        PostMessage(m_hParent, nMessage, wParam, lParam);
}

void CVideoAlbumPreviewWnd::PlayMovieAlbum(CDVDAlbumBase* pAlbum)
{
    // A non-null album that is not a movie album is stored as null, so the later checks treat it
    // like no album at all.
    m_pAlbum = pAlbum && pAlbum->IsMovieAlbum() ? static_cast<CDVDAlbumMovie*>(pAlbum) : nullptr;
    if (!m_pAlbum || m_pAlbum->Get_nVideoItemCount() == 0)
        return;
    // A play while a run is on returns before RebuildTimeline, so the running graph is never
    // replaced under itself.
    if (m_bRunning || FAILED(RebuildTimeline()))
        return;
    CTimelinePreview* pGraph = GetGraph();
    // If the seek or run fails, m_bRunning stays false and no playing state is posted.
    if (FAILED(pGraph->Seek(0)) || FAILED(pGraph->Run()))
        return;
    m_bRunning = true;
    PostToParent(WM_VIDEO_PREVIEW_STATE, kVideoPreviewPlaying, 0);
}

HRESULT CVideoAlbumPreviewWnd::RebuildTimeline()
{
    // A new timeline for every play: the clips may have changed since the last one.
    m_pTimeline.reset();
    auto pTimeline = std::make_unique<CTimelineProject>();
    const HRESULT hr = RenderAlbum(*pTimeline);
    if (FAILED(hr))
        return hr;
    m_pTimeline = std::move(pTimeline);
    return S_OK;
}

HRESULT CVideoAlbumPreviewWnd::RenderAlbum(CTimelineProject& timeline)
{
    if (!m_pAlbum || !m_pAlbum->AddStaffToTimeline(timeline, 1, 0))
        return E_FAIL;
    if (CDVDProject* pProject = GetGlobalDVDProject()) {
        const _TV_OPTIONS_DATA& tv = pProject->GetOptionsData()->optTVData;
        // Without a global project the shape is not set and the timeline builds with whatever it
        // already holds.
        timeline.SetDiscGroupShape(tv.bPAL, tv.nCorrection);
    }
    if (const HRESULT hr = timeline.BuildTimeline(); FAILED(hr))
        return hr;
    const int nWidth = timeline.GetGroupFrameWidth();
    const int nHeight = timeline.GetGroupFrameHeight();
    // -1 tells the callback that no sample has yet anchored the clock; clearing m_bStopping keeps
    // a previous stop from cutting this run's waits short.
    m_nRunStartMs = -1;
    m_bStopping = false;
    // On the graph's thread: each picture is held until its time, then handed to the window.
    auto onFrame = [this, nWidth, nHeight](CMediaSample& sample) -> HRESULT {
        const int64_t nStride = Rgb24Stride(nWidth);
        // A sample smaller than a whole frame (stride times height) is dropped, but S_OK keeps the
        // graph running.
        if (nWidth <= 0 || nHeight <= 0 || sample.cbData < static_cast<uint64_t>(nStride) * nHeight)
            return S_OK;
        const auto Now = [] { return static_cast<int64_t>(NowMs()); };
        // tStart / 10000 is compared with NowMs, so tStart counts 100 ns units. For example, a
        // first sample with tStart 20000000 (2 s) arriving at Now 5000 anchors the run at 3000, so
        // a later sample with tStart 25000000 is held until Now reaches 5500.
        if (m_nRunStartMs < 0)
            m_nRunStartMs = Now() - sample.tStart / 10000;
        // The wait is slept in slices of at most kMaxHoldMs, rechecking m_bStopping between them;
        // a sample that is already late (nWait not above zero) goes out at once.
        for (int64_t nWait = m_nRunStartMs + sample.tStart / 10000 - Now(); nWait > 0 && !m_bStopping;
             nWait = m_nRunStartMs + sample.tStart / 10000 - Now())
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(nWait, kMaxHoldMs)));
        // Bottom-up rows of BGR pixels.
        const QImage frame =
            QImage(sample.pData, nWidth, nHeight, static_cast<qsizetype>(nStride), QImage::Format_BGR888).mirrored();
        // The queued call runs SetFrame on the window's thread, not on the graph's.
        QMetaObject::invokeMethod(
            this, [this, frame] { SetFrame(frame); }, Qt::QueuedConnection);
        return S_OK;
    };
    if (const HRESULT hr = timeline.RenderIt(onFrame, m_hSelf); FAILED(hr))
        return hr;
    // A render that reports success but leaves no graph builder counts as a failure.
    return timeline.GetGraphBuilder() ? S_OK : E_FAIL;
}

CTimelinePreview* CVideoAlbumPreviewWnd::GetGraph() const
{
    return m_pTimeline ? m_pTimeline->GetGraphBuilder() : nullptr;
}

void CVideoAlbumPreviewWnd::Stop()
{
    if (CTimelinePreview* pGraph = GetGraph()) {
        // Set before the graph's Stop, so a callback that is holding a sample is released instead
        // of keeping the stop waiting.
        m_bStopping = true;
        pGraph->Stop();
    }
    // The flag is cleared and both messages are posted even when nothing was playing.
    m_bRunning = false;
    ClearFrame();
    PostToParent(WM_VIDEO_PREVIEW_STOPPED, 0, 0);
    PostToParent(WM_VIDEO_PREVIEW_STATE, kVideoPreviewIdle, 0);
}

void CVideoAlbumPreviewWnd::OnGraphEvent(long nCode)
{
    // Completion is ignored unless a run is on, so a completion that arrives after a Stop posts no
    // ended message.
    if (nCode == EC_COMPLETE && m_bRunning)
        OnPlaybackComplete();
}

void CVideoAlbumPreviewWnd::OnPlaybackComplete()
{
    m_bStopping = true;
    // No null check is made: m_bRunning is only set after a graph has run, and while it is set
    // PlayMovieAlbum never rebuilds the timeline.
    GetGraph()->Stop();
    m_bRunning = false;
    ClearFrame();
    // The window asks for Play again: the bars go back to idle, as after a stop.
    PostToParent(WM_VIDEO_PREVIEW_ENDED, 0, 0);
    PostToParent(WM_VIDEO_PREVIEW_STATE, kVideoPreviewIdle, 0);
}

bool CVideoAlbumPreviewWnd::event(QEvent* event)
{
    // Only message events are handled here; every other event goes to the base window.
    if (event->type() != ui::MessageEvent::EventType())
        return CVideoWindow::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    // wParam carries the graph's event code.
    case WM_TIMELINE_GRAPH_NOTIFY: OnGraphEvent(static_cast<long>(message.wParam)); return true;
    case WM_PAGE_SHOWN:
        // Only a zero wParam stops the preview; other values are taken without action.
        if (message.wParam == 0)
            Stop();
        return true;
    default: return CVideoWindow::event(event);
    }
}

void CVideoAlbumPreviewWnd::paintEvent(QPaintEvent* event)
{
    // While running, or in menu mode, the base window draws the video; otherwise a black area with
    // the centred hint is painted.
    if (m_bRunning || m_bMenu) {
        CVideoWindow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(LoadLangString(IDS_PRESS_PLAY_TO_PREVIEW)));
}
