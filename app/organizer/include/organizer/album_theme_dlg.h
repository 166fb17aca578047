// The theme page of a photo album's sheet: the themes shipped in the program's "theme" folder with a
// preview picture each, the chosen album's theme, and the album's title and credit pages. While the
// page is shown and the program active, the preview area plays the album theme's movie in its largest
// 4:3 box, drawn 20 times a second; a title or credit page's Preview plays its effect instead for the
// page's duration.
#pragma once

#include "organizer/theme_movie_preview.h"

#include <QBasicTimer>
#include <QListWidget>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAlbumTitleCreditPage;
class CDVDAlbumBase;
class QLabel;
struct _ALBUM_THEME;
struct _ALBUM_THEME_TEXT;

// The themes of the program's project, which the theme page lists; emptied at exit, when no album
// points at them any more. 1.
int FreeThemeList();

// The theme list: sorted by name, each item 180 x 140 showing only the theme's preview picture,
// centred, on white (0xDFAFAF when selected). An item's data (Qt::UserRole) is the theme record.
class CThemeListBox : public QListWidget {
public:
    static constexpr QSize kItemSize{180, 140};
    static constexpr QSize kPictureSize{160, 120};
    explicit CThemeListBox(QWidget* parent = nullptr);
};

class CAlbumThemeDlg : public QWidget {
public:
    static constexpr unsigned kTitlePreviewMessage = 0x13A5;
    static constexpr unsigned kCreditPreviewMessage = 0x13A7;
    static constexpr int kPreviewIntervalMs = 50;

    explicit CAlbumThemeDlg(QWidget* parent = nullptr);
    ~CAlbumThemeDlg() override;

    // The largest 4:3 box centred in an area of that size, in the area's coordinates.
    static QRect PreviewBox(int nWidth, int nHeight);

    // Lists the themes of "theme/*.xml" under the program folder (or the folder given), each as the
    // project's record of that name; a theme the project lacks joins its list.
    void LoadThemeList(const std::string& strFolder = {});
    // The title page reads the program's title effects, the credit page its credit effects.
    void LoadTitleCreditPages();
    // The preview area, the window the movies' frames are drawn into; each movie brings its own player.
    void CreateFlashWnd();
    void SelectAlbumTheme(int nIndex, CDVDAlbumBase* pAlbum);
    void OnThemeSelected();

    // Plays the movie in the preview area with the text record's settings (none: the movie's own).
    void PlayThemeMovie(const std::string& strMovie, const _ALBUM_THEME_TEXT* pText);
    void StopThemeMovie();
    bool IsThemeMoviePlaying() const { return m_movie.IsPlaying(); }
    // The pages show the album's title and credit, and its theme's movie plays with the album text.
    void ShowAlbumTheme(CDVDAlbumBase* pAlbum);
    // Inactive: the pages store their records and the movie stops. Active: the current album's theme.
    void SyncWithAlbum(bool bActive);
    // One frame of the preview; a title or credit preview ends after its page's duration.
    void OnPreviewTimer();
    // The millisecond clock of the preview (the system's by default).
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }
    // The picture the preview area shows in its box (top row first, 4 bytes a pixel); empty before a frame.
    const std::vector<uint8_t>& GetPreviewFrame() const { return m_frame; }

    QListWidget* m_pThemes;
    QLabel* m_pCurrent;
    QWidget* m_pPreview = nullptr;
    QLabel* m_pTime;
    CAlbumTitleCreditPage* m_pTitlePage;
    CAlbumTitleCreditPage* m_pCreditPage;

protected:
    // Shown, the page follows the album selected in the album editor.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void ShowCurrentTheme(const _ALBUM_THEME* pTheme);
    CDVDAlbumBase* CurrentAlbum() const;
    void OnPagePreview(bool bTitle);
    void StorePages();

    CThemeMoviePreview m_movie;
    QBasicTimer m_previewTimer;
    std::function<uint32_t()> m_clock;
    std::vector<uint8_t> m_frame;
    QSize m_frameSize;
    bool m_bShown = false;
    bool m_bActivated = true;
    bool m_bTitlePreview = false;
    bool m_bCreditPreview = false;
    uint32_t m_dwLastElapsed = 0;
};
