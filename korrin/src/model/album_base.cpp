/*
 * Implements the state that photo and video albums share: the name, the dirty and encode flags,
 * the menu and subtitle fonts, the theme effect with its title, album-text and credit texts, and
 * the name of the MPEG file the album encodes to. Setters store only a changed value, and the
 * setters that go through Put_bDirty also raise the encode flag. The encoded file's full path is
 * built lazily from the project's temporary folder and a generated short name. RecordEncodedFile
 * and EncodedFileMatches keep and compare a snapshot of that file with the project's disc format
 * and TV correction. WriteThemeText and ReadThemeText carry one theme text to and from an XML
 * element.
 */
#include "korrin/album_base.h"

#include "core/files.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/durations.h"
#include "korrin/dvd_project.h"
#include "korrin/xml_node_write.h"
#include "model_files.h"
#include "text_util.h"
#include "xml/xml_parse.h"

#include <cstdio>
#include <ctime>

namespace {

// The last component of a folder path, one trailing separator ignored.
std::string LastComponent(std::string strFolder)
{
    // A path such as "a/b/" becomes "a/b" first, so the result is "b" rather than empty; a path
    // with no separator at all gives an empty string, not the whole path.
    if (!strFolder.empty() && (strFolder.back() == '/' || strFolder.back() == '\\'))
        strFolder.pop_back();
    const size_t slash = strFolder.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : strFolder.substr(slash + 1);
}

} // namespace

// The three theme texts are heap objects owned by the album, and their addresses are passed to the
// effect below; the subtitle font is given the album itself.
CDVDAlbumBase::CDVDAlbumBase(CDVDProject* pProject)
    : m_pProject(pProject), m_pTitle(std::make_unique<_ALBUM_THEME_TEXT>()),
      m_pAlbumText(std::make_unique<_ALBUM_THEME_TEXT>()), m_pCredit(std::make_unique<_ALBUM_THEME_TEXT>()),
      m_subtitleFont(this)
{
    // Looks up the theme registered under "_no_theme"; without a project the effect starts with no
    // theme.
    m_albumEffect.SetTheme(pProject ? pProject->GetThemeByName("_no_theme") : nullptr);
    m_albumEffect.SetThemeTitle(m_pTitle.get());
    m_albumEffect.SetThemeAlbumText(m_pAlbumText.get());
    m_albumEffect.SetThemeCredit(m_pCredit.get());
}

CDVDAlbumBase::~CDVDAlbumBase() = default;

// Decided by the dynamic type, so it also answers correctly through a base pointer.
bool CDVDAlbumBase::IsImageAlbum() const
{
    return dynamic_cast<const CDVDAlbumImage*>(this) != nullptr;
}

bool CDVDAlbumBase::IsMovieAlbum() const
{
    return dynamic_cast<const CDVDAlbumMovie*>(this) != nullptr;
}

// Only a real change marks the album dirty and raises the project's menu-encode flag.
void CDVDAlbumBase::Set_strAlbumName(const std::string& strName)
{
    if (strName == m_strAlbumName)
        return;
    m_strAlbumName = strName;
    m_bDirty = 1;
    if (m_pProject)
        m_pProject->Put_bMenuEncodeDirty(1);
}

// Any non-zero value is stored as 1 and also raises the encode flag; clearing the dirty flag
// leaves the encode flag set, so only Put_bEncodeDirty clears it.
void CDVDAlbumBase::Put_bDirty(int bDirty)
{
    m_bDirty = bDirty ? 1 : 0;
    if (bDirty)
        m_bEncodeDirty = 1;
}

// Unlike Put_bDirty the value is stored as given, and the same value goes to
// Set_bEncodeDirty_Interval.
void CDVDAlbumBase::Put_bEncodeDirty(int bDirty)
{
    m_bEncodeDirty = bDirty;
    Set_bEncodeDirty_Interval(bDirty);
}

// Fills the snapshot from the encoded .mpg file's time and size and from the project's disc format
// and TV correction; without a project those two fields keep what the snapshot held. Asking for
// the full name may create it.
void CDVDAlbumBase::RecordEncodedFile(AlbumEncodeSnapshot& snapshot)
{
    ReadEncodedFileFacts(Get_strEncodeFileAllName() + ".mpg", snapshot.dwFileTimeLow, snapshot.dwFileTimeHigh,
                         snapshot.dwFileSize);
    if (m_pProject) {
        snapshot.nDiscFormat = static_cast<int32_t>(m_pProject->GetOutputDiscFormat());
        snapshot.nTVCorrection = m_pProject->GetTVCorrection();
    }
}

// A different disc format or TV correction fails at once; otherwise the file at the cached full
// path must still match the recorded time and size, as EncodedFileUnchanged judges. Without a
// project only the file is compared.
bool CDVDAlbumBase::EncodedFileMatches(const AlbumEncodeSnapshot& snapshot) const
{
    if (m_pProject && (static_cast<int32_t>(m_pProject->GetOutputDiscFormat()) != snapshot.nDiscFormat ||
                       m_pProject->GetTVCorrection() != snapshot.nTVCorrection))
        return false;
    // The full name is made on demand, which a const check may not do: an empty name has no file.
    return !m_strEncodeFileAllName.empty() &&
           EncodedFileUnchanged(m_strEncodeFileAllName + ".mpg", snapshot.dwFileTimeLow, snapshot.dwFileTimeHigh,
                                snapshot.dwFileSize);
}

// Made once and cached until ResetEncodeFileName: the album's 1-based index in the project, at
// least two digits (index 2 gives "A03_"), then the local time fields, each reduced by the modulo
// shown. An album without a project gets the "Unknow_" prefix and a two-digit year.
const std::string& CDVDAlbumBase::GetEncodeFileName()
{
    if (!m_strEncodeFileName.empty())
        return m_strEncodeFileName;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int nYear = local.tm_year + 1900;
    char szName[64];
    if (m_pProject)
        std::snprintf(szName, sizeof szName, "A%02d_%d%02d%02d%02d%02d%02d", m_pProject->IndexOfAlbum(this) + 1,
                      nYear % 1000, (local.tm_mon + 1) % 13, local.tm_mday % 32, local.tm_hour % 25, local.tm_min % 61,
                      local.tm_sec % 61);
    else
        std::snprintf(szName, sizeof szName, "Unknow_%02d%02d%02d%02d%02d%02d", nYear % 100, (local.tm_mon + 1) % 13,
                      local.tm_mday % 32, local.tm_hour % 25, local.tm_min % 61, local.tm_sec % 61);
    m_strEncodeFileName = szName;
    return m_strEncodeFileName;
}

// A cached path is dropped when the last component of its folder differs, case ignored, from that
// of the project's temporary folder; only that component is compared. The path is then rebuilt
// from the folder, a '/' unless the folder already ends with one, and the short name.
const std::string& CDVDAlbumBase::Get_strEncodeFileAllName()
{
    if (!m_strEncodeFileAllName.empty() && m_pProject) {
        const size_t slash = m_strEncodeFileAllName.find_last_of("/\\");
        const std::string strFolder =
            slash == std::string::npos ? std::string() : LastComponent(m_strEncodeFileAllName.substr(0, slash));
        if (!EqualNoCase(strFolder, LastComponent(m_pProject->Get_strTempFilePath())))
            m_strEncodeFileAllName.clear();
    }
    if (m_strEncodeFileAllName.empty()) {
        // Called for its side effect: it fills m_strEncodeFileName when that is empty.
        GetEncodeFileName();
        if (m_pProject) {
            std::string strFolder = m_pProject->Get_strTempFilePath();
            if (!strFolder.empty() && strFolder.back() != '/')
                strFolder += '/';
            m_strEncodeFileAllName = strFolder + m_strEncodeFileName;
        } else {
            m_strEncodeFileAllName = m_strEncodeFileName;
        }
    }
    return m_strEncodeFileAllName;
}

// Forgets both names, so the next request makes a fresh name from the current time.
int CDVDAlbumBase::ResetEncodeFileName()
{
    m_strEncodeFileName.clear();
    m_strEncodeFileAllName.clear();
    return 1;
}

// Size of the encoded .mpg file in bytes, 0 when its status cannot be read.
int64_t CDVDAlbumBase::Get_llMpegSize()
{
    const std::optional<CFileStatus> status = GetFileStatus(Get_strEncodeFileAllName() + ".mpg");
    return status ? static_cast<int64_t>(status->m_size) : 0;
}

// Sets the dirty flag directly, so the encode flag that Put_bDirty would raise is left as it was.
void CDVDAlbumBase::SetAlbumMenuFont(const _OrbelleFont& font)
{
    if (font == m_menuFont)
        return;
    m_menuFont = font;
    m_bDirty = 1;
}

// A different theme marks the album dirty. A non-null theme then copies its title and credit
// durations without marking anything, and its effect files and default enable flags, each marking
// dirty only when it differs. The album text is left alone.
void CDVDAlbumBase::SetAlbumTheme(_ALBUM_THEME* pTheme)
{
    const _ALBUM_THEME* pOld = m_albumEffect.GetTheme();
    m_albumEffect.SetTheme(pTheme);
    if (pOld != pTheme)
        Put_bDirty(1);
    if (!pTheme)
        return;
    m_pTitle->nDuration = pTheme->nTitleDuration;
    m_pCredit->nDuration = pTheme->nCreditDuration;
    const auto take = [this](_ALBUM_THEME_TEXT& text, const std::string& strFile, int32_t bDefault) {
        if (text.strEffectFile != strFile) {
            text.strEffectFile = strFile;
            Put_bDirty(1);
        }
        if (text.bEnabled != bDefault) {
            text.bEnabled = bDefault;
            Put_bDirty(1);
        }
    };
    take(*m_pTitle, pTheme->strTitleEffectFile, pTheme->bTitleDefault);
    take(*m_pCredit, pTheme->strCreditEffectFile, pTheme->bCreditDefault);
}

// Copies the shared fields only; the project, the theme effect and the theme texts stay this
// album's own. Encode state comes across only with bEncodeInfo, so otherwise the copy gets its own
// file name the first time one is asked for.
void CDVDAlbumBase::Duplicate(const CDVDAlbumBase& source, bool bEncodeInfo)
{
    m_strAlbumName = source.m_strAlbumName;
    m_bDirty = source.m_bDirty;
    m_bFirstTransActive = source.m_bFirstTransActive;
    m_bTitleActive = source.m_bTitleActive;
    m_bCreditActive = source.m_bCreditActive;
    m_menuFont = source.m_menuFont;
    m_dwUIData1 = source.m_dwUIData1;
    m_dwUIData2 = source.m_dwUIData2;
    m_subtitleFont = source.m_subtitleFont;
    if (bEncodeInfo) {
        m_bEncodeDirty = source.m_bEncodeDirty;
        m_strEncodeFileName = source.m_strEncodeFileName;
        m_strEncodeFileAllName = source.m_strEncodeFileAllName;
    }
}

// A leaf element with seven attributes; the colours go through the unsigned overload rather than
// AddColorAttrib. Flush must run before the element goes out of scope, or the queued attributes
// are lost.
void CDVDAlbumBase::WriteThemeText(CQRXXMLDocument& document, int nDepth, const char* szName,
                                   const _ALBUM_THEME_TEXT& text)
{
    CQRXXMLNodeWrite element(document, nDepth, szName, true);
    element.AddAttrib("Enabled", text.bEnabled);
    element.AddAttrib("string", text.strText);
    element.AddAttrib("color", static_cast<unsigned>(text.clrFont));
    element.AddAttrib("bk_color", static_cast<unsigned>(text.clrBackground));
    element.AddAttrib("size", text.nFontSize);
    element.AddAttrib("Effect", text.strEffectFile);
    element.AddAttrib("duration", text.nDuration);
    element.Flush();
}

// The text and effect file are cut to their maximum lengths with CutUtf8. The duration is set to 0
// before its read, so that is the value BoundDuration limits if the read leaves it unset.
void CDVDAlbumBase::ReadThemeText(CXMLParse& reader, const std::string& strPath, _ALBUM_THEME_TEXT& text)
{
    std::string strValue;
    reader.GetElementAttribute(strPath, "string", strValue);
    text.strText = CutUtf8(std::move(strValue), _ALBUM_THEME_TEXT::kMaxText);
    reader.GetElementAttribute(strPath, "Enabled", text.bEnabled);
    reader.GetElementAttribute(strPath, "color", text.clrFont);
    reader.GetElementAttribute(strPath, "bk_color", text.clrBackground);
    reader.GetElementAttribute(strPath, "size", text.nFontSize);
    text.nDuration = 0;
    reader.GetElementAttribute(strPath, "duration", text.nDuration);
    text.nDuration = BoundDuration(text.nDuration);
    std::string strEffect;
    reader.GetElementAttribute(strPath, "Effect", strEffect);
    text.strEffectFile = CutUtf8(std::move(strEffect), _ALBUM_THEME_TEXT::kMaxEffectFile);
}
