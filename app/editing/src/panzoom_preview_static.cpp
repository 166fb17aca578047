/*
 * Shows a still pan-and-zoom preview of the editor's picture and lets the user drag its starting
 * point. PrepareSource either letterboxes the picture to the project's TV aspect or uses it as is.
 * RenderFrame then runs a pan-zoom engine over that source and keeps only the first frame, which
 * paintEvent scales into the display frame. Drags move dBeginX and dBeginY in the kept parameter
 * block, send the block's address to the notify window or the parent, and re-render. The photo is
 * reached through a pointer to the caller's current-image pointer, so a new current photo needs no
 * call here.
 */
#include "editing/panzoom_preview_static.h"

#include "editing/photo_edit_geometry.h"

#include "fadrix/panzoom_engines.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/message_event.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CPanZoomPreviewStatic::CPanZoomPreviewStatic(CxImage* pEditorPicture, CDVDImage** ppImage, QWidget* parent)
    : QWidget(parent), m_pEditorPicture(pEditorPicture), m_ppImage(ppImage)
{
    setCursor(Qt::SizeAllCursor);
}

int CPanZoomPreviewStatic::TVAspect() const
{
    // Read through the caller's pointer on every call, so a changed current photo is seen at once.
    const CDVDImage* pImage = m_ppImage ? *m_ppImage : nullptr;
    CDVDProject* pProject =
        pImage && pImage->Get_pDVDAlbum() ? pImage->Get_pDVDAlbum()->GetProject() : GetGlobalDVDProject();
    // Falls back to a correction of 1 when no project is found.
    return pProject ? pProject->GetOptionsData()->optTVData.nCorrection : 1;
}

COLORREF CPanZoomPreviewStatic::AlbumBackground() const
{
    const CDVDImage* pImage = m_ppImage ? *m_ppImage : nullptr;
    // 0 when there is no photo.
    return pImage ? pImage->Get_clrAlbumBG() : 0;
}

QRect CPanZoomPreviewStatic::DisplayFrame() const
{
    return editing::GetDisplayRect(rect(), TVAspect());
}

int CPanZoomPreviewStatic::PrepareSource()
{
    m_pInUse = nullptr;
    if (m_pEditorPicture && m_pEditorPicture->IsValid()) {
        const QSize letterbox =
            editing::LetterboxSize({int(m_pEditorPicture->GetWidth()), int(m_pEditorPicture->GetHeight())}, TVAspect());
        // With an invalid letterbox size the editor picture is used unchanged.
        if (!letterbox.isValid()) {
            m_pInUse = m_pEditorPicture;
        } else if (CDVDImage::ResizeXImage(*m_pEditorPicture, AlbumBackground(), letterbox.width(), letterbox.height(),
                                           &m_letterboxed, 0, 0, false)) {
            m_pInUse = &m_letterboxed;
        }
    }
    RenderFrame();
    // Returns 1 even when there was no usable source.
    return 1;
}

int CPanZoomPreviewStatic::RenderFrame()
{
    if (!m_pInUse)
        return 0;
    const QRect frame = DisplayFrame();
    m_param.bFilterOrgImage = 1;
    m_param.bFilterBox = 0;
    m_param.clrBackground = int32_t(AlbumBackground());
    // m_param is a member, so the drag offsets set in mouseMoveEvent carry into every render.
    m_param.nFrames = 120;
    m_param.pOrgXImage = const_cast<CxImage*>(m_pInUse);
    // At least 1 pixel, so a widget with no size still gives the engine a non-zero frame.
    m_param.nWidth = std::max(frame.width(), 1);
    m_param.nHeight = std::max(frame.height(), 1);
    CPanZoomExIPP engine;
    engine.SetPanZoomExWorkParam(m_param);
    // Only step 0 is drawn; if the engine gives no frame, the previous one stays.
    if (const CxImage* pFirst = engine.StepIt(0))
        m_frame.Copy(*pFirst);
    update();
    return 1;
}

int CPanZoomPreviewStatic::SetEditable(int bEditable)
{
    m_bEditable = bEditable;
    // The page's set-cursor rule: the move cursor over an editable preview, "no" over a locked one.
    setCursor(bEditable ? Qt::SizeAllCursor : Qt::ForbiddenCursor);
    update();
    return 1;
}

void CPanZoomPreviewStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    const QRect frame = DisplayFrame();
    if (m_frame.IsValid()) {
        CxRect placed;
        // CalcZoomRect is given exclusive right and bottom edges, hence the +1 on QRect's
        // inclusive ones.
        CDVDImage::CalcZoomRect({frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1},
                                {int(m_frame.GetWidth()), int(m_frame.GetHeight())}, placed, false);
        // The clip keeps a zoomed frame from spilling onto the grey margin.
        painter.setClipRect(frame);
        painter.drawImage(QRect(placed.left, placed.top, placed.Width(), placed.Height()), ui::ToQImage(m_frame));
        painter.setClipping(false);
    }
    if (!m_bEditable)
        painter.fillRect(rect(), QColor(0xFF, 0xFF, 0xFF, 0xA0));
}

void CPanZoomPreviewStatic::mousePressEvent(QMouseEvent* event)
{
    if (!m_bEditable)
        return;
    m_bDragging = true;
    m_ptLast = event->position().toPoint();
}

void CPanZoomPreviewStatic::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bEditable || !m_bDragging || width() <= 0 || height() <= 0)
        return;
    const QPoint pt = event->position().toPoint();
    // A drag across the full width moves the start by 100: with width 200, 50 pixels to the right
    // adds 25.0, and the result is held to -100..100.
    m_param.dBeginX = std::clamp(m_param.dBeginX + double(pt.x() - m_ptLast.x()) / width() * 100.0, -100.0, 100.0);
    m_param.dBeginY = std::clamp(m_param.dBeginY + double(pt.y() - m_ptLast.y()) / height() * 100.0, -100.0, 100.0);
    RoundToHundredths(m_param.dBeginX);
    RoundToHundredths(m_param.dBeginY);
    m_ptLast = pt;
    // The message carries the control id and the address of m_param, so the receiver reads the new
    // start point before the frame is re-rendered.
    if (QWidget* pNotify = m_pNotify ? m_pNotify : parentWidget())
        ui::SendMessage(pNotify, WM_PREVIEW_DRAGGED, WPARAM(ui::GetCtrlId(this)), reinterpret_cast<LPARAM>(&m_param));
    RenderFrame();
}

void CPanZoomPreviewStatic::mouseReleaseEvent(QMouseEvent*)
{
    // Ends a drag even when the preview is locked.
    m_bDragging = false;
}
