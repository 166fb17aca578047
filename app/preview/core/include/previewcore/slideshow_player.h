// The slideshow preview without its window: the theme's title, every slide with its pan/zoom motion
// and its transition, and the credits, at 20 frames a second, with the album's music. Given a disc
// menu, it also plays the menu's current page with the menu's music, moves a highlight over the
// page's items like a remote control and plays the albums they lead to. A render thread
// paced by the ticker draws the frames into the sink; the slide queue decodes ahead; a waiter thread
// reports the end. Everything it tells its owner goes through posted messages (preview_messages.h):
// to the parent, and to itself for the owner to hand back (OnSlidesDone, OnAudioDone) on its thread.
#pragma once

#include "core/event.h"
#include "fadrix/transition_library.h"
#include "previewcore/preview_ports.h"
#include "previewcore/preview_slide_queue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

class CDVDAlbumImage;
class CDVDMenu;
class CDVDProject;
class CPanZoomEx;
class CPhotoCache;
class CTransition;

class CSlideshowPlayer {
public:
    struct Ports {
        IPreviewClock* pClock = nullptr;
        IPreviewTicker* pTicker = nullptr;
        IPreviewFrameSink* pSink = nullptr;
        IPreviewAudio* pAudio = nullptr;
        PreviewPost fnPostParent;
        PreviewPost fnPostSelf;
        // Called while the owner's thread waits for the workers; may be empty.
        PreviewPump fnPump;
        // Paused while the preview renders; may be null.
        CPhotoCache* pPhotoCache = nullptr;
        // Where the queue decodes an album's photos from; empty: the album's own files.
        std::function<std::unique_ptr<IPreviewSlideSource>(CDVDAlbumImage&)> fnMakeSource;
        // The disc menu of the menu mode; null: the album preview.
        CDVDMenu* pMenu = nullptr;
        // Runs a slow step of the menu (laying out a page) while the owner shows that it is busy; may
        // be empty.
        std::function<void(const std::function<void()>&)> fnBusy;
    };

    explicit CSlideshowPlayer(Ports ports);
    // Stops and waits for every worker.
    ~CSlideshowPlayer();
    CSlideshowPlayer(const CSlideshowPlayer&) = delete;
    CSlideshowPlayer& operator=(const CSlideshowPlayer&) = delete;

    // True: the whole album from its title; false: from the album's active item.
    void SetFromStart(bool bFromStart) { m_bFromStart = bFromStart; }
    // Posts WM_PREVIEW_PLAY_REQUESTED, stops, and plays a photo album of the project; a video album is
    // handed to the parent (WM_PREVIEW_PLAY_VIDEO_ALBUM). 0 for an index beyond the albums.
    int PlayAlbumAt(CDVDProject& project, int nIndex, int nAreaWidth, int nAreaHeight);
    // Starts the preview of a photo album in a video area of that size, stopping one still running; 0
    // while a stop is waiting for the workers (a play then would start a second set of them).
    int PlayAlbum(CDVDAlbumImage* pAlbum, int nAreaWidth, int nAreaHeight);
    // Stops any preview, waits for all workers and posts WM_PREVIEW_POSITION (0, 100).
    void Stop();
    // Signals the stop and waits for all workers, telling no one.
    void StopAndWait();
    bool IsPreviewRunning() const;
    // Waits until the loader has a slide ready, has none left to decode or has stopped. Stepped time
    // calls it before each tick, so that frames are those of a loader keeping pace.
    void WaitForLoader();

    // The handlers of the messages the player posts to itself.
    void OnSlidesDone();
    void OnAudioDone();

    // --- Menu mode: none of these does anything without a menu ---
    // Lays out the menu's current page and plays it until its music ends.
    void PlayMenu();
    void SelectNextMenuButton();
    void SelectPreviousMenuButton();
    // Plays the highlighted album, or turns to the page its highlighted button leads to.
    void ActivateMenuButton(CDVDProject& project, int nAreaWidth, int nAreaHeight);
    // While the menu plays, activates the highlighted item; otherwise tells the parent
    // (WM_PREVIEW_MENU_RESTART) and plays the menu.
    void OnMenuEnter(CDVDProject& project, int nAreaWidth, int nAreaHeight);
    // The menu's music and thread ended: the first album or the menu again, as the project says.
    void OnMenuDone(CDVDProject& project, int nAreaWidth, int nAreaHeight);
    // The page hosting the preview was shown or hidden.
    void OnPageShown(bool bShown);
    // Stops, moves to the page before (-1) or after (+1) and plays it from its first item.
    void TurnMenuPage(int nDelta);
    bool IsMenuPlaying() const { return !m_menuDone.IsSet(); }
    bool IsMenuMode() const { return m_ports.pMenu != nullptr; }
    int GetMenuHighlight() const { return m_nHighlight; }
    void SetMenuHighlight(int nHighlight) { m_nHighlight = nHighlight; }
    // Set while the menu page is what the preview shows; an album played clears it.
    bool IsMenuShown() const { return m_bMenuShown; }
    void SetMenuShown(bool bShown) { m_bMenuShown = bShown; }
    // After a project was opened the album pointer is stale.
    void ForgetAlbum() { m_pAlbum = nullptr; }

    // The slide that was current when the render thread ended (the start slide while it runs).
    int GetLastSlideIndex() const { return m_nLastSlide; }
    // The frame size of the last start.
    int GetFrameWidth() const { return m_nFrameWidth; }
    int GetFrameHeight() const { return m_nFrameHeight; }
    // How the last render thread ended: 0 finished, 1 stopped, 2 the ticker failed.
    int GetRenderResult() const { return m_nRenderResult; }
    const CEvent& RenderDoneEvent() const { return m_renderDone; }
    const CEvent& MenuDoneEvent() const { return m_menuDone; }

private:
    struct TransitionDeleter {
        void operator()(CTransition* p) const;
    };
    // What the waiter thread waits for, and the message it then posts to the player.
    struct PreviewWaitRecord {
        std::vector<CEvent*> events;
        UINT nMessage = 0;
    };

    int StartIndex() const;
    uint32_t MusicStartMs() const;
    void SlideshowPreviewRenderProc();
    // Waits for the events, then posts the message to itself unless a stop was asked for.
    void SlideshowPreviewWaitProc(const PreviewWaitRecord& record);
    void MenuPreviewRenderProc();
    // The menu thread's picture of a frame and the mask of the highlighted button.
    struct MenuFrame;
    // Frame k of the menu page, the highlighted button drawn over it through its mask, to the sink.
    void DrawMenuPreviewFrame(MenuFrame& frame, int k);
    void RunBusy(const std::function<void()>& fnStep);
    void WaitForWorkers();
    void JoinWorkers();

    // One run of theme frames (title or credits): 0 done, 1 stopped, 2 the ticker failed.
    int PlaySequence(bool bTitle);
    void ShowPreviewFrame(const uint8_t* pFrame);
    // Sets up the blank frame and the start slide; false when the queue cannot give them.
    bool SetUpStartSlide();
    // One tick of the slides; true when the album is finished.
    bool RenderNextPreviewFrame();
    void ShowSlideFrame(CxImage* pFrame);
    void ChangeSlide(CxImage* pNextImage);
    void SetUpTransition(int nIndex);
    void SetUpEngine(CPanZoomEx& engine, int& nSpan, CxImage& source, int nIndex, int nSpanFrames, bool bStill);
    static CxImage* StepEngine(CPanZoomEx& engine, int nSpan, int k);
    void PostPosition();
    void ReleaseRenderState();

    int One(int i) const;
    int Two(int i) const;

    Ports m_ports;
    CDVDAlbumImage* m_pAlbum = nullptr;
    std::atomic<bool> m_bFromStart = false; // set by the owner while an old render thread may still read it
    int m_nFrameWidth = 480;
    int m_nFrameHeight = 360;

    CPreviewSlideQueue m_queue{5, 2};
    std::unique_ptr<IPreviewSlideSource> m_pSource;

    CEvent m_stop{CEvent::Mode::ManualReset, false};
    CEvent m_renderDone{CEvent::Mode::ManualReset, true};
    CEvent m_audioDone{CEvent::Mode::ManualReset, true};
    CEvent m_loaderDone{CEvent::Mode::ManualReset, true};
    CEvent m_menuDone{CEvent::Mode::ManualReset, true};

    bool m_bWaiting = false;  // the wait guard
    bool m_bStopping = false; // Stop is waiting: a play now is refused
    bool m_bSlidesDone = false;
    bool m_bAudioDone = false;
    std::thread m_renderThread;
    std::thread m_waitThread;
    std::thread m_menuThread;
    std::atomic<int> m_nHighlight = 0; // moved on the owner's thread, read by the menu thread
    bool m_bMenuShown = true;

    // The render thread's state.
    std::vector<CreateTransitionProc> m_factories;
    std::unique_ptr<CTransition, TransitionDeleter> m_pTransition;
    std::unique_ptr<CPanZoomEx> m_engines[2];
    int m_nSpans[2] = {0, 0};
    int m_nCarrier = 1; // the engine of the current slide
    int m_nFrame = 0;
    mutable std::mutex m_indexLock;
    int m_nCurrent = 0;
    std::atomic<int> m_nLastSlide = 0;
    std::atomic<int> m_nRenderResult = 0;
    CxImage* m_pCurImage = nullptr;  // the outgoing slide's picture
    CxImage* m_pNextImage = nullptr; // the current slide's picture
    int64_t m_nSlidesStartMs = 0;
    int m_nTransFrames = 0;
    int m_nEndFrame = 0;
    int64_t m_nFinishedMs = 0;
    std::minstd_rand m_random;
};
