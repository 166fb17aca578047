// "Import Audio CD Tracks": lists the CD drives (and the images named for tests), reads the disc's
// table of contents, rips the checked tracks to 44.1 kHz 16-bit stereo WAV files or plays them, ejects
// the disc and opens the volume control. Each finished WAV file is posted to the window that opened the
// dialog, its path in the message's payload.
#pragma once

#include "cdaudio/cd_audio_drive.h"
#include "cdaudio/cd_rip.h"
#include "core/messages.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <string>
#include <vector>

class CBitmapStatic;
class CIconButton;
class CMinorSkin;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class CImportAudioCDDlg : public QDialog {
public:
    static constexpr int IDD = 233;
    enum Column { kColumnNumber, kColumnTitle, kColumnLength, kColumnStatus };
    // How often an idle dialog looks for a changed disc.
    static constexpr int kMediaPollMs = 2000;

    // The skin gives the hint picture; without one the picture stays empty.
    explicit CImportAudioCDDlg(QWidget* parent = nullptr, CMinorSkin* pSkin = nullptr);
    ~CImportAudioCDDlg() override;

    // The window that gets nMessage for every finished WAV file.
    void SetNotifyWindow(HWND hWnd, UINT nMessage);

    void ReadToc();
    void UpdateSelectionSummary();
    uint32_t ComputeDiscId() const;
    CCDAudioImport::EWorkState GetWorkState() const { return m_import.GetWorkState(); }

    void OnExtract();
    void OnPlay();
    void OnStop();
    void OnCancel();
    void OnEject();
    void OnVolume();

    // "mm:ss" of a length in CD frames.
    static std::string FormatTrackLength(uint32_t dwFrames);
    // The status line for nCount checked tracks of dwFrames frames together.
    static std::string FormatSelection(int nCount, uint32_t dwFrames);

    QComboBox* m_pDevice;
    QTreeWidget* m_pTracks;
    QLabel* m_pStatus;
    QPushButton* m_pExtract;
    QPushButton* m_pRefresh;
    CIconButton* m_pPlay;
    CIconButton* m_pStop;
    CIconButton* m_pEject;
    QPushButton* m_pVolume;
    QPushButton* m_pCancel;
    QPushButton* m_pClose;
    CBitmapStatic* m_pHint;

    // Close and Escape: the work stops first.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void OnDeviceChosen(int nIndex);
    void OnPollMedia();
    void OnPlayTimer();
    // The checked rows as tracks to rip or play; empty (after telling the user) when there are none.
    std::vector<CdTrackSpan> CheckedTracks();
    void SetBusy(CCDAudioImport::EWorkState state);
    void SetIdle();
    void ClearStatusColumn();
    void SetStatusCell(int nRow, const std::string& strText);
    // Cancels the work and dispatches events until it has ended.
    void StopWork();
    void HandleWorkMessage(const CMessage& message);

    CCDAudioDrive m_drive;
    CCDAudioImport m_import{m_drive};
    CDToc m_toc{};    // block addresses: rows, lengths, ripping
    CDToc m_tocMsf{}; // CD times: the disc identifier
    std::vector<CDTocTrack> m_tracks;
    std::vector<std::string> m_drives;
    HWND m_hNotifyWnd = 0;
    UINT m_nNotifyMsg = 0;
    // The kind of the last work started: a cancel message may arrive after the work has ended.
    CCDAudioImport::EWorkState m_eLastWork = CCDAudioImport::kIdle;
    int m_nPlayingIndex = -1;
    int m_nTracksToRip = 0;
    int m_nTracksRipped = 0;
    QTimer m_playTimer;
    QTimer m_pollTimer;
    QImage m_hintBitmap;
    std::string m_strVolumeControl; // the mixer program; empty when there is none
};

// Before the import opens: the disc is read by the recorder engine, so the Recorder setting is made to
// name it and a burn view in the main window is told to choose its engine again.
void SelectRecorderEngineForCDImport();
// What the pages that import CD tracks do: the engine chosen as above, then the dialog run modally with
// pOpener getting WM_CDRIP_FILE_DONE for each finished file.
void RunImportAudioCDDialog(QWidget* pOpener, CMinorSkin* pSkin = nullptr);
