#include "production/album_frame_renderer.h"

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
#include "slide_frame_pool.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNoPhotosSeconds = 15;
// The product's address, which the credit movie shows under the program's name.
constexpr const char* kWebAddress = "www.lumivane.org";
// Frames a worker draws in one go, and runs queued a worker: enough to keep every worker busy while
// the frames wait their turn, little enough to keep the memory they hold small (a run of 720 x 576
// frames holds 2.4 MB).
constexpr int kRunFrames = 4;
constexpr int kRunsAWorker = 2;
// Photos loaded ahead of the one being set up.
constexpr int kPhotosAhead = 2;
// The encoder's pipe buffer: a whole frame, so that writing one rarely waits on the reader.
constexpr int kPipeBytes = 1 << 20;

uint64_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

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

CAlbumFrameRenderer::CAlbumFrameRenderer(int bWriteHeaders)
    : m_pWriter(std::make_unique<CPlenova>(bWriteHeaders)),
      m_nWorkers(static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)))
{}

CAlbumFrameRenderer::~CAlbumFrameRenderer()
{
    Join();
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

uint64_t CAlbumFrameRenderer::GetAlbumFrameCount(const CDVDAlbumImage& album)
{
    const uint64_t nFps = album.GetProject() ? static_cast<uint64_t>(album.GetProject()->Get_nFramesPerSecond()) : 30;
    uint64_t nSeconds =
        static_cast<uint64_t>(album.Get_nSlideshowLen(-1) + album.Get_nCreditDuration() + album.Get_nTitleDuration());
    if (album.Get_nSlideCount() == 0)
        nSeconds += kNoPhotosSeconds;
    return nSeconds * nFps;
}

int CAlbumFrameRenderer::Start(const AlbumRenderStartParam& param)
{
    Join();
    m_param = param;
    {
        std::lock_guard lock(m_unreadableLock);
        m_unreadablePhotos.clear();
    }
    if (!m_param.pAlbum) {
        if (m_param.hOutput >= 0)
            ::close(m_param.hOutput);
        if (m_param.hDoneEvent)
            m_param.hDoneEvent->Set();
        return 0;
    }
    CDVDProject* pProject = m_param.pAlbum->GetProject();
    m_nFps = pProject ? pProject->Get_nFramesPerSecond() : 30;
    m_nRenderedFrames = static_cast<uint32_t>(GetAlbumFrameCount(*m_param.pAlbum));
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
    return m_unreadablePhotos;
}

void CAlbumFrameRenderer::GetProgress(uint32_t& nFrames, uint32_t& nMilliseconds) const
{
    nFrames = m_nRenderedFrames.load();
    const uint64_t nStart = m_nStartTick.load(), nEnd = m_nEndTick.load();
    nMilliseconds = static_cast<uint32_t>(nStart < nEnd ? nEnd - nStart : NowMs() - nStart);
}

bool CAlbumFrameRenderer::Stopped() const
{
    return m_param.hStopEvent && m_param.hStopEvent->IsSet();
}

void CAlbumFrameRenderer::Post(uint64_t nDone, uint64_t nTotal) const
{
    if (m_param.hNotifyWnd)
        PostMessage(m_param.hNotifyWnd, WM_ALBUM_RENDER_PROGRESS, nDone, static_cast<LPARAM>(nTotal));
}

void CAlbumFrameRenderer::LoadPhoto(int nIndex, CxImage& image, bool bOfferCache)
{
    CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDImage* pPhoto = album.GetDVDImageArray()[nIndex];
    const CSize size{m_nWorkWidth, m_nWorkHeight};
    std::string strPath = bOfferCache && m_pPhotoCache ? m_pPhotoCache->GetCachedPath(pPhoto->Get_strPathName()) : "";
    if (strPath.empty())
        strPath = pPhoto->Get_strPathName();
    TheLog().WriteFormat("Encode slide id=%05d dur=%d %s", nIndex,
                         album.Get_nOneDuration(nIndex) + album.Get_nTwoDuration(nIndex), strPath.c_str());
    // A photo whose file is gone or cannot be decoded shows the album's background rather than the
    // loader's black stand-in.
    std::error_code ec;
    const bool bReadable = std::filesystem::file_size(strPath, ec) > 0 && !ec;
    bool bDecoded = false;
    if (!bReadable || !pPhoto->LoadToCxImage(strPath, image, &size, album.Get_clrBackground(), false, &bDecoded) ||
        !bDecoded) {
        TheLog().WriteError("Cannot read photo %s; its slide shows the background colour",
                            pPhoto->Get_strPathName().c_str());
        std::lock_guard lock(m_unreadableLock);
        m_unreadablePhotos.push_back(pPhoto->Get_strPathName());
        FillImageSolid(image, m_nWorkWidth, m_nWorkHeight, album.Get_clrBackground());
    }
}

void CAlbumFrameRenderer::SetUpEngine(CPanZoomEx& engine, CxImage& source, int nIndex, int nFrames) const
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDProject* pProject = album.GetProject();
    _tagPanZoomWorkParamEx param;
    if (nIndex < 0) {
        CPanZoomEx::GetPanZoomType_PresetValue(0, param);
    } else {
        const int nPanZoom = album.Get_nPanZoom(nIndex);
        if (nPanZoom == -1) {
            if (album.Get_bAutoPanZoom()) {
                int nPreset = 0;
                CPanZoomEx::GetRandomPanZoom_PresetValue(nPreset, param);
            } else {
                CPanZoomEx::GetPanZoomType_PresetValue(0, param);
            }
        } else if (nPanZoom == -2) {
            if (const _tagPhotoPanZoomSaveParam* pSaved = album.GetpPhotoPanZoomSaveParam(nIndex))
                _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(param, *pSaved);
        } else {
            int nMoves = 0;
            CPanZoomEx::GetPanZoomType_PresetValue(nPanZoom, nMoves, param);
        }
    }
    param.bFilterBox = pProject ? pProject->GetOptionsData()->optTVData.bAntiFlicker : 1;
    param.nWidth = m_nFrameWidth;
    param.nHeight = m_nFrameHeight;
    param.bFilterOrgImage = 0;
    param.clrBackground = static_cast<int32_t>(album.Get_clrBackground());
    param.nFrames = nFrames;
    param.pOrgXImage = &source;
    engine.SetPanZoomExWorkParam(param);
}

void CAlbumFrameRenderer::SetUpTransition(int nIndex, SlideSetup& slide)
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    CreateTransitionProc pfnCreate = FindTransitionFactory(album.Get_strTransName(nIndex));
    if (!pfnCreate) {
        std::vector<CreateTransitionProc> factories;
        GetTransitionFactories(factories);
        if (!factories.empty())
            pfnCreate = factories[m_nRandom++ % factories.size()];
    }
    slide.pfnTransition = pfnCreate;
    slide.transition.nWidth = m_nFrameWidth;
    slide.transition.nHeight = m_nFrameHeight;
    slide.transition.nTotalFrames = album.Get_nOneDuration(nIndex) * m_nFps;
    slide.transition.clrBackground = static_cast<int32_t>(album.Get_clrBackground());
}

// Photo i in the order the stream needs it: its transition and pan/zoom drawn from the random
// sequences in photo order, so that the choices do not depend on the workers.
std::shared_ptr<SlideSetup> CAlbumFrameRenderer::SetUpSlide(int nIndex, CxImage image)
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    const int fps = m_nFps;
    auto slide = std::make_shared<SlideSetup>();
    slide->nIndex = nIndex;
    slide->image = std::move(image);
    SetUpTransition(nIndex, *slide);
    // The motion spans the photo's transition, its display time and the next photo's transition.
    SetUpEngine(slide->engine, slide->image, nIndex,
                (album.Get_nOneDuration(nIndex) + album.Get_nTwoDuration(nIndex) + album.Get_nOneDuration(nIndex + 1)) *
                    fps);
    slide->nTransFrames = album.Get_nOneDuration(nIndex) * fps;
    slide->nShownFrames = slide->nTransFrames + album.Get_nTwoDuration(nIndex) * fps;
    slide->nPreviousFirstFrame = (album.Get_nTwoDuration(nIndex - 1) + album.Get_nOneDuration(nIndex - 1)) * fps;
    return slide;
}

void CAlbumFrameRenderer::RenderSlides()
{
    CDVDAlbumImage& album = *m_param.pAlbum;
    const int nPhotos = album.Get_nSlideCount();
    const int fps = m_nFps;
    const uint64_t nTotal = static_cast<uint64_t>(album.Get_nSlideshowLen(-1)) * static_cast<uint64_t>(fps);
    const bool bCacheAll = CDVDProject::GetEmVideoEncodeEngine() == 0;
    CPhotoPrefetcher photos(nPhotos, kPhotosAhead,
                            [this, bCacheAll](int i, CxImage& image) { LoadPhoto(i, image, i == 0 || bCacheAll); });
    // The album theme dresses every slide frame, in stream order.
    CAlbumEffect& effect = album.GetAlbumEffect();
    FrameDresser fnDress;
    if (effect.HasAlbumTheme())
        fnDress = [&effect](CxImage& frame) { effect.AddEffect(frame, 0); };
    CSlideFramePool pool(m_nWorkers,
                         CPlenova::MakeConverter(m_nOutputWidth, m_nOutputHeight, album.Get_clrBackground()),
                         m_background, m_param.hStopEvent, std::move(fnDress));

    // The slideshow opens with a transition from the background colour into the first photo.
    std::shared_ptr<const SlideSetup> previous = [&] {
        auto background = std::make_shared<SlideSetup>();
        background->nIndex = -1;
        FillImageSolid(background->image, m_nWorkWidth, m_nWorkHeight, album.Get_clrBackground());
        SetUpEngine(background->engine, background->image, -1,
                    (album.Get_nOneDuration(0) + album.Get_nTwoDuration(0) + album.Get_nOneDuration(1)) * fps);
        return background;
    }();
    // The runs handed to the workers so far end before frame nNextFrame of photo nNextPhoto.
    int nNextPhoto = 0, nNextFrame = 0;
    std::shared_ptr<const SlideSetup> next;
    const size_t nRunsAhead = static_cast<size_t>(kRunsAWorker * m_nWorkers);
    const auto SubmitAhead = [&] {
        while (nNextPhoto < nPhotos && pool.GetQueuedRuns() < nRunsAhead) {
            if (!next)
                next = SetUpSlide(nNextPhoto, photos.Take(nNextPhoto));
            const int nCount = std::min(kRunFrames, next->nShownFrames - nNextFrame);
            if (nCount > 0) {
                pool.Submit(next, previous, nNextFrame, nCount);
                nNextFrame += nCount;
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
    if (!OpenOutput())
        return;
    RenderTimes times;
    if (WriteSlides(pool, SubmitAhead, times)) {
        Post(nTotal, nTotal);
        m_bComplete = true;
    }
    pool.Stop();
    const SlideStageTimes stages = pool.GetStageTimes();
    TheLog().WriteFormat("Encode YUV video: %u frames, %d workers; CPU ms: loading photos %.0f, pan/zoom %.0f, "
                         "transitions %.0f, YUV conversion %.0f; render thread ms: waiting for frames %.0f, "
                         "writing to the encoder %.0f",
                         m_nRenderedFrames.load(), m_nWorkers, static_cast<double>(photos.GetLoadTime()) * 1e-6,
                         static_cast<double>(stages.nPanZoom) * 1e-6, static_cast<double>(stages.nTransitions) * 1e-6,
                         static_cast<double>(stages.nConversion) * 1e-6, static_cast<double>(times.nWaiting) * 1e-6,
                         static_cast<double>(times.nWriting) * 1e-6);
}

// Writes the workers' frames in stream order, posting the progress after each as the photo and frame
// it reached; true when every photo was written.
bool CAlbumFrameRenderer::WriteSlides(CSlideFramePool& pool, const std::function<void()>& fnSubmitAhead,
                                      RenderTimes& times)
{
    const CDVDAlbumImage& album = *m_param.pAlbum;
    const int nPhotos = album.Get_nSlideCount();
    const int fps = m_nFps;
    const uint64_t nTotal = static_cast<uint64_t>(album.Get_nSlideshowLen(-1)) * static_cast<uint64_t>(fps);
    const auto Since = [](std::chrono::steady_clock::time_point start) {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    };
    for (int i = 0; i < nPhotos; ++i) {
        const int nShown = (album.Get_nOneDuration(i) + album.Get_nTwoDuration(i)) * fps;
        // A photo without frames still takes a step, which posts the start of the next photo.
        for (int p = 0; p < std::max(nShown, 1); ++p) {
            if (Stopped())
                return false;
            if (nShown > 0) {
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
                const bool bWritten = m_pWriter->AppendYUVFrame(planes->data(), 1, nullptr) != 0;
                times.nWriting += Since(writeStart);
                if (!bWritten) { // the encoder went away: nothing more can be delivered
                    TheLog().WriteError("Encode YUV video: the encoder stopped reading");
                    return false;
                }
                ++m_nRenderedFrames;
            }
            if (p + 1 < nShown)
                Post(static_cast<uint64_t>(p + 1) +
                         (i > 0 ? static_cast<uint64_t>(album.Get_nSlideshowLen(i - 1)) * fps : 0),
                     nTotal);
            else if (i + 1 < nPhotos)
                Post(static_cast<uint64_t>(album.Get_nSlideshowLen(i)) * fps, nTotal);
        }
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
    if (m_param.hOutput < 0)
        return false;
    const CDVDAlbumImage& album = *m_param.pAlbum;
    CDVDProject* pProject = album.GetProject();
    if (m_param.nMode == 0 || m_param.nMode == 2)
        m_pWriter->InitYUV(m_param.hOutput, m_nOutputWidth, m_nOutputHeight, m_bPAL, album.Get_clrBackground(),
                           pProject ? pProject->GetOptionsData()->optTVData.bAntiFlicker : 0);
    else
        m_pWriter->InitYUV(m_param.hOutput, m_nOutputWidth, m_nOutputHeight, static_cast<double>(m_nFps),
                           album.Get_clrBackground(), 1);
    // A pipe buffer of a whole frame lets a frame go in one write; a file or a refusal changes nothing.
    ::fcntl(m_param.hOutput, F_SETPIPE_SZ, kPipeBytes);
    m_bOutputOpen = true;
    return true;
}

void CAlbumFrameRenderer::RenderAlbumFrames()
{
    if (m_param.hOutput < 0 && !m_param.fnOpenOutput) {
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
    int nWidth = m_nOutputWidth, nHeight = m_nOutputHeight;
    if ((m_param.nMode == 0 || m_param.nMode == 2) && tv.bCropEnable) {
        nWidth = static_cast<int>(m_nOutputWidth * (100 - tv.nCropPercent) * 0.01);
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
    effect.Init(m_nFrameWidth, m_nFrameHeight, m_nFps);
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
        if (album.Get_nSlideCount() > 0)
            RenderSlides();
        else if (OpenOutput())
            RenderNoPhotos();
    }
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
