// Texts in the user's language: the current language file ("Lang/<LangIniFile>" beside the program)
// overrides the built-in English by string id, dialog and control id, menu key or English text. A
// missing file, section or key, or an empty value, gives the English.
//
// Language files are INI files (shellcore/ini_file.h) with the sections "STRING", "DIALOG_IDD_%d",
// "MENU", "DICTIONARY", "PUX_SKIN" and "General".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kDefaultSkinFileName = "pux.xml";
constexpr size_t kMaxLangItemLength = 2047;

// Whether a stored name can only name a file inside its folder: not empty, no "/" or "\", not "."
// or "..". Names from the settings and the language file that are not are replaced by the default.
bool IsPlainFileName(std::string_view name);

// The "Lang" folder beside the program.
std::filesystem::path GetLanguageFolder();
// The current language file: "LangIniFile" of the language settings, or "lang_eng.ini" when that is
// not a plain file name.
std::filesystem::path GetLanguageFilePath();
// The language file the look-up file names for a system language id ("LANGUAGE", key "0x%04X");
// empty when there is none or it is not a plain file name.
std::string GetLanguageFileForLangId(uint16_t nLangId);

// "\n" becomes a line break and, with bTabs, "\t" a tab; nothing else changes.
std::string UnescapeLangText(std::string_view text, bool bTabs);
// A list box's or combo box's items: a value without "[" is one item; otherwise the text of each
// "[...]" in order, text outside brackets ignored, an item without its "]" running to the end and
// ending the list. Items longer than kMaxLangItemLength characters are cut there.
std::vector<std::string> ParseLangItemList(std::string_view value);

// One language file.
class CLanguageFile {
public:
    explicit CLanguageFile(std::filesystem::path file) : m_file(std::move(file)) {}

    // "STRING" entry of the id with "\n" and "\t" unescaped; else the built-in text (a missing id
    // is reported, shellcore/string_table.h, and gives an empty text).
    std::string LoadString(uint32_t nID) const;
    // A control's text ("\n" unescaped) and a dialog's caption ("\n" and "\t"); empty when absent.
    std::string GetControlText(int nDialogID, int nControlID) const;
    std::string GetDialogTitle(int nDialogID) const;
    // A menu item's text by its key ("%d", "%dp" or "%dp%d"), "\n" unescaped; empty when absent.
    std::string GetMenuText(std::string_view key) const;
    // The "DICTIONARY" translation of an English text, taken as it stands; the text when absent.
    std::string Translate(std::string_view text) const;
    // "PUX_SKIN" "xml": the skin file in the "skins" folder; "pux.xml" when absent or not plain.
    std::string GetSkinFileName() const;
    // Any value, empty when absent ("General" "language", "version", "translator").
    std::string GetValue(std::string_view section, std::string_view key) const;

private:
    std::filesystem::path m_file;
};

// The same through the current language file.
std::string LoadLangString(uint32_t nID);
std::string TranslateDictionary(std::string_view text);
std::string GetLanguageSkinFileName();
