// Turns one photo album into the picture stream of its slideshow: the theme's title, every photo with
// its pan/zoom motion and the transition into it in the theme's animation, and the theme's credits,
// each frame written as YUV4MPEG2 into the output (the encoder's named
// pipe). The work runs on a thread of its own, which sets up the photos in order and writes the
// frames in order while a pool of workers draws and converts them side by side, and loads the next
// photos ahead on a thread of their own; the job waits for the done event and stops it through the
// stop event.
#pragma once

#include "core/event.h"
#include "core/messages.h"
#include "cximage/ximage.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CDVDAlbumImage;
class CPhotoCache;
class CPanZoomEx;
class CPlenova;
class CSlideFramePool;
struct SlideSetup;

// Posted while rendering: wParam frames written so far, lParam frames of the phase.
constexpr UINT WM_ALBUM_RENDER_PROGRESS = 2345;

struct AlbumRenderStartParam {
    CDVDAlbumImage* pAlbum = nullptr;
    HWND hNotifyWnd = 0;
    CEvent* hStopEvent = nullptr;
    CEvent* hDoneEvent = nullptr;
    int hOutput = -1; // a descriptor the renderer owns from Start on and always closes
    int nReserved = 0;
    int nMode = 0;       // 0 the disc jobs
    int bDisconnect = 0; // the output is a named pipe: flush it before closing
    // Without hOutput: called on the render thread, once the first photo is loaded and its frames are
    // being drawn, for the output (the encoder may still be starting); -1 ends the render as a missing
    // output does.
    std::function<int()> fnOpenOutput;
};

class CAlbumFrameRenderer {
public:
    explicit CAlbumFrameRenderer(int bWriteHeaders);
    virtual ~CAlbumFrameRenderer();
    CAlbumFrameRenderer(const CAlbumFrameRenderer&) = delete;
    CAlbumFrameRenderer& operator=(const CAlbumFrameRenderer&) = delete;

    // The stream's size and TV standard (defaults 720 x 480, NTSC).
    void SetOutputFormat(int nWidth, int nHeight, int bPAL);
    // The size at which photos are loaded and moved (default 640 x 480).
    void SetWorkSize(int nWidth, int nHeight);
    // Where the "images" folder with the no-photos picture lies (default: the program folder).
    void SetProgramFolder(const std::string& strFolder) { m_strProgramFolder = strFolder; }
    // Reduced copies of large photos to load instead (may be null); paused while rendering.
    void SetPhotoCache(CPhotoCache* pCache) { m_pPhotoCache = pCache; }
    // Threads that draw frames (default: one a processor). The stream is the same for any number.
    void SetWorkerCount(int nWorkers) { m_nWorkers = nWorkers > 0 ? nWorkers : 1; }

    // Starts the render thread and returns at once; 1 when it started. The caller waits for the done
    // event, which is set in every case (at once when there is no output and no way to open one).
    int Start(const AlbumRenderStartParam& param);
    // Waits for the render thread.
    void Join();
    // True when the render thread wrote the whole stream; read it once the done event is set.
    bool IsComplete() const { return m_bComplete.load(); }
    // The photos whose files could not be read (their slides show the background colour), in album
    // order; read it once the done event is set.
    std::vector<std::string> GetUnreadablePhotos() const;

    // Frames written in the slides so far, and the milliseconds the slides took (or take so far).
    void GetProgress(uint32_t& nFrames, uint32_t& nMilliseconds) const;
    // Frames the album's stream is announced to hold: its slideshow (or the 15-second no-photos
    // picture), title and credits.
    static uint64_t GetAlbumFrameCount(const CDVDAlbumImage& album);

private:
    void RenderAlbumFrames();
    bool Stopped() const;
    // Nanoseconds the render thread waited for frames and for the encoder.
    struct RenderTimes {
        uint64_t nWaiting = 0;
        uint64_t nWriting = 0;
    };
    void RenderSlides();
    bool WriteSlides(CSlideFramePool& pool, const std::function<void()>& fnSubmitAhead, RenderTimes& times);
    void RenderNoPhotos();
    bool OpenOutput();
    bool WriteEffectFrames(bool bTitle);
    void LoadPhoto(int nIndex, CxImage& image, bool bOfferCache);
    std::shared_ptr<SlideSetup> SetUpSlide(int nIndex, CxImage image);
    void SetUpEngine(CPanZoomEx& engine, CxImage& source, int nIndex, int nFrames) const;
    void SetUpTransition(int nIndex, SlideSetup& slide);
    void Post(uint64_t nDone, uint64_t nTotal) const;

    AlbumRenderStartParam m_param;
    std::unique_ptr<CPlenova> m_pWriter;
    CxImage m_background;
    std::string m_strProgramFolder;
    CPhotoCache* m_pPhotoCache = nullptr;
    int m_nWorkers;
    int m_nOutputWidth = 720, m_nOutputHeight = 480, m_bPAL = 0;
    int m_nWorkWidth = 640, m_nWorkHeight = 480;
    int m_nFrameWidth = 0, m_nFrameHeight = 0; // after cropping, the width a multiple of 4
    int m_nFps = 30;
    uint32_t m_nRandom = 0;
    std::atomic<uint32_t> m_nRenderedFrames{0};
    std::atomic<bool> m_bComplete{false};
    bool m_bOutputOpen = false; // the stream's header is written
    std::atomic<uint64_t> m_nStartTick{0}, m_nEndTick{0};
    mutable std::mutex m_unreadableLock; // the photos are loaded on a thread of their own
    std::vector<std::string> m_unreadablePhotos;
    std::thread m_thread;
};

// Re-creates the picture at the size (24 bits) when its size differs, then fills it with the colour.
void FillImageSolid(CxImage& image, int nWidth, int nHeight, COLORREF clr);
