// The process-wide objects the program's windows reach one another through, and the shell's small
// shared helpers. The objects are the program's; the accessors never create anything they own.
#pragma once

#include <cstdint>
#include <string>

class CAppSettings;
class CPhotoCache;
class CDVDAlbumImage;
class CDVDProject;
struct _tagPanZoomWorkParamEx;

// The windows that register themselves as they are made. Each slot is set once by its window and is
// valid while the main window exists; the windows' types belong to the program's window code.
class CAlbumEditorDlg;
class CAlbumOptionsOneDlg;
class CAlbumPhotoDlg;
class CAlbumPreviewContainer;
class CAlbumPreviewDlg;
class CAlbumPropSheet;
class CBurnOptionTV;
class CExploreBarDlg;
class CLumivaneDlg;
class CPageEditorNew;
class CVideoAlbumPreviewContainer;
class CVideoAlbumPreviewWnd;
class CVideoAlbumPropSheet;
class CVideoClipsPage;
class CFileTreeCtrl;
class CListCtrlDragSource;
class QListWidget;

class UIContext {
public:
    virtual ~UIContext() = default;

    void* m_pAlbumListBox = nullptr;        // the album editor's album list (item data = album)
    void* m_pPhotoListView = nullptr;       // the album photo page's photo list
    void* m_pExploreFileListView = nullptr; // never set: the explore bar's file list as its readers expect
    void* m_pReserved4 = nullptr;           // never set
    CExploreBarDlg* m_pExploreBar = nullptr;
    CAlbumEditorDlg* m_pAlbumEditor = nullptr;
    CAlbumPropSheet* m_pAlbumPropSheet = nullptr;
    CAlbumPhotoDlg* m_pAlbumPhotoPage = nullptr;
    void* m_pReserved9 = nullptr;  // never set or read
    void* m_pReserved10 = nullptr; // never set or read
    CAlbumOptionsOneDlg* m_pAlbumOptionsPage = nullptr;
    CAlbumPreviewContainer* m_pPreviewContainer = nullptr;
    CPageEditorNew* m_pOrganizePage = nullptr;
    CLumivaneDlg* m_pMainWindow = nullptr;
    void* m_pExploreListItem = nullptr; // the explore bar's own, read by no other code
    void* m_pPhotoPageChild = nullptr;  // the album photo page's own, read by no other code
    int32_t m_bInternalDrag = 0;        // a drag from the photo or clip list is under way
    CBurnOptionTV* m_pTVOptionsPage = nullptr;
    CAlbumPreviewDlg* m_pSlideshowPreview = nullptr;
    CAlbumPreviewDlg* m_pMenuPreview = nullptr;
    CVideoAlbumPropSheet* m_pVideoAlbumPropSheet = nullptr;
    CVideoClipsPage* m_pVideoClipsPage = nullptr;
    CVideoAlbumPreviewContainer* m_pVideoAlbumPreviewPage = nullptr;
    void* m_pVideoClipList = nullptr; // the video clips page's clip list
    CVideoAlbumPreviewWnd* m_pVideoAlbumPreviewWnd = nullptr;
    // The explore bar's own controls, which it publishes beside itself.
    QListWidget* m_pExploreFileList = nullptr;
    CFileTreeCtrl* m_pExploreFolderTree = nullptr;
    CListCtrlDragSource* m_pExploreListDragSource = nullptr;
};

UIContext& GetUIContext();
CAppSettings& GetAppSettings();
// The project the program registered (CDVDProject::SetGlobalDVDProject); null before.
CDVDProject* GetGlobalDVDProject();
// The program's photo cache, under the current project's temporary base folder; its worker starts
// with the first call.
CPhotoCache& GetPhotoCache();
// The pan/zoom position the photo editor copies and pastes.
_tagPanZoomWorkParamEx& GetPanZoomClipboard();
// Set by the photo editor's first Copy Position and never cleared; Paste before any copy resets both
// positions.
extern int PanZoomPositionCopied;

// One shared stopwatch in milliseconds; the 32-bit difference makes its wrap harmless.
uint32_t StartTickTimer();
uint32_t GetElapsedTicks(int bRestart);

// The file name of the disc-menu template new projects start with.
std::string GetDefaultMenuTemplateName();

// A new photo album gets the Transition section's defaults and the default subtitle font. TRUE.
int ApplyAlbumDefaults(CDVDAlbumImage& album);
