// The process-wide settings of the libraries and the project's static file helpers.
#include "korrin/dvd_project.h"

#include "core/files.h"
#include "core/log.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// One instance, reached only through Settings(), holds every process-wide value below; the
// initialisers are what the getters return until a setter runs, e.g. a preview rate of 15 and the
// extension "qex".
struct ProcessSettings {
    int nOutputType = 0;
    bool bPhotoToVideoMode = false;
    int nVideoEncodeEngine = 0;
    HWND hWndMain = 0;
    uint32_t dwPreviewFrameRate = 15;
    CDVDProject* pProject = nullptr;
    std::string strDefaultMenuTemplate = "19basic.xml";
    std::string strProjectExtName = "qex";
};

// The function-local static is built on the first call, so a getter reached from another file's
// static initialisation still finds the defaults; since C++11 that first construction is
// thread-safe.
ProcessSettings& Settings()
{
    static ProcessSettings settings;
    return settings;
}

// Every random pick of the library (transitions, photo order) draws from the C generator, seeded once
// when the library is loaded.
const bool g_bSeeded = [] {
    // time() counts whole seconds, so the seed differs only between loads made in different
    // seconds.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return true;
}();

} // namespace

std::string CDVDProject::g_m_strYUVDumpPipeName = "zorv_jyx_yuv420_pp";
std::string CDVDProject::g_m_strPCMDumpPipeName = "zorv_jyx_pcm_pp";
std::string CDVDProject::g_m_strMPEG2DumpPipeName = "zorv_jyx_mpeg2enc_pp";
std::string CDVDProject::g_m_strMKISODumpPipeName = "zorv_jyx_mkiso_pp";
std::string CDVDProject::g_m_strAppTempPathBase;

_EmOutputType CDVDProject::GetEmOutputType()
{
    // Photo-to-video mode masks the stored type without overwriting it: while the mode is on the
    // answer is always VideoFile, and the value last given to SetEmOutputType comes back once the
    // mode is turned off.
    return Settings().bPhotoToVideoMode ? _EmOutputType::VideoFile : static_cast<_EmOutputType>(Settings().nOutputType);
}

void CDVDProject::SetEmOutputType(int nType)
{
    // The remainder keeps a non-negative input in 0..5, e.g. 8 stores 2 and 6 stores 0.
    Settings().nOutputType = nType % 6;
}

bool CDVDProject::IsBurnDiscOutputType()
{
    // Goes through GetEmOutputType, so in photo-to-video mode the stored type is ignored and the
    // test is made on VideoFile.
    return IsDiscOutputType(GetEmOutputType());
}

bool CDVDProject::IsRunPhotoToVideoMode()
{
    return Settings().bPhotoToVideoMode;
}

void CDVDProject::SetRunPhotoToVideoMode(bool bOn)
{
    Settings().bPhotoToVideoMode = bOn;
}

_EmVideoEncodeEngine CDVDProject::GetEmVideoEncodeEngine()
{
    return static_cast<_EmVideoEncodeEngine>(Settings().nVideoEncodeEngine);
}

void CDVDProject::SetEmVideoEncodeEngine(int nEngine)
{
    // A non-negative input is folded to 0 or 1, e.g. 3 stores 1.
    Settings().nVideoEncodeEngine = nEngine % 2;
}

HWND CDVDProject::GetGlobalMainHWnd()
{
    return Settings().hWndMain;
}

void CDVDProject::SetGlobalMainHWnd(HWND hWnd)
{
    Settings().hWndMain = hWnd;
}

uint32_t CDVDProject::GetPreviewFrameRate()
{
    return Settings().dwPreviewFrameRate;
}

void CDVDProject::SetPreviewFrameRate(uint32_t dwRate)
{
    Settings().dwPreviewFrameRate = dwRate;
}

CDVDProject* CDVDProject::GetGlobalDVDProject()
{
    return Settings().pProject;
}

void CDVDProject::SetGlobalDVDProject(CDVDProject* pProject)
{
    // A null pointer is ignored, so once a project is set this setter can replace it but never
    // clear it.
    if (pProject)
        Settings().pProject = pProject;
}

const std::string& CDVDProject::GetDefaultDVDMenuTemplate()
{
    return Settings().strDefaultMenuTemplate;
}

void CDVDProject::SetDefaultDVDMenuTemplate(const std::string& strName)
{
    // The name is checked against the file of that name in the "template" folder beside the
    // executable; it becomes the default only if that file exists and is larger than zero bytes,
    // otherwise the previous name stays.
    const std::optional<CFileStatus> status = GetFileStatus(::GetExeFilePath() / "template" / strName);
    if (!strName.empty() && status && status->m_size != 0)
        Settings().strDefaultMenuTemplate = strName;
}

const std::string& CDVDProject::GetProjectExtName()
{
    return Settings().strProjectExtName;
}

void CDVDProject::SetProjectExtName(const std::string& strExt)
{
    if (!strExt.empty())
        Settings().strProjectExtName = strExt;
}

std::string CDVDProject::GetExeFilePath()
{
    return ::GetExeFilePath().string();
}

std::string CDVDProject::GetQJCacheFolderBase()
{
    const CDVDProject* pProject = GetGlobalDVDProject();
    // Empty when no project has been registered through SetGlobalDVDProject.
    return pProject ? pProject->Get_strTempFilePathBase() : std::string();
}

uint32_t CDVDProject::TryGetFileSize(const std::string& strPath, bool bLog)
{
    const std::optional<CFileStatus> status = GetFileStatus(strPath);
    // A missing path and a directory both give 0, the same as an empty file.
    if (!status || (status->m_attribute & kFileAttributeDirectory))
        return 0;
    const uint32_t dwSize = static_cast<uint32_t>(status->m_size);
    if (bLog)
        TheLog().WriteFormat("Get %s File Size %u", strPath.c_str(), dwSize);
    return dwSize;
}

std::string CDVDProject::CheckPathFileName(const std::string& strPath)
{
    std::string strResult = strPath;
    // Each replacement puts one backslash for the two characters and searches for the pair again
    // from the start, so runs shrink step by step: "a///b" becomes "a\/b" under "//", then "a\b"
    // under "\/".
    for (const char* szPair : {"\\\\", "//", "\\/", "/\\"}) {
        // A pair at the very start (a network path) stops the collapsing of this pair altogether.
        for (size_t at = strResult.find(szPair); at != std::string::npos && at > 0; at = strResult.find(szPair))
            strResult = strResult.substr(0, at) + '\\' + strResult.substr(at + 2);
    }
    return strResult;
}

void CDVDProject::FilterFileNameIllegalChar(std::string& strName, char cFill)
{
    // Meant for one name component, so separators are replaced too: "a:b/c" with '_' becomes
    // "a_b_c".
    for (char& c : strName)
        if (std::string_view(":/\\*?\"<>|").find(c) != std::string_view::npos)
            c = cFill;
}

void CDVDProject::FilterPathIllegalChar(std::string& strPath, char cFill)
{
    for (size_t i = 0; i < strPath.size(); ++i) {
        const char c = strPath[i];
        // A colon survives only at index 1, the drive-letter form: "C:\a:b" with '_' becomes
        // "C:\a_b".
        if (std::string_view("*?\"<>|").find(c) != std::string_view::npos || (c == ':' && i != 1))
            strPath[i] = cFill;
    }
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    // Runs before the slashes are unified, so "\/" counts as a pair too; each separator followed
    // by another becomes cFill, e.g. "a///b" turns into "a__/b".
    for (size_t i = 0; i + 1 < strPath.size(); ++i)
        if (isSeparator(strPath[i]) && isSeparator(strPath[i + 1]))
            strPath[i] = cFill;
    for (char& c : strPath)
        if (c == '\\')
            c = '/';
}

bool CDVDProject::Unix2Dos(std::string& strText, size_t nCapacity)
{
    const size_t nLineFeeds = static_cast<size_t>(std::count(strText.begin(), strText.end(), '\n'));
    // Empty text fails; otherwise the capacity must hold the text, one added CR per LF and one
    // more, so "a\nb" (3 characters, one LF) needs at least 5.
    if (strText.empty() || strText.size() + nLineFeeds + 1 > nCapacity)
        return false;
    std::string strResult;
    strResult.reserve(strText.size() + nLineFeeds);
    for (char c : strText) {
        if (c == '\n')
            strResult += '\r';
        strResult += c;
    }
    strText = std::move(strResult);
    return true;
}

bool CDVDProject::Dos2Unix(std::string& strText)
{
    if (strText.empty())
        return false;
    std::string strResult;
    strResult.reserve(strText.size());
    // Only a CR directly before an LF is dropped; a lone CR stays, so "a\r\nb\r" becomes "a\nb\r".
    for (size_t i = 0; i < strText.size(); ++i)
        if (!(strText[i] == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n'))
            strResult += strText[i];
    strText = std::move(strResult);
    return true;
}

void CDVDProject::CreateAllDirectories(const std::string& strPath)
{
    if (const std::error_code error = ::CreateAllDirectories(strPath))
        TheLog().WriteError("Create folder %s error: %s", strPath.c_str(), error.message().c_str());
}

void CDVDProject::RemoveAllDirectories(const std::string& strPath)
{
    if (const std::error_code error = RemoveTree(strPath))
        TheLog().WriteError("Remove folder %s error: %s", strPath.c_str(), error.message().c_str());
}
