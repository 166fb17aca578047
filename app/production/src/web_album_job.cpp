#include "production/web_album_job.h"

#include "production/job_control.h"
#include "production/job_output_folder.h"
#include "production/web_album_style_list.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "korrin/single_flag.h"
#include "shellcore/file_names.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

CQRXSingleFlag& JobFlag()
{
    static CQRXSingleFlag flag("WebAlbumEncode");
    return flag;
}

} // namespace

CWebAlbumJob::CWebAlbumJob(CDVDProject& project, CJobControl& control, CWebAlbumStyleList& styles,
                           IWebAlbumPrompter& prompter)
    : m_project(project), m_control(control), m_styles(styles), m_prompter(prompter)
{}

void CWebAlbumJob::Post(UINT nMessage, WPARAM wParam) const
{
    if (const HWND hWnd = m_control.m_hNotifyWnd.load())
        PostMessage(hWnd, nMessage, wParam, 0);
}

int CWebAlbumJob::EncodeAlbum(CDVDAlbumImage& album)
{
    TheLog().WriteLine("Encoding web album file begin...");
    const fs::path folder = fs::path(m_styles.GetOutputFolder()) / "WebAlbum";
    std::string strName = album.Get_strAlbumName();
    SanitizeFileName(strName, '_');
    // "." and ".." would name the folder itself or its parent.
    if (strName.empty() || strName.find_first_not_of('.') == std::string::npos)
        strName = "_";
    fs::path path = folder / strName;
    std::error_code ec;
    for (int n = 1; fs::is_directory(path, ec) || fs::is_symlink(path, ec); ++n) {
        char szSuffix[16];
        std::snprintf(szSuffix, sizeof szSuffix, "-%04d", n);
        path = folder / (strName + szSuffix);
    }
    m_made.Note(folder);
    // Only a folder this run made is its to take away again; one that came since the name was found free
    // is another's.
    if (!fs::create_directories(path, ec) && !ec)
        ec = std::make_error_code(std::errc::file_exists);
    if (ec) {
        m_errors.push_back("Cannot create " + path.string() + ": " + ec.message());
        m_prompter.ShowError(m_errors.back());
        return 0;
    }
    m_madeAlbums.push_back(path);

    CWebAlbumGenerator settings;
    m_styles.FillSettings(settings);
    settings.m_hNotifyWnd = m_control.m_hNotifyWnd.load();
    settings.m_strOutputFolder = path.string();
    settings.m_pAlbum = &album;
    settings.m_strTitle = album.Get_strAlbumName();
    settings.m_pCancelEvent = &m_control.CancelEvent();
    settings.m_pPrompter = &m_prompter;
    const int bDone = m_styles.Generate(settings);
    const bool bCancelled = m_control.IsCancelled();
    const std::string& strError = m_styles.GetLastGeneration().GetError();
    if (!bCancelled && !strError.empty())
        m_errors.push_back(strError);
    if (bCancelled || !bDone || !strError.empty())
        return bCancelled ? 0 : bDone;
    const std::vector<std::string>& warnings = m_styles.GetLastGeneration().GetWarnings();
    m_warnings.insert(m_warnings.end(), warnings.begin(), warnings.end());
    m_albumFolders.push_back(path.string());
    if (m_strIndexPath.empty())
        m_strIndexPath = (path / "index.html").string();
    TheLog().WriteLine("Encoding web album file end.");
    return bDone;
}

void CWebAlbumJob::TakeAwayMadeAlbums()
{
    // The albums finished before the failure go too: they would hold their names, and the next run would
    // write the whole set again beside them under new ones.
    for (auto it = m_madeAlbums.rbegin(); it != m_madeAlbums.rend(); ++it) {
        std::error_code ec;
        fs::remove_all(*it, ec);
        if (ec)
            TheLog().WriteError("Cannot remove the web album %s: %s", it->string().c_str(), ec.message().c_str());
    }
    m_madeAlbums.clear();
    m_albumFolders.clear();
    m_strIndexPath.clear();
    // Then the "WebAlbum" folder the run made, when that left it empty.
    m_made.RemoveEmpty();
}

int CWebAlbumJob::WebAlbumJobThread()
{
    CQRXSingleFlagAutoLock lock(JobFlag());
    TheLog().WriteLine("Output Web Album files...");
    // Two jobs would pick the same free folder name for their albums in its "WebAlbum" folder.
    CJobOutputFolder outputFolder;
    std::string strError;
    if (!outputFolder.Take(m_styles.GetOutputFolder(), strError)) {
        m_errors.push_back(strError);
        m_prompter.ShowError(strError);
        outputFolder.Leave();
        Post(WM_WEBALBUM_JOB_END, 0);
        return -1;
    }
    bool bFailed = false;
    const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
    for (int i = 0; i < albums.GetCount() && !bFailed; ++i) {
        if (m_control.IsCancelled()) {
            bFailed = true;
            break;
        }
        auto* pAlbum = dynamic_cast<CDVDAlbumImage*>(albums.GetAt(i));
        if (!pAlbum || pAlbum->GetDVDImageCount() == 0)
            continue;
        Post(WM_JOB_ALBUM, WPARAM(i));
        TheLog().WriteFormat("Create web album no. %d start...", i + 1);
        // A template error leaves the generation's result a success: the next album still comes.
        if (!EncodeAlbum(*pAlbum))
            bFailed = true;
        else
            TheLog().WriteFormat("Create web album no. %d finished successfully.", i + 1);
    }
    bFailed = bFailed || !m_errors.empty() || m_control.IsCancelled();
    if (bFailed) {
        TakeAwayMadeAlbums();
        outputFolder.Leave();
    }
    Post(WM_WEBALBUM_JOB_END, bFailed ? 0 : 1);
    return bFailed ? -1 : 0;
}
