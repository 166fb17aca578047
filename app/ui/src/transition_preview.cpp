#include "ui/transition_preview.h"

#include "korrin/dvd_image.h"
#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include <QPainter>

namespace {

constexpr int kStepInterval = 33; // ms

} // namespace

CTransitionPreview::CTransitionPreview(const COLORREF* pBackground, int nBackgroundStyle, QWidget* pParent,
                                       const std::filesystem::path& programFolder)
    : QWidget(pParent), m_pBackground(pBackground), m_nBackgroundStyle(nBackgroundStyle), m_programFolder(programFolder)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kStepInterval);
    // Rendered on the GUI thread: a frame takes a few milliseconds, and nothing then needs a lock or
    // a destructor that waits for another thread's repaint.
    connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
    LoadSampleImages();
}

CTransitionPreview::~CTransitionPreview() = default;

void CTransitionPreview::LoadSampleImages()
{
    const CSize size{kWidth, kHeight};
    CxImage* images[] = {&m_imageA, &m_imageB};
    const char* names[] = {"transpreview1.jpg", "transpreview2.jpg"};
    for (int i = 0; i < 2; ++i) {
        CDVDImage photo(nullptr);
        const std::string path = (m_programFolder / "images" / names[i]).string();
        photo.Put_strPathName(path);
        photo.Put_nRotateAngle(0);
        photo.LoadToCxImage(path, *images[i], &size, *m_pBackground, false);
    }
}

void CTransitionPreview::StopTransition()
{
    m_timer.stop();
    m_pTransition.reset();
    m_nFrame = 0;
}

void CTransitionPreview::SetTransition(CreateTransitionProc pfnFactory)
{
    if (pfnFactory == nullptr)
        return;
    m_pfnFactory = pfnFactory;
    StopTransition();
    m_pTransition.reset(pfnFactory());
    if (!m_pTransition)
        return;
    _tagTransWorkParam param;
    param.nSize = 28;
    param.nMode = 0;
    param.nWidth = int(m_imageA.GetWidth());
    param.nHeight = int(m_imageA.GetHeight());
    param.nTotalFrames = kFrames;
    param.nReserved = 0;
    param.clrBackground = int32_t(*m_pBackground);
    m_pTransition->SetTransWorkParam(param);
    m_pTransition->SetImages(&m_imageA, &m_imageB);
    m_timer.start();
}

void CTransitionPreview::Step()
{
    if (!m_pTransition)
        return;
    if (m_nFrame >= kFrames)
        StopTransition();
    else
        m_pTransition->StepIt(m_nFrame++);
    repaint();
}

void CTransitionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const COLORREF background =
        m_nBackgroundStyle == 1 ? ui::ToColorRef(palette().color(QPalette::Button)) : GetSkinColor(1);
    painter.fillRect(rect(), ui::ToQColor(background));
    // Until its first frame is rendered a transition's output holds nothing yet.
    const CxImage* pPicture = m_pTransition && m_nFrame > 0 ? m_pTransition->StepIt() : &m_imageA;
    if (pPicture == nullptr || !pPicture->IsValid())
        return;
    CxRect zoom;
    CDVDImage::CalcZoomRect({0, 0, width(), height()}, {kWidth, kHeight}, zoom, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(zoom.left, zoom.top, zoom.Width(), zoom.Height()), ui::ToQImage(*pPicture));
}
