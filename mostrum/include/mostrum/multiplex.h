// The jobs that finish the encoders' work, each running its tool on the caller's thread until it ends
// (or until the caller's cancel event, when one is given): mplex joins video and audio into a program
// stream, spumux adds a subpicture stream, dvdauthor builds a DVD-Video folder.
//
// Their results are the constants the callers expect; whether the tool succeeded is its exit code,
// which is logged and can be asked for: 0 for success, 128 + the signal number when the cancel event
// stopped it, -1 when it could not be started.
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <cstdint>
#include <string>

// The multiplexer build: First runs "mplex", Second "mplex_1" (the same mplex here). The DVD job
// multiplexes again with Second when the first result is missing.
enum class EMMplexVer { First = 0, Second = 1 };

// The DVD job's message for multiplexing and dvdauthor progress, in ten-thousandths.
constexpr UINT WM_DVD_COMPILE_PROGRESS = 4534;

class CMultiplex {
public:
    CMultiplex() = default;
    virtual ~CMultiplex() = default;

    // Progress while multiplexing: the output's size in ten-thousandths of the two inputs' size,
    // posted about once a second when it changed, and only in runs with a cancel event.
    void SetMessageNotify(UINT nMessage, HWND hWnd);

    // Multiplexes video and audio into the output with the target format code of the encoders (DVD
    // for any unknown code). Waits for mplex without a limit when hCancel is null. Returns 0.
    int Multiplex(const char* pszOutput, const char* pszVideo, const char* pszAudio, int nFormat, CEvent* hCancel,
                  EMMplexVer eBuild);
    // A VCD still: files[1] is the output, files[3] and files[4] the two inputs; the other entries and
    // the counts are not used (the menu encoder passes five entries). Returns 0.
    int Multiplex_VCD(int nCount, const char* const* files, int nValue, CEvent* hCancel, EMMplexVer eBuild);

    // The exit code of the last run's mplex.
    int GetLastExitCode() const { return m_nLastExitCode; }
    // How the last run's mplex failed, in its words (CCmdEncoder::DescribeEnd), or that it wrote
    // nothing into the output; empty when it wrote the output or was stopped by the cancel event.
    const std::string& GetLastFailure() const { return m_strLastFailure; }

private:
    UINT m_nMessage = 0;
    HWND m_hNotifyWnd = 0;
    int m_nLastExitCode = -1;
    std::string m_strLastFailure;
};

class CSubpictureMux {
public:
    CSubpictureMux() = default;
    virtual ~CSubpictureMux() = default;

    // spumux with the control file reads the input program stream and writes the output with the
    // subpictures added. The first argument is not used (callers pass 1). Returns 1.
    int SubPictureMux(int nMode, const char* pszInput, const char* pszOutput, const char* pszControlFile,
                      CEvent* hCancel);

    int GetLastExitCode() const { return m_nLastExitCode; }
    // How the last run's spumux failed, as CMultiplex::GetLastFailure.
    const std::string& GetLastFailure() const { return m_strLastFailure; }

private:
    int m_nLastExitCode = -1;
    std::string m_strLastFailure;
};

// dvdauthor builds the DVD folder from the control file. Progress goes to hWnd as nMessage in
// ten-thousandths of nTotal, the expected folder size in bytes; dwRange is kept with it by the runner.
// bPAL gives dvdauthor the TV standard for a disc without menus. The exit code goes to *pExitCode and
// how dvdauthor failed, in its words (empty when it did not), to *pFailure when given. Returns 0.
int fnDVDCompile(const char* pszControlFile, const char* pszDVDFolder, CEvent* hCancel, UINT nMessage, HWND hWnd,
                 int64_t nTotal, uint32_t dwRange, int bPAL, int* pExitCode = nullptr, std::string* pFailure = nullptr);
