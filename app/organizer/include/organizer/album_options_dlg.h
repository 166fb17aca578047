// The options page of a photo album's sheet: the album's background music, its transitions and
// durations, and the album on the timeline it hosts. Its music bar trims, plays and records music.
#pragma once

#include "cximage/dib.h"
#include "ui/drag_list_ctrl.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBalloonTip;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CColorPickButton;
class CCoolButtonBar;
class CImageList;
class CMainSkin;
class CMinorSkin;
class CTimelineCtrl;
class CTransitionPreview;
class QDialog;
class QCheckBox;
class QContextMenuEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSpinBox;
struct _AUDIO_SOURCE;

class CAlbumOptionsOneDlg : public QWidget {
public:
    enum MusicColumn { kMusicName, kMusicLength, kMusicTime, kMusicPath };
    // The commands of the page's popups.
    enum Command : unsigned {
        kCmdApplyToSelected = 33931,
        kCmdApplyToAll = 33932,
        kCmdRandomFromSubset = 33935,
        kCmdAddMusic = 33936,
        kCmdRemoveMusic = 33937,
        kCmdMusicUp = 33938,
        kCmdMusicDown = 33939,
        kCmdTrimMusic = 33940,
        kCmdShowTooltips = 33943,
        kCmdRandomFromAll = 33944,
        kCmdNoTransitions = 33945,
    };

    explicit CAlbumOptionsOneDlg(int nReserved = 0, QWidget* parent = nullptr);
    ~CAlbumOptionsOneDlg() override;

    void SetAlbum(CDVDAlbumBase* pAlbum);
    CDVDAlbumImage* GetAlbum() const { return m_pAlbum; }
    int FillMusicList(CDVDAlbumBase* pAlbum);
    // After any change to the album's photos: the timeline rebuilds its photos and the slideshow's
    // length is shown again.
    void RebuildTimeline();
    void RedrawTimeline();
    void UpdateDurationDisplay();
    void RefreshFromAlbum();
    // The album's durations, check boxes and lengths in the controls (the defaults without an album).
    void ShowAlbumSettings();
    // The music list's column names from the string table.
    void NameMusicColumns();
    // The music list's icons again: which music starts while the slides show.
    void MarkMusicInSlideshow();
    void StoreToAlbum();
    // The add-music command: a file dialog, then each chosen file through the size floors.
    void AddMusicFiles();
    // Adds files chosen or recorded for the album; too small ones are reported and skipped.
    void AddChosenMusicFiles(const std::vector<std::string>& paths);
    void RemoveSelectedMusic();
    // Music bar button 8: tracks of an audio CD, each added as it is ripped.
    void ImportFromAudioCD();
    // A WAV file the CD import finished: added as a chosen file is.
    void OnAudioCDTrackImported(const std::string& strPath);
    void MoveSelectedMusic(bool bUp);

    // The durations as the edits hold them; a change of either is stored as the album's default.
    void OnDurationEdited(bool bPhoto);
    // The three transition bar buttons: 0 random from all, 1 random from the subset, 2 none.
    void OnTransitionButton(int nButton);
    void FillTransitionList();

    static std::string FormatHms(int nSeconds);

    // The music bar (the main skin's) and the match, reset and transition bars (the minor skin's); the
    // timeline takes the skin's icons. Without skins the page shows no bars.
    void SetSkins(CMainSkin* pMainSkin, CMinorSkin* pMinorSkin);
    // Runs the modal dialogs the page opens and returns their result; tests answer them here.
    using DialogRunner = std::function<int(QDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    CTimelineCtrl* GetTimeline() const { return m_pTimeline; }
    // Music bar buttons: 0 add, 1 remove, 2 up, 3 down, 4 trim, 5 play, 6 and 7 start 1 s back or
    // forward, 8 audio CD, 9 record, 10 more.
    void OnMusicBar(int nButton);
    // The trim dialog on the selected record: mode 0 trims, 1 plays.
    void EditSelectedMusic(int nMode);
    // The sound recorder; every file it recorded is added as music.
    void RecordMusic();
    // Match bar: 0 matches the slideshow to the music, 1 undoes that; the reset bar's only button.
    void OnMatchBar(int nButton);
    void ResetDurations();
    // Enables and checks the page's own items of a popup about to open; the others keep their state.
    void OnInitMenuPopup(QMenu& menu) const;
    // A command of the page's popups; false for any other.
    bool OnMenuCommand(unsigned nCommand);

    QSpinBox* m_pTransSeconds;
    QSpinBox* m_pPhotoSeconds;
    QLineEdit* m_pAudioLength;
    QLineEdit* m_pSlideshowLength;
    QCheckBox* m_pPanZoom;
    QCheckBox* m_pFade;
    QCheckBox* m_pLoop;
    CDragListCtrl* m_pMusicList;
    QListWidget* m_pTransitionList;
    QWidget* m_pTimelineHost;
    CTimelineCtrl* m_pTimeline = nullptr;
    // Tips over the music and transition lists while the "ShowTooltips" setting is on.
    CBalloonTip* m_pBalloonTip = nullptr;
    // The album's background colour as the page shows it; the transition preview reads it by address.
    COLORREF m_clrBackground = 0;
    CColorPickButton* m_pBackground = nullptr;
    CTransitionPreview* m_pPreview = nullptr;

protected:
    bool event(QEvent* event) override;
    // The organize page's popups over the transition list, the music list and the timeline.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateBalloonTip();
    void ShowSlideshowDuration();
    int UpdateAudioDuration();
    int SelectedMusic() const;
    void AfterMusicChanged(int nSelect);
    // The page's own messages from its bars, its timeline and the recorder; false for any other.
    bool OnPageMessage(unsigned nMessage, uint64_t wParam, int64_t lParam);
    void MakeTimeline(const CMinorSkin* pMinorSkin);
    // The album's music record of a row of the music list; null outside the album's list.
    _AUDIO_SOURCE* MusicRecordAt(int nRow) const;
    // The row of the album's music record; -1 for none of its records.
    int MusicRowOf(const _AUDIO_SOURCE* pRecord) const;
    _AUDIO_SOURCE* SelectedRecord() const;
    void SelectMusicRow(int nRow);
    // The album's music in the music track's order, after a clip was dragged.
    void TakeMusicOrderFromTrack();
    void AfterDurationsChanged();
    void UpdateUndoButton();
    int RunDialog(QDialog& dialog);
    void RandomizeFromSubset();
    // A music item became selected: the album's active photo moves to where the record starts.
    void OnMusicSelected();
    void ReleaseSkinBars();
    // Shows the album's background colour on the button and in the transition preview.
    void ShowBackgroundColour();
    // The colour button's choice becomes the album's background; its photos show it.
    void StoreBackgroundColour();
    // A click on the transition list plays that transition in the preview.
    void PreviewTransition(const QListWidgetItem* pItem);
    // One of the page's popups at a screen point; its command is the page's.
    void RunPopup(int nPopup, QPoint screenPoint);
    // The timeline's popup holds the photo page's commands: that page sets its items and acts.
    void RunTimelinePopup(QPoint screenPoint);
    // Music bar button 10.
    void OpenMoreMenu();
    int SelectedTransition() const;

    CDVDAlbumImage* m_pAlbum = nullptr;
    bool m_bRefreshing = true;         // set during construction and while RefreshFromAlbum runs
    bool m_bTimelineSelection = false; // the timeline chose the music item: the active photo stays
    CMainSkin* m_pMainSkin = nullptr;
    CMinorSkin* m_pMinorSkin = nullptr;
    CCoolButtonBar* m_pMusicBar = nullptr;
    CCoolButtonBar* m_pMatchBar = nullptr;
    std::vector<CCoolButtonBar*> m_skinBars; // the skins' widgets, shown here while the page lives
    QWidget* m_pTransitionButtons;           // the plain buttons shown without a skin
    DialogRunner m_runDialog;
    std::unique_ptr<CImageList> m_pTransitionIcons; // 40 x 30, by transition id
};
