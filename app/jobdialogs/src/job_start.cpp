/*
 * Checks made before a burn or image job starts: a guard counting entries into the burn/write
 * handler, a free-space test, and checking and preparing the disc-image path. CheckOutputTargets
 * ties the path helpers together. It returns 0 to go on, a string id to show, or 1 with strError
 * filled in.
 */
#include "jobdialogs/job_start.h"

#include "core/log.h"
#include "core/nocase.h"
#include "korrin/dvd_project.h"
#include "korrin/single_flag.h"
#include "shellcore/app_settings.h"
#include "shellcore/file_names.h"
#include "shellcore/string_table.h"
#include "ui/shared_utils.h"

#include <filesystem>
#include <system_error>

// EnterSingle's count is kept, and the destructor's ExitSingle pairs with it on every exit from
// the scope.
CBurnWriteGuard::CBurnWriteGuard(CQRXSingleFlag& flag) : m_flag(flag), m_nCount(flag.EnterSingle())
{
    if (IsReentered())
        TheLog().WriteError("Enter %d times repeatly in OnButtonBurnWrite()!", m_nCount);
}

CBurnWriteGuard::~CBurnWriteGuard()
{
    m_flag.ExitSingle();
}

bool NeedsDiskSpaceWarning(uint64_t nFreeBytes, uint64_t nEstimateMB)
{
    // Integer division drops partial megabytes. With 303 MB estimated, 999 MB free warns (9999 >
    // 9990) and 1000 MB doesn't (9999 > 10000 fails).
    const uint64_t nFreeMB = nFreeBytes / 1024 / 1024;
    // In tenths of a megabyte, so that 3 x 303 x 1.1 = 999.9 is exact.
    return nEstimateMB * 33 > nFreeMB * 10;
}

bool NormalizeImagePath(std::string& strPath, std::string& strError)
{
    const size_t nSlash = strPath.find_last_of("/\\");
    // A bare file name is left as it is, and no folder is made.
    if (nSlash == std::string::npos)
        return true;
    std::string strFolder = strPath.substr(0, nSlash);
    std::string strFile = strPath.substr(nSlash + 1);
    SanitizePathName(strFolder, '_', true);
    SanitizeFileName(strFile, '_');
    std::error_code ec;
    // Fails through ec rather than by throwing; a folder that already exists is no error.
    std::filesystem::create_directories(strFolder, ec);
    if (ec) {
        strError = "The folder " + strFolder + " cannot be made: " + ec.message();
        return false;
    }
    // Rejoined with '/' whichever separator was found.
    strPath = strFolder + "/" + strFile;
    return true;
}

bool HasCueExtension(const std::string& strPath)
{
    // The comparison ignores case, so Out.CUE passes.
    return strPath.size() >= 4 && EqualNoCase(std::string_view(strPath).substr(strPath.size() - 4), ".cue");
}

std::string GetBinPathOfCue(const std::string& strCuePath)
{
    return std::filesystem::path(strCuePath).replace_extension(".bin").string();
}

uint32_t CheckOutputTargets(_RECORDER_OPTIONS_DATA& recorder, std::string& strImagePath, EImageKind eKind,
                            std::string& strError)
{
    if (!recorder.bOutputBurnDVD && !recorder.bOutputDiscImage) {
        TheLog().WriteLine("Burning parameters error.");
        return IDS_CHOOSE_OUTPUT;
    }
    // Burning only, so no image path is needed.
    if (!recorder.bOutputDiscImage)
        return 0;
    if (strImagePath.empty()) {
        TheLog().WriteLine("ISO file name error.");
        return IDS_IMAGE_NAME_MISSING;
    }
    if (!NormalizeImagePath(strImagePath, strError))
        return 1;
    if (eKind == EImageKind::VcdCue && !HasCueExtension(strImagePath))
        return IDS_CUE_NAME_INVALID;
    recorder.szISOFileName = strImagePath;
    return 0;
}
