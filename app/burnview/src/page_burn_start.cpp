// The start button of the burn view: which job runs, after which checks, and with what.
#include "burnview/page_burn.h"

#include "burnview/burn_opt_recorder.h"
#include "burnview/burn_opt_udf.h"
#include "burnview/burn_opt_web_album_page.h"
#include "burnview/burn_option_tv.h"
#include "burnview/burning_engines.h"
#include "burnview/encode_opt_parameters_page.h"
#include "burnview/job_start_host.h"
#include "burnview/video_job_launcher.h"
#include "burnview/view_messages.h"
#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "jobdialogs/erase_disc_dlg.h"
#include "jobdialogs/job_dialog_info.h"
#include "jobdialogs/job_runs.h"
#include "jobdialogs/job_start.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "core/log.h"
#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"
#include "production/disc_checks.h"
#include "production/nero_engine.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "shellcore/shell_paths.h"
#include "shellcore/string_table.h"
#include "ui/disk_space_log_scope.h"
#include "ui/message_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <algorithm>

namespace {

// The recorder part of the application settings.
CRecorderSettings& Recorder()
{
    return GetAppSettings().m_recorder;
}

// Shows a box with one Ok button, whose text and caption come from the string id.
void Tell(IBurnPrompter& prompter, uint32_t nTextId, EBoxIcon eIcon = EBoxIcon::None)
{
    prompter.Ask(QuestionById(nTextId, eIcon, EBoxButtons::Ok));
}

// The menu's share of the job's frames: its pages times a page's frames, once it is laid out.
uint64_t MenuFrames(CDVDMenu* pMenu)
{
    // A missing or unparsed menu adds nothing, and negative counts count as zero. For example, 3
    // pages of 250 frames give 750.
    if (!pMenu || !pMenu->IsParsed())
        return 0;
    return static_cast<uint64_t>(std::max(pMenu->GetPageCount(), 0)) *
           static_cast<uint64_t>(std::max(pMenu->GetTotalFrame(), 0));
}

// The image of a disc burned without an image file of the user's, in the project's temporary folder.
std::string ScratchCuePath(CDVDProject& project)
{
    // Trailing slashes are stripped so exactly one separates folder and file: "/tmp/p//" gives
    // "/tmp/p/videocd.cue". Every format other than VCD gets "supervcd.cue".
    std::string strFolder = project.Get_strTempFilePath();
    while (!strFolder.empty() && strFolder.back() == '/')
        strFolder.pop_back();
    return strFolder + (project.GetOutputDiscFormat() == EDiscFormat::VCD ? "/videocd.cue" : "/supervcd.cue");
}

} // namespace

// The job dialogs' view: this page with the hint bitmap from the skin slot kJobHintSlot.
JobRunView CPageBurn::JobView()
{
    return JobViewOf(this, m_minorSkin, kJobHintSlot);
}

// The start button. It checks the project and stores the options, then branches to a video or
// Blu-ray job, a web album, a VCD or SVCD job on the external or internal engine, or a DVD job.
void CPageBurn::OnButtonBurnWrite()
{
    // A call made while an earlier one is still running returns at once.
    const CBurnWriteGuard guard(m_startFlag);
    if (guard.IsReentered())
        return;
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    const CDiskSpaceLogScope space(*pProject);
    CDVDMenu* pMenu = m_jobHost.GetDiscMenu();
    TheLog().WriteFormat("Template Name: %s , path:%s", pProject->GetMenuTemplateName().c_str(),
                         pMenu ? pMenu->GetXMLFile().c_str() : "");
    TheLog().WriteFormat("Use Video Encoding Engine: %d", static_cast<int>(CDVDProject::GetEmVideoEncodeEngine()));
    if (!CheckProjectForOutput(*pProject))
        return;
    // Albums are marked and options stored before the branch, so every kind of job reads the
    // current state.
    MarkChangedPhotoAlbums();
    StoreOutputOptions(*pProject);

    const _EmOutputType type = CDVDProject::GetEmOutputType();
    if (type == _EmOutputType::BluRay || type == _EmOutputType::VideoFile) {
        TheLog().WriteLine("###Create misc video files output.");
        StartVideoJob(type == _EmOutputType::BluRay);
        return;
    }
    if (type == _EmOutputType::WebAlbum) {
        TheLog().WriteLine("###Create web album files output.");
        StartWebAlbumJob();
        return;
    }

    // A nonzero nSimulateWriting means a real burn. For a simulation, the hint box only informs,
    // and the start goes on.
    if (pProject->GetOptionsData()->optRecorderData.nSimulateWriting != 0) {
        TheLog().WriteLine("Actually burning (Not Simulate)");
    } else {
        BurnQuestion hint = QuestionById(IDS_SIMULATE_HINT, EBoxIcon::Information, EBoxButtons::Ok);
        hint.strCaption = "Hint";
        m_shell.Ask(hint);
        TheLog().WriteLine("Simulate burning");
    }
    // The temporary folder's free space is weighed against the estimated output. When the warning
    // is shown and WarnDiskSpace returns true, the start stops.
    uint64_t nFree = 0;
    GetDiskSpace(pProject->Get_strTempFilePath(), nullptr, &nFree);
    if (NeedsDiskSpaceWarning(nFree, m_jobHost.GetEstimatedOutputMB())) {
        TheLog().WriteLine("The window of disc space warning popup.");
        if (m_jobHost.WarnDiskSpace(this))
            return;
    }

    // Every disc format other than DVD takes the VCD or SVCD path.
    if (pProject->GetOutputDiscFormat() != EDiscFormat::DVD) {
        if (IsNeroEngineInUse()) {
            TheLog().WriteLine("###Burn VCD or SVCD using external burning engin.");
            StartNeroVcdJob();
        } else {
            TheLog().WriteLine("###Burn VCD or SVCD using internal burning engin.");
            StartVcdJob();
        }
        return;
    }
    StartDvdJob(*pProject);
}

// Refuses a project with no albums, with a box. Refuses empty albums or broken links too, after
// the host has listed them. Returns true only when none of these is found.
bool CPageBurn::CheckProjectForOutput(CDVDProject& project)
{
    if (project.GetAlbumCount() == 0) {
        TheLog().WriteLine("Count of album is zero.");
        Tell(m_shell, IDS_NO_IMAGES_IN_PROJECT);
        return false;
    }
    CDVDAlbumArray emptyAlbums;
    CAlbumBreakLinkInfoArray brokenLinks;
    project.FindInvalidObject(emptyAlbums, brokenLinks);
    if (emptyAlbums.IsEmpty() && brokenLinks.empty())
        return true;
    TheLog().WriteLine("There are some invalid object in project");
    m_jobHost.ShowInvalidObjects(this, emptyAlbums, brokenLinks);
    return false;
}

// Copies the burn and image check boxes into the project, then lets the UDF, TV and recorder pages
// store their own options.
void CPageBurn::StoreOutputOptions(CDVDProject& project)
{
    _RECORDER_OPTIONS_DATA& options = project.GetOptionsData()->optRecorderData;
    options.bOutputBurnDVD = m_pBurn->isChecked() ? 1 : 0;
    options.bOutputDiscImage = m_pImage->isChecked() ? 1 : 0;
    m_pUDF->StoreToProject();
    m_pTV->StoreToProject();
    m_pRecorder->StoreToProject();
}

// Checks the output targets and the image path for a VCD cue sheet or a DVD ISO. The path edit is
// rewritten only when its text differs from the checked path.
bool CPageBurn::StoreImagePath(CDVDProject& project, bool bCueSheet)
{
    std::string strPath = GetImagePath();
    std::string strError;
    const uint32_t nRefusal = CheckOutputTargets(project.GetOptionsData()->optRecorderData, strPath,
                                                 bCueSheet ? EImageKind::VcdCue : EImageKind::DvdIso, strError);
    if (QString::fromStdString(strPath) != m_pImagePath->text())
        m_pImagePath->setText(QString::fromStdString(strPath));
    if (nRefusal == 0)
        return true;
    // Refusal 1 carries its own error text. Any other nonzero refusal is a string id shown as a
    // box. A missing image name also puts focus on the path edit.
    if (nRefusal == 1) {
        TheLog().WriteError("%s", strError.c_str());
        m_shell.Ask({0, strError, {}, EBoxIcon::Error, EBoxButtons::Ok});
    } else {
        Tell(m_shell, nRefusal);
    }
    if (nRefusal == IDS_IMAGE_NAME_MISSING)
        m_pImagePath->setFocus();
    return false;
}

// False with nothing chosen. The drive is the box's cut name.
bool CPageBurn::GetSelectedNeroDrive(std::string& strDrive) const
{
    if (m_pNeroDrives->currentIndex() < 0)
        return false;
    strDrive = m_pNeroDrives->currentText().toStdString();
    return true;
}

// With no burn the job writes only an image. Otherwise Nero in use means External, and the
// Brevanta setting means Recorder. Anything else is Integrated.
EDvdWriter CPageBurn::ChooseDvdWriter(bool bBurn) const
{
    if (!bBurn)
        return EDvdWriter::ImageOnly;
    if (IsNeroEngineInUse())
        return EDvdWriter::External;
    return Recorder().GetBurningEngine() == EBurningEngine::Brevanta ? EDvdWriter::Recorder : EDvdWriter::Integrated;
}

// Readies the writer the settings name and records it in them; false stops the start. Each disc
// check may ask the user questions.
bool CPageBurn::PrepareDvdWriter(DVDJobSettings& settings, _RECORDER_OPTIONS_DATA& options)
{
    switch (settings.eWriter) {
    case EDvdWriter::ImageOnly: return true;
    case EDvdWriter::External: {
        std::string strDrive;
        CNeroEngine& nero = m_engines.GetNeroEngine();
        // The check's callback ignores both strings and asks for an ISO save path; a cancel gives
        // an empty string.
        const auto fnChooseImage = [this](const std::string&, const std::string&) {
            return m_shell.ChooseImageFile(this, true).value_or(std::string());
        };
        if (!GetSelectedNeroDrive(strDrive) ||
            !nero.NeroEngine_CheckDVDDisc({strDrive, {}}, options.nSimulateWriting, m_shell, fnChooseImage)) {
            TheLog().WriteLine("External burning engin check DVD recorder error.");
            return false;
        }
        settings.pNeroEngine = &nero;
        settings.strNeroDevice = strDrive;
        return true;
    }
    // The recorder list is rebuilt and the disc checked. The drive is then locked against removal
    // until StartDvdJob unlocks it.
    case EDvdWriter::Recorder: {
        if (!BuildRecorderForJob(options) ||
            !BurnEngine_CheckDVDDisc(m_pEngine.get(), options.nSimulateWriting, m_shell)) {
            TheLog().WriteLine("Internal brevanta burning engin check DVD recorder error.");
            return false;
        }
        settings.pBurnEngine = m_pEngine.get();
        m_pEngine->PreventRemove(m_pEngine->GetDevice(), 1);
        return true;
    }
    case EDvdWriter::Integrated:
        // The check refuses a missing recorder without a word: the user learns why nothing happens.
        if (HasNoRecorder())
            Tell(m_shell, IDS_NO_DVD_WRITER, EBoxIcon::Error);
        if (HasNoRecorder() || !StarBurnEngine_CheckDVDDisc(m_pDevices.get(), options.nSimulateWriting, m_shell)) {
            TheLog().WriteLine("Internal integrated burning engin check DVD recorder error.");
            return false;
        }
        settings.pBurnerDeviceList = m_pDevices.get();
        return true;
    }
    // Only a writer value not handled above reaches this.
    return false;
}

// Runs the DVD job. With Nero in use, the image path is not checked. The project is saved before
// the writer is prepared, and the success box tells a burned disc from an image.
void CPageBurn::StartDvdJob(CDVDProject& project)
{
    _RECORDER_OPTIONS_DATA& options = project.GetOptionsData()->optRecorderData;
    if (!IsNeroEngineInUse() && !StoreImagePath(project, false))
        return;
    if (!m_jobHost.SaveProjectBeforeOutput())
        return;
    CDVDProject::ClearReadWriteCallback();
    TheLog().WriteLine("###Burn DVD Video disc.");

    DVDJobSettings settings;
    settings.strProjectPath = m_jobHost.GetProjectPath();
    settings.pMenu = m_jobHost.GetDiscMenu();
    settings.bPaddingDVD = Recorder().m_bPaddingDVD != 0;
    settings.pPhotoCache = &GetPhotoCache();
    const bool bBurn = options.bOutputBurnDVD != 0;
    settings.eWriter = ChooseDvdWriter(bBurn);
    if (!PrepareDvdWriter(settings, options))
        return;

    const JobDialogInfo info = GetJobDialogInfo(project, MenuFrames(settings.pMenu), m_jobHost.GetEstimatedOutputMB());
    // The engine is taken before the settings are moved into the dialog, so the removal lock is
    // released after the dialog whatever its result.
    CBurnEngine* pLockedEngine = settings.pBurnEngine;
    if (RunDvdJobDialog(project, std::move(settings), info, JobView()) == QDialog::Accepted)
        Tell(m_shell, bBurn ? IDS_DVD_DISC_MADE : IDS_DVD_IMAGE_MADE, EBoxIcon::Information);
    if (pLockedEngine)
        pLockedEngine->PreventRemove(pLockedEngine->GetDevice(), 0);
}

void CPageBurn::MarkChangedPhotoAlbums()
{
    if (CDVDProject* pProject = Project())
        MarkAlbumsWithChangedPhotos(*pProject, GetPhotoCache());
}

// Refuses a missing project or one with no albums. Unlike CheckProjectForOutput, it does not look
// for invalid objects. Options are stored before the project is returned.
CDVDProject* CPageBurn::ProjectWithAlbums()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return nullptr;
    if (pProject->GetAlbumCount() == 0) {
        Tell(m_shell, IDS_NO_IMAGES_IN_PROJECT);
        return nullptr;
    }
    StoreOutputOptions(*pProject);
    return pProject;
}

// Runs a VCD or SVCD job on the recorder engine, as a burn, an image file, or both.
void CPageBurn::StartVcdJob()
{
    CDVDProject* pProject = ProjectWithAlbums();
    if (!pProject)
        return;
    _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
    // The targets and the image name first: when they are refused, that is the one box the user sees.
    if (!StoreImagePath(*pProject, true))
        return;
    const bool bBurn = options.bOutputBurnDVD != 0;
    // VCD and SVCD are always written by the recorder engine: the view builds it now. A change of engine
    // clears the image target, which the user chose for this start: it is kept. A missing recorder
    // matters only to a start that burns.
    if (Recorder().SwitchToBrevantaEngine()) {
        // The message is sent, not posted, so the engine handler has cleared the image flag by the
        // time it is restored on the next line.
        const int32_t bImage = options.bOutputDiscImage;
        ui::SendMessage(this, WM_ENGINE_SETTINGS_CHANGED, 0, 0);
        options.bOutputDiscImage = bImage;
        UpdateTargetControls();
        // An image-only start takes back the no-recorder question the rebuild may have queued.
        if (!bBurn)
            m_bNoRecorderQuestionDue = false;
    }
    if (!m_jobHost.SaveProjectBeforeOutput())
        return;
    // A burn checks the CD in a freshly rebuilt recorder. The check is given an action that opens
    // the erase dialog modally.
    if (bBurn) {
        if (!BuildRecorderForJob(options))
            return;
        CBurnEngine* pEngine = m_pEngine.get();
        if (!BurnEngine_CheckCDDisc(pEngine, m_shell, [this, pEngine] {
                CEraseDiscDlg erase(pEngine, this);
                erase.exec();
            }))
            return;
    }
    // The recorder engine becomes current even for an image-only start.
    SetCurrentBurnEngine(m_pEngine.get());
    m_jobAbort.Reset();
    VcdJobRecord settings;
    // Only a path that passed the ".cue" check is the user's image. The path keeps its case, where the
    // other system lower-cased it: its file names ignore case, ours do not.
    const bool bImage = options.bOutputDiscImage != 0;
    settings.strCuePath = bImage ? options.szISOFileName : ScratchCuePath(*pProject);
    // When the image is only the scratch cue file, the job marks it as made just for the burn.
    settings.bImageOnlyForBurn = !bImage;
    if (bBurn)
        settings.pBurnEngine = m_pEngine.get();
    settings.strProjectPath = m_jobHost.GetProjectPath();
    settings.pMenu = m_jobHost.GetDiscMenu();
    settings.fnSelectDefaultMenuTemplate = [this] { return m_jobHost.SelectDefaultMenuTemplate(); };
    settings.pPhotoCache = &GetPhotoCache();
    RunVcdJobDialog(*pProject, std::move(settings), JobView());
}

// Runs a VCD or SVCD job where this program writes the image files to the scratch cue path and
// Nero burns them on the chosen drive.
void CPageBurn::StartNeroVcdJob()
{
    CDVDProject* pProject = ProjectWithAlbums();
    if (!pProject)
        return;
    if (!m_jobHost.SaveProjectBeforeOutput())
        return;
    std::string strDrive;
    CNeroEngine& nero = m_engines.GetNeroEngine();
    const auto fnChooseImage = [this](const std::string&, const std::string&) {
        // The check's callback ignores both strings and asks for a cue save path; a cancel gives
        // an empty string.
        return m_shell.ChooseImageFile(this, false).value_or(std::string());
    };
    if (!GetSelectedNeroDrive(strDrive) || !nero.NeroEngine_CheckCDDisc({strDrive, {}}, m_shell, fnChooseImage))
        return;
    // The job writes the image files; the external engine burns them.
    _RECORDER_OPTIONS_DATA& options = pProject->GetOptionsData()->optRecorderData;
    VcdJobRecord settings;
    settings.strCuePath = ScratchCuePath(*pProject);
    settings.strProjectPath = m_jobHost.GetProjectPath();
    settings.pMenu = m_jobHost.GetDiscMenu();
    settings.fnSelectDefaultMenuTemplate = [this] { return m_jobHost.SelectDefaultMenuTemplate(); };
    settings.pPhotoCache = &GetPhotoCache();
    m_jobAbort.Reset();
    nero.SetAborted(false);
    // The burn copies the drive name. It succeeds only when the Nero call returns nonzero and
    // reports a result of 0.
    const ExternalImageBurn fnBurn =
        [&nero, strDrive](const std::string& strCuePath, const std::function<void(int)>& fnSetPos,
                          const std::function<void(const std::string&)>& fnSetText, std::string& strError) {
            int nResult = -1;
            return nero.NeroEngine_BurnVCDImage(strDrive, strCuePath, fnSetPos, fnSetText, nResult, strError) != 0 &&
                   nResult == 0;
        };
    // Burning is switched off while the dialog runs, so the job itself only writes the image. It
    // is set to 1 afterwards.
    options.bOutputBurnDVD = 0;
    RunVcdJobDialog(*pProject, std::move(settings), JobView(), fnBurn);
    options.bOutputBurnDVD = 1;
}

void CPageBurn::StartVideoJob(bool bBluray)
{
    // The parameters page stores its output folder, synchronously, before the job reads the
    // project.
    ui::SendMessage(m_pParameters, WM_STORE_OUTPUT_FOLDER, 0, 0);
    RunProjectVideoJob(m_jobHost, m_minorSkin, this, bBluray);
}

void CPageBurn::StartWebAlbumJob()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    // The web album page commits its folder, synchronously, before the job starts.
    ui::SendMessage(m_pWebAlbum, WM_COMMIT_WEB_ALBUM_FOLDER, 0, 0);
    RunWebAlbumJobDialog(*pProject, m_webAlbumStyles, ui::WindowHandle(this), JobView());
}
