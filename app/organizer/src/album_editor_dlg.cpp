/*
 * Runs the album editor page: a list of the project's albums on the left, and on the right either
 * the photo property sheet or the video sheet, each under its tab bar from the skin. Each list
 * entry carries its album's pointer, and the list is kept in the same order as the project's album
 * array; methods that add, delete or move albums change both. m_nActiveIndex records which entry
 * the pages show and is copied into the project by SetActiveAlbumIndex, while OnSelectAlbum passes
 * a new selection to whichever sheet page is current. Skin bars and the project reach the page as
 * message events in event(), user prompts go through a replaceable CAlbumEditorPrompts, and
 * dragging entries to reorder or copy them is tracked by an event filter on the list's viewport
 * with a timer that scrolls the list.
 */
#include "organizer/album_editor_dlg.h"

#include "organizer/album_dialogs.h"
#include "organizer/album_options_dlg.h"
#include "organizer/album_photo_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "organizer/album_theme_dlg.h"
#include "organizer/organizer_ids.h"
#include "organizer/single_file_dialog.h"
#include "organizer/video_clips_page.h"
#include "preview/album_preview_container.h"
#include "organizer/explore_bar_dlg.h"
#include "previewcore/preview_messages.h"

#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "ui/album_list_box.h"
#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/localize_dialog.h"
#include "ui/main_skin.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/mouse_params.h"

#include "core/event.h"
#include "core/log.h"
#include "core/messages.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "preview/full_screen_player_wnd.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

// strName works both ways: it fills the dialog first and is overwritten only on accept, so a
// cancel leaves the caller's name as it was and returns false.
bool CAlbumEditorPrompts::AskAlbumName(QWidget* parent, std::string& strName)
{
    CAlbumNameDlg dlg(parent);
    dlg.m_strAlbumName = strName;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    strName = dlg.m_strAlbumName;
    return true;
}

bool CAlbumEditorPrompts::ConfirmDeleteAlbum(QWidget* parent)
{
    CDeleteAlbumDlg dlg(parent);
    return dlg.exec() == QDialog::Accepted;
}

// bInclude is written only when the dialog is accepted; on cancel it keeps the caller's value.
bool CAlbumEditorPrompts::AskAddDirectory(QWidget* parent, const std::string& strQuestion, int& bInclude)
{
    CAddDirectoryPhotosDlg dlg(strQuestion, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    bInclude = dlg.m_bInclude;
    return true;
}

bool CAlbumEditorPrompts::EditAlbumProperties(QWidget* parent, CDVDAlbumBase& album, std::string& strName)
{
    CAlbumPropertiesDlg dlg(parent);
    dlg.m_pAlbum = &album;
    dlg.m_strAlbumName = strName;
    // The album and name are set before OnInitDialog runs, so the dialog starts from them; exec
    // follows.
    dlg.OnInitDialog();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    strName = dlg.m_strAlbumName;
    return true;
}

bool CAlbumEditorPrompts::ChooseColour(QWidget* parent, COLORREF& clr)
{
    // An invalid colour back from the dialog means it was cancelled, and clr is then left
    // unchanged.
    const QColor chosen = QColorDialog::getColor(ui::ToQColor(clr), parent);
    if (!chosen.isValid())
        return false;
    clr = ui::ToColorRef(chosen);
    return true;
}

// Returns an empty vector when the user cancels. Several files come from the Qt static dialog; a
// single file comes from CSingleFileDialog, taking whatever it reports as selected.
std::vector<std::string> CAlbumEditorPrompts::ChooseFiles(QWidget* parent, const std::string& strFilter,
                                                          const std::string& strFolder, bool bMultiple)
{
    const QString filter = QString::fromStdString(strFilter);
    const QString folder = QString::fromStdString(strFolder);
    std::vector<std::string> paths;
    if (bMultiple) {
        for (const QString& path : QFileDialog::getOpenFileNames(parent, QString(), folder, filter))
            paths.push_back(path.toStdString());
    } else if (CSingleFileDialog dialog(parent, folder, filter); dialog.exec() == QDialog::Accepted) {
        for (const QString& path : dialog.selectedFiles())
            paths.push_back(path.toStdString());
    }
    return paths;
}

// Registers the page, its album list and its video sheet in the shared UI context, then builds the
// layout. The skin's button bar and tab bars are added only when pSkin is non-null; otherwise the
// bar pointers stay unset and later code checks them before use.
CAlbumEditorDlg::CAlbumEditorDlg(CMainSkin* pSkin, std::function<AlbumListSkin()> albumListSkin, QWidget* parent,
                                 CMinorSkin* pMinorSkin)
    : QWidget(parent), m_pSkin(pSkin), m_pPrompts(std::make_unique<CAlbumEditorPrompts>())
{
    TheLog().WriteLine("AlbumEditorDlg begin to initalize (1)...");
    ui::SetCtrlId(this, kIddAlbumEditor);
    UIContext& context = GetUIContext();
    context.m_pAlbumEditor = this;
    // A missing skin function is replaced with one that returns a default skin, so the list always
    // gets something it can call.
    if (!albumListSkin)
        albumListSkin = [] { return AlbumListSkin{}; };
    m_pAlbumList = new CMyListBoxA(std::move(albumListSkin), this);
    ui::SetCtrlId(m_pAlbumList, 1072);
    m_pAlbumList->setFixedWidth(269);
    context.m_pAlbumListBox = m_pAlbumList;
    m_pAlbumList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a viewport point; the menu wants screen coordinates.
    connect(m_pAlbumList, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { OpenAlbumMenu(m_pAlbumList->viewport()->mapToGlobal(point)); });
    TheLog().WriteLine("AlbumEditorDlg begin to initalize (2)...");
    m_pPhotoSheet = new CAlbumPropSheet(this, pMinorSkin);
    ui::SetCtrlId(m_pPhotoSheet, 88);
    m_pPhotoSheet->GetPhotoPage()->AttachEditBar(m_pSkin);
    TheLog().WriteLine("AlbumEditorDlg begin to initalize (3)...");
    m_pVideoSheet = new CVideoAlbumPropSheet(this, pMinorSkin);
    ui::SetCtrlId(m_pVideoSheet, 89);
    m_pVideoSheet->hide();
    context.m_pVideoAlbumPropSheet = m_pVideoSheet;
    TheLog().WriteLine("AlbumEditorDlg begin to initalize (4)...");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 8, 0, 0);
    left->setSpacing(0);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 2, 0, 0);
    right->setSpacing(2);
    if (m_pSkin) {
        CCoolButtonBar* buttons = m_pSkin->GetAlbumButtonBar();
        // The bars report clicks as messages to this page, handled in event() under these message
        // codes.
        m_pSkin->SetAlbumButtonBarNotify(ui::WindowHandle(this), kMsgAlbumButton);
        buttons->setFixedSize(268, m_pSkin->GetAlbumButtonHeight());
        m_pAlbumButtons = buttons;
        left->addWidget(buttons);
        CSkinToolBar* photoTabs = m_pSkin->GetEditToolBar();
        CSkinToolBar* videoTabs = m_pSkin->GetVideoEditToolBar();
        photoTabs->SetNotify(ui::WindowHandle(this), kMsgPhotoTabChosen);
        videoTabs->SetNotify(ui::WindowHandle(this), kMsgVideoTabChosen);
        // Both tab bars are stacked above the sheets; the video one stays hidden until
        // ShowAlbumSheet shows a video album.
        for (CSkinToolBar* tabs : {photoTabs, videoTabs}) {
            tabs->setFixedHeight(tabs->GetTabHeight());
            right->addWidget(tabs);
        }
        videoTabs->hide();
        m_pPhotoTabs = photoTabs;
        m_pVideoTabs = videoTabs;
    }
    left->addWidget(m_pAlbumList, 1);
    right->addWidget(m_pPhotoSheet, 1);
    right->addWidget(m_pVideoSheet, 1);
    row->addLayout(left);
    row->addLayout(right, 1);
    TheLog().WriteLine("AlbumEditorDlg begin to initalize (5)...");

    // The filter sees the viewport's mouse moves and releases, which drive the drag handling in
    // eventFilter.
    m_pAlbumList->viewport()->installEventFilter(this);
    // The selection is the album shown: a mouse press moves the current row before it selects, a key
    // selects before it moves the current row, so only the selection's own signal sees the new album.
    connect(m_pAlbumList, &QListWidget::itemSelectionChanged, this, [this] { OnSelectAlbum(1, 0); });
    connect(m_pAlbumList, &QListWidget::itemDoubleClicked, this, [this] { EditAlbumProperties(); });
    setAcceptDrops(true);
    LocalizeDialog(this, kIddAlbumEditor);
    TheLog().WriteLine("AlbumEditorDlg finish to initalize.");
}

CAlbumEditorDlg::~CAlbumEditorDlg()
{
    // The display and the music use the page's events and photo list: they end while those exist.
    delete m_pFullScreen;
    // Stopping the music and the scroll timer here keeps them from acting on a page being torn
    // down.
    if (m_pMusicPlayer)
        m_pMusicPlayer->Stop();
    StopAutoScroll();
    UIContext& context = GetUIContext();
    // The context is cleared only while it still names this page, so a later editor's registration
    // is kept.
    if (context.m_pAlbumEditor == this) {
        context.m_pAlbumEditor = nullptr;
        context.m_pAlbumListBox = nullptr;
        context.m_pVideoAlbumPropSheet = nullptr;
    }
    // The skin's bars are not the page's: they leave with it and stay with the skin.
    for (QWidget* bar : {m_pAlbumButtons, m_pPhotoTabs, m_pVideoTabs})
        if (bar)
            bar->setParent(nullptr);
}

// m_pPrompts is used without a null check, so the replacement must not be null.
void CAlbumEditorDlg::SetPrompts(std::unique_ptr<CAlbumEditorPrompts> pPrompts)
{
    m_pPrompts = std::move(pPrompts);
}

void CAlbumEditorDlg::SetMiscBitmaps(const CSkinMiscBitmaps* pBitmaps)
{
    PhotoPage()->SetMiscBitmaps(pBitmaps);
}

CDVDProject& CAlbumEditorDlg::Project() const
{
    return *GetGlobalDVDProject();
}

CAlbumPhotoDlg* CAlbumEditorDlg::PhotoPage() const
{
    return m_pPhotoSheet->GetPhotoPage();
}

CAlbumOptionsOneDlg* CAlbumEditorDlg::OptionsPage() const
{
    return m_pPhotoSheet->GetOptionsPage();
}

bool CAlbumEditorDlg::IsPhotoPageShown() const
{
    // The photo page is the sheet's page 0, and it counts as shown only while the whole sheet is
    // visible.
    return m_pPhotoSheet->currentIndex() == 0 && !m_pPhotoSheet->isHidden();
}

QTreeWidget* CAlbumEditorDlg::PhotoList() const
{
    return PhotoPage()->GetPhotoList();
}

// Signals are blocked so inserting never runs OnSelectAlbum. A negative or too large index
// appends: with three entries, −1 or 5 both give 3. The entry stores the album pointer but does
// not own the album.
int CAlbumEditorDlg::InsertAlbumEntry(int nIndex, CDVDAlbumBase* pAlbum)
{
    const QSignalBlocker quiet(m_pAlbumList);
    auto* item = new QListWidgetItem(QString::fromStdString(pAlbum->Get_strAlbumName()));
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pAlbum)));
    const int nAt = nIndex < 0 || nIndex > m_pAlbumList->count() ? m_pAlbumList->count() : nIndex;
    m_pAlbumList->insertItem(nAt, item);
    return nAt;
}

void CAlbumEditorDlg::RemoveAllEntries()
{
    const QSignalBlocker quiet(m_pAlbumList);
    m_pAlbumList->clear();
}

void CAlbumEditorDlg::SelectEntry(int nIndex)
{
    const QSignalBlocker quiet(m_pAlbumList);
    // setCurrentRow selects the row with the list's signals blocked, so callers that want the
    // pages updated call OnSelectAlbum themselves.
    m_pAlbumList->setCurrentRow(nIndex);
}

int CAlbumEditorDlg::CurrentEntry() const
{
    // The selection, not the current row, names the entry, which matches what the selection signal
    // in the constructor reacts to; −1 when nothing is selected.
    const QList<QListWidgetItem*> selected = m_pAlbumList->selectedItems();
    return selected.isEmpty() ? -1 : m_pAlbumList->row(selected.front());
}

CDVDAlbumBase* CAlbumEditorDlg::GetCurrentAlbum() const
{
    const int nEntry = CurrentEntry();
    return nEntry < 0 ? nullptr : m_pAlbumList->GetAlbum(nEntry);
}

CDVDAlbumImage* CAlbumEditorDlg::GetSelectedImageAlbum() const
{
    CDVDAlbumBase* pAlbum = GetCurrentAlbum();
    return pAlbum && pAlbum->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(pAlbum) : nullptr;
}

CDVDAlbumMovie* CAlbumEditorDlg::GetSelectedMovieAlbum() const
{
    CDVDAlbumBase* pAlbum = GetCurrentAlbum();
    return pAlbum && pAlbum->IsMovieAlbum() ? static_cast<CDVDAlbumMovie*>(pAlbum) : nullptr;
}

int CAlbumEditorDlg::FindAlbumIndex(const CDVDAlbumBase* pAlbum) const
{
    // A linear search by pointer; −1 when the album is not listed.
    for (int i = 0; i < m_pAlbumList->count(); ++i)
        if (m_pAlbumList->GetAlbum(i) == pAlbum)
            return i;
    return -1;
}

// Takes a screen point; null when the point is outside the viewport or falls below the last entry.
CDVDAlbumBase* CAlbumEditorDlg::AlbumFromPoint(QPoint screenPoint) const
{
    const QPoint point = m_pAlbumList->viewport()->mapFromGlobal(screenPoint);
    if (!m_pAlbumList->viewport()->rect().contains(point))
        return nullptr;
    const QListWidgetItem* item = m_pAlbumList->itemAt(point);
    return item ? m_pAlbumList->GetAlbum(m_pAlbumList->row(item)) : nullptr;
}

void CAlbumEditorDlg::InvalidateAlbumList()
{
    m_pAlbumList->viewport()->update();
}

// The project is written only on a change. Callers set −1 so that the next OnSelectAlbum treats
// any selection as new, and −2 to force the project to hear the new value even when it is −1.
void CAlbumEditorDlg::SetActiveAlbumIndex(int nIndex)
{
    if (nIndex == m_nActiveIndex)
        return;
    m_nActiveIndex = nIndex;
    Project().Put_nActiveAlbumIndex(nIndex);
}

void CAlbumEditorDlg::SelectAlbumPage(int n)
{
    if (auto* tabs = static_cast<CSkinToolBar*>(m_pPhotoTabs))
        tabs->SetCurSel(n % CAlbumPropSheet::kPageCount);
    m_pPhotoSheet->SelectPage(n);
    // The options page is told its album only while it is shown: a selection made on another page has
    // not reached it, and music added now would go to the album it showed before.
    if (m_pPhotoSheet->currentIndex() == 1 && OptionsPage()->GetAlbum() != GetSelectedImageAlbum())
        ShowAlbumInOptionsPage(CurrentEntry());
}

void CAlbumEditorDlg::SelectVideoAlbumPage(int n)
{
    if (auto* tabs = static_cast<CSkinToolBar*>(m_pVideoTabs))
        tabs->SetCurSel(n % CVideoAlbumPropSheet::kPageCount);
    m_pVideoSheet->SelectPage(n);
}

// nKind 0 shows the photo sheet and 1 the video sheet, each with its tab bar, hiding the other; 2
// changes nothing. bReset returns the shown sheet to its page 0. Always returns 1.
int CAlbumEditorDlg::ShowAlbumSheet(int nKind, int bReset)
{
    if (nKind == 2)
        return 1;
    const bool bVideo = nKind == 1;
    for (QWidget* shown : {static_cast<QWidget*>(m_pVideoSheet), m_pVideoTabs})
        if (shown)
            shown->setVisible(bVideo);
    for (QWidget* shown : {static_cast<QWidget*>(m_pPhotoSheet), m_pPhotoTabs})
        if (shown)
            shown->setVisible(!bVideo);
    if (bReset) {
        if (bVideo)
            SelectVideoAlbumPage(0);
        else
            SelectAlbumPage(0);
    }
    return 1;
}

void CAlbumEditorDlg::ShowAlbumInPhotoPage(int nIndex, int bFlag)
{
    PhotoPage()->FillPhotoListOfAlbum(nIndex, bFlag);
}

void CAlbumEditorDlg::ShowAlbumInOptionsPage(int nIndex)
{
    // −1 clears the options page, and so does a movie album, since the page takes only image
    // albums.
    CDVDAlbumBase* pAlbum = nIndex == -1 ? nullptr : m_pAlbumList->GetAlbum(nIndex);
    OptionsPage()->SetAlbum(pAlbum && pAlbum->IsImageAlbum() ? pAlbum : nullptr);
}

void CAlbumEditorDlg::ShowAlbumInThemePage(int nIndex)
{
    m_pPhotoSheet->GetThemePage()->SelectAlbumTheme(nIndex, nIndex == -1 ? nullptr : m_pAlbumList->GetAlbum(nIndex));
}

// Posted, so the preview page handles it later; always returns 1.
int CAlbumEditorDlg::NotifyPreviewPage(int nIndex, int nValue)
{
    ::PostMessage(ui::WindowHandle(m_pPhotoSheet->GetPreviewPage()), WM_PREVIEW_ALBUM_SELECTED, WPARAM(nIndex),
                  LPARAM(nValue));
    return 1;
}

void CAlbumEditorDlg::RebuildTimeline()
{
    OptionsPage()->RebuildTimeline();
}

void CAlbumEditorDlg::NotifyMainWindow()
{
    ::PostMessage(CDVDProject::GetGlobalMainHWnd(), WM_DISC_CONTENT_CHANGED, 0, 0);
}

void CAlbumEditorDlg::RefreshPage()
{
    NotifyMainWindow();
    PhotoPage()->UpdateEditBar();
    if (CVideoClipsPage* pClipsPage = GetUIContext().m_pVideoClipsPage)
        pClipsPage->UpdateButtons();
}

// Does nothing when nothing is selected or the selection is already the active entry. Otherwise it
// tells the preview that the old active entry is left, empties the video sheet, records the new
// index and shows the album on the sheet it belongs to.
void CAlbumEditorDlg::OnSelectAlbum(int bPhotoPage, int bResetPage)
{
    const int nSel = CurrentEntry();
    if (nSel < 0 || nSel == m_nActiveIndex)
        return;
    NotifyPreviewPage(m_nActiveIndex, 0);
    m_pVideoSheet->SetAlbum(nullptr);
    SetActiveAlbumIndex(nSel);
    CDVDAlbumBase* pAlbum = m_pAlbumList->GetAlbum(nSel);
    if (pAlbum && pAlbum->IsImageAlbum()) {
        ShowAlbumSheet(0, bResetPage);
        RebuildTimeline();
        // Only the current photo page is told the album; the others catch up when their tab is
        // chosen, through OnPhotoTabChosen and SelectAlbumPage.
        switch (m_pPhotoSheet->currentIndex()) {
        case 0: ShowAlbumInPhotoPage(nSel, bPhotoPage); break;
        case 1: ShowAlbumInOptionsPage(nSel); break;
        case 2: ShowAlbumInThemePage(nSel); break;
        default: NotifyPreviewPage(nSel, 0);
        }
    } else if (pAlbum && pAlbum->IsMovieAlbum()) {
        m_pVideoSheet->SetAlbum(static_cast<CDVDAlbumMovie*>(pAlbum));
        ShowAlbumSheet(1, bResetPage);
    }
}

// Resetting the active index makes OnSelectAlbum show the album even when its entry was already
// active. Returns 0 when the album is not listed.
int CAlbumEditorDlg::SelectAlbum(CDVDAlbumBase* pAlbum)
{
    const int nIndex = FindAlbumIndex(pAlbum);
    if (nIndex < 0)
        return 0;
    SetActiveAlbumIndex(-1);
    SelectEntry(nIndex);
    OnSelectAlbum(1, 1);
    return 1;
}

// Besides switching the page, this passes the selection to the new page, because OnSelectAlbum
// only filled the page that was current at the time.
void CAlbumEditorDlg::OnPhotoTabChosen(int n)
{
    SelectAlbumPage(n);
    switch (m_pPhotoSheet->currentIndex()) {
    case 0: PhotoPage()->SetAlbum(GetSelectedImageAlbum()); break;
    case 1:
        SetActiveAlbumIndex(CurrentEntry());
        ShowAlbumInOptionsPage(m_nActiveIndex);
        break;
    case 2: SetActiveAlbumIndex(CurrentEntry()); break;
    default: SetActiveAlbumIndex(CurrentEntry()); NotifyPreviewPage(m_nActiveIndex, 0);
    }
}

// After a new album is named, the video sheet is also returned to its first page.
int CAlbumEditorDlg::OnNewAlbum()
{
    if (AskNewAlbum()) {
        ShowAlbumSheet(0, 1);
        SelectVideoAlbumPage(0);
    }
    return 1;
}

// With the active index at −1, CreatePhotoAlbum's insertion index is out of range, so the new
// album goes at the end.
void CAlbumEditorDlg::NewAlbumAtEnd()
{
    SetActiveAlbumIndex(-1);
    if (AskNewAlbum())
        ShowAlbumSheet(0, 1);
}

// Takes the last path component of the selected folder: "C:\Photos\Trip\" loses its trailing
// separator and gives "Trip". Size above 1 keeps a lone "/" as it is; no folder callback gives an
// empty name.
std::string CAlbumEditorDlg::NameFromSelectedFolder() const
{
    std::string strFolder = m_selectedFolder ? m_selectedFolder() : std::string();
    while (strFolder.size() > 1 && (strFolder.back() == '/' || strFolder.back() == '\\'))
        strFolder.pop_back();
    const size_t nSep = strFolder.find_last_of("/\\");
    return nSep == std::string::npos ? strFolder : strFolder.substr(nSep + 1);
}

bool CAlbumEditorDlg::AskNewAlbum()
{
    std::string strName = NameFromSelectedFolder();
    if (!m_pPrompts->AskAlbumName(this, strName))
        return false;
    CreatePhotoAlbum(strName);
    return true;
}

// The new album is built from a template with the default settings applied, then inserted at the
// active index, which appends when that is −1.
CDVDAlbumImage* CAlbumEditorDlg::CreatePhotoAlbum(const std::string& strName)
{
    ShowAlbumSheet(0, 1);
    // An empty name falls back to a fixed default.
    const std::string strAlbumName = strName.empty() ? "My Photo Album" : strName;
    CDVDProject& project = Project();
    CDVDAlbumImage templ(&project);
    ApplyAlbumDefaults(templ);
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum(&templ);
    pAlbum->Set_strAlbumName(strAlbumName);
    const int nEntry = InsertAlbumEntry(m_nActiveIndex, pAlbum);
    // AddAlbum puts the album in the project, and when its entry is not the last, MoveAlbumPos is
    // given the entry's index so the project's order can follow the list. For example, with three
    // albums and entry 1 active, the entry lands at 1 of 4, which is not 3, so the move runs.
    project.AddAlbum(pAlbum);
    if (nEntry != m_pAlbumList->count() - 1)
        project.MoveAlbumPos(nEntry, pAlbum);
    SelectEntry(nEntry);
    SetActiveAlbumIndex(nEntry);
    ShowAlbumInPhotoPage(nEntry, 1);
    ShowAlbumInOptionsPage(nEntry);
    RebuildTimeline();
    RefreshPage();
    return pAlbum;
}

// Appends a movie album and shows it in the video sheet; null when the project cannot allocate
// one, and then nothing is listed.
CDVDAlbumMovie* CAlbumEditorDlg::CreateVideoAlbum(const std::string& strName)
{
    SetActiveAlbumIndex(-1);
    const std::string strAlbumName = strName.empty() ? LoadLangString(IDS_MY_VIDEO_CLIPS) : strName;
    CDVDProject& project = Project();
    CDVDAlbumMovie* pAlbum = project.AllocMovieAlbum(nullptr);
    if (!pAlbum)
        return nullptr;
    pAlbum->Set_strAlbumName(strAlbumName);
    const int nEntry = InsertAlbumEntry(-1, pAlbum);
    // The entry shows this fixed text, while the album keeps strAlbumName as its name.
    m_pAlbumList->item(nEntry)->setText("Video Album");
    project.AddAlbum(pAlbum);
    SelectEntry(nEntry);
    SetActiveAlbumIndex(nEntry);
    m_pVideoSheet->SetAlbum(pAlbum);
    return pAlbum;
}

void CAlbumEditorDlg::DeleteSelectedAlbum()
{
    // With nothing selected, the user is asked to pick an album and nothing is deleted.
    const int nEntry = CurrentEntry();
    if (nEntry < 0) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_SELECT_ALBUM_TO_REMOVE), "", ui::BoxIcon::None});
        return;
    }
    if (!m_pPrompts->ConfirmDeleteAlbum(this))
        return;
    // The slideshow preview may be playing the album about to go.
    ui::SendMessage(m_pPhotoSheet->GetPreviewPage(), WM_PREVIEW_COMMAND, kPreviewFinishedAll, 0);
    // The pages and the thumbnail loader let go of the album before the project deletes it.
    ShowAlbumInThemePage(-1);
    ShowAlbumInOptionsPage(-1);
    StopPhotoLoader();
    CDVDAlbumBase* pAlbum = m_pAlbumList->GetAlbum(nEntry);
    if (pAlbum && pAlbum->IsMovieAlbum())
        m_pVideoSheet->SetAlbum(nullptr);
    PhotoPage()->SetAlbum(nullptr);
    {
        const QSignalBlocker quiet(m_pAlbumList);
        // Taking the item out with signals blocked keeps OnSelectAlbum from running on a
        // half-removed album.
        delete m_pAlbumList->takeItem(nEntry);
    }
    Project().DeleteAlbum(pAlbum);
    ClearPhotoRows();
    const int nCount = m_pAlbumList->count();
    // The entry now at the deleted place is selected, or the new last one: deleting entry 3 of 4
    // leaves 3 entries, so 2 is selected; an empty list gives −1.
    const int nSelect = nEntry < nCount ? nEntry : nCount - 1;
    SelectEntry(nSelect);
    // The active index named the deleted album: whatever it is now, the project must hear it.
    m_nActiveIndex = -2;
    SetActiveAlbumIndex(nSelect);
    CDVDAlbumBase* pSelected = nSelect >= 0 ? m_pAlbumList->GetAlbum(nSelect) : nullptr;
    // With no album left or an image album selected, the photo pages are refilled, and −1 empties
    // them.
    if (!pSelected || pSelected->IsImageAlbum()) {
        ShowAlbumInPhotoPage(m_nActiveIndex, 1);
        ShowAlbumInOptionsPage(m_nActiveIndex);
        ShowAlbumInThemePage(m_nActiveIndex);
        RebuildTimeline();
        if (!pSelected)
            SelectVideoAlbumPage(0);
        ShowAlbumSheet(0, 1);
    } else {
        m_pVideoSheet->SetAlbum(static_cast<CDVDAlbumMovie*>(pSelected));
        ShowAlbumSheet(1, 1);
    }
    RefreshPage();
}

// Only the name is written back by this method, and only when the dialog is accepted; the list is
// repainted to show it.
void CAlbumEditorDlg::EditAlbumProperties()
{
    const int nEntry = CurrentEntry();
    CDVDAlbumBase* pAlbum = nEntry < 0 ? nullptr : m_pAlbumList->GetAlbum(nEntry);
    if (!pAlbum)
        return;
    std::string strName = pAlbum->Get_strAlbumName();
    if (!m_pPrompts->EditAlbumProperties(this, *pAlbum, strName))
        return;
    pAlbum->Set_strAlbumName(strName);
    InvalidateAlbumList();
}

// Moves or, with bCopy, copies the dragged entry to the target entry, which is clamped to the last
// when it is −1 or past the end. The project is changed first and the list entry follows it.
void CAlbumEditorDlg::DropAlbum(int nDragged, int nTarget, bool bCopy)
{
    const int nCount = m_pAlbumList->count();
    if (nDragged < 0 || nDragged >= nCount || nCount == 0)
        return;
    const int t = nTarget < 0 || nTarget >= nCount ? nCount - 1 : nTarget;
    CDVDProject& project = Project();
    CDVDAlbumBase* pDragged = m_pAlbumList->GetAlbum(nDragged);
    CDVDAlbumBase* pTarget = m_pAlbumList->GetAlbum(t);
    int nInserted = -1;
    if (bCopy) {
        CDVDAlbumBase* pCopy = nullptr;
        // The copy is allocated with the dragged album as its template, then placed next to the
        // target in the project and in the list at t.
        if (pDragged->IsImageAlbum())
            pCopy = project.AllocImageAlbum(static_cast<CDVDAlbumImage*>(pDragged));
        else if (pDragged->IsMovieAlbum())
            pCopy = project.AllocMovieAlbum(static_cast<CDVDAlbumMovie*>(pDragged));
        if (!pCopy)
            return;
        project.AddAlbum(pCopy);
        project.MoveAlbumPos(pTarget, pCopy);
        nInserted = InsertAlbumEntry(t, pCopy);
    } else if (t != nDragged) {
        project.MoveAlbumPos(pTarget, pDragged);
        {
            const QSignalBlocker quiet(m_pAlbumList);
            delete m_pAlbumList->takeItem(nDragged);
        }
        // After the deletion the target's entry is one up when it lay below the dragged one.
        nInserted = InsertAlbumEntry(project.IndexOfAlbum(pDragged), pDragged);
    }
    // The moved or copied entry is selected, and the active index is reset so that OnSelectAlbum
    // below shows it again.
    if (nInserted >= 0) {
        SelectEntry(nInserted);
        SetActiveAlbumIndex(-1);
        InvalidateAlbumList();
    }
    RebuildTimeline();
    OnSelectAlbum(1, 0);
}

// listPoint is in list coordinates: within the margin of the top it gives 1 (up), within the
// margin of the bottom 2 (down), elsewhere 0.
int CAlbumEditorDlg::AutoScrollDirectionAt(QPoint listPoint) const
{
    if (listPoint.y() < kAutoScrollMargin)
        return 1;
    if (listPoint.y() > m_pAlbumList->height() - kAutoScrollMargin)
        return 2;
    return 0;
}

void CAlbumEditorDlg::StartAutoScroll(int nDirection)
{
    // A running timer keeps its direction; passing through the middle of the list stops it, so the
    // next edge sets a new one.
    if (m_autoScroll.isActive())
        return;
    m_nAutoScrollDirection = nDirection;
    m_autoScroll.start(kAutoScrollMs, this);
}

void CAlbumEditorDlg::StopAutoScroll()
{
    if (m_autoScroll.isActive())
        m_autoScroll.stop();
    m_nAutoScrollDirection = 0;
}

void CAlbumEditorDlg::OnAutoScrollTick()
{
    if (m_nDraggedEntry < 0)
        return; // only this page's own drags scroll the list
    QScrollBar* bar = m_pAlbumList->verticalScrollBar();
    // Direction 1 steps up; any other direction steps down.
    bar->triggerAction(m_nAutoScrollDirection == 1 ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
}

void CAlbumEditorDlg::timerEvent(QTimerEvent* event)
{
    // Only the scroll timer is handled here; other timers go to the base class.
    if (event->timerId() == m_autoScroll.timerId())
        OnAutoScrollTick();
    else
        QWidget::timerEvent(event);
}

int CAlbumEditorDlg::OnNewProject()
{
    TheLog().WriteLine("Create new project...");
    // Pages and the list let go of the albums before project.NewProject, so nothing shows an album
    // from the old project.
    StopPhotoLoader();
    ui::SendMessageToDescendants(this, WM_NEW_PROJECT, 0, 0);
    ShowAlbumInThemePage(-1);
    m_pVideoSheet->SetAlbum(nullptr);
    OptionsPage()->SetAlbum(nullptr);
    PhotoPage()->SetAlbum(nullptr);
    RemoveAllEntries();
    ClearPhotoRows();
    SetActiveAlbumIndex(-1);
    RebuildTimeline();
    CDVDProject& project = Project();
    project.NewProject();
    project.SetMenuTemplateName(GetDefaultMenuTemplateName());
    GetAppSettings().ApplyToProject(project);
    SelectAlbumPage(0);
    RefreshPage();
    return 1;
}

// Returns 1 when the file opened and 0 otherwise; OpenFromFile fills missing. The list is refilled
// only on success, but the pages are reset either way.
int CAlbumEditorDlg::OpenProject(const std::string& strPath, std::vector<std::string>& missing, bool bRemove)
{
    TheLog().WriteFormat("Open project file: %s", strPath.c_str());
    ForgetAlbums();
    const int nResult = Project().OpenFromFile(strPath, missing, bRemove) ? 1 : 0;
    if (nResult)
        ListProjectAlbums();
    SelectAlbumPage(0);
    // The active index is reset so that OnSelectAlbum shows the entry selected by
    // ListProjectAlbums.
    SetActiveAlbumIndex(-1);
    OnSelectAlbum(1, 1);
    RefreshPage();
    return nResult;
}

// Releases the pages and empties the list, leaving the project itself unchanged.
void CAlbumEditorDlg::ForgetAlbums()
{
    StopPhotoLoader();
    ui::SendMessageToDescendants(this, WM_NEW_PROJECT, 0, 0);
    m_pVideoSheet->SetAlbum(nullptr);
    OptionsPage()->SetAlbum(nullptr);
    PhotoPage()->SetAlbum(nullptr);
    EmptyAlbumList();
}

void CAlbumEditorDlg::EmptyAlbumList()
{
    RemoveAllEntries();
    ClearPhotoRows();
    SetActiveAlbumIndex(-1);
    ShowAlbumInThemePage(-1);
    RebuildTimeline();
}

void CAlbumEditorDlg::ListProjectAlbums()
{
    const CDVDAlbumArray& albums = Project().GetDVDAlbumArray();
    // Entries follow the project's array order, which ListMatchesProject and DropAlbum rely on.
    for (int i = 0; i < albums.GetCount(); ++i)
        InsertAlbumEntry(-1, albums.GetAt(i));
    if (albums.GetCount() > 0) {
        SetActiveAlbumIndex(-1);
        SelectEntry(0);
        OnSelectAlbum(0, 1);
    }
}

// Compares album pointers place by place, so the same albums in another order do not match.
bool CAlbumEditorDlg::ListMatchesProject() const
{
    const CDVDAlbumArray& albums = Project().GetDVDAlbumArray();
    if (albums.GetCount() != m_pAlbumList->count())
        return false;
    for (int i = 0; i < albums.GetCount(); ++i)
        if (albums.GetAt(i) != m_pAlbumList->GetAlbum(i))
            return false;
    return true;
}

void CAlbumEditorDlg::OnProjectReplaced()
{
    // The pages forget the old albums first: they may be gone with the old project.
    ui::SendMessageToDescendants(m_pPhotoSheet, WM_PROJECT_LOADED, 0, 0);
    if (ListMatchesProject()) {
        // The same albums (only the project's options changed): the pages show the selected one again.
        m_nActiveIndex = -2;
        OnSelectAlbum(1, 0);
        RefreshPage();
        return;
    }
    m_pVideoSheet->SetAlbum(nullptr);
    // The active index names a place in the old album list: the project must hear the new one.
    m_nActiveIndex = -2;
    EmptyAlbumList();
    ListProjectAlbums();
    SelectAlbumPage(0);
    SetActiveAlbumIndex(-1);
    OnSelectAlbum(1, 1);
    RefreshPage();
}

void CAlbumEditorDlg::StopPhotoLoader()
{
    PhotoPage()->StopThumbnailLoader(1);
}

void CAlbumEditorDlg::ClearPhotoRows()
{
    PhotoList()->clear();
}

void CAlbumEditorDlg::OnAlbumButton(int nButton)
{
    // Button 0 appends a new photo album and 1 deletes the selected one; any other button is
    // ignored.
    if (nButton == 0)
        NewAlbumAtEnd();
    else if (nButton == 1)
        DeleteSelectedAlbum();
}

bool CAlbumEditorDlg::event(QEvent* event)
{
    // Only message events are handled here; all other events go to the base class.
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case kMsgAlbumButton: OnAlbumButton(int(message.wParam)); break;
    case kMsgPhotoTabChosen: OnPhotoTabChosen(int(message.wParam)); break;
    case kMsgVideoTabChosen: m_pVideoSheet->SelectPage(int(message.wParam)); break;
    case WM_PROJECT_LOADED: OnProjectReplaced(); break;
    case WM_PROJECT_CLOSING: ForgetAlbums(); break;
    case WM_RESELECT_ALBUM:
        if (message.wParam)
            SetActiveAlbumIndex(-1);
        OnSelectAlbum(1, 1);
        break;
    case CExploreBarDlg::kAddEntryMessage: AddExploreEntry(int(message.wParam)); break;
    case WM_LANGUAGE_CHANGED:
        LocalizeDialog(this, kIddAlbumEditor);
        update();
        break;
    case ui::WM_COMMAND:
        // A command the page does not handle is marked ignored and reported unhandled, so it can
        // go on to the parent.
        if (!OnAlbumCommand(unsigned(message.wParam))) {
            event->ignore();
            return false;
        }
        break;
    case CMyListBoxA::kLeftPressMessage:
        // A left press records the entry that may be dragged and the press point, changed from
        // screen to viewport coordinates, which eventFilter compares moves against.
        m_nDraggedEntry = m_pAlbumList->currentRow();
        m_bDragging = false;
        m_dragStart = m_pAlbumList->viewport()->mapFromGlobal(ui::LParamToPoint(message.lParam));
        break;
    default: return QWidget::event(event);
    }
    return true;
}

bool CAlbumEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only on the viewport and only while a press has been recorded by event().
    if (watched != m_pAlbumList->viewport() || m_nDraggedEntry < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press becomes a drag once the mouse has moved the platform's drag distance, measured
        // in Manhattan length.
        if ((mouse->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
            m_bDragging = true;
        const int nDirection =
            m_bDragging
                ? AutoScrollDirectionAt(m_pAlbumList->mapFrom(m_pAlbumList->viewport(), mouse->position().toPoint()))
                : 0;
        if (nDirection == 0)
            StopAutoScroll();
        else
            StartAutoScroll(nDirection);
        // Moves are consumed so the list does no drag selection of its own while an entry may be
        // dragged.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int nDragged = m_nDraggedEntry;
        const bool bDropped = m_bDragging;
        // The drag state is cleared before DropAlbum or OnSelectAlbum runs, so moves after the
        // release are no longer filtered.
        m_nDraggedEntry = -1;
        m_bDragging = false;
        StopAutoScroll();
        const QPoint point = mouse->position().toPoint();
        if (bDropped && m_pAlbumList->viewport()->rect().contains(point)) {
            const QListWidgetItem* item = m_pAlbumList->itemAt(point);
            // Holding Ctrl at release copies the album instead of moving it; a release on empty
            // space drops it after the last entry.
            DropAlbum(nDragged, item ? m_pAlbumList->row(item) : -1, mouse->modifiers() & Qt::ControlModifier);
        } else if (bDropped)
            OnSelectAlbum(1, 0);
    }
    // The release still reaches the list, so a press and release without a drag acts as a normal
    // click.
    return QWidget::eventFilter(watched, event);
}
