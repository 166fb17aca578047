/*
 * Builds a web album from an album's photos into an output folder. It creates the slides, thumbs
 * and res folders, sets the shared page template's variables, renders a slide and a thumbnail for
 * each photo, and copies the style's resources and stylesheet. Last, it writes either a player
 * album or the grid pages. Progress and the end of the run are posted as window messages when a
 * window is set, and a cancel event is checked before each photo. Each step that can end the run
 * returns an engaged optional holding GenerateAlbum's result, and an empty one means the run goes
 * on.
 */
#include "production/web_album_generator.h"

#include "web_album_pages.h"
#include "web_album_pictures.h"

#include "core/event.h"
#include "core/log.h"
#include "korrin/album_image.h"
#include "production/photo_warning.h"
#include "production/web_album_template.h"
#include "production/web_album_text.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The style's file copied into the album as a new output file: its mode comes from the umask like
// every other page's, not from the style folder's file. Why it could not be, naming the file, or empty.
std::string CopyStyleFile(const fs::path& from, const fs::path& to)
{
    // The whole file is read before the check. A source that could not be opened reads as nothing
    // and is caught by is_open, while an empty file that opened is still copied.
    std::ifstream source(from, std::ios::binary);
    const std::string strBytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    if (!source.is_open() || source.bad())
        return "Cannot read the style's file " + from.string() + ".";
    if (const std::error_code ec = WriteTextFile(to.string(), strBytes))
        return "Cannot write " + to.string() + ": " + ec.message() + ".";
    return {};
}

} // namespace

void CWebAlbumGenerator::Post(UINT nMessage, WPARAM wParam) const
{
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, nMessage, wParam, 0);
}

bool CWebAlbumGenerator::IsCancelled() const
{
    return m_pCancelEvent && m_pCancelEvent->IsSet();
}

// Posts the end message, keeps the text as the last error, logs it, shows it through the prompter
// if one is set, and hands back nResult for the caller to return.
int CWebAlbumGenerator::Fail(int nResult, const std::string& strText)
{
    Post(WM_WEBALBUM_ENDED, 0);
    m_strError = strText;
    TheLog().WriteError("Web album: %s", strText.c_str());
    if (m_pPrompter)
        m_pPrompter->ShowError(strText);
    return nResult;
}

// A photo that cannot be loaded is not an error: it is logged and kept as a warning, and the run
// goes on.
void CWebAlbumGenerator::LeaveOut(const std::string& strPhoto, const PhotoDecode& decode)
{
    TheLog().WriteError("Web album: %s cannot be loaded (%s); it is left out", strPhoto.c_str(), decode.strWhy.c_str());
    m_warnings.push_back(PhotoUnreadableText(strPhoto, decode) + "; the web album goes without it.");
}

std::optional<int> CWebAlbumGenerator::MakePictures(std::vector<WebAlbumPhoto>& photos)
{
    const CDVDImageArray& album = m_pAlbum->GetDVDImageArray();
    std::vector<CDVDImage*> sources(album.begin(), album.end());
    WebAlbumPictureMaker maker(sources, m_szSlide, m_szThumbnail, m_pAlbum->Get_clrBackground(),
                               (fs::path(m_strOutputFolder) / "slides").string(),
                               (fs::path(m_strOutputFolder) / "thumbs").string());
    const int nCount = static_cast<int>(sources.size());
    for (int i = 0; i < nCount; ++i) {
        // A cancel stops the maker and resets the bar to 0 before the end message, and it returns
        // 1 without any error text.
        if (IsCancelled()) {
            maker.Stop();
            Post(WM_WEBALBUM_PROGRESS, 0);
            Post(WM_WEBALBUM_ENDED, 0);
            return 1;
        }
        const WebAlbumPicture picture = maker.Take(i);
        if (!picture.strError.empty()) {
            maker.Stop();
            return Fail(1, picture.strError);
        }
        if (picture.bLoaded)
            photos.push_back({sources[size_t(i)], maker.GetTitle(i), picture.szSlide, picture.szThumbnail});
        else
            LeaveOut(sources[size_t(i)]->Get_strPathName(), picture.decode);
        // Photos that were left out still advance the bar: with four photos the posts are 25, 50,
        // 75 and 100.
        Post(WM_WEBALBUM_PROGRESS, WPARAM(100 * (i + 1) / nCount));
    }
    return std::nullopt;
}

std::optional<int> CWebAlbumGenerator::CopyResources()
{
    const fs::path res = fs::path(m_strOutputFolder) / "res";
    const fs::path source = fs::path(m_strStyleFolder) / "res";
    std::string strError;
    // A style may have no resources.
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
        // The loop stops at the first iteration error or failed copy, and it skips entries that
        // are not regular files.
        for (fs::directory_iterator it(source, ec), end; !ec && it != end && strError.empty(); it.increment(ec))
            if (it->is_regular_file(ec))
                strError = CopyStyleFile(it->path(), res / it->path().filename());
        // An iteration error is reported only if no copy failed first, so the message always names
        // the first failure.
        if (ec && strError.empty())
            strError = "Cannot read the style's folder " + source.string() + ": " + ec.message() + ".";
    }
    // The chosen stylesheet is copied to res/styles.css, the path that the template's StylePath
    // names.
    if (strError.empty() && !m_strStyleSheet.empty())
        strError = CopyStyleFile(fs::path(m_strStyleFolder) / "styles" / m_strStyleSheet, res / "styles.css");
    if (!strError.empty())
        return Fail(1, strError);
    return std::nullopt;
}

int CWebAlbumGenerator::GenerateAlbum()
{
    m_strError.clear();
    m_warnings.clear();
    if (!m_pAlbum) {
        Post(WM_WEBALBUM_PROGRESS, 0);
        Post(WM_WEBALBUM_ENDED, 0);
        return 1;
    }
    // A grid without rows or columns has no page count.
    if (!m_bFlash && (m_nRows <= 0 || m_nColumns <= 0))
        return Fail(0, "The style has no thumbnail grid.");
    // The folders are created before any picture or resource is written into them.
    for (const char* szFolder : {"slides", "thumbs", "res"}) {
        std::error_code ec;
        fs::create_directories(fs::path(m_strOutputFolder) / szFolder, ec);
        if (ec)
            return Fail(1, "Cannot create " + (fs::path(m_strOutputFolder) / szFolder).string() + ": " + ec.message());
    }

    CWebTemplate& webTemplate = TheWebTemplate();
    webTemplate.SetVariable("Encoding", "UTF-8");
    webTemplate.SetVariable("ResourcePath", "res");
    webTemplate.SetVariable("StylePath", "res/styles.css");
    for (const char* szName : {"Copyright", "CreatorSite", "SponsorSite", "Creator"})
        webTemplate.SetVariable(szName, "");
    // The title is escaped for HTML before it goes into the template.
    webTemplate.SetVariable("AlbumTitle", EscapeHtml(m_strTitle));

    std::vector<WebAlbumPhoto> photos;
    if (const std::optional<int> nEnd = MakePictures(photos))
        return *nEnd;
    if (const std::optional<int> nEnd = CopyResources())
        return *nEnd;
    if (m_bFlash)
        return WritePlayerAlbum(photos);
    return CWebAlbumPages(*this, photos).Write();
}
