// The background music tab of the choose-menu page: the project's menu music files (also kept as the
// default menu music of new projects), listening to one of them, tracks imported from an audio CD, and
// how long the encoded menu lasts.
#pragma once

#include "core/event.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDSTLAudio;
class CDVDProject;
class QListWidget;
class QPushButton;
class QRadioButton;
class QLineEdit;

// The play button's text while a file plays: elapsed and total time in minutes and seconds.
std::string PlayButtonText(uint32_t nElapsedSeconds, uint32_t nTotalSeconds);
// Whether a music file is large enough to be one: above 307200 bytes for ".wav", 30720 for others.
bool IsMusicFileSizeAcceptable(const std::string& strPath, uintmax_t nSize);

class CMenuMusicPage : public QWidget {
public:
    static constexpr int IDD = 172;
    enum {
        IDC_LIST = 1142,
        IDC_ADD = 1143,
        IDC_DELETE = 1144,
        IDC_IMPORT_AUDIO_CD = 1289,
        IDC_PLAY = 1303,
        IDC_FIXED = 1400,
        IDC_AS_MUSIC = 1401,
        IDC_SECONDS = 1402,
        IDC_DURATION_GROUP = 1527,
    };
    static constexpr int kPlayTimerMs = 500;
    using TickSource = std::function<uint32_t()>; // milliseconds

    // The tick source times the play button's display; the steady clock when empty.
    CMenuMusicPage(CDVDProject* pProject, QWidget* parent = nullptr, TickSource ticks = {});
    ~CMenuMusicPage() override;

    void Refresh();
    void OnAdd();
    void OnDelete();
    // Tracks of an audio CD through the import dialog; each arrives as WM_CDRIP_FILE_DONE.
    void OnImportAudioCD();
    // A track the audio CD import wrote; the path travels with the message.
    void OnTrackImported(const std::string& strPath);
    void StartPlay();
    void StopPlay();
    // Until the player has finished, handling this thread's messages meanwhile; at once when nothing
    // plays.
    void WaitPlayEnd();
    bool IsPlaying() const { return m_bPlaying; }
    void LoadDuration();
    void StoreDuration();
    // The play button's text now (what the play timer shows).
    void ShowPlayTime();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    // Checks the file and shows why it is refused; false when it is not taken.
    bool CheckMusicFile(const std::string& strPath);
    void Append(const std::string& strPath);
    // Selects the entry and enables "Delete" and "Play" only with one.
    void Select(int nIndex);
    // The last entry is selected when one was appended; the list becomes the default menu music.
    void AfterAppending(bool bAppended);
    // The list as the default menu music of new projects.
    void StoreDefaultMusic();

    CDVDProject* m_pProject;
    TickSource m_ticks;
    QListWidget* m_pList = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pPlay = nullptr;
    QRadioButton* m_pFixed = nullptr;
    QRadioButton* m_pAsMusic = nullptr;
    QLineEdit* m_pSeconds = nullptr;

    std::unique_ptr<CDSTLAudio> m_pPlayer; // made on the first play
    std::vector<std::string> m_playFiles;  // the one file playing; the player reads it
    CEvent m_hStopEvent{CEvent::Mode::ManualReset, false};
    CEvent m_hDoneEvent{CEvent::Mode::ManualReset, true};
    uint32_t m_nDuration = 0;
    uint32_t m_dwPlayStart = 0;
    bool m_bPlaying = false;
    QTimer m_playTimer;
};
