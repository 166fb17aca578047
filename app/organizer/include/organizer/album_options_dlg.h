// The options page of a photo album's sheet: the album's background music, its transitions and
// durations. The timeline it hosts belongs to the timeline's own page and is not built here yet: its
// place stays empty.
#pragma once

#include <QWidget>

#include <string>

class CDVDAlbumBase;
class CDVDAlbumImage;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTreeWidget;
struct _AUDIO_SOURCE;

class CAlbumOptionsOneDlg : public QWidget {
public:
    enum MusicColumn { kMusicName, kMusicLength, kMusicTime, kMusicPath };

    explicit CAlbumOptionsOneDlg(int nReserved = 0, QWidget* parent = nullptr);
    ~CAlbumOptionsOneDlg() override;

    void SetAlbum(CDVDAlbumBase* pAlbum);
    CDVDAlbumImage* GetAlbum() const { return m_pAlbum; }
    int FillMusicList(CDVDAlbumBase* pAlbum);
    void RebuildTimeline();
    void RedrawTimeline();
    void UpdateDurationDisplay();
    void RefreshFromAlbum();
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

    QSpinBox* m_pTransSeconds;
    QSpinBox* m_pPhotoSeconds;
    QLineEdit* m_pAudioLength;
    QLineEdit* m_pSlideshowLength;
    QCheckBox* m_pPanZoom;
    QCheckBox* m_pFade;
    QCheckBox* m_pLoop;
    QTreeWidget* m_pMusicList;
    QListWidget* m_pTransitionList;
    QWidget* m_pTimelineHost;

protected:
    bool event(QEvent* event) override;

private:
    void ShowSlideshowDuration();
    int UpdateAudioDuration();
    int SelectedMusic() const;
    void AfterMusicChanged(int nSelect);

    CDVDAlbumImage* m_pAlbum = nullptr;
    bool m_bRefreshing = true; // set during construction and while RefreshFromAlbum runs
};
