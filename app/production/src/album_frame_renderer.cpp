#include "production/album_frame_renderer.h"

#include "production/photo_warning.h"

#include "production/burn_prompter.h"

#include "core/clock.h"
#include "core/log.h"
#include "fadrix/panzoom.h"
#include "fadrix/panzoom_engines.h"
#include "fadrix/transition.h"
#include "korrin/album_image.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/photo_params.h"
#include "korrin/win_types.h"
#include "plenova/plenova.h"
#include "shellcore/photo_cache.h"
#include "shellcore/transition_catalogue.h"

#include "photo_prefetcher.h"
#include "shared_photo_loads.h"
#include "slide_frame_pool.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNoPhotosSeconds = 15;
// The product's address, which the credit movie shows under the program's name.
constexpr const char* kWebAddress = "www.lumivane.org";
// Frames a worker draws in one go, and runs queued a worker: enough to keep every worker busy while
// the frames wait their turn, little enough to keep the memory they hold small (a run of 720 x 576
// frames holds 1.2 MB, whose pages cost more to fault in the first time than to draw).
constexpr int kRunFrames = 2;
constexpr int kRunsAWorker = 2;
// Photos loaded ahead of the one being set up, and the threads that load them: a photo takes a
// while to decode, and a stretch of still frames goes by fast. Pieces drawn side by side load their
// photos side by side already, so each loads fewer ahead, which keeps the memory they hold small.
constexpr int kPhotosAhead = 4;
constexpr int kPhotoLoaders = 2;
constexpr int kPiecePhotosAhead = 2;
// The encoder's pipe buffer: a whole frame, so that writing one rarely waits on the reader.
constexpr int kPipeBytes = 1 << 20;

} // namespace

void FillImageSolid(CxImage& image, int nWidth, int nHeight, COLORREF clr)
{
    if (!image.IsValid() || static_cast<int>(image.GetWidth()) != nWidth ||
        static_cast<int>(image.GetHeight()) != nHeight || image.GetBpp() != 24)
        image.Create(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), 24);
    if (!image.IsValid())
        return;
    const uint8_t pixel[3] = {static_cast<uint8_t>(clr >> 16), static_cast<uint8_t>(clr >> 8),
                              static_cast<uint8_t>(clr)};
    for (int y = 0; y < nHeight; ++y) {
        uint8_t* pRow = image.GetBits(static_cast<uint32_t>(y));
        for (int x = 0; x < nWidth; ++x)
            std::copy(pixel, pixel + 3, pRow + 3 * x);
    }
}

CAlbumFrameRenderer::CAlbumFrameRenderer(int bWriteHeaders) : m_pWriter(std::make_unique<CPlenova>(bWriteHeaders)) {}

CAlbumFrameRenderer::~CAlbumFrameRenderer()
{
    Join();
}

int CAlbumFrameRenderer::WorkersFor(size_t nStreams) const
{
    int nWorkers = m_nWorkers;
    if (nWorkers <= 0) {
        // Pieces each have an encoder of their own, which leaves the drawing a processor a piece. The
        // encoder of a single stream spreads over the processors itself, and half of them draw its
        // frames several times faster than it takes them; fewer drawing threads keep their pictures in
        // the caches (the Blu-ray job of 12 photos at 1440 x 1080 on 8 processors drew with 12% less
        // processor time on 4 threads than on 8, in the same time).
        nWorkers = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
        if (nStreams == 1)
            nWorkers /= 2;
    }
    return std::max(nWorkers / static_cast<int>(nStreams), 1);
}

void CAlbumFrameRenderer::SetOutputFormat(int nWidth, int nHeight, int bPAL)
{
    m_nOutputWidth = nWidth;
    m_nOutputHeight = nHeight;
    m_bPAL = bPAL;
}

void CAlbumFrameRenderer::SetWorkSize(int nWidth, int nHeight)
{
    m_nWorkWidth = nWidth;
    m_nWorkHeight = nHeight;
}

uint32_t CAlbumFrameRenderer::GetAlbumSeconds(const CDVDAlbumImage& album)
{
    const int nSeconds = album.GetEncodeMusicLength() + (album.Get_nSlideCount() == 0 ? kNoPhotosSeconds : 0);
    return static_cast<uint32_t>(std::max(nSeconds, 0));
}

uint64_t CAlbumFrameRenderer::GetAlbumFrameCount(const CDVDAlbumImage& album, int nFps)
{
    if (nFps <= 0)
        nFps = album.GetProject() ? album.GetProject()->Get_nFramesPerSecond() : 30;
    return GetAlbumSeconds(album) * static_cast<uint64_t>(nFps);
}

int CAlbumFrameRenderer::Start(const AlbumRenderStartParam& param)
{
    Join();
    m_param = param;
    m_bPieceFailed = false;
    {
        std::lock_guard lock(m_unreadableLock);
        m_unreadablePhotos.clear();
    }
    m_unknownTransitions.clear();
    m_missingTitle.reset();
    m_missingCredit.reset();
    if (!m_param.pAlbum) {
        if (m_param.hOutput >= 0)
            ::close(m_param.hOutput);
        if (m_param.hDoneEvent)
            m_param.hDoneEvent->Set();
        return 0;
    }
    CDVDProject* pProject = m_param.pAlbum->GetProject();
    m_nFps = m_nFrameRate > 0 ? m_nFrameRate : (pProject ? pProject->Get_nFramesPerSecond() : 30);
    m_nRenderedFrames = static_cast<uint32_t>(GetAlbumFrameCount(*m_param.pAlbum, m_nFps));
    m_thread = std::thread(&CAlbumFrameRenderer::RenderAlbumFrames, this);
    return 1;
}

void CAlbumFrameRenderer::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<std::string> CAlbumFrameRenderer::GetUnreadablePhotos() const
{
    std::lock_guard lock(m_unreadableLock);
    std::vector<std::string> photos;
    for (const auto& [nIndex, unreadable] : m_unreadablePhotos)
        photos.push_back(unreadable.strPath);
    return photos;
}

std::vector<std::string> CAlbumFrameRenderer::GetWarnings() const
{
    std::vector<std::string> warnings;
    const std::string strAlbum = m_param.pAlbum ? m_param.pAlbum->Get_strAlbumName() : std::string();
    for (const auto& [pMissing, pszWhat, pszPart] :
         {std::tuple{&m_missingTitle, "title", "title"}, std::tuple{&m_missingCredit, "credit", "credits"}}) {
        if (!pMissing->has_value())
            continue;
        const std::string strGoesWithout = "; the album goes without its " + std::string(pszPart) + ".";
        warnings.push_back(pMissing->value().empty()
                               ? "The " + std::string(pszWhat) + " of album \"" + strAlbum + "\" names no movie" +
                                     strGoesWithout
                               : "The " + std::string(pszWhat) + " movie " + pMissing->value() + " of album \"" +
                                     strAlbum + "\" is found nowhere" + strGoesWithout);
    }
    {
        std::lock_guard lock(m_unreadableLock);
        for (const auto& [nIndex, unreadable] : m_unreadablePhotos)
            warnings.push_back(unreadable.strWarning);
    }
    for (const std::string& strName : m_unknownTransitions)
        warnings.push_back("There is no transition \"" + strName +
                           "\"; a transition chosen at random takes its place.");
    return warnings;
}

void CAlbumFrameRenderer::GetProgress(uint32_t& nFrames, uint32_t& nMilliseconds) const
{
    nFrames = m_nRenderedFrames.load();
    const uint64_t nStart = m_nStartTick.load(), nEnd = m_nEndTick.load();
    nMilliseconds = static_cast<uint32_t>(nStart < nEnd ? nEnd - nStart : NowMs() - nStart);
}

bool CAlbumFrameRenderer::Stopped() const
{
    return m_bPieceFailed || (m_param.hStopEvent && m_param.hStopEvent->IsSet());
}

void CAlbumFrameRenderer::Post(uint64_t nDone, uint64_t nTotal) const
{
    if (m_param.hNotifyWnd)
        PostMessage(m_param.hNotifyWnd, WM_ALBUM_RENDER_PROGRESS, nDone, static_cast<LPARAM>(nTotal));
}

void CAlbumFrameRenderer::LoadPhoto(int nIndex, CxImage& image)
{
    CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDImage* pPhoto = album.GetDVDImageArray()[nIndex];
    const CSize size{m_nWorkWidth, m_nWorkHeight};
    // Photos after the first are offered to the photo cache only with engine 0; engine 1 reads them
    // from their own files.
    const bool bOfferCache = nIndex == 0 || CDVDProject::GetEmVideoEncodeEngine() == _EmVideoEncodeEngine::External;
    std::string strPath = bOfferCache && m_pPhotoCache ? m_pPhotoCache->GetCachedPath(pPhoto->Get_strPathName()) : "";
    if (strPath.empty())
        strPath = pPhoto->Get_strPathName();
    TheLog().WriteFormat("Encode slide id=%05d dur=%d %s", nIndex,
                         album.Get_nOneDuration(nIndex) + album.Get_nTwoDuration(nIndex), strPath.c_str());
    // A photo whose file is gone or cannot be decoded shows the album's background rather than the
    // loader's black stand-in.
    std::error_code ec;
    const bool bReadable = std::filesystem::file_size(strPath, ec) > 0 && !ec;
    PhotoDecode decode;
    if (!bReadable || !pPhoto->LoadToCxImage(strPath, image, &size, album.Get_clrBackground(), false, &decode) ||
        !decode.bDecoded) {
        const std::string strWhy = bReadable ? decode.strWhy : ec ? ec.message() : "the file is empty";
        TheLog().WriteError("Cannot read photo %s (%s); its slide shows the background colour",
                            pPhoto->Get_strPathName().c_str(), strWhy.c_str());
        std::lock_guard lock(m_unreadableLock);
        m_unreadablePhotos[nIndex] = {pPhoto->Get_strPathName(),
                                      UnreadablePhotoWarning(pPhoto->Get_strPathName(), decode)};
        FillImageSolid(image, m_nWorkWidth, m_nWorkHeight, album.Get_clrBackground());
    }
}

struct CAlbumFrameRenderer::SlideChoice {
    CreateTransitionProc pfnTransition = nullptr; // the transition into the photo; null for none
    _tagPanZoomWorkParamEx motion;                // the pan/zoom's begin and end states
};

void CAlbumFrameRenderer::ChooseSlides()
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    std::vector<CreateTransitionProc> factories;
    GetTransitionFactories(factories);
    m_choices.assign(static_cast<size_t>(album.Get_nSlideCount()), SlideChoice{});
    for (int i = 0; i < album.Get_nSlideCount(); ++i) {
        SlideChoice& choice = m_choices[static_cast<size_t>(i)];
        const std::string strName = album.Get_strTransName(i);
        choice.pfnTransition = FindTransitionFactory(strName);
        if (!choice.pfnTransition && !factories.empty()) {
            choice.pfnTransition = factories[m_nRandom++ % factories.size()];
            // A name of a catalogue this machine lacks (another version's, a plug-in not installed).
            if (!strName.empty() && std::find(m_unknownTransitions.begin(), m_unknownTransitions.end(), strName) ==
                                        m_unknownTransitions.end()) {
                TheLog().WriteError("There is no transition %s; a random one takes its place", strName.c_str());
                m_unknownTransitions.push_back(strName);
            }
        }
        const int nPanZoom = album.Get_nPanZoom(i);
        if (nPanZoom == -1) {
            if (album.Get_bAutoPanZoom()) {
                int nPreset = 0;
                CPanZoomEx::GetRandomPanZoom_PresetValue(nPreset, choice.motion);
            } else {
                CPanZoomEx::GetPanZoomType_PresetValue(0, choice.motion);
            }
        } else if (nPanZoom == -2) {
            if (const _tagPhotoPanZoomSaveParam* pSaved = album.GetpPhotoPanZoomSaveParam(i))
                _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(choice.motion, *pSaved);
        } else {
            int nMoves = 0;
            CPanZoomEx::GetPanZoomType_PresetValue(nPanZoom, nMoves, choice.motion);
        }
    }
}

void CAlbumFrameRenderer::SetUpEngine(CPanZoomEx& engine, CxImage& source, const _tagPanZoomWorkParamEx& motion,
                                      int nFrames) const
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDProject* pProject = album.GetProject();
    _tagPanZoomWorkParamEx param = motion;
    param.bFilterBox = pProject ? pProject->GetOptionsData()->optTVData.bAntiFlicker : 1;
    param.nWidth = m_nFrameWidth;
    param.nHeight = m_nFrameHeight;
    param.bFilterOrgImage = 0;
    param.clrBackground = static_cast<int32_t>(album.Get_clrBackground());
    param.nFrames = nFrames;
    param.pOrgXImage = &source;
    engine.SetPanZoomExWorkParam(param);
}

// Photo i (or, at -1, the background the slideshow opens from) with the motion and transition chosen
// for it.
std::shared_ptr<SlideSetup> CAlbumFrameRenderer::SetUpSlide(int nIndex, CxImage image) const
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    const int fps = m_nFps;
    auto slide = std::make_shared<SlideSetup>();
    slide->nIndex = nIndex;
    slide->image = std::move(image);
    // The motion spans the photo's transition, its display time and the next photo's transition.
    const int nMotionFrames =
        (album.Get_nOneDuration(nIndex) + album.Get_nTwoDuration(nIndex) + album.Get_nOneDuration(nIndex + 1)) * fps;
    if (nIndex < 0) {
        _tagPanZoomWorkParamEx still;
        CPanZoomEx::GetPanZoomType_PresetValue(0, still);
        SetUpEngine(slide->engine, slide->image, still, nMotionFrames);
        return slide;
    }
    const SlideChoice& choice = m_choices[static_cast<size_t>(nIndex)];
    SetUpEngine(slide->engine, slide->image, choice.motion, nMotionFrames);
    slide->pfnTransition = choice.pfnTransition;
    slide->transition.nWidth = m_nFrameWidth;
    slide->transition.nHeight = m_nFrameHeight;
    slide->transition.nTotalFrames = album.Get_nOneDuration(nIndex) * fps;
    slide->transition.clrBackground = static_cast<int32_t>(album.Get_clrBackground());
    slide->nTransFrames = album.Get_nOneDuration(nIndex) * fps;
    slide->nShownFrames = slide->nTransFrames + album.Get_nTwoDuration(nIndex) * fps;
    slide->nPreviousFirstFrame = (album.Get_nTwoDuration(nIndex - 1) + album.Get_nOneDuration(nIndex - 1)) * fps;
    return slide;
}

uint64_t CAlbumFrameRenderer::GopsToCut(const CDVDAlbumImage& album, int nGopFrames)
{
    const CAlbumEffect& effect = album.GetAlbumEffect();
    if (effect.HasAlbumTheme() || album.Get_nTitleDuration() > 0 || album.Get_nCreditDuration() > 0 ||
        album.Get_nSlideCount() == 0 || nGopFrames <= 0)
        return 0;
    const uint64_t nGop = static_cast<uint64_t>(nGopFrames), nFrames = GetAlbumFrameCount(album);
    return nFrames < 2 * nGop ? 0 : (nFrames + nGop - 1) / nGop;
}

std::vector<uint64_t> CAlbumFrameRenderer::CutSlideFrames(const CDVDAlbumImage& album, int nPieces, int nGopFrames)
{
    const uint64_t nGops = GopsToCut(album, nGopFrames);
    if (nGops == 0)
        return {};
    const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(std::max(nPieces, 1)), nGops);
    std::vector<uint64_t> starts;
    for (uint64_t i = 1; i < n; ++i)
        starts.push_back(static_cast<uint64_t>(nGopFrames) * (i * nGops / n));
    return starts;
}

CAlbumFrameRenderer::PhotoSpan CAlbumFrameRenderer::SpanOf(const SlideRange& range) const
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    PhotoSpan span;
    uint64_t nPhotoStart = 0;
    for (int i = 0; i < album.Get_nSlideCount(); ++i) {
        const uint64_t nShown = static_cast<uint64_t>(album.Get_nOneDuration(i) + album.Get_nTwoDuration(i)) *
                                static_cast<uint64_t>(m_nFps);
        if (span.nNextPhoto < 0 && nPhotoStart + nShown > range.nFirst) {
            span.nNextPhoto = i;
            span.nNextFrame = static_cast<int>(range.nFirst - nPhotoStart);
        }
        if (nPhotoStart < range.nEnd)
            span.nLastPhoto = i;
        nPhotoStart += nShown;
    }
    return span;
}

// Draws the frames of the range in a pool of its own and writes them in order, loading the photos
// it needs ahead; true when every frame was written.
bool CAlbumFrameRenderer::RenderSlides(const SlideRange& range)
{
    CDVDAlbumImage& album = *m_param.pAlbum;
    const PhotoSpan span = SpanOf(range);
    if (span.nNextPhoto < 0) // no frames at all
        return range.fnOpen();
    int nNextPhoto = span.nNextPhoto, nNextFrame = span.nNextFrame;
    const int nFirstLoaded = span.FirstLoaded();
    const bool bOnePiece = m_param.pieceStarts.empty();
    CPhotoPrefetcher photos(
        span.nLastPhoto - nFirstLoaded + 1, bOnePiece ? kPhotosAhead : kPiecePhotosAhead, bOnePiece ? kPhotoLoaders : 1,
        [&](int i, CxImage& image) {
            const int nIndex = nFirstLoaded + i;
            if (range.pSharedLoads)
                range.pSharedLoads->Load(nIndex, image);
            else
                LoadPhoto(nIndex, image);
        },
        [this] { return Stopped(); });
    // The album theme dresses every slide frame, in stream order.
    CAlbumEffect& effect = album.GetAlbumEffect();
    FrameDresser fnDress;
    if (effect.HasAlbumTheme())
        fnDress = [&effect](CxImage& frame) { effect.AddEffect(frame, 0); };
    CSlideFramePool pool(range.nWorkers,
                         CPlenova::MakeConverter(m_nOutputWidth, m_nOutputHeight, album.Get_clrBackground()),
                         m_pPlaneStore, m_background, m_param.hStopEvent, std::move(fnDress));

    // The slideshow opens with a transition from the background colour into the first photo.
    std::shared_ptr<const SlideSetup> previous;
    if (nNextPhoto == 0) {
        CxImage background;
        FillImageSolid(background, m_nWorkWidth, m_nWorkHeight, album.Get_clrBackground());
        previous = SetUpSlide(-1, std::move(background));
    } else {
        CxImage image;
        if (!photos.Take(0, image)) {
            range.fnOpen(); // given its output even when stopping
            return false;
        }
        previous = SetUpSlide(nNextPhoto - 1, std::move(image));
    }
    // The runs handed to the workers so far end before frame nNextFrame of photo nNextPhoto.
    uint64_t nToSubmit = range.nEnd - range.nFirst;
    std::shared_ptr<const SlideSetup> next;
    const size_t nRunsAhead = static_cast<size_t>(kRunsAWorker * range.nWorkers);
    const auto SubmitAhead = [&] {
        while (nToSubmit > 0 && pool.GetQueuedRuns() < nRunsAhead) {
            if (!next) {
                CxImage image;
                if (!photos.Take(nNextPhoto - nFirstLoaded, image))
                    return; // stopping: the frames written see it
                next = SetUpSlide(nNextPhoto, std::move(image));
            }
            const int nCount = static_cast<int>(std::min<uint64_t>(
                static_cast<uint64_t>(std::min(kRunFrames, next->nShownFrames - nNextFrame)), nToSubmit));
            if (nCount > 0) {
                pool.Submit(next, previous, nNextFrame, nCount);
                nNextFrame += nCount;
                nToSubmit -= static_cast<uint64_t>(nCount);
            }
            if (nNextFrame >= next->nShownFrames) {
                previous = std::move(next);
                next = nullptr;
                ++nNextPhoto;
                nNextFrame = 0;
            }
        }
    };

    // The first frames are drawn while the output is still being opened.
    SubmitAhead();
    if (!range.fnOpen())
        return false;
    RenderTimes times;
    const bool bWritten = WriteSlides(range, pool, SubmitAhead, times);
    pool.Stop();
    const SlideStageTimes stages = pool.GetStageTimes();
    TheLog().WriteFormat("Encode YUV video: frames %llu to %llu, %d workers; CPU ms: loading photos %.0f, pan/zoom "
                         "%.0f, transitions %.0f, YUV conversion %.0f; render thread ms: waiting for frames %.0f, "
                         "writing to the encoder %.0f",
                         static_cast<unsigned long long>(range.nFirst), static_cast<unsigned long long>(range.nEnd),
                         range.nWorkers, static_cast<double>(photos.GetLoadTime()) * 1e-6,
                         static_cast<double>(stages.nPanZoom) * 1e-6, static_cast<double>(stages.nTransitions) * 1e-6,
                         static_cast<double>(stages.nConversion) * 1e-6, static_cast<double>(times.nWaiting) * 1e-6,
                         static_cast<double>(times.nWriting) * 1e-6);
    return bWritten;
}

// The pieces drawn at once each on a thread of its own with its share of the workers, each stream
// ended as soon as it is written so that its encoder finishes while the others go on.
void CAlbumFrameRenderer::RenderPieces()
{
    const std::vector<uint64_t>& starts = m_param.pieceStarts;
    const size_t nPieces = starts.size() + 1;
    const uint64_t nTotal =
        static_cast<uint64_t>(m_param.pAlbum->Get_nSlideshowLen(-1)) * static_cast<uint64_t>(m_nFps);
    std::vector<std::unique_ptr<CPlenova>> writers;
    std::vector<SlideRange> ranges(nPieces);
    std::map<int, int> takers; // how many pieces load each photo
    for (size_t i = 0; i < nPieces; ++i) {
        ranges[i].nFirst = i == 0 ? 0 : starts[i - 1];
        ranges[i].nEnd = i + 1 < nPieces ? starts[i] : nTotal;
        const PhotoSpan span = SpanOf(ranges[i]);
        for (int nPhoto = span.FirstLoaded(); span.nNextPhoto >= 0 && nPhoto <= span.nLastPhoto; ++nPhoto)
            ++takers[nPhoto];
    }
    CSharedPhotoLoads sharedLoads(std::move(takers), [this](int nIndex, CxImage& image) { LoadPhoto(nIndex, image); });
    for (size_t i = 0; i < nPieces; ++i) {
        writers.push_back(std::make_unique<CPlenova>(1));
        SlideRange& range = ranges[i];
        range.pWriter = writers[i].get();
        range.pSharedLoads = &sharedLoads;
        range.fnOpen = [this, i, pWriter = range.pWriter] {
            // Taken even when stopping: the caller lets go of a piece's pipe only as it gives it.
            const int hOutput = m_param.fnOpenPiece(i);
            if (!Stopped())
                return StartStream(*pWriter, hOutput);
            if (hOutput >= 0)
                ::close(hOutput);
            return false;
        };
        range.nWorkers = WorkersFor(nPieces);
    }
    std::atomic<size_t> nComplete{0};
    const auto Render = [&](const SlideRange& range) {
        bool bWritten = false;
        if (Stopped())
            range.fnOpen(); // nothing more is drawn: taken only for the caller to let go of its output
        else
            bWritten = RenderSlides(range);
        if (bWritten)
            ++nComplete;
        else
            m_bPieceFailed = true;
        range.pWriter->CloseFile();
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < nPieces; ++i)
        threads.emplace_back([&, i] { Render(ranges[i]); });
    Render(ranges[0]);
    for (std::thread& thread : threads)
        thread.join();
    if (nComplete == nPieces) {
        Post(nTotal, nTotal);
        m_bComplete = true;
    }
}

// Writes the workers' frames of the range in stream order, posting the progress of the whole album
// after each; true when every frame was written.
bool CAlbumFrameRenderer::WriteSlides(const SlideRange& range, CSlideFramePool& pool,
                                      const std::function<void()>& fnSubmitAhead, RenderTimes& times)
{
    const uint64_t nTotal =
        static_cast<uint64_t>(m_param.pAlbum->Get_nSlideshowLen(-1)) * static_cast<uint64_t>(m_nFps);
    const auto Since = [](std::chrono::steady_clock::time_point start) {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    };
    for (uint64_t f = range.nFirst; f < range.nEnd; ++f) {
        if (Stopped())
            return false;
        fnSubmitAhead();
        bool bFailed = false;
        const auto waitStart = std::chrono::steady_clock::now();
        const FramePlanes planes = pool.NextFrame(bFailed);
        times.nWaiting += Since(waitStart);
        if (!planes) {
            if (bFailed)
                TheLog().WriteError("Encode YUV video: out of memory while drawing frames");
            return false;
        }
        const auto writeStart = std::chrono::steady_clock::now();
        const bool bWritten = range.pWriter->AppendYUVFrame(planes->data(), 1, nullptr) != 0;
        times.nWriting += Since(writeStart);
        if (!bWritten) { // the encoder went away: nothing more can be delivered
            TheLog().WriteError("Encode YUV video: the encoder stopped reading");
            return false;
        }
        const uint64_t nDone = ++m_nRenderedFrames;
        if (nDone < nTotal)
            Post(nDone, nTotal);
    }
    return true;
}

void CAlbumFrameRenderer::RenderNoPhotos()
{
    const uint64_t nFrames = static_cast<uint64_t>(kNoPhotosSeconds) * static_cast<uint64_t>(m_nFps);
    CxImage picture;
    const std::string strPath =
        (m_strProgramFolder.empty() ? CDVDProject::GetExeFilePath() : m_strProgramFolder) + "/images/no-photos.jpg";
    if (!picture.Load(strPath.c_str(), CXIMAGE_FORMAT_JPG) || !picture.IncreaseBpp(24) ||
        !picture.Resample(m_nFrameWidth, m_nFrameHeight, CXIMAGE_RESAMPLE_BILINEAR)) {
        TheLog().WriteError("Cannot read %s; the album without photos shows its background colour", strPath.c_str());
        picture = m_background;
    }
    // One conversion serves every frame of the still picture.
    CYUVFrameConverter converter =
        CPlenova::MakeConverter(m_nOutputWidth, m_nOutputHeight, m_param.pAlbum->Get_clrBackground());
    std::vector<uint8_t> planes(converter.GetFrameBytes());
    converter.Convert(picture.GetBits(), static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()),
                      planes.data());
    uint64_t n = 0;
    for (; n < nFrames && !Stopped(); ++n) {
        if (!m_pWriter->AppendYUVFrame(planes.data(), 1, nullptr))
            break;
        Post(n, nFrames);
    }
    m_bComplete = n == nFrames;
}

// Writes the title's or the credit's frames; false when the output stopped taking them.
bool CAlbumFrameRenderer::WriteEffectFrames(bool bTitle)
{
    CAlbumEffect& effect = m_param.pAlbum->GetAlbumEffect();
    bTitle ? effect.StartTitleEffect() : effect.StartCreditEffect();
    const int nFrames = bTitle ? effect.GetTitleFrameCount() : effect.GetCreditFrameCount();
    bool bWritten = true;
    for (int i = 0; i < nFrames && bWritten && !Stopped(); ++i) {
        const uint8_t* pFrame = bTitle ? effect.GetOneTitleFrame() : effect.GetOneCreditFrame();
        bWritten = pFrame && m_pWriter->AppendFrame(pFrame, m_nFrameWidth, m_nFrameHeight, 1, nullptr);
    }
    bTitle ? effect.StopTitleEffect() : effect.StopCreditEffect();
    if (!bWritten)
        TheLog().WriteError("Encode YUV video: the encoder stopped reading");
    return bWritten && !Stopped();
}

// Starts the stream on the output, taking it first when it comes later; false without one.
bool CAlbumFrameRenderer::OpenOutput()
{
    if (m_bOutputOpen)
        return true;
    if (m_param.hOutput < 0 && m_param.fnOpenOutput)
        m_param.hOutput = m_param.fnOpenOutput();
    m_bOutputOpen = StartStream(*m_pWriter, m_param.hOutput);
    return m_bOutputOpen;
}

// Writes the stream's header on the output, which the writer owns from then on; false without one.
bool CAlbumFrameRenderer::StartStream(CPlenova& writer, int hOutput) const
{
    if (hOutput < 0)
        return false;
    const CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDProject* pProject = album.GetProject();
    if (m_param.nMode == 0 || m_param.nMode == 2)
        writer.InitYUV(hOutput, m_nOutputWidth, m_nOutputHeight, m_bPAL, album.Get_clrBackground(),
                       pProject ? pProject->GetOptionsData()->optTVData.bAntiFlicker : 0);
    else
        writer.InitYUV(hOutput, m_nOutputWidth, m_nOutputHeight, static_cast<double>(m_nFps), album.Get_clrBackground(),
                       1);
    // A pipe buffer of a whole frame lets a frame go in one write; a file or a refusal changes nothing.
    ::fcntl(hOutput, F_SETPIPE_SZ, kPipeBytes);
    return true;
}

void CAlbumFrameRenderer::RenderAlbumFrames()
{
    if (m_param.hOutput < 0 && !m_param.fnOpenOutput && !m_param.fnOpenPiece) {
        if (m_param.hDoneEvent)
            m_param.hDoneEvent->Set();
        return;
    }
    CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDProject* pProject = album.GetProject();
    m_nRandom = std::random_device{}();
    if (m_pPhotoCache) { // its worker must not decode photos while we do
        m_pPhotoCache->SetPaused(1);
        m_pPhotoCache->m_nTargetWidth = m_nWorkWidth;
        m_pPhotoCache->m_nTargetHeight = m_nWorkHeight;
    }
    TheLog().WriteFormat("Encode YUV video(%d)...", album.Get_nSlideCount());

    const _TV_OPTIONS_DATA tv = pProject ? pProject->GetOptionsData()->optTVData : _TV_OPTIONS_DATA{};
    const int nPictureWidth = m_nPictureWidth > 0 ? m_nPictureWidth : m_nOutputWidth;
    int nWidth = nPictureWidth, nHeight = m_nOutputHeight;
    if ((m_param.nMode == 0 || m_param.nMode == 2) && tv.bCropEnable) {
        nWidth = static_cast<int>(nPictureWidth * (100 - tv.nCropPercent) * 0.01);
        nHeight = static_cast<int>(m_nOutputHeight * (100 - tv.nCropPercent) * 0.01);
    }
    m_nFrameWidth = (nWidth + 3) / 4 * 4;
    m_nFrameHeight = nHeight;
    FillImageSolid(m_background, m_nFrameWidth, m_nFrameHeight, album.Get_clrBackground());

    // The theme's title, the slides in the theme's animation, and the theme's credits.
    m_bOutputOpen = false;
    CAlbumEffect& effect = album.GetAlbumEffect();
    effect.SetDefaultText(album.Get_strAlbumName(), pProject ? pProject->GetMainProgramName() : std::string(),
                          kWebAddress);
    // Photos are worked on in square pixels at the work size, which has the pictures' shape: the
    // output's pixels show as much wider than tall as the work size is wider than the pictures' part
    // of the output.
    effect.SetPixelAspect(double(m_nWorkWidth) * m_nOutputHeight / (double(m_nWorkHeight) * nPictureWidth));
    effect.Init(m_nFrameWidth, m_nFrameHeight, m_nFps);
    m_missingTitle = effect.GetMissingTitleMovie();
    m_missingCredit = effect.GetMissingCreditMovie();
    if (effect.HasAlbumTheme())
        TheLog().WriteFormat("Album Theme Name : %s", effect.GetTheme()->strName.c_str());
    bool bTitleDone = true;
    if (!Stopped() && effect.HasTitleEffect())
        bTitleDone = OpenOutput() && WriteEffectFrames(true);
    if (!Stopped() && effect.HasAlbumTheme())
        effect.StartEffect();

    m_nRenderedFrames = 0;
    m_bComplete = false;
    m_nStartTick = NowMs();
    m_nEndTick = m_nStartTick - 1;
    if (!Stopped() && bTitleDone) {
        ChooseSlides();
        // One store of frame buffers for all the pieces: those a piece has done with serve the next.
        m_pPlaneStore = std::make_shared<CFramePlaneStore>(
            CPlenova::MakeConverter(m_nOutputWidth, m_nOutputHeight, album.Get_clrBackground()).GetFrameBytes());
        if (album.Get_nSlideCount() > 0 && !m_param.pieceStarts.empty()) {
            RenderPieces();
        } else if (album.Get_nSlideCount() > 0) {
            SlideRange range;
            range.nEnd = static_cast<uint64_t>(album.Get_nSlideshowLen(-1)) * static_cast<uint64_t>(m_nFps);
            range.pWriter = m_pWriter.get();
            range.fnOpen = [this] { return OpenOutput(); };
            range.nWorkers = WorkersFor(1);
            if (RenderSlides(range)) {
                Post(range.nEnd, range.nEnd);
                m_bComplete = true;
            }
        } else if (OpenOutput()) {
            RenderNoPhotos();
        }
    }
    m_pPlaneStore.reset();
    if (effect.HasAlbumTheme())
        effect.StopEffect();
    if (!Stopped() && m_bComplete && effect.HasCreditEffect())
        m_bComplete = OpenOutput() && WriteEffectFrames(false);

    m_nEndTick = NowMs();
    m_pWriter->CloseFile(); // closes the output; the encoder sees the end of its input
    TheLog().WriteLine("Encode YUV video Finished.");
    if (m_param.hDoneEvent)
        m_param.hDoneEvent->Set();
    if (m_pPhotoCache)
        m_pPhotoCache->SetPaused(0);
}

void TellThemeSlideSize(IBurnPrompter& prompter, const CDVDAlbumImage& album)
{
    if (album.GetAlbumEffect().IsSizeWarned())
        prompter.Ask({0,
                      "w != m_nWidth || h != m_nHeight in CAlbumEffect::AddEffect(...)",
                      {},
                      EBoxIcon::Warning,
                      EBoxButtons::Ok});
}
