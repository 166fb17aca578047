// Adding photos, music and clips to albums.
#include "organizer/album_editor_dlg.h"

#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/video_clips_page.h"

#include "organizer/explore_bar_dlg.h"
#include "organizercore/explore_files.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/photo_cache.h"
#include "shellcore/registry.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/album_list_box.h"
#include "ui/message_box.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>
#include <strings.h>
#include <system_error>

namespace {

// Qt filter entries are separated by ";;". Each entry ends in a parenthesised, space-separated
// list of patterns, and the text before that list is the label shown to the user.
constexpr const char* kPhotoFilter = "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png) "
                                     "(*.jpg *.jpeg *.tif *.tiff *.bmp *.pcx *.png);;"
                                     "JPEG (*.jpg;*.jpeg) (*.jpg *.jpeg);;TIFF(*.tif;*.tiff) (*.tif *.tiff);;"
                                     "Bitmap(*.bmp) (*.bmp);;PNG (*.png) (*.png);;All Files(*.*) (*)";
// The patterns include *.mpeg next to *.mpg, although the first label lists only the latter.
constexpr const char* kVideoFilter =
    "All Supported Formats(*.avi;*.mov;*.vob;*.wmv;*.asf;*.mpg;*.3gp;*.mp4;*.rm;*.rmvb;*.flv) "
    "(*.avi *.mov *.vob *.wmv *.asf *.mpg *.mpeg *.3gp *.mp4 *.rm *.rmvb *.flv);;"
    "MPEG Movies(*.mpg;*mpeg) (*.mpg *.mpeg);;AVI Movies(*.avi) (*.avi);;Divx Movies(*.avi) (*.avi);;"
    "MP4 Movies(*.mp4) (*.mp4);;DVD Vob Files(*.vob) (*.vob);;QuickTime(*.mov) (*.mov);;"
    "Windows Video(*.WMV) (*.wmv);;Windows Media File(*.asf) (*.asf);;"
    "Real Media File (*.rm, *.rmvb) (*.rm *.rmvb);;Flash Video File(*.flv) (*.flv);;All Files(*.*) (*)";

// The "General" value of the settings; empty when it is not stored.
std::string ReadGeneralPath(const char* pszName)
{
    // A stored path that is missing or cannot be opened reads as empty, so the file dialog starts
    // where the toolkit chooses.
    CXKRegistry registry(0, 1, 0, 0);
    std::string strValue;
    if (registry.OpenKey("General"))
        registry.Read(pszName, strValue);
    return strValue;
}

// The folder of the chosen files, or the one file's path, stored when it changed (without regard to case).
void RememberChosenPath(const char* pszName, const std::vector<std::string>& chosen)
{
    // One chosen file stores its full path; several store the folder of the first. For example,
    // {"/p/trip/a.jpg"} stores "/p/trip/a.jpg", while {"/p/trip/a.jpg", "/p/trip/b.jpg"} stores
    // "/p/trip". Callers pass a non-empty list, because front() needs one.
    const std::string strPath =
        chosen.size() == 1 ? chosen.front() : std::filesystem::path(chosen.front()).parent_path().string();
    // The settings are not written when the value is the same apart from case.
    if (strcasecmp(strPath.c_str(), ReadGeneralPath(pszName).c_str()) == 0)
        return;
    CXKRegistry registry(0, 0, 0, 0);
    if (registry.CreateKey("General"))
        registry.Write(pszName, strPath);
}

// The extension of a path's file name, dot included; empty without one.
std::string ExtensionOf(const std::string& strPath)
{
    // The case of the extension is kept, so "a.JPG" gives ".JPG" and callers compare without
    // regard to case. A name such as ".hidden" gives an empty extension.
    return std::filesystem::path(strPath).extension().string();
}

} // namespace

bool CAlbumEditorDlg::IsUsableMusicFile(const std::string& strPath)
{
    // A file whose size cannot be read, for example a missing one, is never usable.
    std::error_code error;
    const uintmax_t nSize = std::filesystem::file_size(strPath, error);
    if (error)
        return false;
    const bool bWav = strcasecmp(ExtensionOf(strPath).c_str(), ".wav") == 0;
    // WAV files must be larger than their own floor, and any other file larger than kMusicFloor. A
    // file exactly at the floor is refused.
    return nSize > (bWav ? kWavMusicFloor : kMusicFloor);
}

bool CAlbumEditorDlg::AddMusicThroughFloors(CDVDAlbumImage& album, const std::string& strPath)
{
    // When the file is refused, neither the album list nor the music list is refreshed.
    if (!IsUsableMusicFile(strPath) || !album.AddBackgroundMusic(strPath))
        return false;
    InvalidateAlbumList();
    OptionsPage()->FillMusicList(&album);
    return true;
}

std::string CAlbumEditorDlg::NameFromFileFolder(const std::string& strPath)
{
    std::string strFolder = std::filesystem::path(strPath).parent_path().string();
    // The size check keeps a lone "/" intact.
    if (strFolder.size() > 1 && (strFolder.back() == '/' || strFolder.back() == '\\'))
        strFolder.pop_back();
    const size_t nSep = strFolder.find_last_of("/\\");
    // For example, "/p/trip/a.jpg" gives "trip". "a.jpg" has no folder and "/a.jpg" only the root,
    // and both fall back to the default slideshow name.
    if (nSep == std::string::npos)
        return LoadLangString(IDS_MY_SLIDESHOW);
    const std::string strName = strFolder.substr(nSep + 1);
    return strName.empty() ? LoadLangString(IDS_MY_SLIDESHOW) : strName;
}

CDVDAlbumImage* CAlbumEditorDlg::NewAlbumForFiles(const std::string& strName, bool bRebuildTimeline)
{
    CDVDProject& project = Project();
    // The new album is allocated from a template that carries the album defaults, and its name is
    // set afterwards.
    CDVDAlbumImage templ(&project);
    ApplyAlbumDefaults(templ);
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum(&templ);
    if (!pAlbum)
        return nullptr;
    pAlbum->Set_strAlbumName(strName);
    // The album goes at the end of the list (-1) and is added to the project before its entry is
    // selected, made active and shown, so the option page shows the new album.
    const int nEntry = InsertAlbumEntry(-1, pAlbum);
    project.AddAlbum(pAlbum);
    SelectEntry(nEntry);
    SetActiveAlbumIndex(nEntry);
    ShowAlbumInOptionsPage(m_nActiveIndex);
    // Callers that rebuild the timeline themselves after adding the files pass false, so the
    // timeline is not rebuilt twice.
    if (bRebuildTimeline)
        RebuildTimeline();
    return pAlbum;
}

bool CAlbumEditorDlg::EnsureAlbumSelected()
{
    // With nothing selected the first album is taken. false means the list has no album at all.
    if (CurrentEntry() < 0)
        SelectEntry(0);
    const int nEntry = CurrentEntry();
    if (nEntry < 0)
        return false;
    SetActiveAlbumIndex(nEntry);
    return true;
}

void CAlbumEditorDlg::ShowSelectedAlbumInPhotoPage(int bFlag)
{
    ShowAlbumInPhotoPage(CurrentEntry(), bFlag);
}

CDVDImage* CAlbumEditorDlg::AddExplorePhoto(CDVDAlbumImage*& pAlbum, const CDVDImage* pPhoto)
{
    // The photo page is brought up even when there is no photo to add.
    SelectAlbumPage(0);
    if (!pPhoto)
        return nullptr;
    // pAlbum is passed by reference, so an album made for the first photo receives the caller's
    // later photos too.
    if (Project().Get_bEmpty() || !pAlbum) {
        const std::string strName = NameFromSelectedFolder();
        pAlbum = NewAlbumForFiles(strName.empty() ? LoadLangString(IDS_MY_SLIDESHOW) : strName, true);
    }
    if (!pAlbum || !EnsureAlbumSelected())
        return nullptr;
    // The new row goes below the album's own rows, never into the list of another album.
    if (PhotoPage()->GetAlbum() != pAlbum)
        PhotoPage()->FillPhotoList(pAlbum, 1);
    // The album gets a copy of the given photo, tied to the album, and never the caller's object.
    auto* pNew = new CDVDImage(*pPhoto, pAlbum);
    pAlbum->AddDVDImage(pNew);
    NoteIfUnreadable(*pNew);
    GetPhotoCache().AddPhoto(pNew->Get_strPathName());
    QTreeWidget* list = PhotoList();
    auto* row = new QTreeWidgetItem;
    // The new row is numbered one past the rows already shown; with 5 rows it gets 6.
    CAlbumPhotoDlg::SetRowTexts(*row, CAlbumPhotoDlg::RowTexts(*pNew, list->topLevelItemCount() + 1, "%04d", true));
    // The row keeps the slide's address as an integer in column 0, which is how later code finds
    // the slide of a row.
    row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pNew)));
    list->addTopLevelItem(row);
    row->setSelected(true);
    list->scrollToItem(row);
    RebuildTimeline();
    RefreshPage();
    return pNew;
}

int CAlbumEditorDlg::AddMusicToAlbum(CDVDAlbumImage*& pAlbum, const std::string& strPath)
{
    if (Project().Get_bEmpty() || !pAlbum) {
        const std::string strName = NameFromSelectedFolder();
        pAlbum = NewAlbumForFiles(strName.empty() ? LoadLangString(IDS_MY_SLIDESHOW) : strName, true);
    }
    if (!EnsureAlbumSelected())
        return 0;
    // The result is 1 even when the file is too small or the album refuses it; 0 only means no
    // album could be selected.
    if (pAlbum)
        AddMusicThroughFloors(*pAlbum, strPath);
    return 1;
}

int CAlbumEditorDlg::AddMusicFile(const std::string& strPath, int bKeepPage)
{
    // Any nonzero bKeepPage leaves the current page; otherwise page 1 is shown.
    if (!bKeepPage)
        SelectAlbumPage(1);
    if (Project().Get_bEmpty()) {
        const std::string strName = NameFromSelectedFolder();
        NewAlbumForFiles(strName.empty() ? LoadLangString(IDS_MY_SLIDESHOW) : strName, true);
    }
    if (!EnsureAlbumSelected())
        return 0;
    CDVDAlbumBase* pAlbum = Project().Get_pActiveAlbum();
    // Only an active image album takes music. A video album ignores the file, and the result is
    // still 1.
    if (pAlbum && pAlbum->IsImageAlbum())
        AddMusicThroughFloors(*static_cast<CDVDAlbumImage*>(pAlbum), strPath);
    return 1;
}

bool CAlbumEditorDlg::AddVideoFile(CDVDAlbumMovie*& pAlbum, const std::string& strPath)
{
    return AddVideoFileAt(pAlbum, strPath, nullptr);
}

bool CAlbumEditorDlg::AddVideoFileAt(CDVDAlbumMovie*& pAlbum, const std::string& strPath, _DV_LIST_ITEM_DATA* pBefore)
{
    // A new video album is made when none is given or the project is empty; pBefore null adds the
    // clip at the end.
    if (!pAlbum || Project().Get_bEmpty())
        pAlbum = CreateVideoAlbum("");
    if (!pAlbum)
        return false;
    // The clips page registers the routine that turns a file into a clip (and tells the user when it
    // cannot); without it no clip can be made.
    const InsertVideoFilesProc pInsert = CDVDAlbumMovie::GetProcInsertVideoFilesFuncPtr();
    const bool bInserted = pInsert && pInsert(pAlbum, pBefore, strPath.c_str()) != nullptr;
    // The page is refreshed whether or not the clip was made.
    RefreshPage();
    return bInserted;
}

int CAlbumEditorDlg::AddPhotoFile(CDVDAlbumImage*& pAlbum, const std::string& strPath, CDVDImage* pBefore,
                                  const char* pszName)
{
    SelectAlbumPage(0);
    if (!pAlbum)
        pAlbum = NewAlbumForFiles(pszName && *pszName ? pszName : NameFromFileFolder(strPath), false);
    if (!pAlbum)
        return 0;
    CDVDImage photo(pAlbum);
    photo.Put_strPathName(strPath);
    photo.Put_nRotateAngle(0);
    // The album appends the copies it makes to m_addedPhotos. The count before and after shows
    // whether a copy was made, and the copy at index nAdded is the one checked.
    const int nAdded = m_addedPhotos.GetCount();
    pAlbum->DuplicateDVDImageToPos(&photo, pBefore, m_addedPhotos);
    if (m_addedPhotos.GetCount() > nAdded)
        NoteIfUnreadable(*m_addedPhotos.GetAt(nAdded));
    GetPhotoCache().AddPhoto(strPath);
    RebuildTimeline();
    RefreshPage();
    // The result is 1 whenever an album exists, whether or not the copy was made.
    return 1;
}

void CAlbumEditorDlg::AddDroppedFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
    CDVDAlbumMovie* pVideoAlbum = GetSelectedMovieAlbum();
    // Cleared first, so that only this drop's photos are selected afterwards.
    ClearAddedPhotos();
    bool bAsked = false;
    bool bAddFolders = false;
    int bInclude = 0;
    for (const std::string& strPath : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(strPath, error)) {
            // The directory question is asked once per drop. Its answer and the sub-directory
            // choice apply to every folder in the drop, including a No.
            if (!bAsked) {
                bAsked = true;
                bAddFolders = m_pPrompts->AskAddDirectory(
                    this, FillPlaceholders(LoadLangString(IDS_ADD_DIRECTORY_PHOTOS), {strPath}), bInclude);
            }
            if (CExploreBarDlg* pBar = ExploreBar(); pBar && bAddFolders)
                pBar->AddFolderToAlbum(strPath, pPhotoAlbum, pVideoAlbum, bInclude != 0, nullptr);
            continue;
        }
        const std::string strExt = ExtensionOf(strPath);
        // Files that are neither photos nor video are skipped without a word; music is not taken
        // by a drop.
        if (IsPhotoFileExt(strExt))
            AddPhotoFile(pPhotoAlbum, strPath, nullptr, nullptr);
        else if (IsVideoFileExt(strExt))
            AddVideoFileAt(pVideoAlbum, strPath, nullptr);
    }
    // Both album pointers may now point at albums made during the loop, so they are refreshed too.
    RefreshAfterAdd(pPhotoAlbum, pVideoAlbum, 1);
}

bool CAlbumEditorDlg::OnAddPhotos()
{
    const std::vector<std::string> chosen =
        m_pPrompts->ChooseFiles(this, kPhotoFilter, ReadGeneralPath("LastPhotoPath"), true);
    // An empty choice means the dialog was cancelled. Nothing is stored, and false is returned.
    if (chosen.empty())
        return false;
    RememberChosenPath("LastPhotoPath", chosen);
    SelectAlbumPage(0);
    ClearAddedPhotos();
    CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
    CDVDAlbumMovie* pVideoAlbum = GetSelectedMovieAlbum();
    for (const std::string& strPath : chosen)
        if (IsPhotoFileExt(ExtensionOf(strPath)))
            AddPhotoFile(pPhotoAlbum, strPath, nullptr, nullptr);
    RefreshAfterAdd(pPhotoAlbum, pVideoAlbum, 1);
    SelectAddedPhotos();
    RefreshPage();
    return true;
}

bool CAlbumEditorDlg::OnAddVideoClips()
{
    const std::vector<std::string> chosen =
        m_pPrompts->ChooseFiles(this, kVideoFilter, ReadGeneralPath("LastVideoPath"), false);
    if (chosen.empty())
        return false;
    RememberChosenPath("LastVideoPath", chosen);
    SelectAlbumPage(0);
    ClearAddedPhotos();
    CDVDAlbumImage* pPhotoAlbum = GetSelectedImageAlbum();
    CDVDAlbumMovie* pVideoAlbum = GetSelectedMovieAlbum();
    // Whatever the user chose is tried: the routine that makes the clip names a file it cannot use,
    // whatever its extension.
    for (const std::string& strPath : chosen)
        AddVideoFileAt(pVideoAlbum, strPath, nullptr);
    RefreshAfterAdd(pPhotoAlbum, pVideoAlbum, 1);
    SelectAddedPhotos();
    RefreshPage();
    return true;
}

void CAlbumEditorDlg::RefreshAfterAdd(CDVDAlbumImage* pPhotoAlbum, CDVDAlbumMovie* pVideoAlbum, int bPhotos)
{
    if (pPhotoAlbum) {
        InvalidateAlbumList();
        // The photo page is refilled before the added photos are selected, because selection works
        // on the rows the page shows.
        ShowSelectedAlbumInPhotoPage(1);
        SelectAddedPhotos();
    }
    if (pVideoAlbum) {
        if (CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage)
            pClipsPage->FillList(pVideoAlbum);
        InvalidateAlbumList();
    }
    CDVDAlbumBase* pSelected = GetCurrentAlbum();
    if (pSelected && pSelected->IsImageAlbum()) {
        // With bPhotos nonzero an image album opens on its photo page (0), and otherwise on page
        // 1.
        ShowAlbumSheet(0, 1);
        SelectAlbumPage(bPhotos ? 0 : 1);
    } else if (pSelected && pSelected->IsMovieAlbum())
        ShowAlbumSheet(1, 1);
    // This runs last, after the pages show the new photos, and reports what every add since the
    // last report found unreadable.
    ReportUnreadablePhotos();
}

void CAlbumEditorDlg::NoteIfUnreadable(CDVDImage& photo)
{
    if (!photo.IsPictureReadable())
        m_unreadablePhotos.push_back(photo.Get_strPathName());
}

void CAlbumEditorDlg::ReportUnreadablePhotos()
{
    if (m_unreadablePhotos.empty())
        return;
    // A long list is cut so that the box still fits the screen.
    constexpr size_t kMaxNamed = 20;
    std::string strList;
    // With 23 unreadable photos, 20 names are listed and then a "..." line.
    for (size_t i = 0; i < m_unreadablePhotos.size() && i < kMaxNamed; ++i)
        strList += m_unreadablePhotos[i] + "\n";
    if (m_unreadablePhotos.size() > kMaxNamed)
        strList += "...\n";
    // The list is cleared before the box opens, so no name is reported twice.
    m_unreadablePhotos.clear();
    ui::ShowMessageBox(
        this, {FillPlaceholders(LoadLangString(IDS_UNREADABLE_PHOTOS_ADDED), {strList}), "", ui::BoxIcon::Warning});
}

void CAlbumEditorDlg::SelectAddedPhotos()
{
    QTreeWidget* list = PhotoList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (m_addedPhotos.IndexOf(PhotoPage()->PhotoOfRow(i)) >= 0)
            list->topLevelItem(i)->setSelected(true);
    PhotoPage()->UpdateEditBar();
}

void CAlbumEditorDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted; what they name is sorted out on the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CAlbumEditorDlg::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    // The drop is accepted before the files are added.
    event->acceptProposedAction();
    AddDroppedFiles(paths);
}
