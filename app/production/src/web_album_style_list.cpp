/*
 * Lists the web album styles found in the template folder and turns the chosen one into generator
 * settings. Load treats each subfolder not starting with "." as a style, and each .css file in its
 * "styles" folder as a variant of it. Styles and variants then share one flat index, in which a
 * style without variants takes one slot and each variant takes one. Locate maps an index to a
 * style and variant, and GetSelected maps the other way. FillSettings reads the chosen style's
 * folder and its default.ini, and Generate runs the generator. Indexes mean something only after
 * Load; an empty template folder becomes "web_template" under GetExeFilePath's folder.
 */
#include "production/web_album_style_list.h"

#include "korrin/dvd_project.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The keys of section [default] of an INI file, "key=value" a line.
std::vector<std::pair<std::string, std::string>> ReadDefaultSection(const fs::path& path)
{
    // Section names and keys are compared in lower case, so "[Default]" and "Size=" both match;
    // values keep their case. A file that cannot be opened gives no keys, and a key given twice
    // appears twice, in file order.
    std::vector<std::pair<std::string, std::string>> keys;
    std::ifstream file(path);
    std::string strSection;
    const auto trim = [](std::string s) {
        const size_t nFirst = s.find_first_not_of(" \t\r");
        const size_t nLast = s.find_last_not_of(" \t\r");
        return nFirst == std::string::npos ? std::string() : s.substr(nFirst, nLast - nFirst + 1);
    };
    for (std::string strLine; std::getline(file, strLine);) {
        strLine = trim(strLine);
        if (strLine.starts_with("[") && strLine.ends_with("]")) {
            strSection = trim(strLine.substr(1, strLine.size() - 2));
            continue;
        }
        const size_t nEquals = strLine.find('=');
        if (nEquals == std::string::npos || strLine.starts_with(";"))
            continue;
        std::string strKey = trim(strLine.substr(0, nEquals));
        std::transform(strSection.begin(), strSection.end(), strSection.begin(), ::tolower);
        std::transform(strKey.begin(), strKey.end(), strKey.begin(), ::tolower);
        if (strSection == "default")
            keys.emplace_back(strKey, trim(strLine.substr(nEquals + 1)));
    }
    return keys;
}

} // namespace

std::string CWebAlbumStyleList::StyleFolder(const Style& style) const
{
    return (fs::path(m_strTemplateFolder) / style.strName).string();
}

int CWebAlbumStyleList::Load()
{
    if (m_strTemplateFolder.empty())
        m_strTemplateFolder = (fs::path(CDVDProject::GetExeFilePath()) / "web_template").string();
    m_styles.clear();
    std::error_code ec;
    // Any error reading the template folder, a missing folder included, ends the loop and leaves
    // no styles; Load still returns 1.
    for (fs::directory_iterator it(m_strTemplateFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string strName = it->path().filename().string();
        if (strName.starts_with(".") || !it->is_directory(ec))
            continue;
        Style style{strName, {}};
        std::error_code ecStyles;
        // A style without a "styles" folder or without .css files in it has no variants.
        for (fs::directory_iterator css(it->path() / "styles", ecStyles); !ecStyles && css != end;
             css.increment(ecStyles))
            if (css->path().extension() == ".css" && css->is_regular_file(ecStyles))
                style.variants.push_back(css->path().stem().string());
        std::sort(style.variants.begin(), style.variants.end());
        m_styles.push_back(std::move(style));
    }
    // Sorting styles and variants by name keeps the flat indexes the same from one Load to the
    // next.
    std::sort(m_styles.begin(), m_styles.end(), [](const Style& a, const Style& b) { return a.strName < b.strName; });
    return 1;
}

// A style A without variants and a style B with two variants give 1 + 2 = 3.
int CWebAlbumStyleList::GetCount() const
{
    int nCount = 0;
    for (const Style& style : m_styles)
        nCount += std::max<int>(1, int(style.variants.size()));
    return nCount;
}

// Subtracts each style's slots from nIndex until it falls inside one. With A and B above, 0 gives
// A with variant -1, 1 gives B with 0, and 2 gives B with 1. An index of 3 or more, or below 0,
// returns false and leaves nStyle and nVariant as they were.
bool CWebAlbumStyleList::Locate(int nIndex, int& nStyle, int& nVariant) const
{
    if (nIndex < 0)
        return false;
    for (size_t s = 0; s < m_styles.size(); ++s) {
        const int nVariants = int(m_styles[s].variants.size());
        if (nIndex < std::max(1, nVariants)) {
            nStyle = int(s);
            nVariant = nVariants ? nIndex : -1;
            return true;
        }
        nIndex -= std::max(1, nVariants);
    }
    return false;
}

int CWebAlbumStyleList::Select(int nIndex)
{
    // An index out of range selects style 0 without a variant and returns 0; with no styles
    // loaded, FillSettings then finds style 0 out of range.
    if (!Locate(nIndex, m_nStyle, m_nVariant)) {
        m_nStyle = 0;
        m_nVariant = -1;
        return 0;
    }
    return 1;
}

// Reverses Locate: B with variant 1 gives 1 + 1 = 2, and a variant of -1 adds nothing.
int CWebAlbumStyleList::GetSelected() const
{
    int nIndex = 0;
    for (int s = 0; s < m_nStyle && s < int(m_styles.size()); ++s)
        nIndex += std::max<int>(1, int(m_styles[size_t(s)].variants.size()));
    return nIndex + std::max(0, m_nVariant);
}

// A style without variants has "preview.jpg" in its folder, and a variant v has "preview-v.jpg";
// an index out of range gives an empty path.
std::string CWebAlbumStyleList::GetPreviewPath(int nIndex) const
{
    int nStyle = 0, nVariant = -1;
    if (!Locate(nIndex, nStyle, nVariant))
        return {};
    const Style& style = m_styles[size_t(nStyle)];
    if (style.variants.empty())
        return (fs::path(StyleFolder(style)) / "preview.jpg").string();
    return (fs::path(StyleFolder(style)) / ("preview-" + style.variants[size_t(nVariant)] + ".jpg")).string();
}

std::string CWebAlbumStyleList::GetDisplayName(int nIndex) const
{
    int nStyle = 0, nVariant = -1;
    if (!Locate(nIndex, nStyle, nVariant))
        return {};
    const Style& style = m_styles[size_t(nStyle)];
    return nVariant < 0 ? style.strName : style.strName + " (" + style.variants[size_t(nVariant)] + ")";
}

int CWebAlbumStyleList::FillSettings(CWebAlbumGenerator& settings)
{
    if (m_strTemplateFolder.empty())
        m_strTemplateFolder = (fs::path(CDVDProject::GetExeFilePath()) / "web_template").string();
    // Settings start from the generator's defaults, so a selection out of range returns those
    // defaults, still with 1.
    settings = CWebAlbumGenerator();
    if (m_nStyle < 0 || m_nStyle >= int(m_styles.size()))
        return 1;
    const Style& style = m_styles[size_t(m_nStyle)];
    settings.m_strStyleFolder = StyleFolder(style);
    if (!style.variants.empty())
        settings.m_strStyleSheet =
            style.variants[size_t(std::clamp(m_nVariant, 0, int(style.variants.size()) - 1))] + ".css";
    // Later keys override earlier ones. "flash" takes atoi's number. "size", "thumb" and "slide"
    // need "AxB" with both numbers in 0..8192, and thumb and slide also need both nonzero.
    // "thumb=120x90" sets a 120 by 90 thumbnail, "size=4x3" gives 4 rows and 3 columns, and
    // "thumb=0x90" is ignored.
    for (const auto& [strKey, strValue] : ReadDefaultSection(fs::path(settings.m_strStyleFolder) / "default.ini")) {
        int a = 0, b = 0;
        if (strKey == "flash")
            settings.m_bFlash = std::atoi(strValue.c_str());
        else if (std::sscanf(strValue.c_str(), "%dx%d", &a, &b) != 2 || a < 0 || b < 0 || a > 8192 || b > 8192)
            continue; // not a size: the default stays
        else if (strKey != "size" && (a == 0 || b == 0))
            continue;
        else if (strKey == "size")
            settings.m_nRows = a, settings.m_nColumns = b;
        else if (strKey == "thumb")
            settings.m_szThumbnail = {a, b};
        else if (strKey == "slide")
            settings.m_szSlide = {a, b};
    }
    return 1;
}

std::string CWebAlbumStyleList::GetOutputFolder()
{
    // The default is "WebSlideshow" under the application's temporary folder, kept for later
    // calls.
    if (m_strOutputFolder.empty())
        m_strOutputFolder = (fs::path(CDVDProject::g_m_strAppTempPathBase) / "WebSlideshow").string();
    return m_strOutputFolder;
}

int CWebAlbumStyleList::Generate(const CWebAlbumGenerator& settings)
{
    m_generator = settings;
    // The generator's 0 becomes 1, and any other result becomes 0.
    return m_generator.GenerateAlbum() == 0 ? 1 : 0;
}
