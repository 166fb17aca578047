// The photo operations of the photo page, carried out on the selected album.
#include "organizer/album_editor_dlg.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"

#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/album_list_box.h"
#include "ui/message_box.h"

#include "organizercore/album_photo_rules.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>

namespace {

// The wait cursor for the length of a scope.
class WaitCursor {
public:
    // Keeps the wait cursor up until the scope ends, including on early returns. Copying is
    // disabled so that each override is restored exactly once.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void ShowSelectPhotosFirst(QWidget* parent)
{
    ui::ShowMessageBox(parent, {LoadLangString(IDS_SELECT_PHOTOS_FIRST), "", ui::BoxIcon::None});
}

} // namespace

// Adds every row whose photo is in photos to the current selection without clearing it first;
// callers clear it beforehand. The list then scrolls to the topmost matching row.
void CAlbumEditorDlg::SelectPhotoRows(const CDVDImageArray& photos)
{
    QTreeWidget* list = PhotoList();
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (photos.IndexOf(PhotoPage()->PhotoOfRow(i)) >= 0) {
            list->topLevelItem(i)->setSelected(true);
            if (!first)
                first = list->topLevelItem(i);
        }
    if (first)
        list->scrollToItem(first);
}

void CAlbumEditorDlg::RemoveSelectedPhotos()
{
    CDVDAlbumImage* pAlbum = GetSelectedImageAlbum();
    if (pAlbum && IsPhotoPageShown()) {
        CAlbumPhotoDlg* page = PhotoPage();
        // The thumbnail loader is stopped before rows are deleted, so it never works on an item
        // that has been freed.
        if (page->IsThumbnailLoaderRunning())
            page->StopThumbnailLoader(1);
        QTreeWidget* list = PhotoList();
        // The selected rows go from the top: each stands one row higher for every row taken before it.
        std::vector<std::pair<CDVDImage*, int>> photosAtRows;
        for (const int nRow : page->SelectedRows())
            photosAtRows.emplace_back(page->PhotoOfRow(nRow), nRow - static_cast<int>(photosAtRows.size()));
        int nLastRow = -1;
        for (const auto& [pPhoto, nRow] : photosAtRows) {
            delete list->takeTopLevelItem(nRow);
            nLastRow = nRow;
        }
        RemovePhotosFromAlbum(*pAlbum, photosAtRows, m_addedPhotos);
        if (nLastRow >= 0) {
            // The selection moves to the row after the last one removed, or to the new last row if
            // removal reached the end. For example, removing rows 8 and 9 of 10 stores 8 and 8,
            // leaves 8 rows, and selects min(8, 7) = 7.
            const int nSelect = std::min(nLastRow, list->topLevelItemCount() - 1);
            if (nSelect >= 0) {
                list->topLevelItem(nSelect)->setSelected(true);
                list->scrollToItem(list->topLevelItem(nSelect));
            }
        }
        InvalidateAlbumList();
        if (nLastRow >= 0) {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                char szNumber[16];
                // The number column is rewritten from 1 with two digits minimum, so the first nine
                // rows read 01 to 09 and row 100 reads 100.
                std::snprintf(szNumber, sizeof szNumber, "%02d", i + 1);
                list->topLevelItem(i)->setText(CAlbumPhotoDlg::kNumber, szNumber);
            }
            if (page->IsThumbnailLoaderRunning())
                page->RestartThumbnailLoader();
            RebuildTimeline();
        } else
            ShowSelectPhotosFirst(this);
    }
    // The page is refreshed even when no photo album is selected or the photo page is hidden.
    RefreshPage();
}

// Adds nDegrees to the stored rotation angle with no wrapping here. With the photo page shown it
// rotates every selected row; otherwise it rotates the album's active photo and redraws the
// timeline. If the photo returned by Get_pAlbumImage was among those rotated, the album list is
// repainted.
void CAlbumEditorDlg::RotatePhotos(int nDegrees)
{
    CDVDAlbumImage* pAlbum = GetSelectedImageAlbum();
    if (!pAlbum)
        return;
    bool bCoverRotated = false;
    CAlbumPhotoDlg* page = PhotoPage();
    if (IsPhotoPageShown()) {
        const std::vector<int> rows = page->SelectedRows();
        if (rows.empty()) {
            ShowSelectPhotosFirst(this);
            return;
        }
        const WaitCursor wait;
        for (const int nRow : rows)
            if (CDVDImage* pPhoto = page->PhotoOfRow(nRow)) {
                pPhoto->Put_nRotateAngle(pPhoto->Get_nRotateAngle() + nDegrees);
                bCoverRotated |= pAlbum->Get_pAlbumImage() == pPhoto;
                RefreshPhotoRow(nRow);
            }
    } else {
        CDVDImage* pPhoto = pAlbum->Get_pActiveDVDImage();
        if (!pPhoto) {
            ShowSelectPhotosFirst(this);
            return;
        }
        const WaitCursor wait;
        pPhoto->Put_nRotateAngle(pPhoto->Get_nRotateAngle() + nDegrees);
        bCoverRotated = pAlbum->Get_pAlbumImage() == pPhoto;
        RefreshPhotoRow(page->RowOfPhoto(pPhoto));
        OptionsPage()->RedrawTimeline();
    }
    if (bCoverRotated)
        InvalidateAlbumList();
}

// Reloads thumbnails and repaints only that row's rectangle. An index outside the list, such as
// -1, still restarts the loader.
void CAlbumEditorDlg::RefreshPhotoRow(int nRow)
{
    PhotoPage()->RestartThumbnailLoader();
    QTreeWidget* list = PhotoList();
    if (nRow >= 0 && nRow < list->topLevelItemCount())
        list->viewport()->update(list->visualItemRect(list->topLevelItem(nRow)));
}

// Returns 0 for an empty array, for a point outside the album list's viewport, or when the new
// album can't be made. It returns 1 otherwise, including when the target entry isn't a photo album
// and nothing is moved.
int CAlbumEditorDlg::DropPhotosOnAlbumList(QPoint screenPoint, const CDVDImageArray& photos, bool bCopy)
{
    if (photos.IsEmpty())
        return 0;
    const QPoint point = m_pAlbumList->viewport()->mapFromGlobal(screenPoint);
    if (!m_pAlbumList->viewport()->rect().contains(point))
        return 0;
    int nTarget = -1;
    if (const QListWidgetItem* item = m_pAlbumList->itemAt(point))
        nTarget = m_pAlbumList->row(item);
    else {
        // Below the last entry: the photos make a new album.
        const std::string strFolder = NameFromSelectedFolder();
        if (!NewAlbumForFiles(strFolder.empty() ? LoadLangString(IDS_MY_SLIDESHOW) : strFolder, false))
            return 0;
        SetActiveAlbumIndex(-1);
        // The new album is the last entry of the list.
        nTarget = m_pAlbumList->count() - 1;
    }
    CDVDAlbumBase* pBase = m_pAlbumList->GetAlbum(nTarget);
    if (pBase && pBase->IsImageAlbum()) {
        auto* pTarget = static_cast<CDVDAlbumImage*>(pBase);
        // Ownership is judged from the first photo alone. Dropping onto that photo's own album
        // keeps the current selection, while any other album is opened and the landed photos are
        // selected in it.
        const bool bOwnAlbum = pTarget == photos.GetAt(0)->Get_pDVDAlbum();
        const PhotoDrop drop = DropPhotosOnAlbum(*pTarget, photos, bCopy);
        if (drop.bCoverSet)
            InvalidateAlbumList();
        if (!bOwnAlbum) {
            SetActiveAlbumIndex(-1);
            SelectEntry(nTarget);
            OnSelectAlbum(1, 0);
            if (CurrentEntry() >= 0 && PhotoList()->topLevelItemCount() > 0) {
                PhotoList()->clearSelection();
                SelectPhotoRows(drop.landed);
            }
            InvalidateAlbumList();
        }
    }
    RebuildTimeline();
    PhotoPage()->UpdateEditBar();
    return 1;
}

void CAlbumEditorDlg::RandomizeSlideOrder()
{
    CDVDAlbumImage* pAlbum = GetSelectedImageAlbum();
    if (!pAlbum)
        return;
    pAlbum->ReArrangeImageOrder();
    RebuildTimeline();
    ShowSelectedAlbumInPhotoPage(1);
    InvalidateAlbumList();
}

// Rewrites the album's order to match the photo list's current row order, top to bottom.
void CAlbumEditorDlg::RearrangeToViewingOrder()
{
    CDVDAlbumImage* pAlbum = GetSelectedImageAlbum();
    if (!pAlbum)
        return;
    std::vector<CDVDImage*> order;
    for (int i = 0; i < PhotoList()->topLevelItemCount(); ++i)
        order.push_back(PhotoPage()->PhotoOfRow(i));
    pAlbum->ReArrangeImageOrder(order);
    RebuildTimeline();
    ShowSelectedAlbumInPhotoPage(1);
    InvalidateAlbumList();
}

std::string CAlbumEditorDlg::PrepareBlankPicture(CDVDProject& project)
{
    // Directory creation errors are captured in error rather than thrown, so a failure surfaces
    // only later, when the image is created or used.
    const std::filesystem::path folder = std::filesystem::path(project.Get_strTempFilePathBase()) / "Images";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string strPath = (folder / "blank.jpg").string();
    // The blank 1024×768 picture is made once per temp folder and reused by later blank slides.
    if (!std::filesystem::exists(strPath, error))
        CDVDImage::CreateBlankImage(strPath, 0, 1024, 768);
    return strPath;
}

// An empty project first gets an album named after the selected folder, or the default slideshow
// name. Returns 0 when no album can be selected or the active entry isn't a photo album; otherwise
// it returns 1, also when the active index is past the album count and nothing is added.
int CAlbumEditorDlg::AddBlankSlide(const char* pszPicture, COLORREF clr)
{
    SelectAlbumPage(0);
    CDVDProject& project = Project();
    if (project.Get_bEmpty())
        NewAlbumForFiles(NameFromSelectedFolder().empty() ? LoadLangString(IDS_MY_SLIDESHOW) : NameFromSelectedFolder(),
                         false);
    if (!EnsureAlbumSelected())
        return 0;
    if (m_nActiveIndex < project.GetAlbumCount()) {
        CDVDAlbumBase* pBase = project.GetDVDAlbumArray().GetAt(m_nActiveIndex);
        if (!pBase || !pBase->IsImageAlbum())
            return 0;
        auto* pAlbum = static_cast<CDVDAlbumImage*>(pBase);
        // The local slide is only a template: the album receives copies made by
        // DuplicateDVDImageToPos, placed before the first selected photo, and those copies are
        // what get selected.
        CDVDImage slide(pAlbum);
        slide.Set_clrBackground(clr);
        if (pszPicture) {
            slide.Set_nImageType(2);
            slide.Put_strPathName(pszPicture);
        } else {
            slide.Set_nImageType(1);
            slide.Put_strPathName(PrepareBlankPicture(project));
        }
        CAlbumPhotoDlg* page = PhotoPage();
        const std::vector<int> rows = page->SelectedRows();
        CDVDImage* pBefore = rows.empty() ? nullptr : page->PhotoOfRow(rows.front());
        CDVDImageArray copies;
        pAlbum->DuplicateDVDImageToPos(&slide, pBefore, copies);
        page->FillPhotoListOfAlbum(CurrentEntry(), 1);
        if (!copies.IsEmpty()) {
            PhotoList()->clearSelection();
            SelectPhotoRows(copies);
        }
        InvalidateAlbumList();
    }
    RebuildTimeline();
    RefreshPage();
    return 1;
}
