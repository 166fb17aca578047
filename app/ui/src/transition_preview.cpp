/*
 * Previews a transition between two bundled sample photos. SetTransition builds the transition
 * from a factory and starts a worker thread that steps it one frame per interval, posting a
 * repaint after each step. The paint handler, on the GUI thread, shows the current frame, or the
 * first photo when no frame is ready, fitted over a button- or skin-coloured background. m_lock
 * guards the transition and the frame counter that both threads share. StopStepping stops and
 * joins the worker before a restart and in the destructor.
 */
#include "ui/transition_preview.h"

#include "korrin/dvd_image.h"
#include "korrin/output_codes.h"
#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include <QPainter>

#include <algorithm>
#include <chrono>

// The default pacing keeps its own next deadline, so steps stay on a fixed grid instead of
// drifting by the work time. Say the interval were 40 ms: a step taking 15 ms then waits 25 ms.
PreviewStepWait CTransitionPreview::EveryStepInterval()
{
    return [next = std::chrono::steady_clock::time_point()](CEvent& stop) mutable {
        using namespace std::chrono;
        const steady_clock::time_point now = steady_clock::now();
        // A new run (or one that fell far behind) counts from now.
        if (next == steady_clock::time_point() || now - next > milliseconds(kStepInterval * kFrames))
            next = now;
        next += milliseconds(kStepInterval);
        const auto wait = duration_cast<milliseconds>(next - now).count();
        // A deadline already passed waits 0 ms. The result is false once stop is signalled, which
        // ends the worker's loop.
        return !stop.Wait(static_cast<uint32_t>(std::max<int64_t>(0, wait)));
    };
}

CTransitionPreview::CTransitionPreview(const COLORREF* pBackground, int nBackgroundStyle, QWidget* pParent,
                                       const std::filesystem::path& programFolder, PreviewStepWait stepWait)
    : QWidget(pParent), m_pBackground(pBackground), m_nBackgroundStyle(nBackgroundStyle),
      m_programFolder(programFolder), m_stepWait(std::move(stepWait))
{
    LoadSampleImages();
}

CTransitionPreview::~CTransitionPreview()
{
    StopStepping();
}

void CTransitionPreview::LoadSampleImages()
{
    const CSize size{kWidth, kHeight};
    CxImage* images[] = {&m_imageA, &m_imageB};
    const char* names[] = {"transpreview1.jpg", "transpreview2.jpg"};
    const std::lock_guard hold(m_lock);
    for (int i = 0; i < 2; ++i) {
        CDVDImage photo(nullptr);
        const std::string path = (m_programFolder / "images" / names[i]).string();
        photo.Put_strPathName(path);
        photo.Put_nRotateAngle(0);
        // Each photo is loaded at kWidth × kHeight over the preview's background colour.
        photo.LoadToCxImage(path, *images[i], &size, *m_pBackground, false);
    }
}

void CTransitionPreview::StopStepping()
{
    // The stepping thread asks for repaints by posting, so joining it here cannot deadlock.
    m_stopStepping.Set();
    if (m_stepper.joinable())
        m_stepper.join();
    // Reset so the next worker's waits do not return at once.
    m_stopStepping.Reset();
}

void CTransitionPreview::SetTransition(CreateTransitionProc pfnFactory)
{
    // A null factory is ignored, and any current run keeps going.
    if (pfnFactory == nullptr)
        return;
    StopStepping();
    {
        const std::lock_guard hold(m_lock);
        m_pfnFactory = pfnFactory;
        m_nFrame = 0;
        // The worker is stopped while the transition is replaced. If the factory fails, no thread
        // starts and IsPlaying reports false.
        m_pTransition.reset(pfnFactory());
        if (!m_pTransition)
            return;
        _tagTransWorkParam param;
        param.nSize = 28;
        param.nMode = static_cast<int>(ERenderMode::Disc);
        param.nWidth = int(m_imageA.GetWidth());
        param.nHeight = int(m_imageA.GetHeight());
        param.nTotalFrames = kFrames;
        param.nReserved = 0;
        param.clrBackground = int32_t(*m_pBackground);
        m_pTransition->SetTransWorkParam(param);
        m_pTransition->SetImages(&m_imageA, &m_imageB);
    }
    // The thread uses this; StopStepping in the destructor joins it before the members go.
    m_stepper = std::thread([this] { RunSteps(); });
}

bool CTransitionPreview::IsPlaying() const
{
    const std::lock_guard hold(m_lock);
    return m_pTransition != nullptr;
}

void CTransitionPreview::RunSteps()
{
    // Ends when the wait reports stop or Step finds no transition. The repaint is queued so it
    // runs on the widget's own thread.
    while (m_stepWait(m_stopStepping) && Step())
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

bool CTransitionPreview::Step()
{
    const std::lock_guard hold(m_lock);
    if (!m_pTransition)
        return false;
    // After kFrames rendered frames, one more step drops the transition. Painting then falls back
    // to the first photo, and the following Step returns false, ending the worker.
    if (m_nFrame >= kFrames) {
        m_pTransition.reset();
        m_nFrame = 0;
    } else {
        m_pTransition->StepIt(m_nFrame++);
    }
    return true;
}

void CTransitionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Style 1 takes the palette's button colour; any other style takes skin colour 1.
    const COLORREF background =
        m_nBackgroundStyle == 1 ? ui::ToColorRef(palette().color(QPalette::Button)) : GetSkinColor(1);
    painter.fillRect(rect(), ui::ToQColor(background));
    QImage picture;
    {
        const std::lock_guard hold(m_lock);
        // Until its first frame is rendered a transition's output holds nothing yet.
        const CxImage* pPicture = m_pTransition && m_nFrame > 0 ? m_pTransition->StepIt() : &m_imageA;
        if (pPicture == nullptr || !pPicture->IsValid())
            return;
        // Converted while locked; the copy is painted after the lock is released.
        picture = ui::ToQImage(*pPicture);
    }
    CxRect zoom;
    // Fits the kWidth × kHeight picture into the widget.
    CDVDImage::CalcZoomRect({0, 0, width(), height()}, {kWidth, kHeight}, zoom, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(zoom.left, zoom.top, zoom.Width(), zoom.Height()), picture);
}
