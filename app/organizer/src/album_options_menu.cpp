// The options page's popups: the organize page's menus over its transition list, music list and
// timeline and behind the music bar's More button, their items' states as they open, and the commands
// they send.
#include "organizer/album_options_dlg.h"

#include "organizer/album_photo_dlg.h"
#include "organizer/organizer_ids.h"

#include "timeline/timeline_ctrl.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/cool_button_bar.h"
#include "ui/editor_menus.h"
#include "ui/message_event.h"

#include "korrin/album_image.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Where the music bar's More popup opens, from the bar's top-left corner.
const QPoint kMoreMenuOffset(570, 28);

// True when the page point falls inside the widget's own rectangle once mapped into the widget's
// coordinates. A null or hidden widget never matches, so a hidden control cannot claim a click.
bool Over(const QWidget* pWidget, const QWidget* pPage, QPoint pagePoint)
{
    return pWidget && pWidget->isVisible() && pWidget->rect().contains(pWidget->mapFrom(pPage, pagePoint));
}

} // namespace

// Reads the transition from the first selected item's user-role data rather than from its row, and
// returns -1 when nothing is selected.
int CAlbumOptionsOneDlg::SelectedTransition() const
{
    const QList<QListWidgetItem*> selected = m_pTransitionList->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).toInt();
}

// Sets each plain item's state as the menu opens, skipping submenus and separators. An item whose
// command is not listed here keeps the state the menu gave it. Album items need an album, and
// music items need a selected record. Apply to Selected needs the album's active slide as well as
// a chosen transition.
void CAlbumOptionsOneDlg::OnInitMenuPopup(QMenu& menu) const
{
    const bool bMusic = SelectedRecord() != nullptr;
    for (QAction* pAction : menu.actions()) {
        if (pAction->menu() || pAction->isSeparator())
            continue;
        switch (pAction->data().toUInt()) {
        case kCmdApplyToSelected:
            pAction->setEnabled(m_pAlbum && m_pAlbum->Get_pActiveDVDImage() && SelectedTransition() >= 0);
            break;
        case kCmdApplyToAll:
        case kCmdRandomFromSubset:
        case kCmdAddMusic:
        case kCmdRandomFromAll:
        case kCmdNoTransitions: pAction->setEnabled(m_pAlbum != nullptr); break;
        case kCmdRemoveMusic:
        case kCmdMusicUp:
        case kCmdMusicDown:
        case kCmdTrimMusic: pAction->setEnabled(bMusic); break;
        case kCmdShowTooltips: {
            const bool bOn = GetAppSettings().m_transition.m_bShowTooltips != 0;
            // The item is checkable only while the setting is on, so the mark appears then and no
            // empty check box shows otherwise.
            pAction->setCheckable(bOn);
            pAction->setChecked(bOn);
            break;
        }
        default: break;
        }
    }
}

// Returns false for any command it does not handle, so a caller can tell the command went
// unhandled.
bool CAlbumOptionsOneDlg::OnMenuCommand(unsigned nCommand)
{
    switch (nCommand) {
    case kCmdApplyToSelected: m_pTimeline->ApplyTransitionToSelected(SelectedTransition(), false); return true;
    case kCmdApplyToAll: m_pTimeline->ApplyTransitionToAll(SelectedTransition()); return true;
    case kCmdRandomFromSubset: OnTransitionButton(1); return true;
    case kCmdRandomFromAll: OnTransitionButton(0); return true;
    case kCmdNoTransitions: OnTransitionButton(2); return true;
    case kCmdAddMusic: AddMusicFiles(); return true;
    case kCmdRemoveMusic: RemoveSelectedMusic(); return true;
    case kCmdMusicUp:
    case kCmdMusicDown: MoveSelectedMusic(nCommand == kCmdMusicUp); return true;
    case kCmdTrimMusic: EditSelectedMusic(0); return true;
    // Flips the stored setting and saves it at once. The next opening of the menu reads it back
    // for the mark.
    case kCmdShowTooltips: {
        CTransitionSettings& settings = GetAppSettings().m_transition;
        settings.m_bShowTooltips = settings.m_bShowTooltips ? 0 : 1;
        settings.SaveShowTooltips();
        return true;
    }
    default: return false;
    }
}

void CAlbumOptionsOneDlg::RunPopup(int nPopup, QPoint screenPoint)
{
    // A zero from TrackEditorPopup means the menu closed with nothing chosen, so no command runs.
    if (const unsigned nCommand =
            TrackEditorPopup(this, nPopup, screenPoint, [this](QMenu& menu) { OnInitMenuPopup(menu); }))
        OnMenuCommand(nCommand);
}

// The timeline's menu belongs to the photo page. Its item states and its chosen command are sent
// to that page as the messages its event handler takes, so the timeline's commands are decided in
// one place. Without a registered photo page no menu opens.
void CAlbumOptionsOneDlg::RunTimelinePopup(QPoint screenPoint)
{
    CAlbumPhotoDlg* pPhotoPage = GetUIContext().m_pAlbumPhotoPage;
    if (!pPhotoPage)
        return;
    const unsigned nCommand = TrackEditorPopup(this, kEditorTimeline700Popup, screenPoint, [pPhotoPage](QMenu& menu) {
        ui::SendMessage(pPhotoPage, ui::WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0);
    });
    if (nCommand)
        ui::SendMessage(pPhotoPage, ui::WM_COMMAND, nCommand, 0);
}

void CAlbumOptionsOneDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Each list is tested through its viewport, so a click on a header or scroll bar opens
    // nothing. The first match in this order wins, and a click anywhere else opens no menu.
    if (Over(m_pTransitionList->viewport(), this, event->pos()))
        RunPopup(kEditorTransition700Popup, event->globalPos());
    else if (Over(m_pMusicList->viewport(), this, event->pos()))
        RunPopup(kEditorMusicList700Popup, event->globalPos());
    else if (Over(m_pTimeline, this, event->pos()))
        RunTimelinePopup(event->globalPos());
}

void CAlbumOptionsOneDlg::OpenMoreMenu()
{
    // This popup opens at a fixed offset from the bar rather than at the pointer. Without a bar,
    // nothing opens.
    if (m_pMusicBar)
        RunPopup(kEditorTimelineMorePopup, m_pMusicBar->mapToGlobal(kMoreMenuOffset));
}
