// What the explore bar's drags carry, how the file list's drag image is made, and where the drags land.
#pragma once

#include "ui/drag_source.h"

#include <string>
#include <vector>

class CDVDAlbumImage;
class CDVDImage;
class QListWidget;
class QTreeWidget;

// The record a drag of the explore bar starts with. From the file list (kind 1): in thumbnail view the
// image is made by CreateSelectionDragImage, else the list's own; nParam is the thumbnail-view flag.
// From the folder tree (kind 2): the dragged item goes with the start of the drag.
struct ExploreDragRecord : DragSourceInfo {
    ExploreDragRecord(QListWidget& list, bool bThumbnails);
    explicit ExploreDragRecord(QTreeWidget& tree);
};

// The image of a file-list drag: the selected entries in view on the drag image's keyed green, the
// explore bar's own entries drawn by CExploreBarDlg::CreateItemDragImage and any other list's as it
// shows them. hotspot takes the image's top-left corner in the list's client coordinates. Null for a
// record that is not a list's, or when no selected entry is in view.
QPixmap CreateSelectionDragImage(const DragSourceInfo& record, QPoint& hotspot);

// Where the pointer over a control scrolls it during a drag: 1 above its client area shrunk by 12 pixels
// at top and bottom, 2 below it, 0 within.
int ExploreDragScrollDirection(const QWidget& target, QPoint globalPoint);

// The album editor beside the explore bar, where the bar's drags land: the bar knows only its own
// controls, the editor knows its lists and pages.
class CExploreDropSite {
public:
    // The windows besides the bar's own control that a drag from the file list (kind 1) or the folder
    // tree (kind 2) may be dropped on.
    virtual std::vector<QWidget*> ExploreDropTargets(int nSourceKind) const = 0;
    // A file-list drag over a target: the album list or the photo list scrolls in the direction (1 up,
    // 2 down); direction 0, or any other target, stops both.
    virtual void ScrollForExploreDrag(QWidget* pTarget, int nDirection) = 0;
    // The bar's selected entries dropped on a target at a screen point; an album the drop has to make
    // is named strAlbumName.
    virtual void DropExploreSelection(QWidget* pTarget, QPoint screenPoint, const std::string& strAlbumName) = 0;
    // A folder of the tree dropped on a target at a screen point.
    virtual void DropExploreFolder(QWidget* pTarget, QPoint screenPoint, const std::string& strFolder) = 0;
    // A photo file of a folder the bar walks, before pBefore (null: at the end) of the album; without
    // an album one named pszName is made and handed back. 0 when no album results.
    virtual int AddPhotoFile(CDVDAlbumImage*& pAlbum, const std::string& strPath, CDVDImage* pBefore,
                             const char* pszName) = 0;

protected:
    ~CExploreDropSite() = default;
};
