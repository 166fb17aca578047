// Showing an album full screen with its music.
#include "organizer/album_editor_dlg.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"

#include "preview/album_preview_container.h"
#include "preview/full_screen_player_wnd.h"
#include "preview/full_screen_tip_dlg.h"
#include "previewcore/full_screen_core.h"
#include "previewcore/preview_messages.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"

#include "korrin/album_image.h"
#include "korrin/dstl_audio.h"

#include <QTreeWidget>

void CAlbumEditorPrompts::ShowFullScreenTip(QWidget* parent)
{
    CFullScreenTipDlg dlg(parent);
    dlg.exec();
}

// The before-full-screen message is posted to both pages first, even when the call ends without
// showing anything. The tip is shown before the album is checked, so it can appear even when the
// album turns out to have no photos.
void CAlbumEditorDlg::ShowAlbumFullScreen(CDVDAlbumImage* pAlbum, int bUseSelection)
{
    const UIContext& context = GetUIContext();
    if (context.m_pAlbumOptionsPage)
        ui::PostMessage(context.m_pAlbumOptionsPage, WM_PREVIEW_BEFORE_FULL_SCREEN, 0, 0);
    if (context.m_pPreviewContainer)
        ui::PostMessage(context.m_pPreviewContainer, WM_PREVIEW_BEFORE_FULL_SCREEN, 0, 0);
    if (!pAlbum && !bUseSelection)
        return;
    if (!GetAppSettings().m_window.m_bHideFullScreenPreviewMessage)
        m_pPrompts->ShowFullScreenTip(this);
    if (!pAlbum)
        pAlbum = GetSelectedImageAlbum();
    if (!pAlbum || pAlbum->GetDVDImageCount() == 0)
        return;

    // An earlier display still open goes first: its closing sets the music's stop event, which must not
    // end the music started below.
    delete m_pFullScreen;
    // The player and both events are created once, on the first show, and reused afterwards. The
    // done event starts set.
    if (!m_pMusicPlayer) {
        m_pMusicPlayer = std::make_unique<CDSTLAudio>();
        m_pMusicStop = std::make_unique<CEvent>(CEvent::Mode::ManualReset, false);
        m_pMusicDone = std::make_unique<CEvent>(CEvent::Mode::ManualReset, true);
    }
    // The player starts a play only once the last one's thread has ended.
    m_pMusicPlayer->Stop();
    // Both events are manual-reset, so they stay set from the previous play until they are reset
    // here. Without this, the new play would see its stop event already set.
    m_pMusicStop->Reset();
    m_pMusicDone->Reset();
    _DSTLAUDIO_PLAY_IMAGEALBUM_PARAM param;
    param.pAlbum = pAlbum;
    param.hNotifyWnd = ui::WindowHandle(this);
    param.hStopEvent = m_pMusicStop.get();
    param.hDoneEvent = m_pMusicDone.get();
    m_pMusicPlayer->StartPlay(param);

    const std::vector<int> selected = PhotoPage()->SelectedRows();
    // With no photo selected, -1 is passed and FullScreenStartIndex chooses the start.
    const int nStart = FullScreenStartIndex(selected.empty() ? -1 : selected.front(), PhotoList()->topLevelItemCount());
    m_pFullScreen = new CFullScreenPlayerWnd(
        pAlbum, m_pMusicStop.get(), [this](int nShown) { OnFullScreenClosed(nShown); }, this);
    m_pFullScreen->SetIndex(nStart);
    m_pFullScreen->show();
}

// Forgets the window and selects the row last shown, scrolling it into view. A row index past the
// list's end gives no item, and the current selection is left alone.
void CAlbumEditorDlg::OnFullScreenClosed(int nShown)
{
    m_pFullScreen = nullptr;
    QTreeWidget* list = PhotoList();
    QTreeWidgetItem* row = list->topLevelItem(nShown);
    if (!row)
        return;
    list->clearSelection();
    row->setSelected(true);
    list->scrollToItem(row);
    PhotoPage()->UpdateEditBar();
}
