// The first page of a video album's sheet: the album's clips as thumbnails (with their length, size and
// cut range) or as a table, and the commands that add, remove, reorder, copy and move them, by menu,
// keys, button bar and drag and drop. The page keeps no clips of its own: the album owns them and the
// list's rows point at them.
//
// Its InsertVideoFilesProc is the one routine through which video files become clips of an album.
#pragma once

#include "core/messages.h"
#include "ui/drag_source.h"

#include <QStandardItemModel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCoolButtonBar;
class CDVDAlbumBase;
class CDVDAlbumMovie;
class QListView;
class QMenu;
class QStackedWidget;
class QTreeView;
struct _DV_LIST_ITEM_DATA;

class CVideoClipsPage : public QWidget {
public:
    static constexpr int IDD = 380;
    static constexpr int kClipListId = 1021;
    static constexpr int kButtonBarId = 1489;
    static constexpr int kCellSize = 128;
    static constexpr UINT kMsgButtonBar = 4419; // from the button bar: (button, 0)
    enum Column { kColumnNumber, kColumnName, kColumnSize, kColumnDuration, kColumnDimensions, kColumnPath };
    enum Command {
        kCmdRemove = 32918,
        kCmdRemoveAll = 32922,
        kCmdSelectAll = 32934,
        kCmdDetails = 33923,
        kCmdThumbnails = 33924,
    };
    // The main window's "Add Video Clips..." file dialog.
    static constexpr unsigned kCmdAddVideoClips = 33996;

    // The page works on the album *ppAlbum names (the sheet's current album); the bar, when given, is
    // the skin's "video_clips_toolbar".
    CVideoClipsPage(CDVDAlbumMovie* const* ppAlbum, CCoolButtonBar* pBar = nullptr, QWidget* parent = nullptr);
    ~CVideoClipsPage() override;

    // Refills the list from the album; 0 (list emptied) for anything but a video album.
    int FillList(CDVDAlbumBase* pAlbum);
    void UpdateButtons();
    void DeselectAll();
    void SelectAll();
    void SetThumbnailView();
    void SetDetailsView();
    bool IsThumbnailView() const { return m_bThumbnailView; }
    // Enables and checks the items of the clips popup about to open.
    void OnInitMenuPopup(QMenu& menu) const;

    void OnAddFiles();
    void OnAddAllFiles();
    void RemoveSelected();
    void RemoveAll();
    // The selected clips placed (or, duplicating, copies of them) before the clip of the row; -1 or a
    // row past the end means at the end.
    void MoveSelectedBefore(int nRow);
    void DuplicateSelectedBefore(int nRow);
    // The selected clips dropped at a point of the screen over the album list: moved (or copied) into the
    // album there, or into a new video album below the last one.
    void DropOnAlbum(QPoint globalPoint, bool bCopy);

    // The clips of the selected rows, in list order.
    std::vector<_DV_LIST_ITEM_DATA*> SelectedClips() const;
    QAbstractItemView* CurrentView() const;
    int RowCount() const { return m_model.rowCount(); }
    _DV_LIST_ITEM_DATA* ClipAt(int nRow) const;
    QStandardItemModel& Model() { return m_model; }
    CCoolButtonBar* ButtonBar() const { return m_pBar; }

    // The routine the program installs in the project library (CDVDAlbumMovie's insert-video-files
    // routine): the file made a clip of the album before pBefore (at the end for null); null, after
    // telling the user, when the file gives no video.
    static _DV_LIST_ITEM_DATA* InsertVideoFilesProc(CDVDAlbumMovie* pAlbum, _DV_LIST_ITEM_DATA* pBefore,
                                                    const char* szPath);
    static _DV_LIST_ITEM_DATA* AddVideoFileToAlbum(CDVDAlbumMovie* pAlbum, const char* szPath);

    // "1,024 KB": bytes in KB rounded up, groups of three digits.
    static std::string FormatSize(uint64_t nBytes);
    // "hh:mm:ss" of milliseconds.
    static std::string FormatHms(uint32_t dwMs);
    // "w x h", with " (PAL)" or " (NTSC)" for a TV source of 576 or 480 lines.
    static std::string FormatResolution(const _DV_LIST_ITEM_DATA& clip);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CDVDAlbumMovie* Album() const { return m_ppAlbum ? *m_ppAlbum : nullptr; }
    void OnCommand(int nCommand);
    void OnButtonBar(int nButton);
    void ShowContextMenu(QPoint globalPoint);
    void BeginDrag(QPoint viewportPoint);
    void OnDrop(QWidget* pTarget, QPoint pagePoint, bool bCopy);
    // Selects the rows of these clips and shows each.
    void SelectClips(const std::vector<_DV_LIST_ITEM_DATA*>& clips);
    void AddExploreFiles(bool bSelectedOnly);
    void AfterClipsChanged();
    // The sheet's video preview stops before the album's clips change.
    static void StopVideoPreview();
    QPixmap CreateSelectionDragImage(QPoint& topLeft) const;

    CDVDAlbumMovie* const* m_ppAlbum;
    CCoolButtonBar* m_pBar;
    QStandardItemModel m_model;
    QStackedWidget* m_pClipList;
    QListView* m_pThumbView;
    QTreeView* m_pDetailsView;
    bool m_bThumbnailView = true;
    std::unique_ptr<CListCtrlDragSource> m_pDragSource;
    QPoint m_pressPoint{-1, -1}; // where the left button went down in a view, until a drag starts
};

// The question of a file no clip can be made of (Yes opens the support page). Tests answer instead; an
// empty handler restores the box.
using UnsupportedMediaQuestion = std::function<bool(QWidget* parent, const std::string& strText)>;
void SetUnsupportedMediaQuestion(UnsupportedMediaQuestion question);
