// The photo page's commands: its popups' items with their enabling, the edit bar's buttons, the two
// views, and opening the photo editor.
#include "organizer/album_photo_dlg.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/album_options_dlg.h"
#include "organizer/organizer_ids.h"

#include "organizer/explore_bar_dlg.h"
#include "shellcore/shell_globals.h"
#include "ui/cool_button_bar.h"
#include "ui/editor_menus.h"
#include "ui/message_event.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

// Decides each command from the selected rows and the row count, and commands not listed are
// enabled. For example, with three rows Randomize and Rearrange are enabled (3 > 2), while with
// two rows they are not.
bool CAlbumPhotoDlg::IsCommandEnabled(unsigned nCommand) const
{
    const std::vector<int> rows = SelectedRows();
    const int nCount = m_pList->topLevelItemCount();
    switch (nCommand) {
    case kCmdSetAlbumThumbnail:
        // Only a single selected row whose slide has image type 0 can become the album's
        // thumbnail.
        return rows.size() == 1 && PhotoOfRow(rows.front()) && PhotoOfRow(rows.front())->Get_nImageType() == 0;
    case kCmdRemovePhotos:
    case kCmdEditPhotos:
    case kCmdRotateClockwise:
    case kCmdRotateCounterclockwise:
    case kCmdCustomTransition: {
        // While this page shows, its own selection decides.
        if (isVisible())
            return !rows.empty();
        // From the options page's timeline: its album's active photo is the one meant.
        const CAlbumEditorDlg* editor = Editor();
        const CAlbumOptionsOneDlg* options = GetUIContext().m_pAlbumOptionsPage;
        const CDVDAlbumImage* pAlbum = editor ? editor->GetSelectedImageAlbum() : nullptr;
        // Needs the options page visible and an active slide in the editor's selected album.
        return options && options->isVisible() && pAlbum && pAlbum->Get_pActiveDVDImage();
    }
    // Offered only while no thumbnail load is running, since the toggle itself ends by restarting
    // the loader.
    case kCmdToggleAutoAdjust: return !IsThumbnailLoaderRunning() && !rows.empty();
    case kCmdRemoveAllPhotos:
    case kCmdSelectAllPhotos:
    case kCmdShowAlbumFullScreen: return nCount > 0;
    case kCmdRandomizeSlideOrder:
    case kCmdRearrangeToViewingOrder: return nCount > 2;
    case kCmdBlankSlideColour: return !rows.empty();
    default: return true;
    }
}

bool CAlbumPhotoDlg::IsCommandChecked(unsigned nCommand) const
{
    // Exactly one of the two view items is checked at any time, following m_bThumbnailView.
    return (nCommand == kCmdDetailsView && !m_bThumbnailView) || (nCommand == kCmdThumbnailsView && m_bThumbnailView);
}

void CAlbumPhotoDlg::OnInitMenuPopup(QMenu* pMenu) const
{
    if (!pMenu)
        return;
    // Only the items whose commands appear here have their enabled state changed. Every other item
    // keeps the state the menu gave it.
    static constexpr unsigned kGoverned[] = {
        kCmdSetAlbumThumbnail,      kCmdRemovePhotos,        kCmdEditPhotos,          kCmdRotateClockwise,
        kCmdRotateCounterclockwise, kCmdCustomTransition,    kCmdToggleAutoAdjust,    kCmdRemoveAllPhotos,
        kCmdSelectAllPhotos,        kCmdShowAlbumFullScreen, kCmdRandomizeSlideOrder, kCmdRearrangeToViewingOrder,
        kCmdBlankSlideColour};
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->menu() || pAction->isSeparator())
            continue;
        const unsigned nCommand = pAction->data().toUInt();
        if (nCommand == kCmdDetailsView || nCommand == kCmdThumbnailsView) {
            // Only the view shown carries a mark.
            pAction->setCheckable(IsCommandChecked(nCommand));
            pAction->setChecked(IsCommandChecked(nCommand));
        } else if (std::find(std::begin(kGoverned), std::end(kGoverned), nCommand) != std::end(kGoverned)) {
            pAction->setEnabled(IsCommandEnabled(nCommand));
        }
    }
}

void CAlbumPhotoDlg::RunPopup(int nPopup, QPoint screenPoint)
{
    // After the menu closes, the chosen command runs through OnCommand. The edit bar is repainted
    // whether or not anything was chosen.
    if (const unsigned nCommand =
            TrackEditorPopup(this, nPopup, screenPoint, [this](QMenu& menu) { OnInitMenuPopup(&menu); }))
        OnCommand(nCommand);
    // The bar shows the state the menu's command left.
    if (m_pEditBar)
        m_pEditBar->update();
}

void CAlbumPhotoDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const QWidget* list = GetVisibleView()->viewport();
    // Only a click inside the visible view's viewport opens the popup, and a click elsewhere on
    // the page opens nothing.
    if (list->rect().contains(list->mapFrom(this, event->pos())))
        RunPopup(kEditorPopup, event->globalPos());
}

void CAlbumPhotoDlg::OnCommand(unsigned nCommand)
{
    CAlbumEditorDlg* editor = Editor();
    // Runs in two passes. The first pass handles commands that need no editor, or that check for
    // one themselves, and returns. Select All and the commands the first pass does not know fall
    // through to the second pass, which requires the editor and ends with an edit bar update.
    switch (nCommand) {
    case kCmdDetailsView: SetThumbnailView(false); return;
    case kCmdThumbnailsView: SetThumbnailView(true); return;
    case kCmdSelectAllPhotos:
        m_pList->selectAll();
        GetVisibleView()->viewport()->update();
        break;
    case kCmdEditPhotos: EditPhotos(0); return;
    case kCmdCustomTransition: EditPhotos(1); return;
    case kCmdToggleAutoAdjust: ToggleAutoAdjustExposure(); return;
    case kCmdShowAlbumFullScreen:
        if (editor)
            ui::PostMessage(editor, ui::WM_COMMAND, kCmdShowAlbumFullScreen, 0);
        return;
    case kCmdInsertBlankImage: OnInsertBlankImage(); return;
    case kCmdBlankSlideColour: ChooseBlankSlideColour(); return;
    default:
        // The blank colour items, More Colours and the picture item form one range ending at
        // kCmdBlankPicture, and InsertBlankSlide tells them apart. For example,
        // kCmdBlankColourFirst + 2 picks colour table entry 2.
        if (nCommand >= kCmdBlankColourFirst && nCommand <= kCmdBlankPicture) {
            InsertBlankSlide(nCommand);
            return;
        }
        break;
    }
    if (!editor)
        return;
    switch (nCommand) {
    // Select All reaches here only to get the edit bar update below.
    case kCmdSelectAllPhotos: break;
    case kCmdRemovePhotos: editor->RemoveSelectedPhotos(); break;
    case kCmdRemoveAllPhotos:
        // Every row is selected first, because the editor removes the selected photos.
        m_pList->selectAll();
        editor->RemoveSelectedPhotos();
        break;
    case kCmdRotateClockwise: editor->RotatePhotos(90); break;
    // Counterclockwise is sent as 270 rather than as a negative value.
    case kCmdRotateCounterclockwise: editor->RotatePhotos(270); break;
    case kCmdSetAlbumThumbnail:
        // While visible, the single selected row's slide is used; while hidden, the active slide
        // of the editor's selected album is used. The album list is redrawn in either case.
        if (isVisible()) {
            if (const std::vector<int> rows = SelectedRows(); rows.size() == 1 && m_pAlbum)
                m_pAlbum->Set_pAlbumImage(PhotoOfRow(rows.front()));
        } else if (CDVDAlbumImage* pAlbum = editor->GetSelectedImageAlbum(); pAlbum && pAlbum->Get_pActiveDVDImage()) {
            pAlbum->Set_pAlbumImage(pAlbum->Get_pActiveDVDImage());
        }
        editor->InvalidateAlbumList();
        break;
    case kCmdRandomizeSlideOrder: editor->RandomizeSlideOrder(); break;
    case kCmdRearrangeToViewingOrder: editor->RearrangeToViewingOrder(); break;
    default: return;
    }
    UpdateEditBar();
}

// Maps the bar's button indexes to actions. UpdateEditBar enables buttons 2 to 6 only when
// something is selected, and buttons 7 and 8 only when the project has albums.
void CAlbumPhotoDlg::OnEditBar(int nButton)
{
    switch (nButton) {
    case 0: {
        // The photos chosen in the explore bar, else the Add Photos dialog.
        CAlbumEditorDlg* editor = Editor();
        const CExploreBarDlg* pBar = editor ? editor->ExploreBar() : nullptr;
        // Adds the photos chosen in the explore bar when it has any.
        if (pBar && pBar->CountSelectedFiles().nPhotos > 0)
            editor->AddSelectedFiles(1, 0, 0);
        else
            ::PostMessage(CDVDProject::GetGlobalMainHWnd(), ui::WM_COMMAND, kCmdAddPhotos, 0);
        break;
    }
    case 1:
        if (CAlbumEditorDlg* editor = Editor())
            editor->AddAllFiles();
        break;
    case 2: OnCommand(kCmdRemovePhotos); break;
    case 3: OnCommand(kCmdRotateCounterclockwise); break;
    case 4: OnCommand(kCmdRotateClockwise); break;
    case 5: EditPhotos(0); break;
    case 6: ToggleAutoAdjustExposure(); break;
    case 7: ::PostMessage(CDVDProject::GetGlobalMainHWnd(), ui::WM_COMMAND, kCmdAddBackgroundMusic, 0); break;
    case 8:
        // The More popup opens at a fixed point on the bar, not at the pointer.
        if (m_pEditBar)
            RunPopup(kEditorMorePopup, m_pEditBar->mapToGlobal(QPoint(576, 25)));
        break;
    default: break;
    }
    if (m_pEditBar)
        m_pEditBar->update();
}

std::vector<CDVDImage*> CAlbumPhotoDlg::SelectedPhotos() const
{
    std::vector<CDVDImage*> photos;
    // Rows whose item carries no slide are skipped, so the result can be shorter than the
    // selection.
    for (const int nRow : SelectedRows())
        if (CDVDImage* pPhoto = PhotoOfRow(nRow))
            photos.push_back(pPhoto);
    return photos;
}

// Chooses the slide the editor opens on. By default it is the album's first slide. When the page
// is hidden it is the active slide. When the page is visible with a selection, it is the first
// selected slide, and every selected slide's index goes into the subset. OnCommand passes 1 for a
// custom transition, which arrives here as the true flag. An empty album, or no project, opens
// nothing.
void CAlbumPhotoDlg::EditPhotos(int nMode)
{
    CAlbumEditorDlg* editor = Editor();
    CDVDProject* pProject = GetGlobalDVDProject();
    CDVDAlbumImage* pAlbum = editor ? editor->GetSelectedImageAlbum() : nullptr;
    if (!pProject || !pAlbum || pAlbum->GetDVDImageCount() == 0)
        return;
    const bool bVisible = isVisible();
    CDVDImage* pPhoto = pAlbum->GetDVDImageArray().GetAt(0);
    std::vector<int32_t> subset;
    if (!bVisible) {
        if (pAlbum->Get_pActiveDVDImage())
            pPhoto = pAlbum->Get_pActiveDVDImage();
    } else if (const std::vector<CDVDImage*> selected = SelectedPhotos(); !selected.empty()) {
        pPhoto = selected.front();
        for (const CDVDImage* pSelected : selected)
            subset.push_back(pAlbum->IndexOf(pSelected));
    }
    // The editor receives indexes rather than pointers: the album's index within the editor and
    // the slide's index within the album. The subset stays empty when nothing is selected.
    m_runEditor(*pProject, editor->FindAlbumIndex(pAlbum), pAlbum->IndexOf(pPhoto), nMode != 0, subset, this);
    // Afterwards, whichever view showed the slide is redrawn.
    if (bVisible)
        GetVisibleView()->viewport()->update();
    else if (CAlbumOptionsOneDlg* options = GetUIContext().m_pAlbumOptionsPage)
        options->RedrawTimeline();
}

void CAlbumPhotoDlg::ToggleAutoAdjustExposure()
{
    std::vector<CDVDImage*> photos;
    CAlbumEditorDlg* editor = Editor();
    const bool bVisible = isVisible();
    // Acts on the selected slides while the page is visible, and on the album's active slide when
    // asked on the timeline's behalf.
    if (bVisible)
        photos = SelectedPhotos();
    else if (CDVDAlbumImage* pAlbum = editor ? editor->GetSelectedImageAlbum() : nullptr;
             pAlbum && pAlbum->Get_pActiveDVDImage())
        photos.push_back(pAlbum->Get_pActiveDVDImage());
    for (CDVDImage* pPhoto : photos)
        if (const std::shared_ptr<CxImage> pThumb = pPhoto->GetThumbnail(false, false)) {
            // The toggle works on a separate copy rather than on the shared cached image.
            CxImage copy(*pThumb);
            pPhoto->ToggleAutoAdjustExposure(copy);
        }
    if (!bVisible)
        if (CAlbumOptionsOneDlg* options = GetUIContext().m_pAlbumOptionsPage)
            options->RedrawTimeline();
    // Restarts loading so each row is rebuilt from the slides as they now stand.
    RestartThumbnailLoader();
}
