/*
 * Builds the two stacked property sheets for albums: a four-page one for photo albums (photos,
 * options, theme, preview) and a two-page one for video albums (clips, preview). The photo sheet
 * registers itself in the shared UI context when built, unregisters only if it is still the
 * registered one, and passes a project-loaded message on to each of its pages. The video sheet's
 * pages are given the address of its m_pAlbum field, so SetAlbum changes the album both pages read
 * without telling them separately.
 */
#include "organizer/album_prop_sheet.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_theme_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizer/video_clips_page.h"

#include "korrin/album_movie.h"
#include "preview/album_preview_container.h"
#include "preview/video_album_preview_container.h"

#include "core/log.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"

namespace {

// One of the skin's bars; null without a skin.
CCoolButtonBar* Bar(CMinorSkin* pSkin, CCoolButtonBar CMinorSkin::*pBar)
{
    return pSkin ? &(pSkin->*pBar) : nullptr;
}

} // namespace

// The context pointer is set before any page is built. The order of addWidget fixes the page
// indices SelectPage uses: 0 photos, 1 options, 2 theme, 3 preview. Without a skin every bar
// passed to the preview page is null.
CAlbumPropSheet::CAlbumPropSheet(QWidget* parent, CMinorSkin* pMinorSkin) : QStackedWidget(parent)
{
    TheLog().WriteLine("AlbumPropSheet begin to initalize ...");
    GetUIContext().m_pAlbumPropSheet = this;
    TheLog().WriteLine("AlbumPropSheet begin to initalize (1)...");
    m_pPhotoPage = new CAlbumPhotoDlg(nullptr, this);
    TheLog().WriteLine("AlbumPropSheet begin to initalize (2)...");
    m_pOptionsPage = new CAlbumOptionsOneDlg(0, this);
    TheLog().WriteLine("AlbumPropSheet begin to initalize (3)...");
    m_pThemePage = new CAlbumThemeDlg(this);
    TheLog().WriteLine("AlbumPropSheet begin to initalize (4)...");
    m_pPreviewPage = new CAlbumPreviewContainer(Bar(pMinorSkin, &CMinorSkin::m_albumPreviewPlayBeginButton),
                                                Bar(pMinorSkin, &CMinorSkin::m_albumPreviewPlayCurrentButton),
                                                Bar(pMinorSkin, &CMinorSkin::m_albumPreviewStopButton), this);
    TheLog().WriteLine("AlbumPropSheet begin to initalize (6)...");
    for (QWidget* page : {static_cast<QWidget*>(m_pPhotoPage), static_cast<QWidget*>(m_pOptionsPage),
                          static_cast<QWidget*>(m_pThemePage), static_cast<QWidget*>(m_pPreviewPage)})
        addWidget(page);
    setCurrentIndex(0);
    TheLog().WriteLine("AlbumPropSheet finishe to initalize ...");
}

// Cleared only while it still points here, so a newer sheet's registration is left alone.
CAlbumPropSheet::~CAlbumPropSheet()
{
    if (GetUIContext().m_pAlbumPropSheet == this)
        GetUIContext().m_pAlbumPropSheet = nullptr;
}

void CAlbumPropSheet::SelectPage(int n)
{
    // Wraps any n, including negatives, onto a valid page: with N pages, n = -1 gives ((-1 % N) +
    // N) % N = N - 1, the last page, and n = N gives 0.
    setCurrentIndex(((n % kPageCount) + kPageCount) % kPageCount);
}

bool CAlbumPropSheet::event(QEvent* event)
{
    // A project-loaded message goes to each page with the same parameters and is consumed here;
    // any other event goes to the base class.
    if (event->type() == ui::MessageEvent::EventType()) {
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        if (message.nMessage == WM_PROJECT_LOADED) {
            for (int i = 0; i < count(); ++i)
                ui::SendMessage(widget(i), message.nMessage, message.wParam, message.lParam);
            return true;
        }
    }
    return QStackedWidget::event(event);
}

CVideoAlbumPropSheet::CVideoAlbumPropSheet(QWidget* parent, CMinorSkin* pMinorSkin) : QStackedWidget(parent)
{
    // Both pages read the album through the sheet's own variable, which SetAlbum changes.
    m_pClipsPage = new CVideoClipsPage(&m_pAlbum, Bar(pMinorSkin, &CMinorSkin::m_videoClipsToolbar), this);
    m_pPreviewPage =
        new CVideoAlbumPreviewContainer(&m_pAlbum, Bar(pMinorSkin, &CMinorSkin::m_albumPreviewPlayBeginButton2),
                                        Bar(pMinorSkin, &CMinorSkin::m_albumPreviewStopButton2), this);
    addWidget(m_pClipsPage);
    addWidget(m_pPreviewPage);
    setCurrentIndex(0);
}

CVideoAlbumPropSheet::~CVideoAlbumPropSheet() = default;

void CVideoAlbumPropSheet::SelectPage(int n)
{
    setCurrentIndex(((n % kPageCount) + kPageCount) % kPageCount);
}

void CVideoAlbumPropSheet::SetAlbum(CDVDAlbumMovie* pAlbum)
{
    // The same album again does nothing; otherwise the preview is stopped before the pointer the
    // pages share changes, then the clips list is refilled and its buttons updated for the new
    // album.
    if (pAlbum == m_pAlbum)
        return;
    m_pPreviewPage->StopPreview();
    m_pAlbum = pAlbum;
    m_pClipsPage->FillList(pAlbum);
    m_pClipsPage->UpdateButtons();
}
