// CD images of mode-2 sectors written through cdrdao, which takes the cue sheet and its BIN file as
// they are. The burning library's own disc-at-once writing (burn_engine_dao.cpp) stops at mode 2.
#include "burn/burn_engine.h"

#include "core/log.h"
#include "core/process.h"

#include <cstdio>

namespace {

// How long each output read may wait, which is also the longest delay before a cancel is seen.
constexpr uint32_t kReadWaitMs = 200;
// The tool's own program name; cdrdao is looked up on PATH.
constexpr char kCdrdao[] = "cdrdao";

// Hands each complete line of the tool's output to fnLine; cdrdao ends its progress lines with "\r".
template <class OnLine>
void SplitLines(std::string& strPending, const char* pData, size_t cbData, OnLine fnLine)
{
    // For example, pending "Wr" plus new data "ote 1 of 5 MB\rWro" gives the one line "Wrote 1 of
    // 5 MB" and keeps "Wro" for the next call. The empty piece between "\r" and "\n" is skipped.
    strPending.append(pData, cbData);
    size_t nStart = 0;
    for (size_t i = 0; i < strPending.size(); ++i) {
        if (strPending[i] != '\n' && strPending[i] != '\r')
            continue;
        if (i > nStart)
            fnLine(strPending.substr(nStart, i - nStart));
        nStart = i + 1;
    }
    strPending.erase(0, nStart);
}

} // namespace

// Returns an empty list, with a reason, for an unnamed drive or a stdio pseudo-drive. Otherwise,
// with speed 8 and cue file a.cue, the list is: cdrdao write --device ADDRESS -n --speed 8 a.cue.
// A speed of 0 or less leaves out --speed.
std::vector<std::string> CueImageWriteArguments(const std::string& strAddress, const std::string& strCuePath,
                                                int nSpeed, bool bSimulate, std::string& strError)
{
    if (strAddress.empty() || strAddress.rfind("stdio:", 0) == 0) {
        strError = "cdrdao writes CD images to recorders only, not to " +
                   (strAddress.empty() ? std::string("an unnamed drive") : strAddress) + ".";
        return {};
    }
    // -n: no pause before writing; the disc check has been made.
    std::vector<std::string> args{kCdrdao, bSimulate ? "simulate" : "write", "--device", strAddress, "-n"};
    if (nSpeed > 0) {
        args.push_back("--speed");
        args.push_back(std::to_string(nSpeed));
    }
    args.push_back(strCuePath);
    return args;
}

// Accepts lines such as "Wrote 12 of 350 MB"; a negative done count or a total of 0 is rejected.
bool ParseCueWriteProgress(const std::string& strLine, int& nDoneMB, int& nTotalMB)
{
    int nDone = 0, nTotal = 0;
    if (std::sscanf(strLine.c_str(), "Wrote %d of %d MB", &nDone, &nTotal) != 2 || nDone < 0 || nTotal <= 0)
        return false;
    nDoneMB = nDone;
    nTotalMB = nTotal;
    return true;
}

// Reads the tool's output in short waits, so a cancel stops the child within about kReadWaitMs.
// Progress lines go to fnProgress; every other line goes to the log, and the last of them becomes
// the detail of a failure message.
int CBurnEngine::WriteCueImage(const std::string& strCuePath, bool bSimulate, CEvent* pCancel,
                               const CueWriteProgress& fnProgress, std::string& strError)
{
    CProcessOptions options;
    options.argv = CueImageWriteArguments(m_device.strAddress, strCuePath, m_nCDSpeed, bSimulate, strError);
    if (options.argv.empty())
        return 0;
    TheLog().WriteLine("Write CD image: " + FormatCommandLine(options));
    CChildProcess child;
    if (const std::error_code error = child.Start(options)) {
        strError = "cdrdao cannot be started: " + error.message() + ".";
        return 0;
    }
    std::string strPending, strLastLine;
    char buffer[4096];
    for (;;) {
        if (pCancel && pCancel->IsSet()) {
            child.Stop();
            strError = "Writing the disc was cancelled.";
            return 0;
        }
        size_t cbRead = 0;
        const CChildProcess::ReadStatus status = child.ReadOutput(buffer, sizeof buffer, cbRead, kReadWaitMs);
        if (status == CChildProcess::ReadStatus::EndOfOutput || status == CChildProcess::ReadStatus::Failed)
            break;
        if (status != CChildProcess::ReadStatus::Data)
            continue;
        SplitLines(strPending, buffer, cbRead, [&](const std::string& strLine) {
            int nDone = 0, nTotal = 0;
            if (ParseCueWriteProgress(strLine, nDone, nTotal)) {
                if (fnProgress)
                    fnProgress(nDone, nTotal);
                return;
            }
            TheLog().WriteLine("cdrdao: " + strLine);
            strLastLine = strLine;
        });
    }
    // The output has ended, so the wait is for an exiting tool; its exit code alone decides the
    // result.
    child.WaitForExit(WAIT_INFINITE);
    const int nExit = child.ExitCode();
    child.Stop();
    if (nExit == 0)
        return 1;
    strError = "cdrdao could not write the disc (exit status " + std::to_string(nExit) + ")" +
               (strLastLine.empty() ? "." : ": " + strLastLine);
    return 0;
}
