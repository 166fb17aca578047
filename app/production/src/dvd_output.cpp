// The DVD folder as an ISO image: mkisofs measures the image while a second mkisofs lays it out, which
// then streams it, once the size fits the disc, into a named pipe that the recorder engine burns
// (writing the image file beside it when asked), or that the image writer copies into the file when
// nothing is burned.
#include "production/dvd_output.h"

#include "production/burn_prompter.h"
#include "production/disc_checks.h"
#include "production/disc_image_writer.h"
#include "production/dvd_iso_command.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/nero_engine.h"
#include "production/starburn_engine.h"

#include "burn/burn_engine.h"
#include "burn/starburn_devices.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "korrin/dvd_project.h"
#include "mostrum/cmd_encoder.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <algorithm>
#include <filesystem>

namespace {

// A DVD's capacity in 2048-byte sectors when no recorder tells it.
constexpr uint64_t kDVDSectors = 2295000;

// Waits for the tool to end, stopping it when the cancel event is set first.
void WaitForTool(CCmdEncoder& tool, CEvent& cancel)
{
    // Returns at once when the tool ends before a cancel. Otherwise it marks the tool cancelled,
    // stops it and waits without limit, so the tool has ended whenever this returns.
    if (tool.WaitForConsoleTerminateOr(cancel))
        return;
    tool.SetCancelRequested(true);
    tool.StopCmd();
    tool.WaitForConsoleTerminate(WAIT_INFINITE);
}

// The simulate flag the engine gets for the project's "simulate_writing" (1 writes for real), and whether
// a check pass follows the writing pass.
int SimulateFlag(int nSimulateWriting)
{
    // 0 and 2 give 1, and any other value gives 0.
    return nSimulateWriting == 0 || nSimulateWriting == 2 ? 1 : 0;
}

} // namespace

std::string AnotherDiscText(int nDone, int nCopies)
{
    char text[160];
    // Both numbers are zero-padded to two digits: disc 1 of 3 reads "01 of 03".
    std::snprintf(text, sizeof text,
                  "Successfully make disc %02d of %02d.\nPlease insert another disc to continue.Press CANCEL to abort.",
                  nDone, nCopies);
    return text;
}

CDVDOutput::CDVDOutput(CDVDProject& project, CJobControl& control, IBurnPrompter& prompter,
                       const DVDJobSettings& settings, std::string strTempFolder, std::string strDVDFolder)
    : m_project(project), m_control(control), m_prompter(prompter), m_settings(settings),
      m_options(*project.GetOptionsData()), m_strTempFolder(std::move(strTempFolder)),
      m_strDVDFolder(std::move(strDVDFolder))
{}

// A cancel with no text gets the standard cancel text. The text is kept for GetError, and the end
// is returned so callers can write "return End(...)".
EJobEnd CDVDOutput::End(EJobEnd eEnd, std::string strText)
{
    if (eEnd == EJobEnd::Cancelled && strText.empty())
        strText = GetJobEndText(eEnd);
    m_strError = std::move(strText);
    return eEnd;
}

EJobEnd CDVDOutput::Run()
{
    // The external and integrated engines return from inside the switch, so only the recorder and
    // image-only paths reach the path list and mkisofs below.
    switch (m_settings.eWriter) {
    case EDvdWriter::External:
        if (m_settings.pNeroEngine == nullptr || !m_settings.pNeroEngine->IsConnected())
            return End(EJobEnd::Failed, "The external burning engine is not connected.");
        return BurnDvdWithNero(*m_settings.pNeroEngine);
    case EDvdWriter::Integrated:
        if (m_settings.pBurnerDeviceList == nullptr)
            return End(EJobEnd::Failed, "No recorder of the integrated burning engine was chosen.");
        TheLog().WriteLine(" ========= Burn DVD with integrated burning engine ===== ");
        return BurnDvdWithStarBurn(*m_settings.pBurnerDeviceList);
    case EDvdWriter::Recorder:
        if (m_settings.pBurnEngine == nullptr)
            return End(EJobEnd::Failed, "No recorder of the burning engine was chosen.");
        break;
    case EDvdWriter::ImageOnly: break;
    }

    bool bOriginal = false, bExtra = false;
    // The list is written only when the project has original or extra files; otherwise
    // m_strPathList stays empty for MkisoCommand.
    if (HasOriginalOrExtraFiles(m_project, bOriginal, bExtra)) {
        m_strPathList = m_strTempFolder + "/original.lst";
        std::string strError;
        // The user asked for these files on the disc: no disc without them.
        if (!WritePathList(m_project, bOriginal, bExtra, m_strPathList, strError))
            return End(EJobEnd::Failed, "The original and extra files cannot be put on the disc: " + strError + ".");
    }
    if (m_settings.eWriter == EDvdWriter::Recorder)
        return BurnWithScorix(*m_settings.pBurnEngine);
    return WriteImageOnly();
}

bool CDVDOutput::AskForAnotherDisc(int nDone, int nCopies)
{
    const BurnQuestion question{0, AnotherDiscText(nDone, nCopies), "Writing DVD", EBoxIcon::Information,
                                EBoxButtons::OkCancel};
    // Only Ok continues; any other answer ends the copies.
    return m_prompter.Ask(question) == EBoxAnswer::Ok;
}

std::string DvdImageFile(const DVDJobSettings& settings, const _PROJECT_OPTIONS_DATA& options,
                         const std::string& strTempFolder)
{
    const bool bBurnsImageToo = settings.eWriter == EDvdWriter::Recorder || settings.eWriter == EDvdWriter::Integrated;
    // No image file is written when the writer is the external engine, or a burning writer without
    // the image option. Otherwise the settings path wins, then the options' file name, then
    // disc.iso in the temporary folder.
    if (settings.eWriter != EDvdWriter::ImageOnly && !(bBurnsImageToo && options.optRecorderData.bOutputDiscImage))
        return {};
    if (!settings.strIsoPath.empty())
        return settings.strIsoPath;
    if (!options.optRecorderData.szISOFileName.empty())
        return options.optRecorderData.szISOFileName;
    return strTempFolder + "/disc.iso";
}

void CDVDOutput::TakeIsoPath()
{
    m_strIsoPath = DvdImageFile(m_settings, m_options, m_strTempFolder);
}

EJobEnd CDVDOutput::BurnDvdWithStarBurn(CBurnerDeviceList& devices)
{
    _RECORDER_OPTIONS_DATA& recorder = m_options.optRecorderData;
    std::string strError;
    // The file tree is built once and used for every copy and for the image.
    const auto tree = StarBurnEngine_BuildTree(m_project, m_strDVDFolder, m_strTempFolder, strError);
    if (!tree)
        return End(EJobEnd::Failed, "Error while creating dvd video file system.\n" + strError);
    StarBurnJob job{m_control.m_hNotifyWnd.load(), &m_control.CancelEvent(), recorder.nSimulateWriting == 0,
                    recorder.nSpeed, CDVDProject::g_m_strMKISODumpPipeName};
    if (recorder.bOutputBurnDVD) {
        // At least one copy; the count is stored back into the project options.
        recorder.nCopies = std::max(recorder.nCopies, 1);
        for (int k = 0; k < recorder.nCopies; ++k) {
            // Set again before each pass, from the simulate option.
            job.bSimulate = recorder.nSimulateWriting == 0;
            strError = StarBurnEngine_BurnDVD(devices, *tree, job);
            // Cancel is checked before the error, so a cancelled burn is not reported as a
            // failure.
            if (m_control.IsCancelled())
                return End(EJobEnd::Cancelled);
            if (!strError.empty())
                return End(EJobEnd::Failed, "Burn Disc Error, Please take another disc to have a try.\n" + strError);
            // After each copy but the last, the user is asked for a new disc and it is checked; a
            // refusal ends the copies, but the job still finishes.
            if (k + 1 < recorder.nCopies &&
                (!AskForAnotherDisc(k + 1, recorder.nCopies) ||
                 !StarBurnEngine_CheckDVDDisc(&devices, recorder.nSimulateWriting, m_prompter)))
                break;
        }
    }
    // The image is written after all burning, from the same tree.
    if (recorder.bOutputDiscImage) {
        TakeIsoPath();
        strError = WriteStarBurnImage(*tree, m_strIsoPath, job);
        if (m_control.IsCancelled())
            return End(EJobEnd::Cancelled);
        if (!strError.empty())
            return End(EJobEnd::Failed, strError);
    }
    return EJobEnd::Finished;
}

EJobEnd CDVDOutput::BurnDvdWithNero(CNeroEngine& nero)
{
    _RECORDER_OPTIONS_DATA& recorder = m_options.optRecorderData;
    recorder.nCopies = std::max(recorder.nCopies, 1);
    CEvent& cancel = m_control.CancelEvent();
    NeroBurnProgress progress;
    // The library polls this to learn of a cancel through the job's cancel event.
    progress.fnAborted = [&cancel] { return cancel.IsSet(); };
    progress.fnLogLine = [](const std::string& strLine) { TheLog().WriteLine(strLine); };
    for (int k = 0; k < recorder.nCopies; ++k) {
        std::string strError;
        const int nResult =
            nero.NeroEngine_BurnDVDFolder(m_project, m_settings.strNeroDevice, m_strDVDFolder, progress, strError);
        if (m_control.IsCancelled())
            return End(EJobEnd::Cancelled);
        // The library's result decides, not only the log.
        if (nResult != 0)
            return End(EJobEnd::Failed, "Burning the disc failed: " + strError);
        if (k + 1 < recorder.nCopies && !AskForAnotherDisc(k + 1, recorder.nCopies))
            break;
    }
    return EJobEnd::Finished;
}

EJobEnd CDVDOutput::WriteImageOnly()
{
    TakeIsoPath();
    // No engine, an image file and no simulation: the pipe feeds only the image writer.
    return WritePass(nullptr, true, 0);
}

EJobEnd CDVDOutput::BurnWithScorix(CBurnEngine& engine)
{
    _RECORDER_OPTIONS_DATA& recorder = m_options.optRecorderData;
    const bool bImageFile = recorder.bOutputDiscImage != 0;
    if (bImageFile)
        TakeIsoPath();
    TheLog().WriteLine(" ========= Burn DVD with Brevanta burning engine ===== ");
    recorder.nCopies = std::max(recorder.nCopies, 1);
    char szBurner[CBurnEngine::kBurnerNameSize] = "";
    engine.GetWorkingBurnerName(szBurner);
    TheLog().WriteFormat("DVD Burner : %s", szBurner);
    TheLog().WriteFormat("\toptRecorderData.nCopies = %d", recorder.nCopies);
    TheLog().WriteFormat("\toptRecorderData.nSimulateWriting = %d", recorder.nSimulateWriting);
    for (int k = 0; k < recorder.nCopies; ++k) {
        const bool bCheckPass = recorder.nSimulateWriting == 2;
        const EJobEnd eEnd =
            WritePass(&engine, bImageFile && !m_bFirstBurnDone, SimulateFlag(recorder.nSimulateWriting));
        if (eEnd != EJobEnd::Finished)
            return eEnd;
        m_bFirstBurnDone = true;
        // With simulate option 2 the disc is ejected and reloaded, then checked; if the check
        // fails the job ends as cancelled.
        if (bCheckPass) {
            engine.LoadUnload(1);
            if (!BurnEngine_CheckDVDDisc(&engine, recorder.nSimulateWriting, m_prompter))
                return End(EJobEnd::Cancelled);
        }
        if (k + 1 < recorder.nCopies && (!AskForAnotherDisc(k + 1, recorder.nCopies) ||
                                         !BurnEngine_CheckDVDDisc(&engine, recorder.nSimulateWriting, m_prompter)))
            break;
    }
    TheLog().WriteLine("Burn to disc finished!");
    return EJobEnd::Finished;
}

EJobEnd CDVDOutput::WritePass(CBurnEngine* pEngine, bool bImageFile, int bSimulate)
{
    CEvent& cancel = m_control.CancelEvent();
    const _RECORDER_OPTIONS_DATA& recorder = m_options.optRecorderData;
    // The image pass lays the image out while the size pass measures it, and waits on the full pipe
    // until the size has been checked against the disc: nothing is read before then.
    CCmdEncoder measure;
    // The last argument makes this the size-only command, so it measures the image without writing
    // it.
    CMkisoOpts sizeCommand = MkisoCommand(m_options.optUDFData, m_strDVDFolder, m_strPathList, true);
    if (!measure.Open(sizeCommand, 1))
        return End(EJobEnd::Failed, "Error while making iso file: mkisofs cannot be started.");
    CNamedPipe pipe;
    if (const std::error_code ec =
            pipe.Create(CDVDProject::g_m_strMKISODumpPipeName, CNamedPipe::Direction::FromTool)) {
        TheLog().WriteError("CreateNamedPipe for mkiso failed: %s", ec.message().c_str());
        return End(EJobEnd::Failed, "Error while making iso file.");
    }
    // Stopped (by its destructor) on every way out before the writer takes the image.
    CCmdEncoder mkisofs;
    mkisofs.SetProgressInfo(m_control.m_hNotifyWnd.load(), WM_MKISO_PROGRESS);
    CMkisoOpts command = MkisoCommand(m_options.optUDFData, m_strDVDFolder, m_strPathList, false);
    // The laying-out mkisofs writes its image into the named pipe.
    command.AddPath(1, ">", pipe.Path().string());
    if (!mkisofs.Open(command, 1))
        return End(EJobEnd::Failed, "Error while making iso file: mkisofs cannot be started.");
    WaitForTool(measure, cancel);
    if (m_control.IsCancelled())
        return End(EJobEnd::Cancelled);
    // A zero size counts as a failure, as does a non-zero exit code.
    const uint64_t nSectors = measure.GetMkISOPrintSize();
    if (measure.GetExternalProcessExitCode() != 0 || nSectors == 0)
        return End(EJobEnd::Failed, WithToolEnd("Error while making iso file: mkisofs cannot measure the DVD folder.",
                                                measure.DescribeEnd()));
    TheLog().WriteFormat("OnMkisoSize: size = %llu", static_cast<unsigned long long>(nSectors));
    // The default capacity is used when there is no engine or the disc space cannot be read.
    uint64_t nCapacity = kDVDSectors;
    if (pEngine != nullptr && !pEngine->ReadDiscSpace(pEngine->GetDevice(), nCapacity))
        nCapacity = kDVDSectors;
    // The image must be smaller than the capacity. The message gives both sizes in MB: 2295000
    // sectors >> 9 = 4482.
    if (nSectors >= nCapacity)
        return End(EJobEnd::Failed, FillPlaceholders(LoadLangString(IDS_VCD_DISC_TOO_SMALL),
                                                     {std::to_string(nCapacity >> 9), std::to_string(nSectors >> 9)}));
    // Waits until mkisofs opens the pipe, the cancel event is set, or mkisofs ends, whichever
    // comes first.
    const auto result = pipe.Connect(WAIT_INFINITE, &cancel, [&] { return !mkisofs.IsChildRunning(); });
    if (result != CNamedPipe::ConnectResult::Connected) {
        WaitForTool(mkisofs, cancel);
        if (m_control.IsCancelled())
            return End(EJobEnd::Cancelled);
        return End(EJobEnd::Failed, WithToolEnd("Error while making iso file: mkisofs ended before writing the image.",
                                                mkisofs.DescribeEnd()));
    }
    if (const HWND hWnd = m_control.m_hNotifyWnd.load())
        PostMessage(hWnd, WM_MKISO_SIZE, nSectors, 0);

    CEvent& done = m_control.WorkerEvent(EJobWorker::StreamSink);
    // Reset before the writer starts, so a set left over from an earlier pass cannot end the wait
    // below.
    done.Reset();
    m_control.m_nWaitCount = 2;
    // No thread of ours runs mkisofs: the writer is all to wait for.
    m_control.WorkerEvent(EJobWorker::StreamSource).Set();
    CDiscImageWriter writer;
    if (pEngine != nullptr) {
        pEngine->SetNotifyEvent(&cancel, &done);
        pEngine->SetNotifyWnd(m_control.m_hNotifyWnd.load());
        pEngine->SetPaddingDVD(m_settings.bPaddingDVD ? 1 : 0);
        pEngine->SetDVDWriteSpeed(recorder.nSpeed);
        if (bImageFile)
            pEngine->Burn(&pipe, nSectors, m_strIsoPath, 1, bSimulate, 1);
        else
            pEngine->Burn(&pipe, nSectors, bSimulate, 1);
    } else {
        writer.SetDiscImageFileName(m_strIsoPath);
        writer.SetNotifyEvent(&cancel, &done);
        writer.SetNotifyWnd(m_control.m_hNotifyWnd.load());
        writer.Write(&pipe, nSectors, 1);
    }
    // Returns when the engine or the image writer sets the done event given to it above.
    done.Wait();
    pipe.Close();
    const std::string strWriteError =
        pEngine != nullptr ? pEngine->GetLastBurnError() : m_strIsoPath + ": " + writer.GetLastError().message();
    const bool bWriteFailed = pEngine != nullptr ? !strWriteError.empty() : bool(writer.GetLastError());
    if (bWriteFailed && !cancel.IsSet())
        mkisofs.StopCmd(); // nobody reads the image any more
    // mkisofs must have ended before its exit code is read and before the pipe's owner returns.
    WaitForTool(mkisofs, cancel);
    m_control.m_nWaitCount = 0;
    // Cancel is checked before the write result, so a cancelled pass is not reported as a failure.
    if (m_control.IsCancelled())
        return End(EJobEnd::Cancelled);
    if (bWriteFailed)
        return End(EJobEnd::Failed,
                   (pEngine != nullptr ? "Burning the disc failed: " : "Error while making iso file in mkiso: ") +
                       strWriteError);
    // The tool's exit code is checked last, after the writer succeeded.
    if (mkisofs.GetExternalProcessExitCode() != 0)
        return End(EJobEnd::Failed, WithToolEnd("Error while making iso file in mkiso.", mkisofs.DescribeEnd()));
    return EJobEnd::Finished;
}
