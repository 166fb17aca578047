// "Record Sound from Input Source": picks a recording device and its input, sets the recording and
// playback volumes, names the output WAV file and records one file after another. The files recorded
// stay readable after the dialog ends, until the object goes.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <string>
#include <vector>

class CAudioMixer;
class CBitmapStatic;
class CMinorSkin;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

class CRecordSoundDlg : public QDialog {
public:
    static constexpr int IDD = 308;

    explicit CRecordSoundDlg(QWidget* parent = nullptr, CMinorSkin* pSkin = nullptr);
    ~CRecordSoundDlg() override;

    void accept() override;
    void reject() override;

    // A copy of the last recorded file; empty when nothing was recorded.
    std::string GetLastRecordedFile() const { return m_strLastRecorded; }
    // In recording order, without two equal neighbours.
    const std::vector<std::string>& GetRecordedFiles() const { return m_recorded; }

    void OnStartRecording();
    void OnStopRecording();
    void OnBrowse();
    bool IsRecording() const { return m_bRecording; }
    // "hh:mm:ss.mmm" of an elapsed time.
    static std::string FormatElapsed(qint64 nMilliseconds);

    QComboBox* m_pDevice;
    QListWidget* m_pInput;
    QSlider* m_pPlaybackVolume;
    QSlider* m_pRecordVolume;
    QLineEdit* m_pOutputName;
    QPushButton* m_pBrowse;
    QPushButton* m_pStart;
    QPushButton* m_pStop;
    QLabel* m_pReadout;

private:
    void FillDeviceControls(const CAudioMixer& mixer);
    void OnDeviceChanged();
    void OnInputChanged();
    void OnVolume(bool bRecording, int nPosition);
    std::string PrepareOutputName();
    void EnableRecordControls();
    void SaveRecordPath();
    void ShowElapsed();
    std::string SelectedDeviceName() const;

    CBitmapStatic* m_pHeader;
    QImage m_hintBitmap;
    bool m_bRecording = false;
    QElapsedTimer m_started;
    QTimer m_timer;
    std::string m_strLastRecorded;
    std::vector<std::string> m_recorded;
};
