// The runner every tool of the system goes through: it knows which tool it started, logs that tool's
// output where it is worth keeping, and turns the tool's progress lines into posted window messages.
#pragma once

#include "core/messages.h"
#include "mostrum/redirector.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class CLineAssembler;
class CMEncoderOutput;

class CCmdEncoder : public CRedirector {
public:
    // The tools whose output has a meaning here; None for any other (tsMuxeR, "mplex_1").
    enum class EToolKind { None, FFMpeg, Mkisofs, Mpeg2Enc, Mplex, Spumux, DVDAuthor, MEncoder };

    CCmdEncoder();
    ~CCmdEncoder() override;

    // Takes the tool kind from the command's tool (a tool without a kind leaves it as it was), logs the
    // command line and starts the run. bParse 0 switches progress reading off; the output of mplex,
    // spumux and dvdauthor is logged all the same. 1 when the tool started.
    int Open(CCmdOpts& command, int bParse);
    void Close() override;

    // Where progress goes: hWnd 0 posts nothing. May be called while the tool runs.
    void SetProgressInfo(HWND hWnd, UINT nMessage);
    // The same, keeping a base and a range for the caller's display; the posted values are the tool's
    // own figures all the same.
    void SetProgressInfo(HWND hWnd, int nBase, int nRange, UINT nMessage);
    int GetProgressBase() const { return m_nProgressBase.load(); }
    int GetProgressRange() const { return m_nProgressRange.load(); }
    // The expected size of the DVD folder in bytes, so that dvdauthor's progress is in ten-thousandths
    // of it, and a range kept for the caller's display (the posted values are not scaled by it).
    void SetDVDAuthorProgressParam(int64_t nTotal, uint32_t dwRange);
    uint32_t GetDVDAuthorProgressRange() const { return m_dwDVDAuthorRange.load(); }
    // The image size in 2048-byte sectors that the last "-print-size" run of mkisofs reported.
    uint64_t GetMkISOPrintSize() const { return m_nPrintSize.load(); }

    // Every line of the output of a tool without a kind (tsMuxeR) goes to the log, which otherwise
    // keeps none of it: what the tool says when it fails must reach the log.
    void SetLogOutput(bool bLog) { m_bLogOutput = bLog; }
    // A caller sets this before StopCmd so that it can tell a cancelled run from a failed one.
    void SetCancelRequested(bool bCancel) { m_bCancelRequested = bCancel; }
    bool IsCancelRequested() const { return m_bCancelRequested.load(); }

    // mencoder: 1 once its output was read (with parsing on).
    int GetOutputSeen() const { return m_bOutputSeen.load(); }
    // mencoder: 1 once it printed "Exiting...", giving up; its error line (from the line end before it)
    // then, empty when none could be told. Both stay until the runner goes.
    int GetErrorFlag() const { return m_bError.load(); }
    std::string GetErrorText() const;

    EToolKind GetToolKind() const { return m_eKind; }
    // The tool of the last Open.
    std::string GetToolName() const;

    // How the last run ended, as a job tells why it failed: empty when the tool ended well or still
    // runs; else "<tool> ended with exit code N, saying: "<line>" ..." with the last lines it wrote
    // that were no progress figures (and the runner's own complaints), "<tool> ended with exit code N
    // without a word", or "<tool> could not be started" with the runner's reason. Kept until the next
    // Open.
    std::string DescribeEnd();

protected:
    void WriteStdOut(std::string_view chunk) override;
    void OnOutputEnd() override;
    // Logs "[ERROR WHEN <tool>] <text>" as an error line.
    void WriteStdError(const char* pszText) override;

    // One parser a tool. mencoder's reads the chunks as they come, the others whole lines of output;
    // these tell whether the line was a progress figure.
    void ParseMEncoderOutput(std::string_view chunk);
    bool ParseFFMpegOutput(std::string_view line);
    bool ParseMkisoSizeOutput(std::string_view line);
    bool ParseMkisoOutput(std::string_view line);
    bool ParseMpeg2EncOutput(std::string_view line);
    bool ParseDVDAuthorOutput(std::string_view line);

private:
    void HandleLine(std::string_view line);
    // Keeps the line among the last words of the run.
    void RememberWords(std::string_view line);
    void Post(WPARAM wParam, LPARAM lParam);
    const char* Tag() const;

    EToolKind m_eKind = EToolKind::None;
    bool m_bParse = false;
    bool m_bPrintSizeMode = false;
    std::atomic<bool> m_bLogOutput{false};
    std::atomic<bool> m_bCancelRequested{false};
    std::atomic<HWND> m_hNotifyWnd{0};
    std::atomic<UINT> m_nMessage{0x400}; // WM_USER
    std::atomic<uint64_t> m_nPrintSize{0};
    std::atomic<int64_t> m_nDVDAuthorTotal{0};
    std::atomic<uint32_t> m_dwDVDAuthorRange{0};
    std::atomic<int> m_nProgressBase{0};
    std::atomic<int> m_nProgressRange{0};
    std::atomic<int> m_bOutputSeen{0};
    std::atomic<int> m_bError{0};
    mutable std::mutex m_errorLock; // the error text and the last words are written on the reader thread
    std::string m_strErrorText;
    std::deque<std::string> m_lastWords;
    std::string m_strTool;
    std::unique_ptr<CLineAssembler> m_pLines;
    std::unique_ptr<CMEncoderOutput> m_pMEncoder;
};
