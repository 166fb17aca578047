/*
 * Expands a style's templates into the HTML pages of an album: an optional frameset, index pages
 * holding a grid of thumbnails, and a page per photo under slides/. Write runs these steps in
 * order, and each step loads a template into the shared CWebTemplate, sets variables, then reads
 * tokens. Tokens that carry iterator tags go to RepeatFiles or RepeatRows, which rewind the
 * template cursor to the iterator body once per photo. The index pages share m_nRunning, so each
 * page's iterators continue where the previous one stopped. A failing step returns the generator's
 * Fail result, which ends Write at once.
 */
#include "web_album_pages.h"

#include "production/web_album_template.h"
#include "production/web_album_text.h"

#include "korrin/dvd_image.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Start tags are searched for inside a token's text; the end tags are where SkipTo runs to, once
// per repeat.
constexpr const char* kFileIterator = "<ca:fileiterator>";
constexpr const char* kFileIteratorEnd = "</ca:fileiterator>";
constexpr const char* kRowIterator = "<ca:rowiterator>";
constexpr const char* kRowIteratorEnd = "</ca:rowiterator>";
constexpr const char* kColIterator = "<ca:coliterator>";
constexpr const char* kColIteratorEnd = "</ca:coliterator>";

// The format is given the year, month and day, plus hour, minute and second with bClock, so its
// conversions must match that count; %.2d pads to two digits, so month 3 prints as 03.
std::string FormatTime(const char* szFormat, time_t tTime, bool bClock)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    std::tm local{};
    localtime_r(&tTime, &local);
    char szText[64];
    if (bClock)
        std::snprintf(szText, sizeof szText, szFormat, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec);
    else
        std::snprintf(szText, sizeof szText, szFormat, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return szText;
}

std::string DateTime(time_t tTime)
{
    return FormatTime("%d.%.2d.%.2d %.2d:%.2d:%.2d", tTime, true);
}

} // namespace

// m_nPerPage counts rows or columns below 1 as 1, so it is never zero, and m_nPages is the photos
// over it rounded up: at 12 per page, 24 photos give 23 / 12 + 1 = 2 pages and 25 give 3. An empty
// album still gets one page, so m_nPages - 1 never wraps. This relies on m_nPerPage being declared
// before m_nPages.
CWebAlbumPages::CWebAlbumPages(CWebAlbumGenerator& generator, const std::vector<WebAlbumPhoto>& photos)
    : m_generator(generator), m_photos(photos), m_template(TheWebTemplate()),
      m_nPerPage(size_t(std::max(generator.m_nRows, 1)) * size_t(std::max(generator.m_nColumns, 1))),
      m_nPages(photos.empty() ? 1 : (photos.size() - 1) / m_nPerPage + 1)
{}

std::string CWebAlbumPages::IndexName(size_t nPage) const
{
    const char* szBase = m_bFrames ? "index-frame" : "index";
    // Page 0 has no number and later pages are numbered from 1, so page 1 is index2.html; with
    // frames, index.html is left to the frameset.
    return nPage == 0 ? std::string(szBase) + ".html" : szBase + std::to_string(nPage + 1) + ".html";
}

std::string CWebAlbumPages::LinkName(size_t i) const
{
    return EncodeUrlSegment(m_photos[i].strTitle);
}

// Reads the whole file from the style folder; a missing or unreadable template ends the album with
// Fail(0, ...).
std::optional<int> CWebAlbumPages::LoadTemplate(const char* szTemplate)
{
    std::ifstream file(fs::path(m_generator.m_strStyleFolder) / szTemplate, std::ios::binary);
    std::ostringstream text;
    if (!(file && text << file.rdbuf()))
        return m_generator.Fail(0, std::string("Cannot find ") + szTemplate + ".");
    m_template.SetTemplate(text.str());
    m_template.ClearOutput();
    return std::nullopt;
}

std::optional<int> CWebAlbumPages::WritePage(const std::string& strPage)
{
    const fs::path path = fs::path(m_generator.m_strOutputFolder) / strPage;
    if (const std::error_code ec = m_template.WebTemplate_WriteOutput(path.string()))
        return m_generator.Fail(1, "Cannot write " + path.string() + ": " + ec.message());
    return std::nullopt;
}

std::optional<int> CWebAlbumPages::WriteWholeTemplate(const char* szTemplate, const std::string& strPage)
{
    if (const std::optional<int> nEnd = LoadTemplate(szTemplate))
        return nEnd;
    m_template.ResetConditions();
    WebTemplateToken token;
    while (m_template.WebTemplate_ReadToken(token))
        m_template.WebTemplate_ProcessToken(token);
    return WritePage(strPage);
}

void CWebAlbumPages::SetAlbumVariables()
{
    const size_t nCount = m_photos.size();
    CWebTemplate& t = m_template;
    t.SetVariable("FirstSlide", nCount ? LinkName(0) + ".html" : "");
    // FirstLink adds the slides/ folder for a page at the album root, while FirstSlide is the bare
    // name, as seen from inside that folder.
    t.SetVariable("FirstLink", nCount ? "slides/" + LinkName(0) + ".html" : "");
    t.SetVariable("LastSlide", nCount ? LinkName(nCount - 1) + ".html" : "");
    t.SetVariable("ImageNum", std::to_string(nCount));
    t.SetVariable("TotalIndexNum", std::to_string(m_nPages));
    t.SetVariable("FirstIndex", IndexName(0));
    t.SetVariable("LastIndex", IndexName(m_nPages - 1));
    // The raw row and column counts go out here, not the values clamped to 1 in m_nPerPage.
    t.SetVariable("MaxRowNum", std::to_string(m_generator.m_nRows));
    t.SetVariable("MaximumColNum", std::to_string(m_generator.m_nColumns));
    t.SetVariable("MaximumSlideWidth", std::to_string(m_generator.m_szSlide.cx));
    t.SetVariable("MaximumSlideHeight", std::to_string(m_generator.m_szSlide.cy));
    t.SetVariable("MaximumThumbnailWidth", std::to_string(m_generator.m_szThumbnail.cx));
    t.SetVariable("MaximumThumbnailHeight", std::to_string(m_generator.m_szThumbnail.cy));
    t.SetVariable("CurrentTime", DateTime(std::time(nullptr)));
}

// Index pages sit at the album root and slides in slides/, so paths seen from the slides climb
// with ../. A SlideIterator pass sets only names and paths and returns before the stat call; the
// other places also set sizes, file time and byte size, and on a slide page the neighbours.
bool CWebAlbumPages::SetPhotoVariables(size_t i, EPlace ePlace)
{
    const WebAlbumPhoto& photo = m_photos[i];
    const std::string& strPath = photo.pPhoto->Get_strPathName();
    const std::string strName = LinkName(i);
    const std::string strLabel = photo.pPhoto->Get_strLabel();
    CWebTemplate& t = m_template;
    t.SetVariable("ImageID", std::to_string(i + 1));
    std::string strFormat = fs::path(strPath).extension().string();
    // Drops the leading dot, so photo.JPG gives JPG; a path with no extension gives an empty
    // format.
    if (!strFormat.empty())
        strFormat.erase(0, 1); // the point
    t.SetVariable("ImageFormat", EscapeHtml(strFormat));
    t.SetVariable("ImageComment", "");
    t.SetVariable("ImageFullLabel", EscapeHtml(strLabel));
    t.SetVariable("ImageLabel", EscapeHtml(ShortLabel(strLabel)));
    const char* szUp = ePlace == EPlace::IndexPage ? "" : "../";
    t.SetVariable("ThumbnailPath", szUp + std::string("thumbs/") + strName + ".jpg");
    if (ePlace == EPlace::SlidePage) {
        t.SetVariable("ImagePath", strName + ".jpg");
        t.SetVariable("CurrentSlide", strName + ".html");
    } else {
        t.SetVariable("ImagePath", szUp + std::string("slides/") + strName + ".jpg");
        t.SetVariable("CloseupPath", szUp + std::string("slides/") + strName + ".html");
    }
    if (ePlace == EPlace::SlideIterator)
        return true;

    t.SetVariable("ImageWidth", std::to_string(photo.szSlide.cx));
    t.SetVariable("ImageHeight", std::to_string(photo.szSlide.cy));
    t.SetVariable("ThumbnailWidth", std::to_string(photo.szThumbnail.cx));
    t.SetVariable("ThumbnailHeight", std::to_string(photo.szThumbnail.cy));
    struct stat status {};
    // A file that stat cannot read returns false, which the callers turn into a Fail.
    if (::stat(strPath.c_str(), &status) != 0)
        return false;
    t.SetVariable("ImageDate", FormatTime("%d.%.2d.%.2d", status.st_mtime, false));
    t.SetVariable("ImageTime", DateTime(status.st_mtime));
    t.SetVariable("ImageSize", std::to_string(status.st_size));
    if (ePlace == EPlace::SlidePage) {
        // The previous and next thumbnails keep their last values on the first and last slide.
        t.SetVariable("PreviousSlide", i > 0 ? LinkName(i - 1) + ".html" : "");
        if (i > 0)
            t.SetVariable("PreviousThumbnail", "../thumbs/" + LinkName(i - 1) + ".jpg");
        t.SetVariable("NextSlide", i + 1 < m_photos.size() ? LinkName(i + 1) + ".html" : "");
        if (i + 1 < m_photos.size())
            t.SetVariable("NextThumbnail", "../thumbs/" + LinkName(i + 1) + ".jpg");
        // At 12 per page, photo index 12 is on page 12 / 12 = 1, which is index2.html.
        t.SetVariable("SlideIndexPage", IndexName(i / m_nPerPage));
    }
    return true;
}

// For an index page, i aliases m_nRunning, so the photos shown carry over into the next iterator
// and page; for slides it is the local nFirst. nBody is the cursor just past the start tag: each
// photo sets its variables, rewinds there and runs on to the end tag.
std::optional<int> CWebAlbumPages::RepeatFiles(size_t nFirst, size_t nLimit, EPlace ePlace)
{
    const size_t nBody = m_template.GetCursor();
    size_t& i = ePlace == EPlace::IndexPage ? m_nRunning : nFirst;
    for (; i < nLimit; ++i) {
        if (!SetPhotoVariables(i, ePlace))
            return m_generator.Fail(1, "Image properties read error.");
        m_template.SetCursor(nBody);
        if (m_template.WebTemplate_SkipTo(kFileIteratorEnd) != 0) {
            ++i; // an open iterator took the rest of the template once
            break;
        }
    }
    return std::nullopt;
}

// Fills at most m_nRows rows of m_nColumns cells starting at m_nRunning, and stops once every
// photo is shown. Each row rewinds to its body and runs to the column tag, each cell rewinds to
// the column body, and the row then runs to its own end tag; a row body with no column tag ends
// the grid.
std::optional<int> CWebAlbumPages::RepeatRows()
{
    const size_t nRowBody = m_template.GetCursor();
    const size_t nCount = m_photos.size();
    for (int nRow = 0; nRow < m_generator.m_nRows && m_nRunning < nCount; ++nRow) {
        m_template.SetCursor(nRowBody);
        if (m_template.WebTemplate_SkipTo(kColIterator) != 0)
            break;
        const size_t nColBody = m_template.GetCursor();
        for (int nCol = 0; nCol < m_generator.m_nColumns && m_nRunning < nCount; ++nCol, ++m_nRunning) {
            if (!SetPhotoVariables(m_nRunning, EPlace::IndexPage))
                return m_generator.Fail(0, "Cannot open image:\n" + m_photos[m_nRunning].pPhoto->Get_strPathName());
            m_template.SetCursor(nColBody);
            m_template.WebTemplate_SkipTo(kColIteratorEnd);
        }
        m_template.WebTemplate_SkipTo(kRowIteratorEnd);
    }
    return std::nullopt;
}

// The template is loaded and its conditions reset only once; each page just rewinds the cursor and
// clears the output.
std::optional<int> CWebAlbumPages::WriteIndexPages()
{
    if (const std::optional<int> nEnd = LoadTemplate("index.htt"))
        return nEnd;
    const size_t nCount = m_photos.size();
    m_template.ResetConditions();
    for (size_t p = 0; p < m_nPages; ++p) {
        m_template.SetCursor(0);
        m_template.ClearOutput();
        const bool bLast = p + 1 == m_nPages;
        // Only the last page can be short: 25 photos at 12 per page leave 25 - 2 * 12 = 1 on it.
        const size_t nOnPage = bLast ? nCount - p * m_nPerPage : m_nPerPage;
        const size_t nColumns = size_t(m_generator.m_nColumns);
        m_template.SetVariable("CurrentIndexID", std::to_string(p + 1));
        // Rows in use: the last page's photos over the columns, rounded up, so 5 photos in 4
        // columns use 2 rows; 0 in an empty album; a page before the last uses every row.
        m_template.SetVariable("PageRowNum", std::to_string(bLast && nOnPage > 0 ? (nOnPage - 1) / nColumns + 1
                                                            : bLast              ? 0
                                                                                 : size_t(m_generator.m_nRows)));
        m_template.SetVariable("PageImageNum", std::to_string(nOnPage));
        m_template.SetVariable("PreviousIndex", p == 0 ? "" : IndexName(p - 1));
        m_template.SetVariable("NextIndex", bLast ? "" : IndexName(p + 1));
        WebTemplateToken token;
        while (m_template.WebTemplate_ReadToken(token)) {
            std::optional<int> nEnd;
            if (token.strText.find(kFileIterator) != std::string::npos)
                nEnd = RepeatFiles(0, std::min((p + 1) * m_nPerPage, nCount), EPlace::IndexPage);
            else if (token.strText.find(kRowIterator) != std::string::npos)
                nEnd = RepeatRows();
            else
                m_template.WebTemplate_ProcessToken(token);
            if (nEnd)
                return nEnd;
        }
        if (const std::optional<int> nEnd = WritePage(IndexName(p)))
            return nEnd;
    }
    return std::nullopt;
}

std::optional<int> CWebAlbumPages::WriteSlidePages()
{
    // These are set before the loop and hold for every slide, since all slide pages sit one folder
    // down.
    m_template.SetVariable("ResourcePath", "../res");
    m_template.SetVariable("StylePath", "../res/styles.css");
    if (const std::optional<int> nEnd = LoadTemplate("slide.htt"))
        return nEnd;
    for (size_t i = 0; i < m_photos.size(); ++i) {
        if (!SetPhotoVariables(i, EPlace::SlidePage))
            return m_generator.Fail(1, "Cannot open image:\n" + m_photos[i].pPhoto->Get_strPathName());
        m_template.ResetConditions();
        m_template.ClearOutput();
        m_template.SetCursor(0);
        WebTemplateToken token;
        while (m_template.WebTemplate_ReadToken(token)) {
            if (token.strText.find(kFileIterator) == std::string::npos) {
                m_template.WebTemplate_ProcessToken(token);
                continue;
            }
            // The iterator repeats every photo from the first and overwrites the current slide's
            // variables; the call after it sets them back for the rest of the page.
            if (const std::optional<int> nEnd = RepeatFiles(0, m_photos.size(), EPlace::SlideIterator))
                return nEnd;
            SetPhotoVariables(i, EPlace::SlidePage);
        }
        if (const std::optional<int> nEnd = WritePage("slides/" + m_photos[i].strTitle + ".html"))
            return nEnd;
    }
    return std::nullopt;
}

int CWebAlbumPages::Write()
{
    // m_bFrames must be set before SetAlbumVariables, because IndexName reads it for FirstIndex
    // and LastIndex.
    m_bFrames = fs::is_regular_file(fs::path(m_generator.m_strStyleFolder) / "frameset.htt");
    SetAlbumVariables();
    if (m_bFrames)
        if (const std::optional<int> nEnd = WriteWholeTemplate("frameset.htt", "index.html"))
            return *nEnd;
    if (const std::optional<int> nEnd = WriteIndexPages())
        return *nEnd;
    if (const std::optional<int> nEnd = WriteSlidePages())
        return *nEnd;
    // Both messages are posted only after every page is written; a failure returns earlier without
    // them.
    m_generator.Post(WM_WEBALBUM_ENDED, 0);
    m_generator.Post(WM_WEBALBUM_SUCCEEDED, 0);
    return 0;
}
