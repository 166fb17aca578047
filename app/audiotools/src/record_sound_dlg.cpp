/*
 * Runs the sound-recording dialog. A CAudioMixer for the chosen device fills the device list,
 * input list and volume sliders, and user changes are written back through a fresh mixer each
 * time. The output name is completed by PrepareRecordPath, and CRecordSound records into it
 * between Start and Stop. Each stop adds the file to m_recorded. Both Close and Escape save the
 * output folder to the registry and end any recording in progress.
 */
#include "audiotools/record_sound_dlg.h"

#include "audiotools/record_names.h"

#include "capture/audio_mixer.h"
#include "capture/record_sound.h"
#include "core/nocase.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/registry.h"
#include "shellcore/string_table.h"
#include "shelldialogs/question_box.h"
#include "ui/bitmap_static.h"
#include "ui/ctrl_id.h"
#include "ui/localize_dialog.h"
#include "ui/message_box.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Index of the skin picture passed to ShowHintBitmap.
constexpr int kHintBitmap = 6;
// How often the elapsed-time readout is refreshed while recording.
constexpr int kTimerMs = 200;

template <class Widget>
Widget* WithId(Widget* widget, int nId)
{
    ui::SetCtrlId(widget, nId);
    return widget;
}

// The folder saved by SaveRecordPath at the last close. The result stays empty when the key cannot
// be opened.
std::string ReadRecordSoundPath()
{
    CXKRegistry registry(0, 1, 0, 0);
    std::string strValue;
    if (registry.OpenKey("General"))
        registry.Read("RecordSoundPath", strValue);
    return strValue;
}

QSlider* VolumeSlider(QWidget* parent, int nId)
{
    auto* slider = WithId(new QSlider(Qt::Horizontal, parent), nId);
    // Volumes go from 0 to 100 here and are scaled to 0.0–1.0 for the mixer.
    slider->setRange(0, 100);
    return slider;
}

} // namespace

CRecordSoundDlg::CRecordSoundDlg(QWidget* parent, CMinorSkin* pSkin) : QDialog(parent)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Record Sound from Input Source");
    m_pHeader = WithId(new CBitmapStatic(this), 1453);
    m_pDevice = WithId(new QComboBox(this), 1243);
    m_pInput = WithId(new QListWidget(this), 1021);
    m_pInput->setFixedHeight(80);
    m_pPlaybackVolume = VolumeSlider(this, 1053);
    m_pRecordVolume = VolumeSlider(this, 1054);
    m_pOutputName = WithId(new QLineEdit(this), 1405);
    m_pBrowse = WithId(new QPushButton(".", this), 1412);
    m_pBrowse->setFixedWidth(24);
    m_pStart = WithId(new QPushButton("Start Recording", this), 1410);
    m_pStop = WithId(new QPushButton("Stop Recording", this), 1411);
    auto* durationLabel = WithId(new QLabel("Recording Duration:", this), 1409);
    m_pReadout = WithId(new QLabel("00:00:00", this), 1406);
    auto* close = WithId(new QPushButton("Close", this), 1);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Recording Device:", this), 0, 0);
    grid->addWidget(m_pDevice, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Input Source:", this), 1, 0, Qt::AlignTop);
    grid->addWidget(m_pInput, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Recording Volume:", this), 2, 0);
    grid->addWidget(m_pRecordVolume, 2, 1, 1, 2);
    grid->addWidget(new QLabel("Playback Volume:", this), 3, 0);
    grid->addWidget(m_pPlaybackVolume, 3, 1, 1, 2);
    grid->addWidget(new QLabel("Output File Name(WAV):", this), 4, 0);
    grid->addWidget(m_pOutputName, 4, 1);
    grid->addWidget(m_pBrowse, 4, 2);
    grid->addWidget(durationLabel, 5, 0);
    grid->addWidget(m_pReadout, 5, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pStart);
    buttons->addWidget(m_pStop);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pHeader);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // A mixer built without a name fills the controls before any device is chosen.
    FillDeviceControls(CAudioMixer());
    ShowHintBitmap(*m_pHeader, m_hintBitmap, pSkin, kHintBitmap);
    std::string strFolder = ReadRecordSoundPath();
    // The saved folder is preferred. With none saved, the default temporary Audio folder is used.
    strFolder = strFolder.empty() ? timeline::DefaultRecordFolder() : timeline::WithTrailingSeparator(strFolder);
    m_pOutputName->setText(QString::fromStdString(timeline::FirstFreeRecordName(strFolder)));
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(9);
    m_pReadout->setFont(bold);
    durationLabel->setFont(bold);
    LocalizeDialog(this, IDD);

    connect(m_pDevice, &QComboBox::currentIndexChanged, this, [this] { OnDeviceChanged(); });
    connect(m_pInput, &QListWidget::currentRowChanged, this, [this] { OnInputChanged(); });
    // Only the thumb's moves change a volume, as it is dragged and where it is let go.
    for (QSlider* slider : {m_pRecordVolume, m_pPlaybackVolume}) {
        const bool bRecording = slider == m_pRecordVolume;
        connect(slider, &QSlider::sliderMoved, this, [this, bRecording](int n) { OnVolume(bRecording, n); });
        connect(slider, &QSlider::sliderReleased, this,
                [this, slider, bRecording] { OnVolume(bRecording, slider->value()); });
    }
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_pStart, &QPushButton::clicked, this, [this] { OnStartRecording(); });
    connect(m_pStop, &QPushButton::clicked, this, [this] { OnStopRecording(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { ShowElapsed(); });
    EnableRecordControls();
}

// If the dialog is destroyed without accept or reject, the recording still ends.
CRecordSoundDlg::~CRecordSoundDlg()
{
    if (m_bRecording)
        CRecordSound::Stop_Record();
}

std::string CRecordSoundDlg::FormatElapsed(qint64 nMilliseconds)
{
    // Negative times show as zero. Hours are not wrapped: 3723004 ms shows as "01:02:03.004".
    const qint64 ms = std::max<qint64>(nMilliseconds, 0);
    char szText[48];
    std::snprintf(szText, sizeof szText, "%02d:%02d:%02d.%03d", int(ms / 3600000), int(ms / 60000 % 60),
                  int(ms / 1000 % 60), int(ms % 1000));
    return szText;
}

void CRecordSoundDlg::FillDeviceControls(const CAudioMixer& mixer)
{
    // Blocks signals while refilling. Otherwise the index change would run OnDeviceChanged again,
    // and setting the input row would write to the mixer.
    const QSignalBlocker quietDevice(m_pDevice);
    const QSignalBlocker quietInput(m_pInput);
    // The chosen device is kept across the refill, and later clamped to the new list. With no
    // devices, the index becomes −1.
    const int nDevice = std::max(m_pDevice->currentIndex(), 0);
    m_pDevice->clear();
    m_pInput->clear();
    // The same vector takes the device names, then the input names.
    std::vector<std::string> names;
    CAudioMixer::GetAudioRecordDevicesName(names);
    for (const std::string& strName : names)
        m_pDevice->addItem(QString::fromStdString(strName));
    mixer.GetInputSourceName(names);
    for (const std::string& strName : names)
        m_pInput->addItem(QString::fromStdString(strName));
    // setValue does not emit sliderMoved, so showing the mixer's volumes never writes them back.
    m_pRecordVolume->setValue(int(std::lround(mixer.GetInputVolume() * 100)));
    m_pPlaybackVolume->setValue(int(std::lround(mixer.GetPCMOutputVolume() * 100)));
    m_pReadout->setText("00:00:00.000");
    m_pDevice->setCurrentIndex(std::min(nDevice, m_pDevice->count() - 1));
    m_pInput->setCurrentRow(mixer.GetCurrentInputSource());
}

std::string CRecordSoundDlg::SelectedDeviceName() const
{
    return m_pDevice->currentText().toStdString();
}

void CRecordSoundDlg::OnDeviceChanged()
{
    // A mixer for the newly chosen device refills both lists and both volumes.
    FillDeviceControls(CAudioMixer(SelectedDeviceName()));
}

void CRecordSoundDlg::OnInputChanged()
{
    // −1 means no row is chosen, and nothing is sent to the mixer.
    if (m_pInput->currentRow() >= 0)
        CAudioMixer(SelectedDeviceName()).SetCurrentInputSource(m_pInput->currentRow());
}

void CRecordSoundDlg::OnVolume(bool bRecording, int nPosition)
{
    CAudioMixer mixer(SelectedDeviceName());
    // The slider position is scaled to 0.0–1.0. For example, 75 becomes 0.75.
    bRecording ? mixer.SetInputVolume(nPosition * 0.01) : mixer.SetPCMOutputVolume(nPosition * 0.01);
}

std::string CRecordSoundDlg::PrepareOutputName()
{
    const std::string strPath = timeline::PrepareRecordPath(m_pOutputName->text().toStdString());
    // The edit box shows the completed path, which OnStopRecording later reads back as the file
    // recorded.
    m_pOutputName->setText(QString::fromStdString(strPath));
    return strPath;
}

void CRecordSoundDlg::OnStartRecording()
{
    std::string strPath = PrepareOutputName();
    std::error_code error;
    if (std::filesystem::exists(strPath, error) &&
        AskYesNo(this, FillPlaceholders(LoadLangString(IDS_TIMELINE_FILE_EXISTS_OVERWRITE), {strPath})) != IDYES) {
        const std::string strFolder = timeline::FolderPart(strPath);
        strPath = timeline::FirstFreeRecordName(strFolder.empty() ? timeline::DefaultRecordFolder() : strFolder);
        m_pOutputName->setText(QString::fromStdString(strPath));
    }
    CRecordSound::SetWaveFileName(strPath);
    CRecordSound::Init_Record(m_pDevice->currentIndex());
    // A true result from Start_Record means the device failed. The warning shows, and the dialog
    // stays out of recording.
    if (CRecordSound::Start_Record()) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_RECORD_DEVICE_FAILED), "", ui::BoxIcon::Warning});
        return;
    }
    m_bRecording = true;
    EnableRecordControls();
    // Started only after recording began, so the readout measures the actual recording.
    m_started.start();
    m_timer.start();
}

void CRecordSoundDlg::ShowElapsed()
{
    m_pReadout->setText(QString::fromStdString(FormatElapsed(m_started.elapsed())));
}

void CRecordSoundDlg::OnStopRecording()
{
    // Does nothing when not recording, so SaveRecordPath can call it on every close.
    if (!m_bRecording)
        return;
    m_timer.stop();
    const std::error_code error = CRecordSound::Stop_Record();
    m_bRecording = false;
    // The edit box is disabled while recording, so it still holds the path the recording was
    // started with.
    const std::string strPath = m_pOutputName->text().toStdString();
    m_strLastRecorded = strPath;
    // A file is skipped only when it equals the previous entry, compared without regard to case. A
    // path used again later is added again.
    if (m_recorded.empty() || !EqualNoCase(m_recorded.back(), strPath))
        m_recorded.push_back(strPath);
    EnableRecordControls();
    // The file is listed even when the write reported an error, and the user is warned.
    if (error)
        ui::ShowMessageBox(
            this, {FillPlaceholders(LoadLangString(IDS_RECORD_WRITE_FAILED), {strPath}), "", ui::BoxIcon::Warning});
}

void CRecordSoundDlg::EnableRecordControls()
{
    for (QWidget* control : {static_cast<QWidget*>(m_pDevice), static_cast<QWidget*>(m_pStart),
                             static_cast<QWidget*>(m_pOutputName), static_cast<QWidget*>(m_pBrowse)})
        control->setEnabled(!m_bRecording);
    m_pStop->setEnabled(m_bRecording);
}

void CRecordSoundDlg::OnBrowse()
{
    // Prepared first, so the save dialog opens in a folder that exists, on a completed name.
    const std::string strPath = PrepareOutputName();
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(strPath),
                                                        "Microsoft Wave File(*.wav) (*.wav)");
    if (!chosen.isEmpty())
        m_pOutputName->setText(QString::fromStdString(timeline::WithWavExtension(chosen.toStdString())));
}

void CRecordSoundDlg::SaveRecordPath()
{
    // Saves only a path that has a folder part, and stops any recording after saving.
    const std::string strFolder = timeline::FolderPart(m_pOutputName->text().toStdString());
    if (!strFolder.empty()) {
        CXKRegistry registry(0, 0, 0, 0);
        if (registry.CreateKey("General"))
            registry.Write("RecordSoundPath", strFolder);
    }
    OnStopRecording();
}

void CRecordSoundDlg::accept()
{
    // Both closing paths save the folder and stop recording before the dialog ends.
    SaveRecordPath();
    QDialog::accept();
}

void CRecordSoundDlg::reject()
{
    SaveRecordPath();
    QDialog::reject();
}
