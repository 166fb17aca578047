// Turns one photo album into the picture stream of its slideshow: the theme's title, every photo with
// its pan/zoom motion and the transition into it in the theme's animation, and the theme's credits,
// each frame written as YUV4MPEG2 into the output (the encoder's named pipe), or into one output a
// piece when the slides are cut into pieces for encoders side by side. The work runs on a thread of
// its own (a thread a piece), which sets up the photos in order and writes the frames in order while
// a pool of workers draws and converts them side by side, and loads the next photos ahead on threads
// of their own; the job waits for the done event and stops it through the stop event.
#pragma once

#include "core/event.h"
#include "core/messages.h"
#include "cximage/ximage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CDVDAlbumImage;
class CPhotoCache;
class IBurnPrompter;
class CPanZoomEx;
struct _tagPanZoomWorkParamEx;
class CPlenova;
class CFramePlaneStore;
class CSlideFramePool;
struct SlideSetup;
class CSharedPhotoLoads;

// Posted while rendering: wParam frames written so far, lParam frames of the phase.
constexpr UINT WM_ALBUM_RENDER_PROGRESS = 2345;

struct AlbumRenderStartParam {
    CDVDAlbumImage* pAlbum = nullptr;
    HWND hNotifyWnd = 0;
    CEvent* hStopEvent = nullptr;
    CEvent* hDoneEvent = nullptr;
    int hOutput = -1; // a descriptor the renderer owns from Start on and always closes
    int nReserved = 0;
    int nMode = 0;       // an ERenderMode
    int bDisconnect = 0; // the output is a named pipe: flush it before closing
    // Without hOutput: called on the render thread, once the first photo is loaded and its frames are
    // being drawn, for the output (the encoder may still be starting); -1 ends the render as a missing
    // output does.
    std::function<int()> fnOpenOutput;
    // Pieces drawn and written side by side, each a stream of its own: the slides cut at these
    // frames (CutSlideFrames). Piece i's output comes from fnOpenPiece(i), called on the piece's
    // thread as fnOpenOutput is; hOutput and fnOpenOutput are then not used. Empty: one stream.
    std::vector<uint64_t> pieceStarts;
    std::function<int(size_t nPiece)> fnOpenPiece;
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
    // How much of the stream's width the pictures fill, centred on the album's background (default 0:
    // all of it): a 4:3 picture in a frame shown at 16:9.
    void SetPictureWidth(int nWidth) { m_nPictureWidth = nWidth; }
    // Where the "images" folder with the no-photos picture lies (default: the program folder).
    void SetProgramFolder(const std::string& strFolder) { m_strProgramFolder = strFolder; }
    // Reduced copies of large photos to load instead (may be null); paused while rendering.
    void SetPhotoCache(CPhotoCache* pCache) { m_pPhotoCache = pCache; }
    // Threads that draw frames, shared out among the pieces (by default half the processors for a single
    // stream and one a processor for pieces). The stream is the same for any number.
    void SetWorkerCount(int nWorkers) { m_nWorkers = nWorkers > 0 ? nWorkers : 1; }
    // The stream's frames a second (default 0: the project's, CDVDProject::Get_nFramesPerSecond).
    void SetFrameRate(int nFps) { m_nFrameRate = nFps; }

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
    // What the user should know of the album rendered, one sentence each: a title or credit movie found
    // nowhere (the album goes without it), every unreadable photo, then every transition name the
    // catalogue lacks (a random transition took its place), each once; read it once the done event is
    // set.
    std::vector<std::string> GetWarnings() const;

    // Frames written in the slides so far, and the milliseconds the slides took (or take so far).
    void GetProgress(uint32_t& nFrames, uint32_t& nMilliseconds) const;
    // The length of the album's stream in seconds: its slideshow (or the 15-second no-photos picture),
    // title and credits. Its sound is made this long.
    static uint32_t GetAlbumSeconds(const CDVDAlbumImage& album);
    // Frames the album's stream is announced to hold: GetAlbumSeconds at nFps frames a second (0: the
    // project's frame rate).
    static uint64_t GetAlbumFrameCount(const CDVDAlbumImage& album, int nFps = 0);
    // Where to cut the album's frames into at most nPieces nearly equal pieces that start at whole
    // GOPs of nGopFrames, so that encoders side by side make the GOPs one encoder would: the first
    // frame of every piece but the first. Empty when the album is one piece: a theme, a title or
    // credits draw their frames in one sequence, and an album without photos or shorter than two
    // GOPs is not worth cutting.
    static std::vector<uint64_t> CutSlideFrames(const CDVDAlbumImage& album, int nPieces, int nGopFrames);

private:
    void RenderAlbumFrames();
    bool Stopped() const;
    // Nanoseconds the render thread waited for frames and for the encoder.
    struct RenderTimes {
        uint64_t nWaiting = 0;
        uint64_t nWriting = 0;
    };
    // What the random choices of a photo drew: made for every photo in photo order before any is
    // drawn, so that the stream does not depend on how it is cut or on the workers.
    struct SlideChoice;
    // GOPs of nGopFrames in the album's frames when they may be cut into pieces (CutSlideFrames); 0
    // when the album is one piece.
    static uint64_t GopsToCut(const CDVDAlbumImage& album, int nGopFrames);
    // Frames nFirst .. nEnd - 1 of the slides, written to one stream.
    struct SlideRange {
        uint64_t nFirst = 0, nEnd = 0;
        CPlenova* pWriter = nullptr;
        std::function<bool()> fnOpen; // starts the stream on its output; false without one
        int nWorkers = 1;
        CSharedPhotoLoads* pSharedLoads = nullptr; // photos the range shares with others; null for none
    };
    // The photos a range of frames shows: the one it starts in (the first with frames from nFirst
    // on), the frame of it, and the last; nNextPhoto is -1 when the range has no frames.
    struct PhotoSpan {
        int nNextPhoto = -1, nNextFrame = 0, nLastPhoto = 0;
        // The photo before the first one is loaded too: the transition into the first draws from it.
        int FirstLoaded() const { return std::max(nNextPhoto - 1, 0); }
    };
    PhotoSpan SpanOf(const SlideRange& range) const;
    void ChooseSlides();
    bool RenderSlides(const SlideRange& range);
    // The drawing threads of each of nStreams streams drawn side by side.
    int WorkersFor(size_t nStreams) const;
    void RenderPieces();
    bool WriteSlides(const SlideRange& range, CSlideFramePool& pool, const std::function<void()>& fnSubmitAhead,
                     RenderTimes& times);
    void RenderNoPhotos();
    bool OpenOutput();
    bool StartStream(CPlenova& writer, int hOutput) const;
    bool WriteEffectFrames(bool bTitle);
    void LoadPhoto(int nIndex, CxImage& image);
    std::shared_ptr<SlideSetup> SetUpSlide(int nIndex, CxImage image) const;
    void SetUpEngine(CPanZoomEx& engine, CxImage& source, const _tagPanZoomWorkParamEx& motion, int nFrames) const;
    void Post(uint64_t nDone, uint64_t nTotal) const;

    AlbumRenderStartParam m_param;
    std::unique_ptr<CPlenova> m_pWriter;
    CxImage m_background;
    std::string m_strProgramFolder;
    CPhotoCache* m_pPhotoCache = nullptr;
    int m_nWorkers = 0; // 0: as WorkersFor chooses
    int m_nOutputWidth = 720, m_nOutputHeight = 480, m_bPAL = 0;
    int m_nWorkWidth = 640, m_nWorkHeight = 480;
    int m_nPictureWidth = 0;
    int m_nFrameWidth = 0, m_nFrameHeight = 0; // after cropping, the width a multiple of 4
    int m_nFrameRate = 0;                      // as set; 0: the project's
    int m_nFps = 30;                           // the frame rate of the render under way
    uint32_t m_nRandom = 0;
    std::vector<SlideChoice> m_choices;
    std::shared_ptr<CFramePlaneStore> m_pPlaneStore; // the slides' frame buffers, while they are drawn
    std::atomic<uint32_t> m_nRenderedFrames{0};
    std::atomic<bool> m_bComplete{false};
    std::atomic<bool> m_bPieceFailed{false}; // one piece could not be written: the others stop
    bool m_bOutputOpen = false;              // the stream's header is written
    std::atomic<uint64_t> m_nStartTick{0}, m_nEndTick{0};
    mutable std::mutex m_unreadableLock; // the photos are loaded on threads of their own
    struct UnreadablePhoto {
        std::string strPath;
        std::string strWarning;
    };
    std::map<int, UnreadablePhoto> m_unreadablePhotos; // by index: pieces may load a photo twice
    std::vector<std::string> m_unknownTransitions;     // in album order, each once; written before the slides
    // Movies asked for but found nowhere, empty when the album names none.
    std::optional<std::string> m_missingTitle, m_missingCredit;
    std::thread m_thread;
};

// Re-creates the picture at the size (24 bits) when its size differs, then fills it with the colour.
void FillImageSolid(CxImage& image, int nWidth, int nHeight, COLORREF clr);

// After the album's slides were drawn: when a slide of another size than the output met its theme, the
// user is told so, once for the album.
void TellThemeSlideSize(IBurnPrompter& prompter, const CDVDAlbumImage& album);
