// Adding the explore bar's entries and whole folders to albums, and Batch Collect.
#include "organizer/album_editor_dlg.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/batch_collect_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizer/video_clips_page.h"

#include "organizer/explore_bar_dlg.h"
#include "organizercore/explore_files.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/album_list_box.h"

#include "core/messages.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <QListWidget>

namespace {

// The entries of the list selected, in list order.
std::vector<int> SelectedRows(QListWidget& list)
{
    std::vector<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

} // namespace

bool CAlbumEditorPrompts::ChooseBatchFolders(QWidget* parent, std::vector<std::string>& folders)
{
    CBatchCollectDlg dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    folders = dlg.m_listFiles;
    return true;
}

// Tries the bar registered in the UI context first, then searches the children of this page's
// parent widget for one, and returns the first bar found; it gives nullptr when neither has one,
// so callers check the result.
CExploreBarDlg* CAlbumEditorDlg::ExploreBar() const
{
    if (CExploreBarDlg* pBar = GetUIContext().m_pExploreBar)
        return pBar;
    // The organize view holds the bar beside this page.
    if (const QWidget* pParent = parentWidget())
        for (QObject* pSibling : pParent->children())
            if (auto* pBar = dynamic_cast<CExploreBarDlg*>(pSibling))
                return pBar;
    return nullptr;
}

// Adds one row of the bar to the albums by its kind, and only when that kind's flag is non-zero.
// Photos and music go to the photo album and clips go to the video album. The two out-flags tell
// the caller which pages need refreshing: bPhotoAdded is set for every photo passed on, while
// bClipAdded is set only when AddVideoFile reports success.
void CAlbumEditorDlg::AddExploreItem(int nRow, int bPhotos, int bVideos, int bMusic, CDVDAlbumImage*& pPhotoAlbum,
                                     CDVDAlbumMovie*& pVideoAlbum, bool& bPhotoAdded, bool& bClipAdded)
{
    const ExploreItem* pItem = ExploreBar()->ItemAt(nRow);
    if (!pItem)
        return;
    switch (pItem->kind) {
    case ExplorePhoto:
        if (bPhotos) {
            AddExplorePhoto(pPhotoAlbum, pItem->pPhoto.get());
            bPhotoAdded = true;
        }
        break;
    case ExploreAudio:
        if (bMusic)
            AddMusicToAlbum(pPhotoAlbum, pItem->strPath);
        break;
    case ExploreVideo:
        if (bVideos && AddVideoFile(pVideoAlbum, pItem->strPath))
            bClipAdded = true;
        break;
    // Folder rows are skipped on this path, whereas AddExploreSelection expands them into their
    // files.
    case ExploreFolder: break;
    }
}

// Adds the given bar rows to the selected photo and video albums, then updates the page, the album
// sheet, the main window and the edit bars. An empty row list opens the Add Photos command
// instead.
void CAlbumEditorDlg::AddExploreRows(const std::vector<int>& rows, int bPhotos, int bVideos, int bMusic)
{
    CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
    CDVDAlbumMovie* pVideoAlbum = GetSelectedMovieAlbum();
    CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage;
    if (rows.empty()) {
        // Nothing to take from the bar: the user gets the Add Photos dialog instead.
        SelectAlbumPage(0);
        ::PostMessage(CDVDProject::GetGlobalMainHWnd(), ui::WM_COMMAND, kCmdAddPhotos, 0);
    } else {
        // The photo and clip selections are cleared before adding, so afterwards no earlier entry
        // stays selected beside the new ones.
        PhotoPage()->ClearSelection();
        if (pClipsPage)
            pClipsPage->DeselectAll();
        bool bPhotoAdded = false;
        bool bClipAdded = false;
        for (const int nRow : rows)
            AddExploreItem(nRow, bPhotos, bVideos, bMusic, pPhotoAlbum, pVideoAlbum, bPhotoAdded, bClipAdded);
        InvalidateAlbumList();
        // The page shown depends on what landed. Photos give page 0 with its thumbnails reloaded,
        // clips refill the clips list, and if neither was added (music only, folders only, or
        // everything filtered out) page 1 opens, the page OnAddBackgroundMusic also opens.
        if (bPhotoAdded) {
            SelectAlbumPage(0);
            PhotoPage()->RestartThumbnailLoader();
        }
        if (bClipAdded && pClipsPage)
            pClipsPage->FillList(pVideoAlbum);
        if (!bPhotoAdded && !bClipAdded)
            SelectAlbumPage(1);
    }
    if (const CDVDAlbumBase* pSelected = GetCurrentAlbum())
        ShowAlbumSheet(pSelected->IsMovieAlbum() ? 1 : 0, 1);
    NotifyMainWindow();
    PhotoPage()->UpdateEditBar();
    if (pClipsPage)
        pClipsPage->UpdateButtons();
    ReportUnreadablePhotos();
}

void CAlbumEditorDlg::AddSelectedFiles(int bPhotos, int bVideos, int bMusic)
{
    CExploreBarDlg* pBar = ExploreBar();
    // When there is no bar the row list is empty, which sends the user to the Add Photos dialog.
    AddExploreRows(pBar ? SelectedRows(pBar->FileList()) : std::vector<int>{}, bPhotos, bVideos, bMusic);
}

// Takes every row of the file list with all three kinds enabled, but only if the bar counts at
// least one photo or video. For example, a list of three audio files and nothing else gives no
// rows, so the Add Photos dialog opens rather than the music being added.
void CAlbumEditorDlg::AddAllFiles()
{
    CExploreBarDlg* pBar = ExploreBar();
    std::vector<int> rows;
    if (pBar) {
        const ExploreCounts counts = pBar->CountAllFiles();
        if (counts.nPhotos + counts.nVideos > 0)
            for (int i = 0; i < pBar->FileList().count(); ++i)
                rows.push_back(i);
    }
    AddExploreRows(rows, 1, 1, 1);
}

// Adds a single bar row to the selected album. Unlike the batch path, it selects the target album
// and refreshes straight away, and only when that album exists.
void CAlbumEditorDlg::AddExploreEntry(int nRow)
{
    CExploreBarDlg* pBar = ExploreBar();
    const ExploreItem* pItem = pBar ? pBar->ItemAt(nRow) : nullptr;
    if (!pItem)
        return;
    switch (pItem->kind) {
    // Audio goes through AddMusicFile with 0 here, while the selection and background-music paths
    // pass 1.
    case ExploreAudio: AddMusicFile(pItem->strPath, 0); break;
    case ExploreVideo: {
        if (CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage)
            pClipsPage->DeselectAll();
        CDVDAlbumMovie* pVideoAlbum = GetSelectedMovieAlbum();
        AddVideoFile(pVideoAlbum, pItem->strPath);
        if (pVideoAlbum) {
            SelectAlbum(pVideoAlbum);
            RefreshAfterAdd(nullptr, pVideoAlbum, 0);
        }
        break;
    }
    case ExplorePhoto: {
        PhotoPage()->ClearSelection();
        CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
        AddExplorePhoto(pPhotoAlbum, pItem->pPhoto.get());
        InvalidateAlbumList();
        if (pPhotoAlbum) {
            SelectAlbum(pPhotoAlbum);
            RefreshAfterAdd(pPhotoAlbum, nullptr, 1);
        }
        break;
    }
    case ExploreFolder: break;
    }
}

// Adds the bar's selected rows, expanding folders, and puts them before pBeforePhoto or
// pBeforeClip; pszName is passed on with each photo and folder. It returns 1 whether or not
// anything was selected.
int CAlbumEditorDlg::AddExploreSelection(CDVDAlbumImage*& pPhotoAlbum, CDVDAlbumMovie*& pVideoAlbum,
                                         CDVDImage* pBeforePhoto, _DV_LIST_ITEM_DATA* pBeforeClip, const char* pszName)
{
    CExploreBarDlg* pBar = ExploreBar();
    const std::vector<int> rows = pBar ? SelectedRows(pBar->FileList()) : std::vector<int>{};
    if (rows.empty())
        return 1;
    ClearAddedPhotos();
    int bPhotos = 0;
    bool bAsked = false;
    int bInclude = 0;
    // The subfolder question is asked at most once per call, on the first folder that has visible
    // subfolders, and its answer applies to that folder and every later one. If the prompt is
    // refused, bInclude stays 0 and the folder is still added without its subfolders, unlike
    // DropExploreFolder, which drops the whole folder on a refusal.
    for (const int nRow : rows) {
        const ExploreItem* pItem = pBar->ItemAt(nRow);
        if (!pItem)
            continue;
        switch (pItem->kind) {
        case ExplorePhoto:
            AddPhotoFile(pPhotoAlbum, pItem->pPhoto->Get_strPathName(), pBeforePhoto, pszName);
            bPhotos = 1;
            break;
        case ExploreFolder: {
            std::string strFolder = pItem->strPath;
            // The parent entry ends in a separator.
            if (strFolder.empty() || strFolder.back() == '/' || strFolder.back() == '\\')
                break;
            if (!bAsked && HasVisibleSubfolders(strFolder)) {
                bAsked = true;
                int bSub = 0;
                if (m_pPrompts->AskAddDirectory(
                        this, FillPlaceholders(LoadLangString(IDS_ADD_DIRECTORY_PHOTOS), {strFolder}), bSub))
                    bInclude = bSub;
            }
            pBar->AddFolderToAlbum(strFolder, pPhotoAlbum, pVideoAlbum, bInclude != 0, pBeforePhoto,
                                   pszName ? pszName : "");
            // A folder counts as photos even if it held none, so the photo page is refreshed after
            // any folder.
            bPhotos = 1;
            break;
        }
        case ExploreAudio: AddMusicFile(pItem->strPath, 1); break;
        case ExploreVideo: AddVideoFileAt(pVideoAlbum, pItem->strPath, pBeforeClip); break;
        }
    }
    RefreshAfterAdd(pPhotoAlbum, pVideoAlbum, bPhotos);
    PhotoPage()->UpdateEditBar();
    if (CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage)
        pClipsPage->UpdateButtons();
    return 1;
}

// Returns 0 when music was taken from the bar's selection, where only audio rows are added and any
// photos or clips selected with them are ignored. Otherwise it returns 1 after opening the options
// page's own music picker.
int CAlbumEditorDlg::OnAddBackgroundMusic()
{
    SelectAlbumPage(1);
    CExploreBarDlg* pBar = ExploreBar();
    if (pBar && pBar->CountSelectedFiles().nAudios > 0) {
        for (const int nRow : SelectedRows(pBar->FileList()))
            if (const ExploreItem* pItem = pBar->ItemAt(nRow); pItem && pItem->kind == ExploreAudio)
                AddMusicFile(pItem->strPath, 1);
        return 0;
    }
    OptionsPage()->AddMusicFiles();
    return 1;
}

// With no bar it reports true without collecting. The last album the bar reports is received into
// a local and then dropped.
bool CAlbumEditorDlg::BatchCollect(const std::vector<std::string>& folders)
{
    CExploreBarDlg* pBar = ExploreBar();
    if (!pBar)
        return true;
    CDVDAlbumImage* pLastAlbum = nullptr;
    return pBar->BatchCollect(folders, pLastAlbum);
}

void CAlbumEditorDlg::OnBatchCollect()
{
    std::vector<std::string> folders;
    // A cancelled dialog, an empty folder list or a missing bar ends the command before anything
    // changes.
    if (!m_pPrompts->ChooseBatchFolders(this, folders) || folders.empty() || !ExploreBar())
        return;
    BatchCollect(folders);
    // After collecting, the last entry of the album list is selected and opened, using the same
    // reset of the active index before OnSelectAlbum that DropPhotosOnAlbumList uses.
    if (const int nCount = m_pAlbumList->count(); nCount > 0) {
        SelectEntry(nCount - 1);
        SetActiveAlbumIndex(-1);
        OnSelectAlbum(1, 0);
    }
    ReportUnreadablePhotos();
}
