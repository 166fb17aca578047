// The full-screen photo display: a frameless top-most window over the whole screen that shows the
// album's photos one after another, each for 3 seconds and in the largest box of the slide's shape,
// paced by a timer on the GUI thread. Keys, the context menu and control message 0xA76 move, pause and
// close it.
#pragma once

#include "core/event.h"
#include "core/messages.h"
#include "cximage/ximage.h"
#include "preview/direct_draw_view.h"
#include "previewcore/full_screen_core.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class CDVDAlbumImage;

constexpr UINT WM_FULLSCREEN_CONTROL = 0xA76;

class CFullScreenPlayerWnd : public QWidget {
public:
    // The menu's commands, in order: play, pause, stop, first, previous, next, last.
    static constexpr int kFirstMenuCommand = 32810;

    // The album must outlive the window; the music stop event (may be null) is set when it goes; the
    // closed callback gets the photo shown last.
    CFullScreenPlayerWnd(CDVDAlbumImage* pAlbum, CEvent* pMusicStop, std::function<void(int nShown)> fnClosed,
                         QWidget* parent = nullptr);
    ~CFullScreenPlayerWnd() override;

    void SetIndex(int nIndex);
    int GetIndex() const { return m_core.GetIndex(); }
    // A control code (CFullScreenCore::Command); Close hides the window and deletes it later.
    void OnControl(int nCode);
    // One period of the timer.
    void OnAdvanceTimer();

protected:
    bool event(QEvent* event) override;
    // The display takes the keyboard as it opens, without waiting for a click.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The shown photo at 400 x 300 with its frame; false when it was loaded already.
    bool LoadShownPhoto();
    // Where the slide goes on the screen: the largest box of its shape, centred.
    QRect SlideBox(const QRect& screen) const;

    CDVDAlbumImage* m_pAlbum;
    CEvent* m_pMusicStop;
    std::function<void(int)> m_fnClosed;
    CFullScreenCore m_core;
    QTimer m_timer;
    CxImage m_slide;
    int m_nLoaded = -1;
    CDirectDrawView m_view;
};
