// The organize page's popup menus (menu 194), which the panes of the organize view and the photo editor
// show as context menus. The page owns the object; a window reaches it through the window tree, since
// the panes know nothing of the page's type.
#pragma once

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>

class QMenu;
class QWidget;

// The popups by their position in the menu.
enum EditorPopup {
    kEditorPopup = 0,      // "_editor_": the photo list
    kEditorFilePopup = 1,  // "_editor_file_": the explore bar's file list
    kEditorAlbumPopup = 2, // "_editor_album": the album list
    kEditorTransitionPopup = 3,
    kEditorMusicPopup = 4,
    kEditorMorePopup = 5, // "_editor_more": the photo bar's More button
    kEditorBlankImagePopup = 6,
    kEditorTransition700Popup = 7, // the options page's transition list
    kEditorTimeline700Popup = 8,   // the options page's timeline
    kEditorMusicList700Popup = 9,  // the options page's music list
    kEditorTimelineMorePopup = 10, // the music bar's More button
    kEditorVideoClipsPopup = 11,   // the video clips list
    kEditorPopupCount = 12
};

class CEditorMenus : public QObject {
    // The window tree finds the object by its class.
    Q_OBJECT

public:
    explicit CEditorMenus(QObject* pParent) : QObject(pParent) {}
    ~CEditorMenus() override;

    // Null for a position outside the menu or before the menus are loaded.
    QMenu* GetPopup(int nPopup) const;
    // Takes the popups, in position order; the previous ones are deleted.
    void SetPopups(const std::array<QMenu*, kEditorPopupCount>& popups);

private:
    std::array<QMenu*, kEditorPopupCount> m_popups{};
};

// The popup of the editor menus in the window tree that holds the widget (its outermost ancestor and
// everything below); null when that tree has none.
QMenu* FindEditorPopup(const QWidget* pWidget, int nPopup);

// Opens that popup at a screen point, its items first set up by init, and waits for the user: the
// command id of the item chosen (QAction::data), 0 when none was or the tree has no such popup.
unsigned TrackEditorPopup(const QWidget* pWidget, int nPopup, QPoint screenPoint,
                          const std::function<void(QMenu&)>& init);
