/*
 * Finds the language file and reads its texts. The file's name comes from the language settings or
 * from a lookup by language id. IsPlainFileName keeps any such name inside the Lang folder by
 * refusing separators and dot names. CLanguageFile reads the file's sections through
 * GetPrivateProfileString, so repeated reads reuse the cached parse. The free functions open the
 * current language file afresh on each call.
 */
#include "shellcore/localization.h"

#include "shellcore/ini_file.h"
#include "shellcore/settings_object.h"
#include "shellcore/string_table.h"

#include "core/files.h"

#include <cstdio>

namespace fs = std::filesystem;

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

fs::path GetLanguageFolder()
{
    return GetExeFilePath() / "Lang";
}

fs::path GetLanguageFilePath()
{
    const std::string& strName = GetLanguageSettings().m_strLangIniFile;
    // A stored name that fails the check falls back to the default file rather than being used.
    return GetLanguageFolder() / (IsPlainFileName(strName) ? strName : CLanguageSettings::kDefaultLangIniFile);
}

std::string GetLanguageFileForLangId(uint16_t nLangId)
{
    char szKey[8];
    // The key is the id in four hex digits, so 10 gives "0x000A"; eight bytes hold the longest key
    // and its NUL.
    std::snprintf(szKey, sizeof szKey, "0x%04X", nLangId);
    const std::string strName =
        GetPrivateProfileString("LANGUAGE", szKey, "", GetLanguageFolder() / "language_lookup.ini");
    return IsPlainFileName(strName) ? strName : std::string();
}

std::string UnescapeLangText(std::string_view text, bool bTabs)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only \n is always unescaped, and \t only when bTabs is set; any other backslash is kept
        // together with the character after it.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || (bTabs && text[i + 1] == 't'))) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> ParseLangItemList(std::string_view value)
{
    // A value without brackets is a single item. Otherwise each bracketed part is an item and the
    // text between them is dropped, so "[A] x [B]" gives A and B. An unclosed bracket takes the
    // rest of the value.
    if (value.find('[') == std::string_view::npos)
        return {std::string(value.substr(0, kMaxLangItemLength))};
    std::vector<std::string> items;
    for (size_t open = value.find('['); open != std::string_view::npos; open = value.find('[', open)) {
        const size_t close = value.find(']', open + 1);
        const std::string_view item =
            value.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        items.emplace_back(item.substr(0, kMaxLangItemLength));
        if (close == std::string_view::npos)
            break;
        open = close + 1;
    }
    return items;
}

std::string CLanguageFile::GetValue(std::string_view section, std::string_view key) const
{
    return GetPrivateProfileString(section, key, "", m_file);
}

std::string CLanguageFile::LoadString(uint32_t nID) const
{
    const std::string strText = GetValue("STRING", std::to_string(nID));
    // An empty translation counts as missing, so the built-in string is tried next. Only after
    // that is the id reported and an empty string returned.
    if (!strText.empty())
        return UnescapeLangText(strText, true);
    if (const char* pszBuiltin = FindBuiltinString(nID))
        return pszBuiltin;
    ReportMissingString(nID);
    return {};
}

std::string CLanguageFile::GetControlText(int nDialogID, int nControlID) const
{
    // Control texts keep \t as written, while dialog titles and strings turn it into a tab.
    return UnescapeLangText(GetValue("DIALOG_IDD_" + std::to_string(nDialogID), std::to_string(nControlID)), false);
}

std::string CLanguageFile::GetDialogTitle(int nDialogID) const
{
    return UnescapeLangText(GetValue("DIALOG_IDD_" + std::to_string(nDialogID), "title"), true);
}

std::string CLanguageFile::GetMenuText(std::string_view key) const
{
    return UnescapeLangText(GetValue("MENU", key), false);
}

std::string CLanguageFile::Translate(std::string_view text) const
{
    const std::string strTranslation = GetValue("DICTIONARY", text);
    return strTranslation.empty() ? std::string(text) : strTranslation;
}

std::string CLanguageFile::GetSkinFileName() const
{
    const std::string strName = GetValue("PUX_SKIN", "xml");
    return IsPlainFileName(strName) ? strName : kDefaultSkinFileName;
}

std::string LoadLangString(uint32_t nID)
{
    return CLanguageFile(GetLanguageFilePath()).LoadString(nID);
}

std::string TranslateDictionary(std::string_view text)
{
    return CLanguageFile(GetLanguageFilePath()).Translate(text);
}

std::string GetLanguageSkinFileName()
{
    return CLanguageFile(GetLanguageFilePath()).GetSkinFileName();
}
