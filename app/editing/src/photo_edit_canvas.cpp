/*
 * Shows one slide picture inside a TV-shaped display rectangle and lets the user select, move,
 * resize, restack, copy, paste, caption and delete the sprites that belong to the slide and to its
 * album. LoadPictures resamples the picture to its placed size and keeps an unadjusted copy in
 * m_clean. paintEvent then composes the background, the picture and every sprite into an
 * off-screen buffer. The scale factor and caption font record are shared through pointers from
 * SetShared; paint recomputes the factor and pushes it into the editor font. Presses select and
 * start drags, a double-click opens a CTransparentEdit overlay, and CommitTextEdit turns its text
 * into a new, updated or removed caption; messages posted as ui::MessageEvent carry font,
 * intensity, rotation and key notices.
 */
#include "editing/photo_edit_canvas.h"

#include "editing/canvas_sprites.h"
#include "editing/photo_edit_geometry.h"

#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "korrin/text_macro.h"
#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/shell_globals.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/draw_on_qimage.h"
#include "ui/gdi_geometry.h"
#include "ui/main_window_broadcasts.h"
#include "ui/message_event.h"
#include "ui/transparent_edit.h"
#include "ui/virtual_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

CPoint ToCPoint(const QPoint& pt)
{
    return {pt.x(), pt.y()};
}
QRect ToQRect(const CxRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}
// Callers pass offsets already made relative to m_ptOrigin, not absolute widget points.
CPoint ToReference(const QPoint& ptCanvas, float factor)
{
    return ToReferenceUnits(ptCanvas.x(), ptCanvas.y(), factor);
}

// SizeAll, and any value not listed, falls through to the move cursor.
Qt::CursorShape ToCursor(CDVDImageSprite::HandleCursor cursor)
{
    switch (cursor) {
    case CDVDImageSprite::HandleCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case CDVDImageSprite::HandleCursor::SizeNS: return Qt::SizeVerCursor;
    case CDVDImageSprite::HandleCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case CDVDImageSprite::HandleCursor::SizeWE: return Qt::SizeHorCursor;
    case CDVDImageSprite::HandleCursor::SizeAll: break;
    }
    return Qt::SizeAllCursor;
}

} // namespace

// Click focus lets key releases reach the canvas after a click. Mouse tracking delivers
// button-less moves so the cursor can change over sprites. m_pFactor is still unset here, so the
// default font is sized at factor 1.
CPhotoEditCanvas::CPhotoEditCanvas(QWidget* parent) : QWidget(parent)
{
    ui::SetCtrlId(this, kCtrlId);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    _DVDImageTextFont font;
    CDVDImageText::SetDefaultTextFontData(font);
    ApplyEditFont(font);
}

CPhotoEditCanvas::~CPhotoEditCanvas() = default;

// None of the pointers is owned and any may be null; every use checks them. paintEvent writes the
// factor, ShareCaptionFont and double-click write the font, and the text page receives
// WM_FONT_RECORD_CHANGED.
void CPhotoEditCanvas::SetShared(float* pFactor, _DVDImageTextFont* pFont, QWidget* pTextPage)
{
    m_pFactor = pFactor;
    m_pFont = pFont;
    m_pTextPage = pTextPage;
}

// Without an album the global project supplies the TV and scale options.
CDVDProject* CPhotoEditCanvas::Project() const
{
    return m_pAlbum ? m_pAlbum->GetProject() : GetGlobalDVDProject();
}

// The correction code follows the menu mapping: 0 none, 1 for 4 x 3, 2 for 16 x 9. With no project
// it falls back to 1.
int CPhotoEditCanvas::TVAspect() const
{
    const CDVDProject* pProject = Project();
    return pProject ? const_cast<CDVDProject*>(pProject)->GetOptionsData()->optTVData.nCorrection : 1;
}

// The one-pixel inset leaves room for the border that paintEvent draws.
QRect CPhotoEditCanvas::GetDisplayRect() const
{
    return editing::GetDisplayRect(rect().adjusted(1, 1, -1, -1), TVAspect());
}

// Setting the same non-null image again does nothing. m_intensity records the intensity the shown
// picture carries, so WM_APPLY_INTENSITY can tell whether anything changed.
void CPhotoEditCanvas::SetImage(CDVDImage* pImage)
{
    if (pImage == m_pImage && pImage)
        return;
    m_pImage = pImage;
    const _tagPhotoIntensityParam* pParam = pImage ? pImage->Get_pPhotoIntensityParam() : nullptr;
    m_intensity = pParam ? *pParam : _tagPhotoIntensityParam();
    if (pImage) {
        m_pSelected = nullptr;
        LoadPictures();
    }
    update();
}

void CPhotoEditCanvas::ReloadImage()
{
    if (m_pImage)
        LoadPictures();
}

// Requires m_pImage; every caller checks it first. It runs on each resize as well, so the
// selection is dropped whenever the widget changes size.
void CPhotoEditCanvas::LoadPictures()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pImage->LoadToCxImage(m_image, nullptr, 0, false);
    m_pImage->DrawImageFrame(m_image);
    const QRect display = GetDisplayRect();
    if (m_image.IsValid() && display.width() > 0 && display.height() > 0) {
        const QRect placed = PlacedPicture(display);
        // The 1-pixel floor keeps h * h / w from dividing by zero. For example, a placed 300 x 400
        // portrait resamples to 400 x 533.
        const int w = std::max(placed.width(), 1), h = std::max(placed.height(), 1);
        // A portrait picture keeps the resolution it needs when it is turned.
        if (w < h)
            m_image.Resample(h, h * h / w, CXIMAGE_RESAMPLE_BILINEAR);
        else
            m_image.Resample(w, h, CXIMAGE_RESAMPLE_BILINEAR);
    }
    // m_clean is taken before intensity and auto-adjust are applied. WM_APPLY_INTENSITY later
    // starts from this copy, and rotation turns it together with m_image.
    m_clean = m_image;
    if (m_pImage->Get_pPhotoIntensityParam())
        CDVDImage::PerformIntensity(m_image, *m_pImage->Get_pPhotoIntensityParam(), nullptr);
    if (m_pImage->Get_nAutoAdjustLevel())
        m_pImage->UpdateAutoAdjustImage(m_image);
    m_pSelected = nullptr;
    QApplication::restoreOverrideCursor();
    update();
}

// Scale mode 1 fills the display by expanding the picture; any other mode fits it inside.
QRect CPhotoEditCanvas::PlacedPicture(const QRect& rcDisplay) const
{
    const CDVDProject* pProject = Project();
    return editing::PlacePicture(rcDisplay, {int(m_image.GetWidth()), int(m_image.GetHeight())},
                                 pProject && pProject->Get_nPhotoScaleMode() == 1);
}

bool CPhotoEditCanvas::IsTextSelected() const
{
    return m_pSelected && m_pSelected->IsKindOf(CDVDImageSprite::Text);
}

void CPhotoEditCanvas::ApplyEditFont(const _DVDImageTextFont& font)
{
    const float factor = m_pFactor ? *m_pFactor : 1.0f;
    m_font = QFont(QString::fromStdString(font.strFace));
    m_font.setPointSizeF(std::max(1.0, font.nSize * double(factor)));
    m_font.setBold(font.bBold != 0);
    m_font.setItalic(font.bItalic != 0);
    m_font.setUnderline(font.bUnderline != 0);
    if (!m_pEditor)
        return;
    const _TextBrushStyle& face = font.effect.face;
    // A solid face uses its solid colour and a gradient uses its first colour; any other kind uses
    // the plain text colour.
    const COLORREF colour = face.nKind == _TextBrushStyle::Solid      ? face.clrSolid
                            : face.nKind == _TextBrushStyle::Gradient ? face.clrGradient1
                                                                      : font.clrText;
    m_pEditor->SetColors(colour, CTransparentEdit::kTransparent);
    m_pEditor->setFont(m_font);
    m_pEditor->InvalidateParentArea();
    m_pEditor->FitToText();
}

// Reloading resamples the picture to the new display size.
void CPhotoEditCanvas::resizeEvent(QResizeEvent*)
{
    if (m_pImage)
        LoadPictures();
}

// Everything is drawn into a buffer and copied once, so sprites drawn through CDrawDC and the
// Qt-drawn picture appear together.
void CPhotoEditCanvas::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_RGB32);
    const QRect display = GetDisplayRect();
    {
        QPainter painter(&buffer);
        // The dark fill is left on the top and left edges and the white on the bottom and right,
        // because each later fill is one pixel smaller. The interior is grey.
        painter.fillRect(rect(), QColor(0x60, 0x60, 0x60));
        painter.fillRect(QRect(1, 1, width() - 1, height() - 1), Qt::white);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0xDE, 0xDE, 0xDE));
        if (m_pImage) {
            // With no album the display background is colour 0.
            painter.fillRect(display, ui::ToQColor(m_pAlbum ? m_pAlbum->Get_clrBackground() : 0));
            if (m_image.IsValid()) {
                // The clip stops a picture in fill mode, which can be larger than the display,
                // from spilling over the border.
                painter.setClipRect(display);
                painter.drawImage(PlacedPicture(display), ui::ToQImage(m_image));
            }
        }
    }
    // The factor is proportional to the display width; for example, a width of 384 gives about
    // 0.5.
    const float factor = float(display.width()) * 0.0013020834f;
    // The tolerance keeps ordinary repaints from re-applying the font; a real change resizes the
    // editor font through ApplyEditFont.
    if (m_pFactor && std::fabs(factor - *m_pFactor) > 0.0001f) {
        *m_pFactor = factor;
        if (m_pFont)
            ApplyEditFont(*m_pFont);
    }
    // Hit tests, drags and commits all measure from this origin, so they use the value from the
    // latest paint.
    m_ptOrigin = display.topLeft();
    if (m_pImage) {
        CDrawSurface surface = ui::SurfaceOn(buffer);
        CDrawDC dc(surface);
        // Every sprite gets the current factor. Text sprites re-expand their macros and resize
        // before drawing, because slide count, index or picture may have changed.
        auto drawAll = [&](const CDVDImageSpriteArray& sprites) {
            for (int i = 0; i < sprites.GetCount(); ++i) {
                CDVDImageSprite* pSprite = sprites[i];
                pSprite->Set_fFactor(GetFactor());
                if (pSprite->IsKindOf(CDVDImageSprite::Text)) {
                    auto* pText = static_cast<CDVDImageText*>(pSprite);
                    UpdateMacroText(*pText);
                    pText->SetTextSize();
                }
                auto state = CDVDImageSprite::TrackerNone;
                if (pSprite == m_pSelected) {
                    // While the editor is open the selected caption is hidden, so only the editor
                    // shows its text.
                    if (m_pEditor)
                        continue;
                    // A drag on a handle (m_nHandle > 0) draws the active tracker. A move (-1)
                    // draws no tracker, and an idle selection draws the selected one.
                    state = !m_bDragging    ? CDVDImageSprite::TrackerSelected
                            : m_nHandle > 0 ? CDVDImageSprite::TrackerActive
                                            : CDVDImageSprite::TrackerNone;
                }
                pSprite->Draw(dc, ToCPoint(m_ptOrigin), state);
            }
        };
        // Album sprites are drawn first, so slide sprites lie above them.
        if (m_pAlbum)
            drawAll(m_pAlbum->GetDVDImageSpriteArray());
        drawAll(m_pImage->GetDVDImageSpriteArray());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, buffer);
    // The dotted frame goes straight onto the widget, above the copied buffer.
    if (m_pEditor)
        m_pEditor->DrawDottedFrame(painter);
}

// Searches both the slide and the album arrays. The code written to pnCode becomes m_nHandle: -1
// starts a move and positive values pick a resize handle.
CDVDImageSprite* CPhotoEditCanvas::HitSprite(const QPoint& pt, bool bHandles, int* pnCode) const
{
    if (!m_pImage)
        return nullptr;
    return HitCanvasSprite(m_pImage->GetDVDImageSpriteArray(), m_pAlbum ? &m_pAlbum->GetDVDImageSpriteArray() : nullptr,
                           ToCPoint(m_ptOrigin), ToCPoint(pt), m_pSelected, bHandles, pnCode);
}

// Unlike HitSprite, this passes a point already relative to the display origin.
CDVDImageSprite* CPhotoEditCanvas::HitSpriteForDoubleClick(const QPoint& pt) const
{
    if (!m_pImage)
        return nullptr;
    return DoubleClickedSprite(m_pImage->GetDVDImageSpriteArray(),
                               m_pAlbum ? &m_pAlbum->GetDVDImageSpriteArray() : nullptr, ToCPoint(pt - m_ptOrigin));
}

// The message carries a pointer to the shared record, not a copy, so the text page reads whatever
// the record holds when it handles the message.
void CPhotoEditCanvas::ShareCaptionFont(const CDVDImageText& text)
{
    if (m_pFont)
        *m_pFont = text.GetDVDImageTextFont();
    if (m_pTextPage && m_pFont)
        ui::PostMessage(m_pTextPage, WM_FONT_RECORD_CHANGED, reinterpret_cast<WPARAM>(m_pFont), 0);
}

void CPhotoEditCanvas::Select(CDVDImageSprite* pSprite)
{
    m_pSelected = pSprite;
    if (pSprite && pSprite->IsKindOf(CDVDImageSprite::Text))
        ShareCaptionFont(*static_cast<CDVDImageText*>(pSprite));
}

// m_nHandle is cleared first so a stale handle cannot steer the next move. While the editor is
// open, presses are ignored; the following release decides whether to commit.
void CPhotoEditCanvas::mousePressEvent(QMouseEvent* event)
{
    m_nHandle = 0;
    setFocus();
    if (m_pEditor || !m_pImage)
        return;
    const QPoint pt = event->position().toPoint();
    int nCode = 0;
    CDVDImageSprite* pHit = HitSprite(pt, true, &nCode);
    // A click on empty space drops the selection.
    if (!pHit) {
        m_pSelected = nullptr;
        update();
        return;
    }
    Select(pHit);
    // Only the left button starts a drag and notifies the parent; a right click just selects
    // before the context menu.
    if (event->button() == Qt::LeftButton) {
        m_nHandle = nCode;
        const CSize size = pHit->Get_szSize();
        // The width-to-height ratio is kept for the aspect-locked corners in ResizePictureRect. A
        // zero dimension falls back to 1.
        m_dWidthPerHeight = size.cx && size.cy ? double(size.cx) / size.cy : 1.0;
        m_bDragging = true;
        m_ptGrab = pt - m_ptOrigin;
        const CPoint pos = pHit->Get_ptPosition();
        // The grab offset is subtracted on every move, so the sprite keeps its place under the
        // cursor instead of jumping to it.
        m_ptGrabOffset = m_ptGrab - QPoint(pos.x, pos.y);
        if (parentWidget())
            ui::PostMessage(parentWidget(), WM_SPRITE_SELECTED, 0, 0);
    }
    update();
}

void CPhotoEditCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pEditor || !m_pImage)
        return;
    const QPoint pt = event->position().toPoint();
    // Handle -1 moves the sprite. Other handles change a caption's font size or a picture's
    // rectangle.
    if (m_bDragging && m_pSelected) {
        setCursor(ToCursor(m_pSelected->GetHandleCursor(m_nHandle)));
        if (m_nHandle == -1) {
            const QPoint pos = (pt - m_ptOrigin) - m_ptGrabOffset;
            m_pSelected->Set_ptPosition(ToReference(pos, GetFactor()));
        } else if (m_pSelected->IsKindOf(CDVDImageSprite::Text)) {
            ResizeTextSprite(pt);
        } else {
            ResizePictureSprite(pt);
        }
        update();
        return;
    }
    // Without a drag, the hover cursor shows what the sprite under the mouse would do.
    int nCode = 0;
    if (CDVDImageSprite* pHit = HitSprite(pt, false, &nCode))
        setCursor(ToCursor(pHit->GetHandleCursor(nCode)));
    else
        unsetCursor();
}

void CPhotoEditCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the text rectangle commits the edit. The release right after the opening
    // double-click is skipped through m_bEditorJustOpened.
    if (m_pEditor && !m_bEditorJustOpened && !m_rcEditText.contains(event->position().toPoint()))
        CommitTextEdit();
    m_bEditorJustOpened = false;
    // The release that ends a double-click must leave the keys with the editor it opened.
    if (m_pEditor)
        m_pEditor->setFocus();
    else
        setFocus();
    // Ending the drag repaints, so the tracker changes from active back to selected.
    if (m_bDragging) {
        m_bDragging = false;
        update();
    }
    m_nHandle = 0;
}

// Resizing a caption changes its font size by one step per move event. SetTextSize then measures
// the new extent, and the position is recomputed so the edge opposite the handle stays put. The
// new size is written to both size fields and shared with the text page.
void CPhotoEditCanvas::ResizeTextSprite(const QPoint& pt)
{
    auto* pText = static_cast<CDVDImageText*>(m_pSelected);
    _DVDImageTextFont font = pText->GetDVDImageTextFont();
    const QRect bound = ToQRect(pText->GetBoundRect(ToCPoint(m_ptOrigin)));
    const int nSize = editing::StepCaptionSize(font.effect.nFontSize, m_nHandle, bound, pt);
    if (nSize == font.effect.nFontSize)
        return;
    font.nSize = font.effect.nFontSize = nSize;
    pText->SetDVDImageTextFont(font);
    pText->SetTextSize();
    const CSize sized = pText->Get_szSize();
    const QPoint corner = editing::KeepOppositeEdge(m_nHandle, bound, {sized.cx, sized.cy}) - m_ptOrigin;
    pText->Set_ptPosition(ToReference(corner, GetFactor()));
    ShareCaptionFont(*pText);
}

// The new rectangle is computed in canvas pixels and converted to reference units for both size
// and position; an unchanged rectangle writes nothing.
void CPhotoEditCanvas::ResizePictureSprite(const QPoint& pt)
{
    const QRect bound = ToQRect(m_pSelected->GetBoundRect(ToCPoint(m_ptOrigin)));
    const QRect resized = editing::ResizePictureRect(bound, m_nHandle, pt, GetDisplayRect(), m_dWidthPerHeight);
    if (resized == bound)
        return;
    const float factor = GetFactor();
    const CPoint size = ToReferenceUnits(resized.width(), resized.height(), factor);
    m_pSelected->Set_szSize({size.x, size.y});
    m_pSelected->Set_ptPosition(ToReference(resized.topLeft() - m_ptOrigin, factor));
}

// Needs both a slide and an album. The size of one "A" gives the editor a starting size when there
// is no text yet.
void CPhotoEditCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus();
    if (!m_pImage || !m_pAlbum)
        return;
    const QPoint pt = event->position().toPoint();
    const QFontMetrics metrics(m_font);
    const QSize letter = metrics.size(Qt::TextSingleLine, "A");
    CDVDImageSprite* pHit = HitSpriteForDoubleClick(pt);
    if (pHit && pHit->IsKindOf(CDVDImageSprite::Text)) {
        auto* pText = static_cast<CDVDImageText*>(pHit);
        m_pSelected = pText;
        std::string strText = pText->Get_strText();
        // The placeholder caption from AddText opens with an empty editor.
        if (strText == LoadLangString(IDS_DOUBLE_CLICK_TO_EDIT_TEXT))
            strText.clear();
        const QSize extent =
            strText.empty() ? letter : metrics.size(Qt::TextSingleLine, QString::fromStdString(strText));
        const CPoint pos = pText->Get_ptPosition();
        if (m_pFont)
            *m_pFont = pText->GetDVDImageTextFont();
        BeginTextEdit(QRect(QPoint(pos.x, pos.y) + m_ptOrigin, extent), strText);
        ShareCaptionFont(*pText);
    } else {
        // A miss starts a new caption at the click point. With no selection, the commit adds a new
        // sprite.
        m_pSelected = nullptr;
        BeginTextEdit(QRect(pt, letter), {});
    }
    // Marks the editor as just opened, so the release that ends this double-click does not commit
    // it at once.
    m_bEditorJustOpened = true;
    update();
}

// Any open editor is discarded without committing. The editor widget starts 4 px left of the text
// and reaches 1020 px right, with the text's height. m_rcEditText is what commit and outside-click
// tests use.
void CPhotoEditCanvas::BeginTextEdit(const QRect& rcText, const std::string& strText)
{
    DestroyTextEditor();
    m_pEditor = new CTransparentEdit(&m_font, this);
    ui::SetCtrlId(m_pEditor, kEditorId);
    m_pEditor->Create(QRect(QPoint(rcText.left() - 4, rcText.top()), QPoint(rcText.left() + 1020, rcText.bottom())));
    m_rcEditText = rcText;
    m_pEditor->setText(QString::fromStdString(strText));
    // The filter catches Enter before the editor or dialog sees it.
    m_pEditor->installEventFilter(this);
    m_pEditor->show();
    m_pEditor->setFocus();
    if (m_pFont)
        ApplyEditFont(*m_pFont);
}

// deleteLater defers the deletion because this can run inside the editor's own key event, through
// eventFilter. The pointer is cleared at once so the rest of the canvas treats the editor as
// closed.
void CPhotoEditCanvas::DestroyTextEditor()
{
    if (!m_pEditor)
        return;
    m_pEditor->hide();
    m_pEditor->deleteLater();
    m_pEditor = nullptr;
}

// Text and rectangle are read before the editor is destroyed. The position is converted to
// reference units with rounding; for example, left 200, origin 8 and factor 0.5 give 384.
void CPhotoEditCanvas::CommitTextEdit()
{
    if (!m_pEditor)
        return;
    const std::string strText = m_pEditor->text().toStdString();
    const QRect rcText = m_rcEditText;
    DestroyTextEditor();
    if (m_pImage && m_pAlbum) {
        const float factor = GetFactor();
        const CPoint pos{static_cast<int>((rcText.left() - m_ptOrigin.x()) / factor + 0.5),
                         static_cast<int>((rcText.top() - m_ptOrigin.y()) / factor + 0.5)};
        auto fill = [&](CDVDImageText& text) {
            if (m_pFont)
                text.SetDVDImageTextFont(*m_pFont);
            text.Set_fFactor(factor);
            text.Set_ptPosition(pos);
            text.Set_strText(strText);
            UpdateMacroText(text);
        };
        // There are four cases. Selected caption with text: it is updated. Selected caption left
        // empty: it is deleted. No selection with text: a new slide caption is added, selected,
        // and the parent is notified. No selection and no text: nothing is added.
        if (IsTextSelected() && !strText.empty()) {
            fill(*static_cast<CDVDImageText*>(m_pSelected));
        } else if (IsTextSelected()) {
            DeleteSprite(m_pSelected);
        } else if (!strText.empty()) {
            auto* pText = new CDVDImageText(m_pImage);
            fill(*pText);
            m_pImage->AddImageSprite(pText, false);
            m_pSelected = pText;
            if (parentWidget())
                ui::PostMessage(parentWidget(), WM_SPRITE_SELECTED, 0, 0);
        }
    }
    update();
}

// Clears the copy and selection pointers before the sprite is destroyed, so neither points at a
// freed sprite.
void CPhotoEditCanvas::ForgetSprite(const CDVDImageSprite* pSprite)
{
    if (m_pCopied == pSprite)
        m_pCopied = nullptr;
    if (m_pSelected == pSprite)
        m_pSelected = nullptr;
}

// Requires m_pImage. The slide array is tried first and the album only when the slide did not hold
// the sprite.
void CPhotoEditCanvas::DeleteSprite(CDVDImageSprite* pSprite)
{
    ForgetSprite(pSprite);
    if (!m_pImage->RemoveImageSprite(pSprite, true) && m_pAlbum)
        m_pAlbum->RemoveImageSprite(pSprite, true);
}

// Needs both a slide and an album. Delete acts only when no editor is open. Escape empties the
// editor before committing, so the commit takes its empty-text branch. Return commits, and does
// nothing without an editor.
void CPhotoEditCanvas::HandleKey(int nVirtualKey)
{
    if (!m_pImage || !m_pAlbum)
        return;
    if (nVirtualKey == ui::VK_DELETE && !m_pEditor && m_pSelected) {
        DeleteSprite(m_pSelected);
        update();
    } else if (nVirtualKey == ui::VK_ESCAPE && m_pEditor) {
        m_pEditor->clear();
        CommitTextEdit();
    } else if (nVirtualKey == ui::VK_RETURN) {
        CommitTextEdit();
    }
}

bool CPhotoEditCanvas::eventFilter(QObject* watched, QEvent* event)
{
    // Enter commits the caption; it must not go on to the dialog's default button.
    if (watched == m_pEditor && event->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(event)->key();
        if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
            HandleKey(ui::VK_RETURN);
            return true;
        }
    }
    // Keys other than Enter reach the editor unchanged.
    return QWidget::eventFilter(watched, event);
}

// Keys act on release and are mapped to virtual-key codes first.
void CPhotoEditCanvas::keyReleaseEvent(QKeyEvent* event)
{
    HandleKey(ui::ToVirtualKey(event->key()));
}

// A non-negative m_nSlideCount overrides the album's count. Without either, the count is 0.
int CPhotoEditCanvas::GetSlideCount() const
{
    return m_nSlideCount >= 0 ? m_nSlideCount : (m_pAlbum ? m_pAlbum->Get_nSlideCount() : 0);
}

// Only the converted text is rewritten; the raw text keeps its macros, so each paint can expand
// them again against the current picture and slide numbers.
void CPhotoEditCanvas::UpdateMacroText(CDVDImageText& text) const
{
    CTextMacro macro;
    macro.Put_pDVDImage(m_pImage);
    macro.Put_pXImage(&m_image);
    macro.Put_nSlideCount(GetSlideCount());
    macro.Put_nSlideIndex(m_nSlideIndex);
    std::string strOutput;
    macro.ConvertNormalOutput(text.Get_strText(), strOutput);
    text.Set_strConverterText(strOutput);
}

// Requires m_pImage. m_ptNextCaption is already in reference units; it advances after each use, so
// successive captions cascade instead of stacking.
void CPhotoEditCanvas::PlaceNewCaption(const std::string& strText)
{
    auto* pText = new CDVDImageText(m_pImage);
    if (m_pFont)
        pText->SetDVDImageTextFont(*m_pFont);
    pText->Set_fFactor(GetFactor());
    pText->Set_strText(strText);
    UpdateMacroText(*pText);
    pText->Set_ptPosition({m_ptNextCaption.x(), m_ptNextCaption.y()});
    m_ptNextCaption = editing::NextCaptionPosition(m_ptNextCaption);
    m_pImage->AddImageSprite(pText, false);
    m_pSelected = pText;
}

// Any open edit is committed first. The new caption carries the placeholder prompt, which
// double-click later treats as empty.
void CPhotoEditCanvas::AddText()
{
    CommitTextEdit();
    if (!m_pImage || !m_pAlbum)
        return;
    PlaceNewCaption(LoadLangString(IDS_DOUBLE_CLICK_TO_EDIT_TEXT));
    update();
}

// With the editor open the text is appended there; otherwise it becomes a new caption.
void CPhotoEditCanvas::InsertText(const std::string& strText)
{
    if (strText.empty() || !m_pImage || !m_pAlbum)
        return;
    if (m_pEditor) {
        m_pEditor->setText(m_pEditor->text() + QString::fromStdString(strText));
        m_pEditor->FitToText();
    } else {
        PlaceNewCaption(strText);
    }
    update();
}

void CPhotoEditCanvas::InsertMacro(int nMacro)
{
    InsertText(CTextMacro::GetMacroString(nMacro));
}

// Position and size arrive in canvas pixels; the position is measured from the display origin. The
// error_code overload makes a missing or unreadable path return false instead of throwing. No
// album is needed.
bool CPhotoEditCanvas::AddPicture(const std::string& strPath, int x, int y, int nWidth, int nHeight)
{
    std::error_code error;
    if (!m_pImage || !std::filesystem::is_regular_file(strPath, error))
        return false;
    const float factor = GetFactor();
    auto* pProps = new CDVDImageProps(m_pImage);
    pProps->Set_strPathName(strPath);
    const CPoint size = ToReferenceUnits(nWidth, nHeight, factor);
    pProps->Set_ptPosition(ToReference(QPoint(x, y) - m_ptOrigin, factor));
    pProps->Set_szSize({size.x, size.y});
    m_pImage->AddImageSprite(pProps, false);
    m_pSelected = pProps;
    update();
    return true;
}

// Only m_image is changed; m_clean stays as loaded.
void CPhotoEditCanvas::ToggleAutoExposure()
{
    if (!m_pImage)
        return;
    m_pImage->ToggleAutoAdjustExposure(m_image);
    update();
}

// Only MessageEvent is handled here; every other event, and any unknown message, goes to QWidget.
// Handled messages return true.
bool CPhotoEditCanvas::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    auto* pMessage = static_cast<ui::MessageEvent*>(event);
    const CMessage& message = pMessage->Message();
    switch (message.nMessage) {
    case WM_FONT_RECORD_CHANGED: {
        // wParam carries a pointer to the font record; a null pointer is ignored.
        const auto* pFont = reinterpret_cast<const _DVDImageTextFont*>(message.wParam);
        if (!pFont)
            break;
        ApplyEditFont(*pFont);
        if (IsTextSelected()) {
            static_cast<CDVDImageText*>(m_pSelected)->SetDVDImageTextFont(*pFont);
            update();
        }
        break;
    }
    case WM_APPLY_INTENSITY: {
        if (!m_pImage)
            break;
        const _tagPhotoIntensityParam* pParam = m_pImage->Get_pPhotoIntensityParam();
        const _tagPhotoIntensityParam wanted = pParam ? *pParam : _tagPhotoIntensityParam();
        // Work starts from a copy of m_clean, so adjustments do not build on earlier ones. Default
        // values restore m_clean directly.
        if (!wanted.IsEqual(&m_intensity)) {
            CxImage clean = m_clean;
            CDVDImage::PerformIntensity(clean, wanted, &m_image);
            if (wanted.IsDefaultValue())
                m_image = m_clean;
            m_intensity = wanted;
            update();
        }
        break;
    }
    case WM_ROTATE_PICTURES: {
        // Both copies turn together, so later intensity changes start from a picture with the same
        // orientation. Angles other than 90, 180 and 270 are ignored.
        for (CxImage* pPicture : {&m_image, &m_clean}) {
            if (message.wParam == 90)
                pPicture->RotateRight();
            else if (message.wParam == 180)
                pPicture->Rotate180();
            else if (message.wParam == 270)
                pPicture->RotateLeft();
        }
        update();
        break;
    }
    // The editor forwards key releases with the key code in wParam.
    case CTransparentEdit::WM_KEYUP: HandleKey(int(message.wParam)); break;
    default: return QWidget::event(event);
    }
    return true;
}

// The caller owns the returned menu. Without a selection, the aspect and scale checks show the
// project's settings and the sprite commands are disabled. With one, restacking is disabled at the
// front or back of whichever array holds the sprite.
QMenu* CPhotoEditCanvas::BuildPopupMenu()
{
    auto* pMenu = new QMenu(this);
    auto add = [&](int nCommand, const char* pszText) {
        QAction* pAction = pMenu->addAction(QString::fromUtf8(pszText));
        pAction->setData(nCommand);
        return pAction;
    };
    QAction* pCopy = add(ID_COPY, "&Copy");
    QAction* pPaste = add(ID_PASTE, "Paste");
    QAction* pDelete = add(ID_DELETE, "Delete");
    pMenu->addSeparator();
    QAction* pForward = add(ID_FORWARD, "Bring Forward");
    QAction* pBackward = add(ID_BACKWARD, "Send Backward");
    QAction* pToFront = add(ID_TO_FRONT, "Bring to Front");
    QAction* pToBack = add(ID_TO_BACK, "Send to Back");
    pMenu->addSeparator();
    QAction* pApply = add(ID_APPLY_TO_ALL, "Apply to All Photos");
    pMenu->addSeparator();
    QAction* p43 = add(ID_ASPECT_4_3, "4 x 3");
    QAction* p169 = add(ID_ASPECT_16_9, "16 x 9(widescreen)");
    QAction* pNone = add(ID_ASPECT_NONE, "None");
    pMenu->addSeparator();
    QAction* pFit = add(ID_SCALE_FIT, "Scale to Fit");
    QAction* pFill = add(ID_SCALE_FILL, "Scale to Fill");
    for (QAction* pAction : {p43, p169, pNone, pFit, pFill})
        pAction->setCheckable(true);
    const CDVDProject* pProject = Project();
    const int nAspect = TVAspect();
    const int nScale = pProject ? pProject->Get_nPhotoScaleMode() : 0;
    if (!m_pSelected) {
        p43->setChecked(nAspect == 1);
        p169->setChecked(nAspect == 2);
        pNone->setChecked(nAspect == 0);
        pFit->setChecked(nScale == 0);
        pFill->setChecked(nScale == 1);
        for (QAction* pAction : {pCopy, pDelete, pForward, pBackward, pToFront, pToBack, pApply})
            pAction->setEnabled(false);
    } else {
        const bool bFront = (m_pImage && m_pImage->GetDVDImageSpriteArray().IsFront(m_pSelected)) ||
                            (m_pAlbum && m_pAlbum->GetDVDImageSpriteArray().IsFront(m_pSelected));
        const bool bBack = (m_pImage && m_pImage->GetDVDImageSpriteArray().IsBack(m_pSelected)) ||
                           (m_pAlbum && m_pAlbum->GetDVDImageSpriteArray().IsBack(m_pSelected));
        pForward->setEnabled(!bFront);
        pToFront->setEnabled(!bFront);
        pBackward->setEnabled(!bBack);
        pToBack->setEnabled(!bBack);
    }
    // Paste is possible with or without a selection, once something was copied.
    pPaste->setEnabled(m_pCopied != nullptr);
    return pMenu;
}

// The click point is kept so Paste can put the copy there. The menu is deleted when exec returns.
void CPhotoEditCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_pEditor || !m_pImage)
        return;
    m_ptContextMenu = event->pos();
    std::unique_ptr<QMenu> pMenu(BuildPopupMenu());
    if (QAction* pChosen = pMenu->exec(event->globalPos()))
        OnCommand(pChosen->data().toInt());
}

// Only text and picture sprites are copied, and each copy joins the slide's array whichever array
// held the source. m_pCopied points at the live sprite, so edits made after Copy show up in the
// paste.
void CPhotoEditCanvas::PasteAt(const QPoint& pt)
{
    if (!m_pCopied || !m_pImage)
        return;
    CDVDImageSprite* pCopy = nullptr;
    if (m_pCopied->IsKindOf(CDVDImageSprite::Text))
        pCopy = new CDVDImageText(*static_cast<CDVDImageText*>(m_pCopied), m_pImage);
    else if (m_pCopied->IsKindOf(CDVDImageSprite::Props))
        pCopy = new CDVDImageProps(*static_cast<CDVDImageProps*>(m_pCopied), m_pImage);
    if (!pCopy)
        return;
    pCopy->Set_ptPosition(PastePosition(ToCPoint(pt), ToCPoint(m_ptOrigin), GetFactor()));
    m_pImage->AddImageSprite(pCopy, false);
    m_pSelected = pCopy;
}

void CPhotoEditCanvas::Restack(int nCommand)
{
    if (!m_pSelected || !m_pImage)
        return;
    // The slide array is used when it holds the selection or there is no album; otherwise the
    // album array is used.
    CDVDImageSpriteArray& sprites = m_pImage->GetDVDImageSpriteArray().IndexOf(m_pSelected) >= 0 || !m_pAlbum
                                        ? m_pImage->GetDVDImageSpriteArray()
                                        : m_pAlbum->GetDVDImageSpriteArray();
    switch (nCommand) {
    case ID_FORWARD: sprites.Forward(m_pSelected); break;
    case ID_BACKWARD: sprites.Backward(m_pSelected); break;
    case ID_TO_FRONT: sprites.Front(m_pSelected); break;
    // The default branch serves ID_TO_BACK.
    default: sprites.Back(m_pSelected); break;
    }
    // The order is drawn and saved: the album has changed.
    if (m_pAlbum)
        m_pAlbum->Put_bDirty(1);
}

// Returns false for commands it does not know, leaving them to the caller. Delete goes through
// HandleKey, so it needs an album and no open editor.
bool CPhotoEditCanvas::OnCommand(int nCommand)
{
    switch (nCommand) {
    case ID_COPY: m_pCopied = m_pSelected; break;
    case ID_PASTE: PasteAt(m_ptContextMenu); break;
    case ID_DELETE: HandleKey(ui::VK_DELETE); break;
    case ID_FORWARD:
    case ID_BACKWARD:
    case ID_TO_FRONT:
    case ID_TO_BACK: Restack(nCommand); break;
    case ID_APPLY_TO_ALL: ApplyToAllPhotos(); break;
    case ID_ASPECT_4_3: SetTVAspect(1); break;
    case ID_ASPECT_16_9: SetTVAspect(2); break;
    case ID_ASPECT_NONE: SetTVAspect(0); break;
    case ID_SCALE_FIT: SetPhotoScaleMode(0); break;
    case ID_SCALE_FILL: SetPhotoScaleMode(1); break;
    default: return false;
    }
    update();
    return true;
}

void CPhotoEditCanvas::ApplyToAllPhotos()
{
    if (!m_pImage || !m_pAlbum)
        return;
    const CDVDImageArray& photos = m_pAlbum->GetDVDImageArray();
    // Every album entry whose type is not Photo gets UpdateCookie.
    for (int i = 0; i < photos.GetCount(); ++i)
        if (photos[i]->Get_nImageType() != CDVDImage::Photo)
            photos[i]->UpdateCookie();
    // Without a selection, all slide sprites move to the album with album range and the slide list
    // is emptied. An album sprite is added only if it is missing. Any other selection moves from
    // the slide to the album.
    if (!m_pSelected) {
        const CDVDImageSpriteArray& own = m_pImage->GetDVDImageSpriteArray();
        for (int i = 0; i < own.GetCount(); ++i) {
            own[i]->Set_srRange(CDVDImageSprite::RangeAlbum);
            m_pAlbum->AddImageSprite(own[i], false);
        }
        m_pImage->RemoveAllImageSprite(false);
    } else if (m_pSelected->Get_srRange() == CDVDImageSprite::RangeAlbum) {
        if (m_pAlbum->GetDVDImageSpriteArray().IndexOf(m_pSelected) < 0)
            m_pAlbum->AddImageSprite(m_pSelected, false);
    } else {
        m_pImage->RemoveImageSprite(m_pSelected, false);
        m_pSelected->Set_srRange(CDVDImageSprite::RangeAlbum);
        m_pAlbum->AddImageSprite(m_pSelected, false);
    }
    update();
}

// Reloading resamples for the new display or scale. The callback then tells the owner about the
// change.
void CPhotoEditCanvas::NotifyPicturesChanged()
{
    ReloadImage();
    update();
    if (m_onPicturesChanged)
        m_onPicturesChanged();
}

// Does nothing without a project or when the value is unchanged. Otherwise it marks every encode
// dirty, saves the value to the application settings, notifies the preview window and reloads the
// picture for the new display shape.
void CPhotoEditCanvas::SetTVAspect(int nAspect)
{
    CDVDProject* pProject = Project();
    if (!pProject || pProject->GetOptionsData()->optTVData.nCorrection == nAspect)
        return;
    pProject->GetOptionsData()->optTVData.nCorrection = nAspect;
    pProject->SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings().m_general;
    general.m_tvOptions.nCorrection = nAspect;
    general.SaveCorrection();
    // The previews lay themselves out again.
    if (m_pPreviewWindow)
        ui::PostMessage(m_pPreviewWindow, WM_TV_ASPECT_CHANGED, 0, 0);
    NotifyPicturesChanged();
}

// Follows the same order as SetTVAspect but sends no preview message; mode 1 fills and 0 fits.
void CPhotoEditCanvas::SetPhotoScaleMode(int nMode)
{
    CDVDProject* pProject = Project();
    if (!pProject || pProject->Get_nPhotoScaleMode() == nMode)
        return;
    pProject->Set_nPhotoScaleMode(nMode);
    pProject->SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings().m_general;
    general.m_tvOptions.nPhotoScaleMode = nMode;
    general.SavePhotoScaleMode();
    NotifyPicturesChanged();
}
