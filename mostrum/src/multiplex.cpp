/*
 * Runs mplex, spumux and dvdauthor to their end through RunToolToEnd, then records the exit code
 * and a failure text for each run. A run has failed when its end is described as a failure. With
 * an output file given, a run that ended well but left that file empty has also failed, unless the
 * cancel event stopped it. Only Multiplex posts progress of its own, judged from the output's size
 * against the inputs' sizes; for the DVD compile, the window and range are handed to the runner
 * instead.
 */
#include "mostrum/multiplex.h"

#include "job_commands.h"
#include "mostrum/cmd_encoder.h"
#include "mostrum/tool_run.h"

#include <filesystem>

namespace {

// Rounds of waiting between two looks at the output's size: about a second.
constexpr int kRoundsPerProgress = 5;

uint64_t FileSizeOrZero(const char* pszPath)
{
    std::error_code ec;
    // A missing or unreadable file counts as zero bytes, so the progress and empty-output checks
    // need no error path.
    const uintmax_t nSize = std::filesystem::file_size(pszPath, ec);
    return ec ? 0 : nSize;
}

// How the run failed, unless the cancel event stopped it; with pszOutput, a run that ended well
// but left that file empty failed too.
std::string FailureOf(CCmdEncoder& runner, const char* pszOutput = nullptr)
{
    // A stopped run reports no failure, even if its output is empty.
    if (runner.WasStopped())
        return {};
    const std::string strEnd = runner.DescribeEnd();
    if (strEnd.empty() && pszOutput && FileSizeOrZero(pszOutput) == 0)
        return runner.GetToolName() + " wrote nothing into " + pszOutput;
    return strEnd;
}

} // namespace

void CMultiplex::SetMessageNotify(UINT nMessage, HWND hWnd)
{
    m_nMessage = nMessage;
    m_hNotifyWnd = hWnd;
}

int CMultiplex::Multiplex(const char* pszOutput, const char* pszVideo, const char* pszAudio, int nFormat,
                          CEvent* hCancel, EMMplexVer eBuild)
{
    CCmdOpts command = MultiplexCommand(pszOutput, pszVideo, pszAudio, nFormat, eBuild);
    CCmdEncoder runner;

    const uint64_t nTotal = FileSizeOrZero(pszVideo) + FileSizeOrZero(pszAudio);
    // The nonzero total is what guards the division in the progress step.
    const bool bProgress = hCancel && m_hNotifyWnd && m_nMessage && nTotal > 0;
    int nRound = 0;
    uint32_t nLastPosted = 0;
    const auto fnRound = [&] {
        // The output is only looked at every fifth round.
        if (++nRound % kRoundsPerProgress != 0)
            return;
        const double fShare = static_cast<double>(FileSizeOrZero(pszOutput)) / static_cast<double>(nTotal);
        // Progress is in hundredths of a percent: 3 MB written out of 12 MB of input gives 0.25,
        // which becomes 2500. An output larger than its inputs gives more than 10000.
        const auto nProgress = static_cast<uint32_t>(fShare * 10000 + 0.5);
        if (nProgress != nLastPosted) {
            PostMessage(m_hNotifyWnd, m_nMessage, nProgress, 0);
            nLastPosted = nProgress;
        }
    };
    m_nLastExitCode = RunToolToEnd(runner, command, hCancel, bProgress ? std::function<void()>(fnRound) : nullptr);
    m_strLastFailure = FailureOf(runner, pszOutput);
    // The return value says nothing about the run; the outcome is read from m_nLastExitCode and
    // m_strLastFailure.
    return 0;
}

int CMultiplex::Multiplex_VCD(int, const char* const* files, int, CEvent* hCancel, EMMplexVer eBuild)
{
    // files[1] is the output and files[3] and files[4] are the two inputs; the unnamed int
    // parameters are not read.
    CCmdOpts command = MultiplexVCDCommand(files[1], files[3], files[4], eBuild);
    CCmdEncoder runner;
    m_nLastExitCode = RunToolToEnd(runner, command, hCancel);
    m_strLastFailure = FailureOf(runner, files[1]);
    return 0;
}

int CSubpictureMux::SubPictureMux(int, const char* pszInput, const char* pszOutput, const char* pszControlFile,
                                  CEvent* hCancel)
{
    CCmdOpts command = SubPictureMuxCommand(pszInput, pszOutput, pszControlFile);
    CCmdEncoder runner;
    m_nLastExitCode = RunToolToEnd(runner, command, hCancel);
    m_strLastFailure = FailureOf(runner, pszOutput);
    return 1;
}

int fnDVDCompile(const char* pszControlFile, const char* pszDVDFolder, CEvent* hCancel, UINT nMessage, HWND hWnd,
                 int64_t nTotal, uint32_t dwRange, int bPAL, int* pExitCode, std::string* pFailure)
{
    CCmdOpts command = DVDCompileCommand(pszControlFile, pszDVDFolder, bPAL);
    CCmdEncoder runner;
    runner.SetProgressInfo(hWnd, nMessage);
    runner.SetDVDAuthorProgressParam(nTotal, dwRange);
    const int nExitCode = RunToolToEnd(runner, command, hCancel);
    if (pExitCode)
        *pExitCode = nExitCode;
    if (pFailure)
        *pFailure = FailureOf(runner);
    return 0;
}
