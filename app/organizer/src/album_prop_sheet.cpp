#include "organizer/album_prop_sheet.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_theme_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizer/video_clips_page.h"

#include "korrin/album_movie.h"

#include "core/log.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"

namespace {

// A page whose issue has not landed: it holds the page's place so that page numbers stay right.
QWidget* EmptyHost(QWidget* parent)
{
    auto* host = new QWidget(parent);
    host->setAutoFillBackground(false);
    return host;
}

} // namespace

CAlbumPropSheet::CAlbumPropSheet(QWidget* parent) : QStackedWidget(parent)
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
    QWidget* preview = EmptyHost(this); // the preview container page
    TheLog().WriteLine("AlbumPropSheet begin to initalize (6)...");
    for (QWidget* page : {static_cast<QWidget*>(m_pPhotoPage), static_cast<QWidget*>(m_pOptionsPage),
                          static_cast<QWidget*>(m_pThemePage), preview})
        addWidget(page);
    setCurrentIndex(0);
    TheLog().WriteLine("AlbumPropSheet finishe to initalize ...");
}

CAlbumPropSheet::~CAlbumPropSheet()
{
    if (GetUIContext().m_pAlbumPropSheet == this)
        GetUIContext().m_pAlbumPropSheet = nullptr;
}

void CAlbumPropSheet::SelectPage(int n)
{
    setCurrentIndex(((n % kPageCount) + kPageCount) % kPageCount);
}

bool CAlbumPropSheet::event(QEvent* event)
{
    if (event->type() == ui::MessageEvent::EventType()) {
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        if (message.nMessage == kMsgProjectReplaced) {
            for (int i = 0; i < count(); ++i)
                ui::SendMessage(widget(i), message.nMessage, message.wParam, message.lParam);
            return true;
        }
    }
    return QStackedWidget::event(event);
}

CVideoAlbumPropSheet::CVideoAlbumPropSheet(QWidget* parent) : QStackedWidget(parent)
{
    // The video preview belongs to its own issue: an empty host until it lands.
    m_pClipsPage = new CVideoClipsPage(&m_pAlbum, nullptr, this);
    addWidget(m_pClipsPage);
    addWidget(EmptyHost(this));
    setCurrentIndex(0);
}

CVideoAlbumPropSheet::~CVideoAlbumPropSheet() = default;

void CVideoAlbumPropSheet::SelectPage(int n)
{
    setCurrentIndex(((n % kPageCount) + kPageCount) % kPageCount);
}

void CVideoAlbumPropSheet::SetAlbum(CDVDAlbumMovie* pAlbum)
{
    m_pAlbum = pAlbum;
    m_pClipsPage->FillList(pAlbum);
    m_pClipsPage->UpdateButtons();
}
