// The decisions the burn view makes when the user starts an output job, as functions of what the view
// passes: the burn button's re-entry guard, the temporary drive's space, the output targets and the
// image path, and the burning engine a VCD or SVCD needs.
#pragma once

#include <cstdint>
#include <string>

class CQRXSingleFlag;
struct _RECORDER_OPTIONS_DATA;

// Holds the burn button's flag for the handler's whole run, including the job dialog's. A press while a
// job it started still runs finds the flag held: that press is logged with the count and does nothing.
class CBurnWriteGuard {
public:
    explicit CBurnWriteGuard(CQRXSingleFlag& flag);
    ~CBurnWriteGuard();
    CBurnWriteGuard(const CBurnWriteGuard&) = delete;
    CBurnWriteGuard& operator=(const CBurnWriteGuard&) = delete;

    // The flag's count on entry; from 2 on the handler was entered again.
    int GetCount() const { return m_nCount; }
    bool IsReentered() const { return m_nCount >= 2; }

private:
    CQRXSingleFlag& m_flag;
    int m_nCount;
};

// Whether the temporary drive's free space is too small for the job: three times the output size
// estimate, with a tenth more, above the free megabytes.
bool NeedsDiskSpaceWarning(uint64_t nFreeBytes, uint64_t nEstimateMB);

// The image path as typed, made valid: the folder part cleaned (and made absolute below the home folder)
// and created, the file name cleaned. False, with the reason, when the folder cannot be made.
bool NormalizeImagePath(std::string& strPath, std::string& strError);

// Whether the name ends in ".cue" in any case.
bool HasCueExtension(const std::string& strPath);
// The BIN file beside the cue sheet: the same path, its extension replaced.
std::string GetBinPathOfCue(const std::string& strCuePath);

enum class EImageKind { DvdIso, VcdCue };

// Checks the output targets and the typed image path for a disc job and copies the path, made valid,
// into the options. 0 when the job may start; otherwise the string id of the refusal (136 no target,
// 140 no image path, 57405 a cue sheet without ".cue"), or 1 when the image's folder cannot be made
// (strError says why). strImagePath is given back made valid, for the view's edit.
uint32_t CheckOutputTargets(_RECORDER_OPTIONS_DATA& recorder, std::string& strImagePath, EImageKind eKind,
                            std::string& strError);
