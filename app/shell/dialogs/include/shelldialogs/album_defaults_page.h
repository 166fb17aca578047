// "Album Default" of the Options dialog: the music new albums start with (which the user can listen
// to), the two durations, pan and zoom, the background colour, tooltips and the transition subset.
#pragma once

#include "core/event.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CColorPickButton;
class CDSTLAudio;
class CMinorSkin;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CAlbumDefaultsPage : public QWidget {
public:
    static constexpr int IDD = 317;
    static constexpr int IDC_MUSIC_LIST = 1087;
    static constexpr int IDC_ADD = 1111;
    static constexpr int IDC_REMOVE = 1112;
    static constexpr int IDC_MOVE_UP = 1113;
    static constexpr int IDC_MOVE_DOWN = 1114;
    static constexpr int IDC_PLAY = 1115;
    static constexpr int IDC_RANDOM_MUSIC = 1443;
    static constexpr int IDC_FADE = 1349;
    static constexpr int IDC_LOOP = 1354;
    static constexpr int IDC_TRANSITION_DURATION = 1095;
    static constexpr int IDC_PHOTO_DURATION = 1099;
    static constexpr int IDC_PAN_ZOOM = 1261;
    static constexpr int IDC_PAN_ZOOM_WHOLE = 1262;
    static constexpr int IDC_BACKGROUND = 1154;
    static constexpr int IDC_TOOLTIPS = 1446;
    static constexpr int IDC_RESET = 1428;
    static constexpr int IDC_SUBSET = 1449;
    // Music files no larger than these are refused as corrupt or too short.
    static constexpr uint64_t kMinMusicSize = 30720;
    static constexpr uint64_t kMinWaveSize = 307200;

    explicit CAlbumDefaultsPage(QWidget* pParent = nullptr, CMinorSkin* pSkin = nullptr);
    // Stops a playing file and waits for it.
    ~CAlbumDefaultsPage() override;

    // Stores the controls and the music list into the Transition settings and saves the section.
    void OnOK();

    void OnAdd();
    void OnRemove();
    void OnMove(int nStep);
    void OnPlay();
    void OnReset();
    bool IsPlaying() const { return m_bPlaying; }
    const std::vector<std::string>& GetMusicList() const { return m_music; }

protected:
    bool event(QEvent* event) override;

private:
    void FillMusicList();
    // Selects the row of the list control alone.
    void SelectRow(int nRow);
    void ShowSettings(const class CTransitionSettings& settings);
    void StartPlaying(int nRow);
    void StopPlaying();
    void ShowPlayTime();

    CMinorSkin* m_pSkin;
    std::vector<std::string> m_music; // full paths
    std::unique_ptr<CDSTLAudio> m_pPlayer;
    CEvent m_stopEvent{CEvent::Mode::ManualReset, false};
    CEvent m_doneEvent{CEvent::Mode::ManualReset, true};
    bool m_bPlaying = false;
    uint32_t m_nDuration = 0; // seconds
    QElapsedTimer m_playClock;
    std::vector<std::string> m_playList; // what the player plays
    QTimer m_playTimer;

    QTreeWidget* m_pList;
    QPushButton* m_pPlay;
    QCheckBox* m_pRandomMusic;
    QCheckBox* m_pFade;
    QCheckBox* m_pLoop;
    QSpinBox* m_pTransitionDuration;
    QSpinBox* m_pPhotoDuration;
    QCheckBox* m_pPanZoom;
    QCheckBox* m_pPanZoomWhole;
    CColorPickButton* m_pBackground;
    QCheckBox* m_pTooltips;
};
