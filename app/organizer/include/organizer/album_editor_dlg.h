// The left half of the organize view: the list of the project's albums, with the property sheet of the
// selected album beside it. Everything done to an album as a whole goes through this page, and so do the
// operations that add photos, music and clips to albums and the photo operations of the photo page.
//
// The list holds exactly the project's albums in the project's order: a list index is a project index
// and the project's active album index.
#pragma once

#include "korrin/dvd_image.h"
#include "organizer/explore_drag.h"
#include "ui/album_list_box.h"

#include <QBasicTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAlbumOptionsOneDlg;
class CAlbumPhotoDlg;
class CAlbumPropSheet;
class CDSTLAudio;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDProject;
class CEvent;
class CExploreBarDlg;
class CFullScreenPlayerWnd;
class CMainSkin;
class CMinorSkin;
class CMyListBoxA;
class CSkinMiscBitmaps;
class CVideoAlbumPropSheet;
struct _DV_LIST_ITEM_DATA;
class QListWidgetItem;
class QMenu;
class QTreeWidget;

// What the page asks the user. The real dialogs by default; tests answer instead.
class CAlbumEditorPrompts {
public:
    virtual ~CAlbumEditorPrompts() = default;
    // The Album Name dialog, pre-filled with strName; false on Cancel.
    virtual bool AskAlbumName(QWidget* parent, std::string& strName);
    virtual bool ConfirmDeleteAlbum(QWidget* parent);
    // The add-directory question; on Yes bInclude takes the sub-folder choice.
    virtual bool AskAddDirectory(QWidget* parent, const std::string& strQuestion, int& bInclude);
    // The Album Properties dialog on the album (it stores the font itself); strName takes the name on OK.
    virtual bool EditAlbumProperties(QWidget* parent, CDVDAlbumBase& album, std::string& strName);
    // An open-file dialog; the chosen paths, empty when cancelled.
    virtual std::vector<std::string> ChooseFiles(QWidget* parent, const std::string& strFilter,
                                                 const std::string& strFolder, bool bMultiple);
    // The tip shown before the full-screen display.
    virtual void ShowFullScreenTip(QWidget* parent);
    // The Batch Collect dialog; the marked folders on OK, false on Cancel.
    virtual bool ChooseBatchFolders(QWidget* parent, std::vector<std::string>& folders);
    // The colour dialog starting from clr, which takes the colour on OK; false on Cancel.
    virtual bool ChooseColour(QWidget* parent, COLORREF& clr);
};

class CAlbumEditorDlg : public QWidget, public CExploreDropSite {
public:
    static constexpr int kAutoScrollMs = 100;
    static constexpr int kAutoScrollMargin = 12;
    static constexpr uint32_t kMusicFloor = 30720;
    static constexpr uint32_t kWavMusicFloor = 307200;

    // The skin gives the tab bars and the album button bar, the list skin the album rows' pictures, the
    // minor skin the sheets' page bars; without them (tests) the page has no bars and plain rows.
    explicit CAlbumEditorDlg(CMainSkin* pSkin = nullptr, std::function<AlbumListSkin()> albumListSkin = {},
                             QWidget* parent = nullptr, CMinorSkin* pMinorSkin = nullptr);
    ~CAlbumEditorDlg() override;

    void SetPrompts(std::unique_ptr<CAlbumEditorPrompts> pPrompts);
    CAlbumEditorPrompts& Prompts() const { return *m_pPrompts; }
    // The folder tree's selected folder (the explore bar's); empty when none is selected.
    void SetSelectedFolderSource(std::function<std::string()> source) { m_selectedFolder = std::move(source); }
    // The minor skin's bitmaps the photo page draws its thumbnails with.
    void SetMiscBitmaps(const CSkinMiscBitmaps* pBitmaps);

    CMyListBoxA* GetAlbumList() const { return m_pAlbumList; }
    CAlbumPropSheet* GetPhotoSheet() const { return m_pPhotoSheet; }
    CVideoAlbumPropSheet* GetVideoSheet() const { return m_pVideoSheet; }

    // Project.
    int OpenProject(const std::string& strPath, std::vector<std::string>& missing, bool bRemove);
    int OnNewProject();
    // The main window read another project (or began a new one): the list shows its albums.
    void OnProjectReplaced();
    // The project's albums are about to be freed: the list and every page let go of them.
    void ForgetAlbums();

    // Albums.
    int OnNewAlbum();
    void NewAlbumAtEnd();
    bool AskNewAlbum();
    CDVDAlbumImage* CreatePhotoAlbum(const std::string& strName);
    CDVDAlbumMovie* CreateVideoAlbum(const std::string& strName);
    int OnDeleteAlbum()
    {
        DeleteSelectedAlbum();
        return 1;
    }
    void DeleteSelectedAlbum();
    void EditAlbumProperties();
    void OnSelectAlbum(int bPhotoPage, int bResetPage);
    int SelectAlbum(CDVDAlbumBase* pAlbum);
    void SetActiveAlbumIndex(int nIndex);
    int GetActiveAlbumIndex() const { return m_nActiveIndex; }
    CDVDAlbumBase* GetCurrentAlbum() const;
    CDVDAlbumImage* GetSelectedImageAlbum() const;
    CDVDAlbumMovie* GetSelectedMovieAlbum() const;
    int FindAlbumIndex(const CDVDAlbumBase* pAlbum) const;
    CDVDAlbumBase* AlbumFromPoint(QPoint screenPoint) const;
    void InvalidateAlbumList();
    void SelectAlbumPage(int n);
    // The album list's context menu (the organize page's album popup): enabled for the selection as it
    // opens; a chosen command goes to OnAlbumCommand (false for one the page does not know).
    void OnInitAlbumMenu(QMenu& menu) const;
    void OpenAlbumMenu(QPoint screenPoint);
    // A command of the album menu, the main window or another page; false for one the page does not know.
    bool OnAlbumCommand(unsigned nCommand);
    void SelectVideoAlbumPage(int n);
    int ShowAlbumSheet(int nKind, int bReset);

    // Dragging albums: the entry index dragged onto entry nTarget (-1 for below the last entry); with
    // bCopy a copy lands before the target, else the album moves there.
    void DropAlbum(int nDragged, int nTarget, bool bCopy);
    void StartAutoScroll(int nDirection);
    void StopAutoScroll();
    int GetAutoScrollDirection() const { return m_nAutoScrollDirection; }
    bool IsAutoScrolling() const { return m_autoScroll.isActive(); }
    // The direction a drag at this point (the list's coordinates) scrolls the list: 1 up, 2 down, 0 none.
    int AutoScrollDirectionAt(QPoint listPoint) const;
    // One auto-scroll step, as the timer runs it every 100 ms while a drag of this page's own runs.
    void OnAutoScrollTick();

    // Adding files.
    CDVDImage* AddExplorePhoto(CDVDAlbumImage*& pAlbum, const CDVDImage* pPhoto);
    int AddMusicToAlbum(CDVDAlbumImage*& pAlbum, const std::string& strPath);
    int AddMusicFile(const std::string& strPath, int bKeepPage);
    bool AddVideoFile(CDVDAlbumMovie*& pAlbum, const std::string& strPath);
    int AddPhotoFile(CDVDAlbumImage*& pAlbum, const std::string& strPath, CDVDImage* pBefore,
                     const char* pszName) override;
    bool AddVideoFileAt(CDVDAlbumMovie*& pAlbum, const std::string& strPath, _DV_LIST_ITEM_DATA* pBefore);
    // Files and folders dropped from the desktop, in order. The first folder asks whether folders are
    // to be added at all, and with their sub-folders.
    void AddDroppedFiles(const std::vector<std::string>& paths);
    bool OnAddPhotos();
    bool OnAddVideoClips();
    // The explore bar of the organize view; null when there is none.
    CExploreBarDlg* ExploreBar() const;
    // The explore bar's selected entries of the kinds whose flag is set, in list order; with nothing
    // selected there the Add Photos dialog is asked for instead.
    void AddSelectedFiles(int bPhotos, int bVideos, int bMusic);
    // Every photo, music and clip entry of the explore bar.
    void AddAllFiles();
    // The explore bar's entry that was double-clicked: a photo goes to the selected photo album, a clip
    // to the selected video album (either made when none is selected), music to the active photo album.
    void AddExploreEntry(int nRow);
    // The explore bar's selected entries at the given places (a drop from it); 1.
    int AddExploreSelection(CDVDAlbumImage*& pPhotoAlbum, CDVDAlbumMovie*& pVideoAlbum, CDVDImage* pBeforePhoto,
                            _DV_LIST_ITEM_DATA* pBeforeClip, const char* pszName);
    // Where the explore bar's drags land: its selection on the photo list (before the photo under the
    // point), the options page or its music list, the album list (into the album under the point, a
    // new one below the last entry) or the clip list (before the clip under the point); a tree folder on
    // the album list or the photo list only.
    std::vector<QWidget*> ExploreDropTargets(int nSourceKind) const override;
    void ScrollForExploreDrag(QWidget* pTarget, int nDirection) override;
    void DropExploreSelection(QWidget* pTarget, QPoint screenPoint, const std::string& strAlbumName) override;
    void DropExploreFolder(QWidget* pTarget, QPoint screenPoint, const std::string& strFolder) override;
    // The explore bar's selected music, else the options page's own music dialog.
    int OnAddBackgroundMusic();
    // One album for each folder marked in the Batch Collect dialog, named after it.
    void OnBatchCollect();
    // Each folder's photos (no subfolders) into a new album named after the folder, walked by the explore
    // bar (without a bar nothing is added); a folder without photos makes none. False when the user
    // cancelled.
    bool BatchCollect(const std::vector<std::string>& folders);
    void RefreshAfterAdd(CDVDAlbumImage* pPhotoAlbum, CDVDAlbumMovie* pVideoAlbum, int bPhotos);
    void ClearAddedPhotos() { m_addedPhotos.RemoveAll(); }
    void SelectAddedPhotos();
    void ShowSelectedAlbumInPhotoPage(int bFlag);
    // Whether a music file is worth adding: it exists and is larger than its floor (a ".wav" needs more).
    static bool IsUsableMusicFile(const std::string& strPath);

    // Shows the album (without one, the selected album) full screen with its music, from the photo
    // selected in the photo list.
    void ShowAlbumFullScreen(CDVDAlbumImage* pAlbum = nullptr, int bUseSelection = 1);
    CFullScreenPlayerWnd* GetFullScreenWnd() const { return m_pFullScreen; }

    // Photo operations of the photo page.
    void RemoveSelectedPhotos();
    void RotatePhotos(int nDegrees);
    void RefreshPhotoRow(int nRow);
    // The end of a photo-list drag over the album list: the photos move (or with bCopy are copied) to
    // the album under the point, a new one below the last entry; dropped on their own album the first
    // becomes its thumbnail. 1 when it acted.
    int DropPhotosOnAlbumList(QPoint screenPoint, const CDVDImageArray& photos, bool bCopy);
    void RandomizeSlideOrder();
    void RearrangeToViewingOrder();
    int AddBlankSlide(const char* pszPicture, COLORREF clr);
    COLORREF m_clrLastBlank = 0;

    // Where the shared blank picture lies for the project: created when missing.
    static std::string PrepareBlankPicture(CDVDProject& project);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CDVDProject& Project() const;
    // Adds one explore-bar entry under the flags; photos and clips report through the two flags.
    void AddExploreItem(int nRow, int bPhotos, int bVideos, int bMusic, CDVDAlbumImage*& pPhotoAlbum,
                        CDVDAlbumMovie*& pVideoAlbum, bool& bPhotoAdded, bool& bClipAdded);
    void AddExploreRows(const std::vector<int>& rows, int bPhotos, int bVideos, int bMusic);
    // The full-screen window has gone: the photo it showed last is selected in the photo list.
    void OnFullScreenClosed(int nShown);
    CAlbumPhotoDlg* PhotoPage() const;
    CAlbumOptionsOneDlg* OptionsPage() const;
    bool IsPhotoPageShown() const;
    QTreeWidget* PhotoList() const;

    int InsertAlbumEntry(int nIndex, CDVDAlbumBase* pAlbum);
    void RemoveAllEntries();
    // Empties the album and photo lists and tells the pages that no album is chosen.
    void EmptyAlbumList();
    // One entry per project album, the first selected.
    void ListProjectAlbums();
    // The list holds the project's albums in its order.
    bool ListMatchesProject() const;
    void SelectEntry(int nIndex);
    int CurrentEntry() const;
    // A new photo album named for added files, appended and selected; null when none could be made.
    CDVDAlbumImage* NewAlbumForFiles(const std::string& strName, bool bRebuildTimeline);
    std::string NameFromSelectedFolder() const;
    static std::string NameFromFileFolder(const std::string& strPath);
    // Selects the first entry when none is; false when the list is empty.
    bool EnsureAlbumSelected();
    // Adds a music file through the floors to the album; true when it was added.
    bool AddMusicThroughFloors(CDVDAlbumImage& album, const std::string& strPath);
    // A photo just added whose file holds no readable picture is named to the user when the add ends.
    void NoteIfUnreadable(CDVDImage& photo);
    void ReportUnreadablePhotos();

    void ShowAlbumInPhotoPage(int nIndex, int bFlag);
    void ShowAlbumInOptionsPage(int nIndex);
    void ShowAlbumInThemePage(int nIndex);
    int NotifyPreviewPage(int nIndex, int nValue);
    void RebuildTimeline();
    void NotifyMainWindow();
    void RefreshPage();
    void OnPhotoTabChosen(int n);
    void OnAlbumButton(int nButton);
    void StopPhotoLoader();
    void ClearPhotoRows();
    // Selects the rows of the photos in the array and shows the first of them.
    void SelectPhotoRows(const CDVDImageArray& photos);

    CMainSkin* m_pSkin;
    std::unique_ptr<CAlbumEditorPrompts> m_pPrompts;
    std::function<std::string()> m_selectedFolder;
    CMyListBoxA* m_pAlbumList;
    CAlbumPropSheet* m_pPhotoSheet;
    CVideoAlbumPropSheet* m_pVideoSheet;
    QWidget* m_pPhotoTabs = nullptr;
    QWidget* m_pVideoTabs = nullptr;
    QWidget* m_pAlbumButtons = nullptr;
    CDVDImageArray m_addedPhotos;
    std::vector<std::string> m_unreadablePhotos; // paths, until the add that met them ends
    int m_nActiveIndex = -1;
    int m_nAutoScrollDirection = 0;
    QBasicTimer m_autoScroll;
    int m_nDraggedEntry = -1; // the entry an album drag started on; -1 while none runs
    bool m_bDragging = false; // the mouse has moved far enough to make the press a drag
    QPoint m_dragStart;
    CFullScreenPlayerWnd* m_pFullScreen = nullptr;
    // The album's music during the full-screen display, with its stop and done events.
    std::unique_ptr<CDSTLAudio> m_pMusicPlayer;
    std::unique_ptr<CEvent> m_pMusicStop;
    std::unique_ptr<CEvent> m_pMusicDone;
};
