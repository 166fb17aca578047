// The burn view's choice of burning engine, its recorder lists and the tray commands.
#include "burnview/page_burn.h"

#include "burnview/burn_opt_recorder.h"
#include "burnview/burning_engines.h"
#include "burnview/view_messages.h"
#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "core/log.h"
#include "korrin/dvd_project.h"
#include "shelldialogs/web_addresses.h"
#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"
#include "ui/shared_utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QUrl>

#include <utility>

namespace {

// Nero drive names are cut to this many characters before they are listed and logged. The cut text
// is also what tray commands and jobs later pass back as the drive.
constexpr size_t kMaxNeroDriveName = 63;

// The recorder part of the application settings, changed in place; callers save it themselves.
CRecorderSettings& Recorder()
{
    return GetAppSettings().m_recorder;
}

// The text of an integrated-engine device in the recorder list and status line: vendor, product
// and revision, joined by single spaces.
std::string DeviceText(const StarBurnDevice& device)
{
    return device.strVendor + " " + device.strProduct + " " + device.strRevision;
}

} // namespace

// Tears down every engine in a set order. The device list goes before StarBurn is shut down, and
// the recorder engine is destroyed and the current engine cleared so no pointer to it is left. The
// Nero connection is closed last. The started flag keeps ShutdownStarBurn from running when
// StarBurn is not running.
void CPageBurn::ReleaseBurningEngines()
{
    m_pDevices.reset();
    if (m_bStarBurnStarted)
        m_engines.ShutdownStarBurn();
    m_bStarBurnStarted = false;
    m_pEngine.reset();
    SetCurrentBurnEngine(nullptr);
    m_engines.NeroDisconnect();
}

// Rebuilds the engines from the setting. A nonzero m_bInterBurningEngine means a built-in engine.
// Zero means Nero is preferred: it is used when it connects, and otherwise the choice falls back
// to a built-in engine.
void CPageBurn::SelectBurningEngine()
{
    ReleaseBurningEngines();
    CRecorderSettings& recorder = Recorder();
    // The setting is normalised to 1 and saved. Nero is still connected to, and when that fails
    // the recorder options are told to force the internal engine.
    if (recorder.m_bInterBurningEngine != 0) {
        SetNeroEngineInUse(false);
        recorder.m_bInterBurningEngine = 1;
        recorder.Save();
        if (!m_engines.NeroConnect())
            m_pRecorder->ForceInternalEngine();
    } else if (m_engines.NeroConnect()) {
        // With Nero connected, its drive list replaces the built-in targets and no built-in list
        // is built.
        SetNeroEngineInUse(true);
        BuildNeroDriveList();
        ShowEngineTargets(false);
        TheLog().WriteLine("***************** Nero Burning Engine is used **************");
        return;
    } else {
        // Nero was preferred but would not connect. Saving 1 makes later starts go straight to a
        // built-in engine.
        SetNeroEngineInUse(false);
        recorder.m_bInterBurningEngine = 1;
        recorder.Save();
        m_pRecorder->ForceInternalEngine();
    }

    // Without a project, default recorder options supply the driver mode, writing mode and speed.
    const _RECORDER_OPTIONS_DATA options =
        Project() ? Project()->GetOptionsData()->optRecorderData : _RECORDER_OPTIONS_DATA{};
    if (recorder.GetBurningEngine() == EBurningEngine::Brevanta) {
        BuildBurnerList(options.nDriverMode, options.nCDWritingMode);
        if (m_pEngine)
            m_pEngine->SetCDWriteSpeed(options.nSpeed);
        TheLog().WriteLine("***************** Brevanta Burning Engine is used **************");
    } else {
        BuildStarBurnDeviceList(options.nDriverMode, options.nCDWritingMode);
        TheLog().WriteLine("***************** Integrated Burning Engine is used **************");
    }
}

// Creates a new recorder engine and fills the recorder box with its burners. The blocker keeps the
// clear and the refill from emitting the box's change signals.
void CPageBurn::BuildBurnerList(int nDriverMode, int nCDWritingMode)
{
    m_pEngine = m_engines.NewBurnEngine();
    const QSignalBlocker blocker(m_pRecorders);
    m_pRecorders->clear();
    // The writing mode is set before the engine is initialized with the driver mode.
    m_pEngine->SetCDWritingMode(nCDWritingMode);
    const bool bStarted = m_engines.InitializeBurnEngine(*m_pEngine, nDriverMode) != 0;
    // The burner count is read only from an engine that initialized.
    const int nCount = bStarted ? m_pEngine->GetCDBurnerCount() : 0;
    if (nCount > 0) {
        TheLog().WriteFormat("%d CD or DVD Burner has been detected", nCount);
        char szName[CBurnEngine::kBurnerNameSize] = {};
        for (int i = 0; i < nCount; ++i) {
            m_pEngine->GetCDBurnerName(i, szName);
            m_pRecorders->addItem(QString::fromUtf8(szName));
            TheLog().WriteFormat("<%d> %s", i + 1, szName);
        }
        // The earlier choice is kept across rebuilds while it is still in range. For example,
        // burner 2 with only burners 0 and 1 found falls back to 0.
        if (m_nSelectedBurner < 0 || m_nSelectedBurner >= nCount)
            m_nSelectedBurner = 0;
        m_pEngine->SetNotifyWnd(ui::WindowHandle(this));
        m_pEngine->SetWorkCDBurner(m_nSelectedBurner);
        m_pRecorders->setCurrentIndex(m_nSelectedBurner);
        PostStatusText(m_pRecorders->currentText().toStdString());
        // Only a list with burners makes this engine the current one.
        SetCurrentBurnEngine(m_pEngine.get());
        return;
    }
    // With no burners, a started engine leaves selection 0 and a failed start leaves -1. Both post
    // the no-writer status, queue the question and clear the current engine, while m_pEngine still
    // owns the object.
    if (bStarted) {
        TheLog().WriteLine("BurnEngine initialize error");
        m_nSelectedBurner = 0;
    } else {
        TheLog().WriteLine("No CD or DVD Burner has been detected");
        m_nSelectedBurner = -1;
    }
    PostStatusText(LoadLangString(IDS_NO_DVD_WRITER));
    PostNoRecorderQuestion();
    SetCurrentBurnEngine(nullptr);
}

// Rebuilds the recorder list just before a job, so the job sees the drives present now. Returns
// false when the list ends up empty and Nero is not in use.
bool CPageBurn::BuildRecorderForJob(const _RECORDER_OPTIONS_DATA& options)
{
    BuildBurnerList(options.nDriverMode, options.nCDWritingMode);
    return !HasNoRecorder();
}

// Both mode parameters are ignored. An existing device list means StarBurn is restarted from
// scratch. When there is no list, a StarBurn that is already running is reused.
void CPageBurn::BuildStarBurnDeviceList(int, int)
{
    if (m_pDevices) {
        m_pDevices.reset();
        m_engines.ShutdownStarBurn();
        m_bStarBurnStarted = false;
    }
    if (!m_bStarBurnStarted) {
        const QSignalBlocker blocker(m_pRecorders);
        m_pRecorders->clear();
        std::string strError;
        // On a failed start the box stays empty and m_pDevices stays null, so device selection and
        // tray commands do nothing.
        if (!m_engines.StartStarBurn(strError)) {
            TheLog().WriteError("The burning engine did not start: %s", strError.c_str());
            m_shell.Ask({0, "Init burning engine error", {}, EBoxIcon::Error, EBoxButtons::Ok});
            return;
        }
        m_bStarBurnStarted = true;
    }
    m_pDevices = std::make_unique<CBurnerDeviceList>();
    const QSignalBlocker blocker(m_pRecorders);
    m_pRecorders->clear();
    std::string strError;
    // On failure, or when no device is found, m_pDevices stays allocated but empty. The main
    // window is told with WM_NO_STARBURN_DEVICE instead of the no-recorder question.
    if (!m_engines.EnumerateStarBurn(*m_pDevices, strError) || m_pDevices->GetCount() == 0) {
        TheLog().WriteLine("No recorder found: " + strError);
        PostStatusText(LoadLangString(IDS_NO_DVD_WRITER));
        PostToMainWindow(WM_NO_STARBURN_DEVICE);
        return;
    }
    {
        // Select serves as a cursor while the box is filled, which leaves the last device
        // selected. SelectStarBurnDevice then moves the selection back to row 0 of the box.
        for (int i = 0; i < m_pDevices->GetCount(); ++i) {
            m_pDevices->Select(i);
            m_pRecorders->addItem(QString::fromStdString(DeviceText(*m_pDevices->GetSelected())));
        }
        m_pRecorders->setCurrentIndex(0);
    }
    SelectStarBurnDevice();
}

// Matches the device list's selection to the recorder box. It does nothing with no list, or with
// an empty box whose index is -1.
void CPageBurn::SelectStarBurnDevice()
{
    if (!m_pDevices || m_pRecorders->currentIndex() < 0)
        return;
    m_pDevices->Select(m_pRecorders->currentIndex());
    if (const StarBurnDevice* pDevice = m_pDevices->GetSelected())
        PostStatusText(DeviceText(*pDevice));
}

// Shows the Nero drive box in place of the recorder box and fills it with the drives Nero reports.
void CPageBurn::BuildNeroDriveList()
{
    m_pNeroDrives->show();
    m_pRecorders->hide();
    const std::optional<std::vector<std::string>> drives = m_engines.NeroGetAvailableDrives();
    if (!drives || drives->empty()) {
        // No result at all and an empty result are logged differently. Both post the no-writer
        // status and queue the question.
        TheLog().WriteLine(drives ? "The number of available devices is 0." : "No CD Burner Found!");
        PostStatusText(LoadLangString(IDS_NO_DVD_WRITER));
        PostNoRecorderQuestion();
        return;
    }
    // The blocker keeps the refill, and the selection of row 0, from emitting the box's change
    // signals.
    const QSignalBlocker blocker(m_pNeroDrives);
    m_pNeroDrives->clear();
    TheLog().WriteLine("Found the following devices:");
    for (const std::string& drive : *drives) {
        const std::string strName = drive.substr(0, kMaxNeroDriveName);
        TheLog().WriteLine(strName);
        m_pNeroDrives->addItem(QString::fromStdString(strName));
    }
    m_pNeroDrives->setCurrentIndex(0);
    PostStatusText(m_pNeroDrives->currentText().toStdString());
}

// True shows the recorder box with the image, image path, burn and padding controls. False shows
// only the Nero drive box.
void CPageBurn::ShowEngineTargets(bool bBuiltIn)
{
    m_pRecorders->setVisible(bBuiltIn);
    m_pNeroDrives->setVisible(!bBuiltIn);
    for (QWidget* pCtrl :
         std::initializer_list<QWidget*>{m_pImage, m_pImagePath, m_pImageBarPlace, m_pBurn, m_pPadding})
        pCtrl->setVisible(bBuiltIn);
}

// Runs after the engine settings change. It clears the image target in both the box and the
// project, rebuilds the engine under a wait cursor, and switches the project to image output when
// no recorder was found. StartVcdJob depends on this clearing and restores the image flag itself.
void CPageBurn::OnEngineSettingsChanged()
{
    ShowEngineTargets(Recorder().m_bInterBurningEngine == 1);
    m_pImage->setChecked(false);
    if (CDVDProject* pProject = Project())
        pProject->GetOptionsData()->optRecorderData.bOutputDiscImage = 0;
    UpdateTargetControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SelectBurningEngine();
    QApplication::restoreOverrideCursor();
    ChooseImageWithoutRecorder();
    UpdateTargetControls();
    m_pRecorder->ReloadEngineSettings();
}

// Nero in use always counts as having a recorder, whatever its drive list holds. Otherwise only
// the built-in recorder box's row count decides.
bool CPageBurn::HasNoRecorder() const
{
    return !IsNeroEngineInUse() && m_pRecorders->count() == 0;
}

// With a project and no recorder, output changes from burning to an image file, and
// DisableButton(1, true) is called on the load/eject bar.
void CPageBurn::ChooseImageWithoutRecorder()
{
    CDVDProject* pProject = Project();
    if (!pProject || !HasNoRecorder())
        return;
    _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
    options.bOutputBurnDVD = 0;
    options.bOutputDiscImage = 1;
    m_pLoadEjectBar->DisableButton(1, true);
}

// OnNoRecorderFound clears the flag when the message arrives. StartVcdJob may clear it earlier to
// take the question back.
void CPageBurn::PostNoRecorderQuestion()
{
    // However often the engine is built again before the question is shown, it is asked once.
    if (!std::exchange(m_bNoRecorderQuestionDue, true))
        ui::PostMessage(this, WM_NO_RECORDER_FOUND, 0, 0);
}

// Handles the posted no-recorder message. A Yes answer opens the support address.
void CPageBurn::OnNoRecorderFound()
{
    if (!std::exchange(m_bNoRecorderQuestionDue, false))
        return; // a start that makes an image file only took the question back
    const std::string strProduct = GetProductName();
    // Both placeholders of the question get the product name.
    const std::string strText = FillPlaceholders(LoadLangString(IDS_NO_DVD_WRITER_QUESTION), {strProduct, strProduct});
    if (m_shell.Ask({IDS_NO_DVD_WRITER_QUESTION, strText, "Question?", EBoxIcon::Question, EBoxButtons::YesNo}) !=
        EBoxAnswer::Yes)
        return;
    const std::string strAddress = ReadWebAddress(kSupportAddressSetting);
    if (strAddress.empty())
        TheLog().WriteLine("No support address is set: nothing is opened.");
    else
        m_shell.OpenUrl(QUrl(QString::fromStdString(strAddress)));
}

// Runs when a recorder is chosen in the box; negative indexes are ignored.
void CPageBurn::OnRecorderChosen(int nIndex)
{
    if (nIndex < 0)
        return;
    // With the integrated engine, the device list selection just follows the box.
    if (Recorder().GetBurningEngine() == EBurningEngine::Integrated) {
        SelectStarBurnDevice();
        return;
    }
    // An index past the burner count is ignored, and so is the current burner, so choosing it
    // again does not reset the engine's work burner.
    if (!m_pEngine || nIndex >= m_pEngine->GetCDBurnerCount() || nIndex == m_nSelectedBurner)
        return;
    m_nSelectedBurner = nIndex;
    m_pEngine->SetWorkCDBurner(nIndex);
    char szName[CBurnEngine::kBurnerNameSize] = {};
    m_pEngine->GetCDBurnerName(nIndex, szName);
    PostStatusText(szName);
    UpdateTargetControls();
}

// Shows the drive in the status line and keeps its index in the settings. The index refers to the
// current list of cut names.
void CPageBurn::OnNeroDriveChosen(int nIndex)
{
    if (nIndex < 0)
        return;
    PostStatusText(m_pNeroDrives->itemText(nIndex).toStdString());
    Recorder().m_nCurrentNeroDrive = nIndex;
}

void CPageBurn::LoadTray()
{
    MoveTray(true);
}

void CPageBurn::EjectTray()
{
    MoveTray(false);
}

// Sends the tray command to whichever engine is active. Load means close, and unload means open. A
// failure is only logged.
void CPageBurn::MoveTray(bool bLoad)
{
    const char* pszWhat = bLoad ? "close" : "open";
    if (IsNeroEngineInUse()) {
        const std::string strDrive = m_pNeroDrives->currentText().toStdString();
        // An empty Nero list skips the command. The second argument is true for eject.
        if (m_pNeroDrives->currentIndex() >= 0 && !m_engines.NeroEjectLoad(strDrive, !bLoad))
            TheLog().WriteError("The tray of %s did not %s.", strDrive.c_str(), pszWhat);
    } else if (Recorder().GetBurningEngine() == EBurningEngine::Brevanta) {
        if (CBurnEngine* pEngine = GetCurrentBurnEngine()) {
            // Releasing removal with 0 undoes the lock that a DVD job sets with 1, so the tray can
            // move.
            pEngine->PreventRemove(pEngine->GetDevice(), 0);
            if (!pEngine->LoadUnload(bLoad ? 1 : 0))
                TheLog().WriteError("The tray did not %s.", pszWhat);
        }
    } else if (m_pDevices && m_pDevices->GetSelected()) {
        std::string strError;
        // Nothing is sent unless a device is selected in a started device list.
        if (!m_pDevices->LoadEject(bLoad, strError))
            TheLog().WriteError("The tray did not %s: %s", pszWhat, strError.c_str());
    }
}
