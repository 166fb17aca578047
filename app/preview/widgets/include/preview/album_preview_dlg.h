// The slideshow preview window: the player core (previewcore/slideshow_player.h) shown in a video
// area. The render thread hands each frame to the area under its paint lock and asks for a repaint;
// the area paints the last frame (or, while idle, the hint); the player's messages reach the parent.
// In menu mode it plays the disc menu's current page; the pointer highlights and clicks its items.
#pragma once

#include "previewcore/album_music.h"
#include "previewcore/menu_hit_test.h"
#include "previewcore/preview_ports.h"
#include "previewcore/slideshow_player.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <mutex>

class CDVDMenu;
class CPreviewVideoArea;

class CAlbumPreviewDlg : public QWidget {
public:
    static constexpr int kTemplateId = 145;
    static constexpr int kVideoAreaId = 1119;

    // Mode 0 previews albums, mode 1 the disc menu pMenu. Without a clock and ticker the preview runs
    // in real time; both, when given, must outlive the window, as must the menu.
    explicit CAlbumPreviewDlg(int nMode, QWidget* parent = nullptr, IPreviewClock* pClock = nullptr,
                              IPreviewTicker* pTicker = nullptr, CDVDMenu* pMenu = nullptr);
    ~CAlbumPreviewDlg() override;

    CSlideshowPlayer& Player() { return *m_pPlayer; }
    void SetFromStart(bool bFromStart) { m_pPlayer->SetFromStart(bFromStart); }
    // Plays album nIndex of the global project.
    int PlayAlbumAt(int nIndex);
    void Stop();
    bool IsPreviewRunning() const { return m_pPlayer->IsPreviewRunning(); }
    int GetLastSlideIndex() const { return m_pPlayer->GetLastSlideIndex(); }
    void SetMenuShown(bool bShown) { m_pPlayer->SetMenuShown(bShown); }

    // --- Menu mode ---
    void PlayMenu() { m_pPlayer->PlayMenu(); }
    void SelectNextMenuButton() { m_pPlayer->SelectNextMenuButton(); }
    void SelectPreviousMenuButton() { m_pPlayer->SelectPreviousMenuButton(); }
    void ActivateMenuButton();
    void OnMenuEnter();
    bool IsMenuPlaying() const { return m_pPlayer->IsMenuPlaying(); }
    // The frame shown last (null before the first).
    QImage LastFrame() const;

    QSize sizeHint() const override { return {480, 360}; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PostToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    // The menu object under a point of the window (menu mode, menu shown); kNone otherwise.
    MenuHit MenuObjectAt(const QPoint& point) const;

    int m_nMode;
    CDVDMenu* m_pMenu;
    HWND m_hSelf = 0;
    HWND m_hParent = 0;
    std::unique_ptr<IPreviewClock> m_pOwnClock;
    std::unique_ptr<IPreviewTicker> m_pOwnTicker;
    std::unique_ptr<IPreviewFrameSink> m_pSink;
    std::unique_ptr<CAlbumMusic> m_pMusic;
    std::unique_ptr<CSlideshowPlayer> m_pPlayer;
    CPreviewVideoArea* m_pArea = nullptr;
};
