/*
 * Keeps an album's theme, title and credit effects, and reads theme description files.
 * ParseAlbumTheme starts from a default theme, reads names, rectangles and durations from the XML,
 * builds paths under the program's data folders and loads a small preview picture. The title and
 * credit setters also copy the text's duration into the current theme when one is set.
 */
#include "korrin/album_theme.h"
#include "korrin/data_folder.h"
#include "korrin/durations.h"

#include "core/log.h"
#include "cximage/ximage.h"

#include "text_util.h"
#include "xml/xml_parse.h"

#include <algorithm>
#include <filesystem>

CAlbumEffect::CAlbumEffect()
{
    // These are the folder names the title and credit renderers look in.
    m_title.SetMovieFolderName("title");
    m_credit.SetMovieFolderName("Credit");
}

// The renderers stop their threads as they go.
CAlbumEffect::~CAlbumEffect() = default;

bool CAlbumEffect::IsThemeNone(const _ALBUM_THEME* pTheme)
{
    // A null theme counts as none, and so does the reserved name, compared without case.
    return !pTheme || EqualNoCase(pTheme->strName, "_no_theme");
}

void CAlbumEffect::SetThemeTitle(_ALBUM_THEME_TEXT* pSetting)
{
    if (m_pTheme && pSetting)
        m_pTheme->nTitleDuration = pSetting->nDuration;
    // The renderer gets the setting even when it is null; the duration is copied only when both
    // the theme and the setting exist.
    m_title.SetTextSetting(pSetting);
}

void CAlbumEffect::SetThemeCredit(_ALBUM_THEME_TEXT* pSetting)
{
    if (m_pTheme && pSetting)
        m_pTheme->nCreditDuration = pSetting->nDuration;
    m_credit.SetTextSetting(pSetting);
}

void CAlbumEffect::SetDefaultText(const std::string& strFirst, const std::string& strSecond,
                                  const std::string& strThird)
{
    m_strDefaultText = strFirst;
    m_theme.SetDefaultText(strFirst);
    m_title.SetDefaultText(strFirst);
    // Example: "A", "B", "C" gives the credit "A\nProduced by B\nC".
    m_credit.SetDefaultText(strFirst + "\nProduced by " + strSecond + "\n" + strThird);
}

void CAlbumEffect::SetTitleDuration(int nSeconds)
{
    if (m_pTheme)
        m_pTheme->nTitleDuration = nSeconds;
}

void CAlbumEffect::setCreditDuration(int nSeconds)
{
    if (m_pTheme)
        m_pTheme->nCreditDuration = nSeconds;
}

namespace {

// The list shows the picture at this one small size: the fast resampling is good enough for it.
std::shared_ptr<const CxImage> LoadThemePreview(const std::string& strFile)
{
    auto pPreview = std::make_shared<CxImage>();
    // On a load or resample failure the error is logged and null is returned, so the theme has no
    // preview picture.
    if (!pPreview->Load(strFile.c_str()) ||
        !pPreview->Resample(_ALBUM_THEME::kPreviewWidth, _ALBUM_THEME::kPreviewHeight, CXIMAGE_RESAMPLE_NEAREST)) {
        TheLog().WriteError("The theme's preview picture %s cannot be read: %s", strFile.c_str(),
                            pPreview->GetLastError());
        return nullptr;
    }
    return pPreview;
}

} // namespace

int CAlbumEffect::ParseAlbumTheme(const std::string& strFile, _ALBUM_THEME& theme, const std::string& strProgramFolder)
{
    // Reset first, so values the file leaves out keep their defaults instead of those of an
    // earlier theme.
    theme = _ALBUM_THEME();
    CXMLParse reader;
    reader.InitXMLParse(strFile);

    std::string strPreview, strAnimate, strTitle, strCredit, strFolder;
    reader.GetElementText("//theme", theme.strName);
    reader.GetElementText("//preview", strPreview);
    reader.GetElementText("//animate", strAnimate);
    reader.GetElementText("//title", strTitle);
    reader.GetElementText("//credit", strCredit);
    reader.GetElementAttribute("//theme", "folder", strFolder);

    int x0 = 0, y0 = 0, nWidth = 0, nHeight = 0;
    reader.GetElementAttribute("//animate", "x0", x0);
    reader.GetElementAttribute("//animate", "y0", y0);
    reader.GetElementAttribute("//animate", "width", nWidth);
    reader.GetElementAttribute("//animate", "height", nHeight);
    // Stored as corners: x0 10 with width 100 gives left 10 and right 110.
    theme.rcAnimation = {x0, y0, x0 + nWidth, y0 + nHeight};

    reader.GetElementAttribute("//animate", "filter", theme.strFilter);
    if (EqualNoCase(theme.strFilter, "PinP")) {
        int nCount = 0;
        reader.GetElementAttribute("//animate/Picture", "count", nCount);
        // Clamped to 0..kMaxPictures so that the frame loop stays within rcPictures.
        theme.nPictureCount = std::clamp(nCount, 0, _ALBUM_THEME::kMaxPictures);
        for (int id = 0; id < theme.nPictureCount; ++id) {
            const std::string strFrame = "//animate/Picture/Frame[@id=\"" + std::to_string(id) + "\"]";
            int fx = 0, fy = 0, fw = 0, fh = 0;
            reader.GetElementAttribute(strFrame, "x0", fx);
            reader.GetElementAttribute(strFrame, "y0", fy);
            reader.GetElementAttribute(strFrame, "width", fw);
            reader.GetElementAttribute(strFrame, "height", fh);
            theme.rcPictures[static_cast<size_t>(id)] = {fx, fy, fx + fw, fy + fh};
        }
    }

    std::string strDefault;
    reader.GetElementAttribute("//title", "duration", theme.nTitleDuration);
    reader.GetElementAttribute("//title", "default", strDefault);
    // Only the word "enable", in any case, turns the default text on.
    theme.bTitleDefault = EqualNoCase(strDefault, "enable");
    reader.GetElementAttribute("//credit", "duration", theme.nCreditDuration);
    reader.GetElementAttribute("//credit", "default", strDefault);
    // Durations are bounded only after both have been read.
    theme.nTitleDuration = BoundDuration(theme.nTitleDuration);
    theme.nCreditDuration = BoundDuration(theme.nCreditDuration);
    theme.bCreditDefault = EqualNoCase(strDefault, "enable");

    // The preview and the animation live in the theme's own subfolder; the title and credit
    // effects live in the effects subfolder of their own data folders.
    const std::string strThemeFolder = FindDataFolder(strProgramFolder, "theme") + "/" + strFolder + "/";
    theme.strPreviewFile = strThemeFolder + strPreview;
    theme.strAnimationFile = strThemeFolder + strAnimate;
    theme.strTitleEffectFile = FindDataFolder(strProgramFolder, "title") + "/effects/" + strTitle;
    theme.strCreditEffectFile = FindDataFolder(strProgramFolder, "credit") + "/effects/" + strCredit;
    theme.pPreviewImage = LoadThemePreview(theme.strPreviewFile);
    return 1;
}
