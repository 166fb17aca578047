/*
 * Draws and handles clicks for the timeline's title, credit, transition and photo items. Each item
 * keeps m_rc in timeline coordinates, set by its track; Layout shifts it by the scroll offset and
 * insets it into m_rcDisplay, which HitTest, Draw and the zone rectangles all use. Hit testing
 * sets the hot and zone flags that the next Draw frames, and selecting an item writes the matching
 * active element back into the album. Dialogs opened from clicks work on the album image, then the
 * owner is repainted and emits durationsChanged.
 */
#include "timeline/timeline_item.h"

#include "timeline/photo_options_dlg.h"
#include "timeline/timeline_ctrl.h"
#include "timeline/transition_options_dlg.h"

#include "editing/photo_config_dlg.h"
#include "ui/bitmap_helpers.h"
#include "ui/cximage_qimage.h"
#include "ui/gdi_geometry.h"
#include "ui/image_list.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QPainter>

namespace {

constexpr COLORREF kTextColour = 0xFA0000;
constexpr COLORREF kOwnDurationColour = 0x0000FA;
constexpr COLORREF kStartTimeColour = 0x808080;
constexpr COLORREF kZoneFrameColour = 0xFAFA00;

void SelectItemFont(QPainter& painter)
{
    QFont font("Tahoma");
    font.setPixelSize(11);
    painter.setFont(font);
}

// Text at (x, y) as the top of its line.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text, COLORREF colour)
{
    painter.setPen(ui::ToQColor(colour));
    // Converts the top coordinate to the baseline QPainter::drawText expects by adding the font's
    // ascent.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// A one-pixel frame in the zone colour, inside the rectangle as a GDI Rectangle draws it.
void DrawZone(QPainter& painter, const QRect& zone)
{
    painter.setPen(ui::ToQColor(kZoneFrameColour));
    painter.setBrush(Qt::NoBrush);
    // QPainter's one-pixel outline covers width plus one pixels, so shrinking by one keeps the
    // frame inside the zone.
    painter.drawRect(zone.adjusted(0, 0, -1, -1));
}

QString Seconds(int nSeconds)
{
    // Durations are shown in seconds with a trailing double quote, so 5 becomes 5".
    return QString::number(nSeconds) + "\"";
}

// The album whose active slide the photo's items move.
CDVDAlbumImage* AlbumOf(const CDVDImage* pImage)
{
    return pImage ? pImage->Get_pDVDAlbum() : nullptr;
}

void MakePhotoActive(CDVDImage* pImage, bool bFirstTransition)
{
    CDVDAlbumImage* pAlbum = AlbumOf(pImage);
    if (!pAlbum)
        return;
    // Activating a photo or its transition clears the title and credit flags.
    pAlbum->Set_pActiveDVDImage(pImage);
    pAlbum->Set_bFirstTransActive(bFirstTransition ? 1 : 0);
    pAlbum->Set_bTitleActive(0);
    pAlbum->Set_bCreditActive(0);
}

} // namespace

bool CTimelineItem::HitTest(QPoint point)
{
    // The hot flag is overwritten on every test, so it reflects only the last point tested.
    m_bHot = m_rcDisplay.contains(point);
    return m_bHot;
}

void CTimelineItem::DrawBackground(QPainter& painter, const CImageList& images) const
{
    // A null image for the item's state leaves the background undrawn.
    const QImage picture = images.GetImage(StateIndex());
    if (!picture.isNull())
        painter.drawImage(m_rcDisplay.topLeft(), picture);
}

// --- Title and credits ---

void CTLTitleItem::Layout(int nOffset)
{
    // With the view scrolled to 150, an item at timeline x 200 lands at x 55 after the 5-pixel
    // side inset; 15 pixels come off the top and bottom.
    m_rcDisplay = m_rc.translated(nOffset, 0).adjusted(5, 15, -5, -15);
}

const CImageList& CTLTitleItem::Images() const
{
    return m_pOwner->TitleImages();
}

const CImageList& CTLCreditItem::Images() const
{
    return m_pOwner->CreditImages();
}

void CTLTitleItem::Draw(QPainter& painter, int)
{
    DrawBackground(painter, Images());
    SelectItemFont(painter);
    const QRect& rc = m_rcDisplay;
    // m_nDuration is in milliseconds, so 5000 shows as 5".
    DrawTextAt(painter, rc.left() + rc.width() / 2 - 5, rc.top() + rc.height() - 20, Seconds(m_nDuration / 1000),
               kTextColour);
}

void CTLTitleItem::SetSelected(bool bSelected)
{
    CTimelineItem::SetSelected(bSelected);
    CDVDAlbumImage* pAlbum = m_pOwner->GetAlbum();
    // Deselecting changes only the item; selecting makes the title the album's active element and
    // clears the photo and the credit.
    if (!bSelected || !pAlbum)
        return;
    pAlbum->Set_bTitleActive(1);
    pAlbum->Set_pActiveDVDImage(nullptr);
    pAlbum->Set_bCreditActive(0);
}

void CTLCreditItem::SetSelected(bool bSelected)
{
    CTimelineItem::SetSelected(bSelected);
    CDVDAlbumImage* pAlbum = m_pOwner->GetAlbum();
    if (!bSelected || !pAlbum)
        return;
    pAlbum->Set_bTitleActive(0);
    pAlbum->Set_pActiveDVDImage(nullptr);
    pAlbum->Set_bCreditActive(1);
}

// --- Transitions ---

CTLTransitionItem::CTLTransitionItem(CDVDImage* pImage, const CImageList* pIcons, CTimelineCtrl* pOwner)
    : CTimelineItem(pOwner), m_pImage(pImage), m_pIcons(pIcons), m_nTransID(pImage ? pImage->Get_nTransID() : 0)
{}

int CTLTransitionItem::GetDuration() const
{
    // The image's transition duration is in seconds and is converted to milliseconds, the unit the
    // tracks sum.
    return m_pImage ? m_pImage->Get_nOneDuration() * 1000 : 0;
}

void CTLTransitionItem::Layout(int nOffset)
{
    m_rcDisplay = m_rc.translated(nOffset, 0).adjusted(5, 25, -5, -25);
}

bool CTLTransitionItem::HitTest(QPoint point)
{
    // Zone state is refreshed only while the item is hot.
    if (CTimelineItem::HitTest(point))
        HitZone(point);
    return m_bHot;
}

void CTLTransitionItem::HitZone(QPoint point)
{
    m_bInZone = OffsetRectFrom(kZone).contains(point);
}

void CTLTransitionItem::Draw(QPainter& painter, int)
{
    DrawBackground(painter, m_pOwner->TransitionImages());
    if (m_pImage)
        m_nTransID = m_pImage->Get_nTransID();
    const QRect& rc = m_rcDisplay;
    if (m_pIcons) {
        // The transition ID indexes the icon list directly.
        const QImage icon = m_pIcons->GetImage(m_nTransID);
        if (!icon.isNull())
            painter.drawImage(QRect(rc.left() + 5, rc.top() + 3, 40, 30), icon);
    }
    const QRect zone = OffsetRectFrom(kZone);
    if (m_bInZone)
        DrawZone(painter, zone);
    if (!m_pImage)
        return;
    SelectItemFont(painter);
    // A stored original duration other than -1 draws the duration in the own-duration colour.
    const COLORREF colour = m_pImage->Get_nOrgOneDuration() != -1 ? kOwnDurationColour : kTextColour;
    DrawTextAt(painter, zone.left() + zone.width() / 2 - 5, zone.top(), Seconds(m_pImage->Get_nOneDuration()), colour);
}

void CTLTransitionItem::SetSelected(bool bSelected)
{
    CTimelineItem::SetSelected(bSelected);
    if (bSelected)
        MakePhotoActive(m_pImage, true);
}

void CTLTransitionItem::SetTransition(int nIndex, const std::string& strName)
{
    // Without an image the index itself is kept; with one, the image's ID after the name change
    // replaces it.
    m_nTransID = nIndex;
    if (!m_pImage)
        return;
    m_pImage->Set_strTransName(strName);
    m_nTransID = m_pImage->Get_nTransID();
}

void CTLTransitionItem::PreviewTransition()
{
    if (m_pImage)
        m_nTransID = m_pImage->Get_nTransID();
    // The signal is emitted on the owner, so the item needs no connection of its own.
    emit m_pOwner->transitionPreviewRequested(m_nTransID);
}

void CTLTransitionItem::RunOptions()
{
    if (!m_pImage)
        return;
    CTransitionOptionsDlg dialog(m_pImage, nullptr);
    dialog.exec();
    // Whatever the button: the timeline and the page's length show the photo as it is now.
    m_pOwner->repaint();
    emit m_pOwner->durationsChanged();
}

void CTLTransitionItem::OnClick(QPoint)
{
    // A click in the options zone opens the dialog; anywhere else previews the transition.
    if (m_bInZone)
        RunOptions();
    else
        PreviewTransition();
}

void CTLTransitionItem::OnDoubleClick()
{
    RunOptions();
}

// --- Photos ---

int CTLPhotoItem::GetDuration() const
{
    // The photo's display duration, converted from seconds to milliseconds.
    return m_pImage ? m_pImage->Get_nTwoDuration() * 1000 : 0;
}

bool CTLPhotoItem::HitTest(QPoint point)
{
    if (CTimelineItem::HitTest(point))
        HitZones(point);
    return m_bHot;
}

void CTLPhotoItem::HitZones(QPoint point)
{
    m_bInSoundZone = OffsetRectFrom(kSoundZone).contains(point);
    m_bInDurationZone = OffsetRectFrom(kDurationZone).contains(point);
}

void CTLPhotoItem::Draw(QPainter& painter, int nStart)
{
    DrawBackground(painter, m_pOwner->PhotoImages());
    const QRect& rc = m_rcDisplay;
    const QRect soundZone = OffsetRectFrom(kSoundZone);
    const QRect durationZone = OffsetRectFrom(kDurationZone);
    if (m_bInSoundZone || m_bInDurationZone)
        DrawZone(painter, m_bInSoundZone ? soundZone : durationZone);
    if (!m_pImage)
        return;
    // The first timeline icon marks a photo that has an annotation.
    if (m_pImage->Get_pAnnotation() && m_pOwner->TimelineIcons()) {
        const QImage icon = m_pOwner->TimelineIcons()->GetImage(0);
        if (!icon.isNull())
            painter.drawImage(soundZone.topLeft() + QPoint(8, 1), icon);
    }
    SelectItemFont(painter);
    // m_nOrdinal is renumbered by CTLVideoTrack::Draw just before this, so the label is the
    // photo's 1-based position.
    DrawTextAt(painter, rc.left() + 10, rc.top() + 3, QString::number(m_nOrdinal + 1), kTextColour);
    const COLORREF colour = m_pImage->Get_nOrgTwoDuration() != -1 ? kOwnDurationColour : kTextColour;
    DrawTextAt(painter, durationZone.left() + durationZone.width() / 2 - 5, durationZone.top() + 2,
               Seconds(m_pImage->Get_nTwoDuration()), colour);
    // nStart is the summed duration in milliseconds of all items before this one on the track.
    const QString start = QString::fromStdString(ui::FormatMilliseconds(nStart));
    DrawTextAt(painter, rc.left() + rc.width() - painter.fontMetrics().horizontalAdvance(start) - 10, rc.top() + 3,
               start, kStartTimeColour);
    if (const std::shared_ptr<CxImage> thumbnail = m_pImage->GetThumbnail(false, false)) {
        const QImage picture = ui::ToQImage(*thumbnail);
        if (!picture.isNull()) {
            const QRect cell(rc.left() + 10, rc.top() + 15, 80, 60);
            // The thumbnail is fitted into an 80×60 cell keeping its aspect and centred there, so
            // a 160×90 image draws at 80×45.
            QRect target(QPoint(), picture.size().scaled(cell.size(), Qt::KeepAspectRatio));
            target.moveCenter(cell.center());
            painter.drawImage(target, picture);
        }
    }
}

void CTLPhotoItem::SetSelected(bool bSelected)
{
    CTimelineItem::SetSelected(bSelected);
    if (bSelected)
        MakePhotoActive(m_pImage, false);
}

void CTLPhotoItem::OnClick(QPoint)
{
    if (!m_pImage)
        return;
    bool bChanged = false;
    // Clearing each zone flag before its dialog keeps the frame off the repaint; if both flags are
    // set both dialogs run, since exec() is evaluated before the earlier result.
    for (bool* pZone : {&m_bInSoundZone, &m_bInDurationZone}) {
        if (!*pZone)
            continue;
        *pZone = false;
        CPhotoOptionsDlg dialog(m_pImage, nullptr);
        bChanged = dialog.exec() == QDialog::Accepted || bChanged;
    }
    // When no dialog was accepted there is neither a repaint nor a notification.
    if (!bChanged)
        return;
    m_pOwner->repaint();
    emit m_pOwner->durationsChanged();
}

void CTLPhotoItem::OnDoubleClick()
{
    CDVDAlbumImage* pAlbum = AlbumOf(m_pImage);
    if (!pAlbum)
        return;
    CPhotoConfigDlg dialog(0, pAlbum, nullptr);
    dialog.m_subset.clear();
    dialog.SetCurrentImage(m_pImage);
    // The dialog is set up by hand: its subset is emptied and its current image set before
    // OnInitDialog runs.
    dialog.OnInitDialog();
    dialog.exec();
    // Whatever the button: the editor may have changed durations and moved on to another photo.
    emit m_pOwner->durationsChanged();
    pAlbum->Set_pActiveDVDImage(dialog.GetCurrentImage());
    // The photo left current in the editor becomes active, with its leading transition marked.
    pAlbum->Set_bFirstTransActive(1);
}
