/*
 * Builds a genisoimage command for a finished DVD folder, measures the image it would make in
 * sectors, and then streams that image through a named pipe either to a recorder or into an image
 * file. StarBurnEngine_BuildTree makes the tree: its argv, its sector count and whether it is a
 * data tree. StarBurnEngine_BurnDVD and WriteStarBurnImage both hand that tree to StreamTree,
 * which runs the tool with its output on the pipe and lets a consumer read from it. Progress
 * reaches the job's window as posted messages: percentages through PercentPoster and burn stages
 * through CStarBurnStages. Each failing step yields a readable error string, and an empty string
 * means success.
 */
#include "production/starburn_engine.h"

#include "production/disc_image_writer.h"
#include "production/dvd_iso_command.h"
#include "production/dvd_write_speed.h"
#include "production/starburn_stages.h"

#include "burn/burn_drive.h"
#include "burn/starburn_devices.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "core/process.h"
#include "core/run_folder.h"
#include "core/unique_fd.h"
#include "core/write_all.h"
#include "korrin/dvd_project.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The title-set file names hold two digits, so the scan below stops after set 99 at the latest.
constexpr int kMaxTitleSets = 99;
// How long StreamTree waits for the tool to exit on each poll, in milliseconds, before it checks
// the error and the cancel event again.
constexpr uint32_t kPollMs = 100;

// Only a regular file counts; a directory, or an error from the file system, reads as absent and
// throws nothing.
bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Whether the DVD folder holds the files the data tree needs; false with the missing file's name.
bool CheckVideoFiles(const fs::path& videoTs, std::string& strError)
{
    // add checks one file. A present file passes. A missing required file fails and puts its path
    // into strError. A missing optional file passes.
    const auto add = [&](const std::string& strName, bool bRequired) {
        if (Exists(videoTs / strName))
            return true;
        if (bRequired)
            strError = "DVD file : " + (videoTs / strName).string() + " is missing!";
        return !bRequired;
    };
    // The video manager has a VOB only when the disc has menus.
    if (!add("VIDEO_TS.IFO", true) || !add("VIDEO_TS.VOB", false) || !add("VIDEO_TS.BUP", true))
        return false;
    char name[32];
    // Title sets are scanned from 1 upward, and the first number whose IFO is absent ends the
    // scan. The scan fails there only when set 1 itself is missing.
    for (int n = 1; n <= kMaxTitleSets; ++n) {
        std::snprintf(name, sizeof name, "VTS_%02d_0.IFO", n);
        if (!Exists(videoTs / name)) {
            if (n == 1)
                strError = "DVD file : " + (videoTs / name).string() + " is missing!";
            return n > 1;
        }
        add(name, true);
        // Part 0 is the title set's menu, present only with menus; the titles follow from part 1.
        int nVobs = 0;
        // VOB parts are counted from 0. A missing part 0 is skipped, and the first missing part
        // after it ends the count.
        for (int k = 0;; ++k) {
            std::snprintf(name, sizeof name, "VTS_%02d_%d.VOB", n, k);
            if (Exists(videoTs / name)) {
                add(name, true);
                ++nVobs;
            } else if (k > 0) {
                break;
            }
        }
        // Neither part 0 nor any later part exists, so the error names part 1, the first title
        // part.
        if (nVobs == 0) {
            std::snprintf(name, sizeof name, "VTS_%02d_1.VOB", n);
            strError = "DVD file : " + (videoTs / name).string() + " is missing!";
            return false;
        }
        std::snprintf(name, sizeof name, "VTS_%02d_0.BUP", n);
        // The backup IFO is required for set 1 only. When a later set lacks it, the scan ends
        // there with success.
        if (!add(name, n == 1))
            return false;
        if (!Exists(videoTs / name))
            return true;
    }
    return true;
}

// Adds the volume label and the publisher only when they are set, cut to 32 and 128 characters.
void AddLabels(std::vector<std::string>& argv, const _UDF_OPTIONS_DATA& udf)
{
    if (!udf.szVolumeLabel.empty())
        argv.insert(argv.end(), {"-V", udf.szVolumeLabel.substr(0, 32)});
    if (!udf.szPublisher.empty())
        argv.insert(argv.end(), {"-publisher", udf.szPublisher.substr(0, 128)});
}

// Runs the command to its end; its output, and false when it failed.
bool RunToEnd(const std::vector<std::string>& argv, std::string& strOutput)
{
    // When the start fails, strOutput holds the error's message instead of tool output. Otherwise
    // output is gathered until ReadOutput returns neither Data nor TimedOut, and success rests
    // only on exit code 0.
    CChildProcess tool;
    if (const std::error_code ec = tool.Start({.argv = argv})) {
        strOutput = ec.message();
        return false;
    }
    char buffer[4096];
    size_t got = 0;
    for (;;) {
        const auto status = tool.ReadOutput(buffer, sizeof buffer, got, WAIT_INFINITE);
        if (status == CChildProcess::ReadStatus::Data)
            strOutput.append(buffer, got);
        else if (status != CChildProcess::ReadStatus::TimedOut)
            break;
    }
    tool.WaitForExit(WAIT_INFINITE);
    return tool.ExitCode() == 0;
}

// Runs the tree's command with -print-size placed right after the program name, so the tool
// reports the image size, and stores the number in tree.nSectors.
bool MeasureTree(StarBurnTree& tree, std::string& strError)
{
    std::vector<std::string> argv = tree.argv;
    argv.insert(argv.begin() + 1, "-print-size");
    std::string strOutput;
    const bool bRan = RunToEnd(argv, strOutput);
    const size_t start = strOutput.find_first_of("0123456789");
    const char* const end = strOutput.data() + strOutput.size();
    // The first run of digits in the output is taken as the sector count; for example, output
    // ending in "= 2295104" gives 2295104. A failed run, output without digits or a count of zero
    // fails, with the whole output in strError.
    if (!bRan || start == std::string::npos ||
        std::from_chars(strOutput.data() + start, end, tree.nSectors).ec != std::errc() || tree.nSectors == 0) {
        strError = "genisoimage cannot measure the disc: " + strOutput;
        return false;
    }
    return true;
}

// Streams the tree's image through a new named pipe into fnConsume; the tool is stopped when the
// consumer fails or the cancel event is set. Empty on success, else why not.
std::string StreamTree(const StarBurnTree& tree, const StarBurnJob& job,
                       const std::function<std::string(CNamedPipe& pipe)>& fnConsume)
{
    // The pipe must exist before the tool starts, because the tool's standard output is opened at
    // the pipe's path.
    CNamedPipe pipe;
    if (const std::error_code ec = pipe.Create(job.strPipeName, CNamedPipe::Direction::FromTool))
        return "the image pipe cannot be made: " + ec.message();
    CChildProcess tool;
    if (const std::error_code ec = tool.Start({.argv = tree.argv, .strStdoutPath = pipe.Path().string()}))
        return "genisoimage cannot be started: " + ec.message();
    // Waits without a time limit until the tool opens the pipe, the cancel event is set, or the
    // predicate finds the tool no longer running. Only a connection lets the consumer run.
    const auto connected = pipe.Connect(WAIT_INFINITE, job.pCancel, [&tool] { return !tool.IsRunning(); });
    std::string strError;
    if (connected == CNamedPipe::ConnectResult::Connected)
        strError = fnConsume(pipe);
    else
        strError = job.pCancel && job.pCancel->IsSet() ? "writing was cancelled"
                                                       : "genisoimage ended before writing the image";
    pipe.Close();
    // Polls the tool's exit every kPollMs. While the consumer has failed or the cancel event is
    // set, the tool is stopped on each poll; otherwise it is left to finish.
    while (!tool.WaitForExit(kPollMs))
        if (!strError.empty() || (job.pCancel && job.pCancel->IsSet()))
            tool.Stop();
    tool.Stop(); // reaps it
    // The exit code counts only when nothing failed before it, so the first error found is the one
    // returned.
    if (strError.empty() && tool.ExitCode() != 0)
        strError = "genisoimage failed with exit code " + std::to_string(tool.ExitCode());
    return strError;
}

// Posts the percentage when it changed since the last post.
class PercentPoster {
public:
    // m_nLast starts at 0, so 0% is never posted. With a null window nothing is posted, but the
    // last value is still tracked.
    PercentPoster(HWND hWnd, UINT nMessage) : m_hWnd(hWnd), m_nMessage(nMessage) {}
    void Report(uint64_t nDone, uint64_t nTotal)
    {
        // Integer percent: 1,000,000 of 4,000,000 gives 25. A zero total gives 0 rather than
        // dividing by zero.
        const int nPercent = nTotal > 0 ? static_cast<int>(nDone * 100 / nTotal) : 0;
        if (nPercent != m_nLast && m_hWnd != 0)
            PostMessage(m_hWnd, m_nMessage, static_cast<WPARAM>(nPercent), 0);
        m_nLast = nPercent;
    }

private:
    HWND m_hWnd;
    UINT m_nMessage;
    int m_nLast = 0;
};

} // namespace

// Returns the tree, or null with strError set. Without original or extra files, the command images
// the DVD folder alone. With them, the VIDEO_TS files are checked first, the user's files are
// listed in original.lst in the temp folder, and UDF and Rock Ridge are added. Either way the size
// is measured before the tree is returned, so a returned tree always has a nonzero sector count.
std::unique_ptr<StarBurnTree> StarBurnEngine_BuildTree(CDVDProject& project, const std::string& strDVDFolder,
                                                       const std::string& strTempFolder, std::string& strError)
{
    auto tree = std::make_unique<StarBurnTree>();
    const _UDF_OPTIONS_DATA& udf = project.GetOptionsData()->optUDFData;
    bool bOriginal = false, bExtra = false;
    tree->bDataTree = HasOriginalOrExtraFiles(project, bOriginal, bExtra);
    tree->argv = {"genisoimage", "-quiet", "-dvd-video"};
    if (!tree->bDataTree) {
        AddLabels(tree->argv, udf);
        tree->argv.push_back(strDVDFolder);
        return MeasureTree(*tree, strError) ? std::move(tree) : nullptr;
    }
    // The data tree: the video, then the user's files under the long names that UDF and Rock Ridge keep
    // (the DVD-Video layout leaves Joliet out).
    if (!CheckVideoFiles(fs::path(strDVDFolder) / "VIDEO_TS", strError))
        return nullptr;
    const std::string strList = strTempFolder + "/original.lst";
    if (!WritePathList(project, bOriginal, bExtra, strList, strError))
        return nullptr;
    tree->argv.insert(tree->argv.end(), {"-udf", "-r"});
    AddLabels(tree->argv, udf);
    // With graft points every path on the line is one too, the DVD folder included.
    tree->argv.insert(tree->argv.end(), {"-graft-points", "-path-list", strList, EscapeGraftPoint(strDVDFolder)});
    return MeasureTree(*tree, strError) ? std::move(tree) : nullptr;
}

// Maps the disc type to plus, minus or other media and looks the speed index up for that kind. It
// then lowers the speed to the drive's maximum when the drive reports one, but never lowers
// kHighestDvdSpeed. For example, 8000 KB/s on a drive whose maximum is 5000 gives 5000, and with a
// maximum of 0 the speed stays 8000.
int StarBurnWriteSpeed(int nDiscType, int nSpeedIndex, int nDriveMaxKBs)
{
    EDvdMediaKind eKind = EDvdMediaKind::Other;
    if (nDiscType == kDiscTypeDVDPlusRW || nDiscType == kDiscTypeDVDPlusR)
        eKind = EDvdMediaKind::Plus;
    else if (nDiscType == kDiscTypeDVDR || nDiscType == kDiscTypeDVDRWSequential ||
             nDiscType == kDiscTypeDVDRWOverwrite)
        eKind = EDvdMediaKind::Minus;
    int nSpeed = DvdWriteSpeedOfIndex(eKind, nSpeedIndex);
    if (nSpeed != kHighestDvdSpeed && nDriveMaxKBs > 0 && nSpeed > nDriveMaxKBs)
        nSpeed = nDriveMaxKBs;
    return nSpeed;
}

std::string StarBurnEngine_BurnDVD(CBurnerDeviceList& devices, const StarBurnTree& tree, const StarBurnJob& job)
{
    // Fails before opening any drive when no recorder is selected. The grabber opened next lives
    // until the function returns, and the drive pointer comes from it.
    const StarBurnDevice* pDevice = devices.GetSelected();
    if (pDevice == nullptr)
        return "no recorder is selected";
    std::string strError;
    const auto grabber = devices.OpenGrabber(*pDevice, strError);
    if (!grabber)
        return strError;
    CGrabbedBurnDrive* pDrive = grabber->Drive();
    if (pDrive == nullptr)
        return "the recorder cannot be written";
    const int nDiscType = grabber->GetDiscType();
    const int nMaxWriteKBs = pDrive->GetSpeeds().nMaxWriteKBs;
    const int nSpeed = StarBurnWriteSpeed(nDiscType, job.nSpeedIndex, nMaxWriteKBs);
    // A speed of its own takes only on a drive that tells its speeds (the choice is then held to them).
    TheLog().WriteFormat("Set DVD writting speed : %d kb/s %s", nSpeed,
                         nSpeed == kHighestDvdSpeed || nMaxWriteKBs > 0 ? "successfully" : "failed");
    PercentPoster progress(job.hWnd, WM_STARBURN_PROGRESS);
    CStarBurnStages stages(job.hWnd, nDiscType == kDiscTypeDVDPlusRW);
    // The burn runs inside StreamTree's consumer, so the drive reads the image from the pipe as
    // the tool produces it. A write error returned here makes StreamTree stop the tool.
    strError = StreamTree(tree, job, [&](CNamedPipe& pipe) {
        BurnWriteRequest request;
        request.read = [&pipe](uint8_t* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel) {
            return pipe.Read(pBuffer, cbBuffer, cbRead, pCancel);
        };
        request.nSectors = tree.nSectors;
        request.bSimulate = job.bSimulate;
        // The highest speed is passed as 0 rather than as kHighestDvdSpeed.
        request.nWriteSpeedKBs = nSpeed == kHighestDvdSpeed ? 0 : nSpeed;
        request.pCancel = job.pCancel;
        // Every phase goes to the stage tracker, but percentages are posted only while writing.
        request.progress = [&progress, &stages](BurnPhase phase, uint64_t nDone, uint64_t nTotal) {
            stages.OnPhase(phase);
            if (phase == BurnPhase::Writing)
                progress.Report(nDone, nTotal);
        };
        std::string strWriteError;
        // End receives the write's result before the error string is returned, so an open stage is
        // closed only when the write succeeded.
        stages.End(pDrive->Write(request, strWriteError));
        return strWriteError;
    });
    if (!strError.empty())
        return strError;
    // The disc is ejected only after a complete write, and the finish line is logged only when the
    // eject succeeds. Success is returned either way.
    if (grabber->Eject())
        TheLog().WriteLine("Burn to disc finished!");
    return {};
}

// Writes the image into strPath + ".part" and renames it to strPath only after every byte has
// arrived and the file has closed, so a file at strPath is only ever complete. On any failure the
// part file is removed and the error is returned. The window gets WM_IMAGE_WRITE_BEGIN once the
// file is open and WM_IMAGE_WRITE_END only on success.
std::string WriteStarBurnImage(const StarBurnTree& tree, const std::string& strPath, const StarBurnJob& job)
{
    const std::string strPart = strPath + ".part";
    const CRunPathNote writing(strPart, ERunPath::Leftover); // the next run removes it when this one is killed
    UniqueFd file(::open(strPart.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.IsOpen()) {
        char text[512];
        std::snprintf(text, sizeof text, "Error while creating disc image file: %s, %s=0x%x", strPath.c_str(),
                      tree.bDataTree ? "errcode" : "ErrCode", static_cast<unsigned>(errno));
        return text;
    }
    if (job.hWnd != 0)
        PostMessage(job.hWnd, WM_IMAGE_WRITE_BEGIN, 0, 0);
    PercentPoster progress(job.hWnd, WM_STARBURN_IMAGE_PROGRESS);
    // 2048 bytes per sector, so 1000 sectors are 2,048,000 bytes.
    const uint64_t nTotal = tree.nSectors * 2048;
    std::string strError = StreamTree(tree, job, [&](CNamedPipe& pipe) -> std::string {
        std::vector<uint8_t> buffer(65536);
        uint64_t nDone = 0;
        while (nDone < nTotal) {
            size_t got = 0;
            // Never asks for more than remains, so reading stops at exactly nTotal bytes.
            const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), nTotal - nDone));
            if (const std::error_code ec = pipe.Read(buffer.data(), want, got, job.pCancel))
                return ec == std::errc::operation_canceled ? "writing was cancelled"
                                                           : "reading the image failed: " + ec.message();
            // An end of data before nTotal is an error. For example, 1,024,000 of 2,048,000 bytes
            // reports 500 of 1000 sectors.
            if (got == 0)
                return "the image ended after " + std::to_string(nDone / 2048) + " of " +
                       std::to_string(tree.nSectors) + " sectors";
            if (const std::error_code ec = WriteAll(file.Get(), buffer.data(), got))
                return "WriteFile( " + std::to_string(got) + " ) failed: " + ec.message();
            nDone += got;
            // The last chunk posts nothing, so 100% is never posted; WM_IMAGE_WRITE_END follows
            // instead.
            if (nDone < nTotal)
                progress.Report(nDone, nTotal);
        }
        return {};
    });
    std::error_code ec;
    // The rename runs only after a successful close, and either failure becomes the returned
    // error.
    if (strError.empty() && !(ec = file.Close()))
        fs::rename(strPart, strPath, ec);
    if (strError.empty() && ec)
        strError = "the image file " + strPath + " cannot be written: " + ec.message();
    if (!strError.empty()) {
        fs::remove(strPart, ec);
        return strError;
    }
    if (job.hWnd != 0)
        PostMessage(job.hWnd, WM_IMAGE_WRITE_END, 0, 0);
    return {};
}
