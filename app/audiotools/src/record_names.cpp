/*
 * Builds the sound recorder's paths: folders are given a trailing separator, free
 * "record_NNNNN.wav" names are found by checking files on disk, and a typed name is split, cleaned
 * and completed.
 */
#include "audiotools/record_names.h"

#include "core/nocase.h"

#include "korrin/dvd_project.h"
#include "shellcore/shell_paths.h"

#include <cstdio>
#include <filesystem>

namespace timeline {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string Trimmed(const std::string& strText)
{
    // Only spaces and tabs are trimmed. A text made only of them becomes empty.
    const size_t nFirst = strText.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return {};
    return strText.substr(nFirst, strText.find_last_not_of(" \t") - nFirst + 1);
}

} // namespace

std::string WithTrailingSeparator(const std::string& strFolder)
{
    // Only a missing separator is added. "a/" and "a\" stay as they are, and "a" becomes "a/".
    return strFolder.empty() || IsSeparator(strFolder.back()) ? strFolder : strFolder + "/";
}

std::string DefaultRecordFolder()
{
    return WithTrailingSeparator(GetCurrentTempFilePathBase()) + "Audio/";
}

std::string FirstFreeRecordName(const std::string& strFolder)
{
    const std::string strBase = WithTrailingSeparator(strFolder);
    // The search has no upper limit. If record_00001.wav and record_00002.wav exist, the result is
    // record_00003.wav. Numbers above 99999 just print more digits.
    for (int n = 1;; ++n) {
        char szName[32];
        std::snprintf(szName, sizeof szName, "record_%05d.wav", n);
        std::error_code error;
        // The error_code overload returns false when the check fails, so such a name is also taken
        // as free.
        if (!std::filesystem::exists(strBase + szName, error))
            return strBase + szName;
    }
}

std::string FolderPart(const std::string& strPath)
{
    const size_t nSep = strPath.find_last_of("/\\");
    return nSep == std::string::npos ? std::string() : strPath.substr(0, nSep + 1);
}

std::string WithWavExtension(const std::string& strName)
{
    const bool bWav = strName.size() >= 3 && EqualNoCase(std::string_view(strName).substr(strName.size() - 3), "wav");
    return bWav ? strName : strName + ".wav";
}

std::string PrepareRecordPath(const std::string& strTyped)
{
    const std::string strText = Trimmed(strTyped);
    std::string strFolder = FolderPart(strText);
    // The file name is whatever follows the last separator. " C:/rec/take " gives folder "C:/rec/"
    // and name "take", which becomes "C:/rec/take.wav".
    std::string strName = strText.substr(strFolder.size());
    if (strFolder.empty())
        strFolder = DefaultRecordFolder();
    CDVDProject::FilterPathIllegalChar(strFolder, '_');
    // Created before any name is returned, so the recorder and the save dialog can use the folder
    // at once.
    CDVDProject::CreateAllDirectories(strFolder);
    if (strName.empty())
        return FirstFreeRecordName(strFolder);
    // ".wav" is added before the name is cleaned of characters a file name may not hold.
    strName = WithWavExtension(strName);
    CDVDProject::FilterFileNameIllegalChar(strName, '_');
    return WithTrailingSeparator(strFolder) + strName;
}

} // namespace timeline
