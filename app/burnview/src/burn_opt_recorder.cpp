/*
 * The recorder option page: speed, copies, simulate or write, burn-proof, shutdown, the VCD/SVCD
 * writing mode, the driver mode and the choice of engine. Per-project values are read from and
 * written to the project's optRecorderData. The writing mode, the driver mode and the engine flags
 * live in the program's recorder settings, which are saved when those controls change. Changes
 * that affect the engine post WM_ENGINE_SETTINGS_CHANGED to m_pView, and the speed list follows
 * the project's output disc format.
 */
#include "burnview/burn_opt_recorder.h"

#include "burnview/burning_engines.h"
#include "burnview/view_messages.h"
#include "burnview/view_support.h"

#include "burn/burn_engine.h"
#include "korrin/dvd_project.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

CDVDProject* Project()
{
    return CDVDProject::GetGlobalDVDProject();
}

CRecorderSettings& Recorder()
{
    return GetAppSettings().m_recorder;
}

void SetIndex(QComboBox* pCombo, int nIndex)
{
    const QSignalBlocker blocker(pCombo);
    pCombo->setCurrentIndex(nIndex);
}

} // namespace

const std::vector<std::string>& CBurnOptRecorder::SpeedItems(EDiscFormat format)
{
    // The project stores the index into this list, not a speed value. For example, index 1 is a
    // different item in the DVD list than in the CD list.
    static const std::vector<std::string> dvd{"1x (1385 kb/s)", "2(2.4)x (2770/3324 kb/s)", "4x (5540 kb/s)",
                                              "8x (11080 kb/s)", "Max Speed"};
    static const std::vector<std::string> cd{"Max. Speed", "1x speed",  "2x speed", "4x speed",
                                             "8x speed",   "12x speed", "24x speed"};
    // Every format other than DVD gets the CD list.
    return format == EDiscFormat::DVD ? dvd : cd;
}

int CBurnOptRecorder::DefaultSpeed(EDiscFormat format)
{
    // DVD starts on index 1 and other formats start on index 0.
    return format == EDiscFormat::DVD ? 1 : 0;
}

CBurnOptRecorder::CBurnOptRecorder(QWidget* pParent)
    : COptionPage(IDD, pParent), m_pSpeed(MakeCtrl<QComboBox>(1058)), m_pCopies(MakeCtrl<QSpinBox>(1149)),
      m_pSimulate(MakeCtrl<QRadioButton>(1167, "Simulate Burning")),
      m_pWrite(MakeCtrl<QRadioButton>(1168, "Write Disc")),
      m_pBurnProof(MakeCtrl<QCheckBox>(1060, "Enable Burn-Proof/ Prevent Buffer-under-run")),
      m_pDriverModeLabel(MakeCtrl<QLabel>(1062, "Burning Engine Driver Mode:")),
      m_pDriverMode(MakeCtrl<QComboBox>(1063)),
      m_pShutdown(MakeCtrl<QCheckBox>(1186, "Shutdown the computer when done")),
      m_pWritingMode(MakeCtrl<QComboBox>(1243)),
      m_pInternalEngine(MakeCtrl<QCheckBox>(1352, "Using internal burning engine")),
      m_pEngine(MakeCtrl<QComboBox>(1399))
{
    // 0 copies can be entered, but StoreToProject stores at least 1.
    m_pCopies->setRange(0, 100);
    m_pDriverMode->addItems({"Auto Detected", "Windows Native", "ASPI Driver"});
    m_pWritingMode->addItems({"Auto Detected", "Generic MMC", "Generic RAW"});
    m_pEngine->addItems({"Integrated Burning Engine", "Brevanta Burning Engine "});

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(new QLabel("Record Speed:"), 0, 0);
    pLayout->addWidget(m_pSpeed, 0, 1);
    pLayout->addWidget(MakeCtrl<QLabel>(1166, "Burn multiple copies:"), 1, 0);
    pLayout->addWidget(m_pCopies, 1, 1);
    pLayout->addWidget(m_pSimulate, 2, 0);
    pLayout->addWidget(m_pWrite, 2, 1);
    pLayout->addWidget(m_pBurnProof, 3, 0, 1, 2);
    pLayout->addWidget(m_pShutdown, 4, 0, 1, 2);
    pLayout->addWidget(new QLabel("SVCD VCD Burning Mode:"), 0, 2);
    pLayout->addWidget(m_pWritingMode, 0, 3);
    pLayout->addWidget(m_pInternalEngine, 1, 2, 1, 2);
    pLayout->addWidget(m_pEngine, 2, 3);
    pLayout->addWidget(m_pDriverModeLabel, 3, 2);
    pLayout->addWidget(m_pDriverMode, 3, 3);
    pLayout->setColumnStretch(1, 1);
    pLayout->setColumnStretch(3, 1);
    pLayout->setRowStretch(5, 1);

    connect(m_pSpeed, &QComboBox::currentIndexChanged, this, [this](int n) { OnSpeedChanged(n); });
    connect(m_pDriverMode, &QComboBox::currentIndexChanged, this, [this] { OnDriverModeChanged(); });
    connect(m_pWritingMode, &QComboBox::currentIndexChanged, this, [this] { OnWritingModeChanged(); });
    connect(m_pInternalEngine, &QCheckBox::clicked, this, [this] { OnInternalEngineClicked(); });
    connect(m_pEngine, &QComboBox::currentIndexChanged, this, [this](int n) { OnEngineChanged(n); });

    // A programmatic setChecked does not emit clicked, and SetIndex blocks signals, so neither
    // line triggers a save or a notification.
    m_pInternalEngine->setChecked(!IsNeroEngineInUse());
    SetIndex(m_pEngine, Recorder().m_nBrevantaBurningEngine);
    InitPage();
}

void CBurnOptRecorder::LoadFromProject()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
    // A count of 0 or less is corrected to 1 in the project itself, not only in the control.
    if (options.nCopies <= 0)
        options.nCopies = 1;
    // These blockers and SetIndex keep the combo handlers from running during the load. Those
    // handlers would store half-loaded values back and save the recorder settings.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_pCopies), QSignalBlocker(m_pBurnProof),
                                       QSignalBlocker(m_pShutdown), QSignalBlocker(m_pSimulate),
                                       QSignalBlocker(m_pWrite)};
    m_pBurnProof->setChecked(options.bEnableBurnProof != 0);
    m_pCopies->setValue(options.nCopies);
    SetIndex(m_pDriverMode, options.nDriverMode);
    m_pShutdown->setChecked(options.bShutdown != 0);
    SetIndex(m_pWritingMode, options.nCDWritingMode);
    (options.nSimulateWriting == 0 ? m_pSimulate : m_pWrite)->setChecked(true);
    // The speed shown is the format's default; the project's stored nSpeed is not read here.
    FillSpeedList();
}

void CBurnOptRecorder::StoreToProject()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
    // This is -1 when the speed list is empty.
    options.nSpeed = m_pSpeed->currentIndex();
    options.bEnableBurnProof = m_pBurnProof->isChecked() ? 1 : 0;
    options.bShutdown = m_pShutdown->isChecked() ? 1 : 0;
    options.nCopies = std::max(1, m_pCopies->value());
    options.nDriverMode = m_pDriverMode->currentIndex();
    options.nCDWritingMode = m_pWritingMode->currentIndex();
    options.nSimulateWriting = m_pSimulate->isChecked() ? 0 : 1;
}

void CBurnOptRecorder::RefillSpeedList()
{
    // The project's speed is set to the default index that the refill selected.
    const int nIndex = FillSpeedList();
    if (CDVDProject* pProject = Project())
        pProject->GetOptionsData()->optRecorderData.nSpeed = nIndex;
}

int CBurnOptRecorder::FillSpeedList()
{
    // Without a project the DVD list is used.
    const EDiscFormat format = Project() ? Project()->GetOutputDiscFormat() : EDiscFormat::DVD;
    // The blocker keeps OnSpeedChanged from passing the refilled index to the current engine.
    const QSignalBlocker blocker(m_pSpeed);
    m_pSpeed->clear();
    for (const std::string& item : SpeedItems(format))
        m_pSpeed->addItem(QString::fromStdString(item));
    m_pSpeed->setCurrentIndex(DefaultSpeed(format));
    return DefaultSpeed(format);
}

void CBurnOptRecorder::UpdateEngineControls()
{
    m_pInternalEngine->setChecked(!IsNeroEngineInUse());
    EnableEngineControls(m_pInternalEngine->isChecked());
}

void CBurnOptRecorder::ForceInternalEngine()
{
    m_pInternalEngine->setChecked(true);
    // This sets only the control; the recorder settings' internal-engine flag is left unchanged.
    m_pInternalEngine->setEnabled(false);
}

void CBurnOptRecorder::ReloadEngineSettings()
{
    m_pInternalEngine->setChecked(!IsNeroEngineInUse());
    SetIndex(m_pEngine, Recorder().m_nBrevantaBurningEngine);
    SetIndex(m_pDriverMode, Recorder().m_nDriverMode);
    EnableEngineControls(m_pInternalEngine->isChecked());
}

void CBurnOptRecorder::SaveRecorderSettings()
{
    // Only the writing and driver modes are copied here. Callers set any other field, such as
    // m_bInterBurningEngine, before calling Save.
    CRecorderSettings& recorder = Recorder();
    recorder.m_nCDWritingMode = m_pWritingMode->currentIndex();
    recorder.m_nDriverMode = m_pDriverMode->currentIndex();
    recorder.Save();
}

void CBurnOptRecorder::EnableEngineControls(bool bInternal)
{
    // The driver mode and engine choice apply only to the internal engine.
    for (QWidget* pCtrl : std::initializer_list<QWidget*>{m_pDriverModeLabel, m_pDriverMode, m_pEngine})
        pCtrl->setEnabled(bInternal);
}

void CBurnOptRecorder::NotifyEngineChange()
{
    if (m_pView)
        ui::PostMessage(m_pView, WM_ENGINE_SETTINGS_CHANGED, 0, 0);
}

void CBurnOptRecorder::OnSpeedChanged(int nIndex)
{
    // The index goes to the engine as it is; a negative index (nothing selected) is ignored.
    if (CBurnEngine* pEngine = GetCurrentBurnEngine(); pEngine && nIndex >= 0)
        pEngine->SetCDWriteSpeed(nIndex);
}

void CBurnOptRecorder::OnDriverModeChanged()
{
    // The whole page goes into the project, the settings are saved, and the view is told, because
    // the driver mode affects the engine.
    StoreToProject();
    SaveRecorderSettings();
    NotifyEngineChange();
}

void CBurnOptRecorder::OnWritingModeChanged()
{
    StoreToProject();
    // The writing mode is stored and saved like the driver mode, but the view is not told.
    SaveRecorderSettings();
}

void CBurnOptRecorder::OnInternalEngineClicked()
{
    // The flag must be set before SaveRecorderSettings, which saves whatever the settings hold.
    Recorder().m_bInterBurningEngine = m_pInternalEngine->isChecked() ? 1 : 0;
    SaveRecorderSettings();
    EnableEngineControls(m_pInternalEngine->isChecked());
    NotifyEngineChange();
}

void CBurnOptRecorder::OnEngineChanged(int nIndex)
{
    if (nIndex < 0)
        return;
    // This handler sets the engine index in the settings but calls no Save.
    Recorder().m_nBrevantaBurningEngine = nIndex;
    NotifyEngineChange();
}
