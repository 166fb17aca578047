// The INI reader, the language files read through it, and the English files we ship.
#include "shellcore/ini_file.h"
#include "shellcore/localization.h"
#include "shellcore/settings_object.h"
#include "shellcore/string_table.h"

#include "testsupport/locations.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

// Write always uses lang.ini, so a second call replaces the first file at the same path.
class IniFile : public ::testing::Test {
protected:
    fs::path Write(const std::string& text) { return m_folder.Write("lang.ini", text); }
    testsupport::ScratchFolder m_folder;
};

TEST_F(IniFile, ReadsAsTheLanguageFilesAlwaysWere)
{
    // The file starts with a UTF-8 byte order mark and mixes CRLF and LF endings, so the reader
    // has to skip the mark and treat both endings alike.
    const fs::path file = Write("\xEF\xBB\xBF[General]\r\n"
                                "language = English \r\n"
                                "quoted=\"  spaced  \"\n"
                                "single='x'\n"
                                "half=\"open\n"
                                "empty=\n"
                                "; comment=not a key\n"
                                "a=b=c\n"
                                "LANGUAGE=second\n"
                                "  [ Strings ]  \n"
                                "101=&About %s ...\n"
                                "[general]\n"
                                "translator=never read\n"
                                "long=" +
                                std::string(9000, 'x') + "\n");
    // Keys and sections match without regard to case, and spaces around a value are cut. One
    // matched pair of quotes is removed while a lone quote stays, and a semicolon line is no key.
    // Only the first = splits, the first of a repeated key wins, and a section name is trimmed
    // inside its brackets.
    const std::pair<std::pair<const char*, const char*>, std::string> cases[] = {
        {{"General", "language"}, "English"},
        {{"GENERAL", "Language"}, "English"},
        {{"General", "quoted"}, "  spaced  "},
        {{"General", "single"}, "x"},
        {{"General", "half"}, "\"open"},
        {{"General", "empty"}, ""},
        {{"General", "; comment"}, "default"},
        {{"General", "a"}, "b=c"},
        {{"strings", "101"}, "&About %s ..."},
        {{"General", "translator"}, "default"}, // only the first section of a name is read
        {{"General", "missing"}, "default"},
        {{"Missing", "language"}, "default"},
    };
    for (const auto& [where, value] : cases)
        EXPECT_EQ(GetPrivateProfileString(where.first, where.second, "default", file), value)
            << where.first << "/" << where.second;
    // A missing file gives the default rather than an error.
    EXPECT_EQ(GetPrivateProfileString("x", "y", "default", m_folder / "missing.ini"), "default");
}

TEST_F(IniFile, ValuesAreCutAt8191CharactersAndAChangedFileIsReadAgain)
{
    fs::path file = Write("[S]\nlong=" + std::string(9000, 'x') + "\n");
    EXPECT_EQ(GetPrivateProfileString("S", "long", "", file).size(), kIniMaxValueLength);
    // A new size alone is enough for the reader to load the file again.
    file = Write("[S]\nlong=short, and a different size\n");
    EXPECT_EQ(GetPrivateProfileString("S", "long", "", file), "short, and a different size");
    // Same size, later time.
    Write("[S]\nlong=SHORT, AND A DIFFERENT SIZE\n");
    // The rewrite keeps the same size, so the time is pushed two seconds later; only the changed
    // time can then make the reader load it again.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_EQ(GetPrivateProfileString("S", "long", "", file), "SHORT, AND A DIFFERENT SIZE");
}

TEST(Localization, EscapesAndItemLists)
{
    // With true, both \n and \t escapes become their characters, while an unknown escape and a
    // trailing backslash stay as written; with false, only \n does.
    EXPECT_EQ(UnescapeLangText("one\\ntwo\\tthree\\x\\", true), "one\ntwo\tthree\\x\\");
    EXPECT_EQ(UnescapeLangText("one\\ntwo\\tthree", false), "one\ntwo\\tthree");
    // Without brackets the whole value is one item. Text outside brackets is ignored, an unclosed
    // last item runs to the end, a '[' inside an item is kept, and an empty value still gives one
    // empty item.
    const std::pair<const char*, std::vector<std::string>> lists[] = {
        {"single word", {"single word"}},
        {"[one][two]", {"one", "two"}},
        {"ignored[one] between [two] after", {"one", "two"}},
        {"[one][unclosed", {"one", "unclosed"}},
        {"[a[b]", {"a[b"}},
        {"[]", {""}},
        {"", {""}},
    };
    for (const auto& [value, items] : lists)
        EXPECT_EQ(ParseLangItemList(value), items) << value;
    // Items are cut to kMaxLangItemLength whether they are bracketed or not.
    EXPECT_EQ(ParseLangItemList("[" + std::string(3000, 'y') + "]").front().size(), kMaxLangItemLength);
    EXPECT_EQ(ParseLangItemList(std::string(3000, 'y')).front().size(), kMaxLangItemLength);
}

TEST(Localization, StoredNamesMustBePlainFileNames)
{
    // Any slash or backslash, an empty name, and "." or ".." are rejected, while two dots inside a
    // name are allowed.
    const std::pair<const char*, bool> names[] = {
        {"lang_eng.ini", true}, {"lang..ini", true}, {"", false},          {".", false},
        {"..", false},          {"../x.ini", false}, {"sub/x.ini", false}, {"..\\x.ini", false},
    };
    for (const auto& [name, bPlain] : names)
        EXPECT_EQ(IsPlainFileName(name), bPlain) << name;

    CLanguageSettings& settings = GetLanguageSettings();
    // A stored name that is not plain falls back to lang_eng.ini in the language folder.
    settings.m_strLangIniFile = "../../../etc/passwd";
    EXPECT_EQ(GetLanguageFilePath(), GetLanguageFolder() / "lang_eng.ini");
    settings.m_strLangIniFile = "lang_fra.ini";
    EXPECT_EQ(GetLanguageFilePath(), GetLanguageFolder() / "lang_fra.ini");
    // Resets the shared settings so later tests see the defaults.
    settings = CLanguageSettings();
}

TEST(Localization, ALanguageFileOverridesTheBuiltInEnglish)
{
    testsupport::ScratchFolder folder;
    // Covers each section the reader serves: strings by id, dialog titles and control texts by
    // dialog number, menu texts by key, dictionary phrases, and the skin.
    const CLanguageFile lang(folder.Write("lang_x.ini", "[STRING]\n"
                                                        "142=Sans titre\n"
                                                        "143=\n"
                                                        "150=one\\ntwo\\tthree\n"
                                                        "[DIALOG_IDD_206]\n"
                                                        "title=Options\\tgenerales\n"
                                                        "1243=a\\nb\\tc\n"
                                                        "-1=shared\n"
                                                        "[MENU]\n"
                                                        "57600p=&Fichier\\nx\n"
                                                        "[DICTIONARY]\n"
                                                        "High Quality=Haute qualite\n"
                                                        "[PUX_SKIN]\n"
                                                        "xml=../../etc/skin.xml\n"));
    EXPECT_EQ(lang.LoadString(IDS_UNTITLED), "Sans titre");
    EXPECT_EQ(lang.LoadString(IDS_MAIN_TITLE), "%s - %s"); // an empty value counts as missing
    EXPECT_EQ(lang.LoadString(IDS_SELECT_MUSIC_FIRST), "one\ntwo\tthree");
    EXPECT_EQ(lang.GetDialogTitle(206), "Options\tgenerales");
    // Control texts unescape only \n, while strings and titles also unescape \t; the id -1 is a
    // key like any other.
    EXPECT_EQ(lang.GetControlText(206, 1243), "a\nb\\tc");
    EXPECT_EQ(lang.GetControlText(206, -1), "shared");
    EXPECT_EQ(lang.GetDialogTitle(207), "");
    EXPECT_EQ(lang.GetMenuText("57600p"), "&Fichier\nx");
    EXPECT_EQ(lang.Translate("High Quality"), "Haute qualite");
    // A phrase missing from the dictionary comes back unchanged.
    EXPECT_EQ(lang.Translate("Low Quality"), "Low Quality");
    // A skin value holding a relative path still yields pux.xml, the same name a missing file
    // yields.
    EXPECT_EQ(lang.GetSkinFileName(), "pux.xml");

    const CLanguageFile missing(folder / "missing.ini");
    // Without a file, LoadString falls back to the built-in English table.
    EXPECT_EQ(missing.LoadString(IDS_UNTITLED), "Untitled");
    EXPECT_EQ(missing.GetSkinFileName(), "pux.xml");
}

// Set by the handler below; a captureless lambda converts to the handler's function-pointer type.
uint32_t g_nMissing = 0;

TEST(Localization, AnIdTheTableLacksIsReported)
{
    SetMissingStringHandler([](uint32_t nID) { g_nMissing = nID; });
    testsupport::ScratchFolder folder;
    const CLanguageFile lang(folder.Write("lang_x.ini", "[STRING]\n99998=only in the file\n"));
    // An id found in the file is not reported, even though the built-in table lacks it. An id in
    // neither gives an empty string and reaches the handler.
    EXPECT_EQ(lang.LoadString(99998), "only in the file");
    EXPECT_EQ(g_nMissing, 0u);
    EXPECT_EQ(lang.LoadString(99999), "");
    EXPECT_EQ(g_nMissing, 99999u);
    // This handler stays installed after the test, so any later lookup of an id the table lacks
    // fails whichever test made it.
    SetMissingStringHandler([](uint32_t nID) { ADD_FAILURE() << "string " << nID << " is not in the table"; });
    EXPECT_STREQ(FindBuiltinString(IDS_PROCESSING_PROJECT), "Processing project file...");
}

// Both shipped files load in Python's strict INI reader (no section or key twice), and our reader
// gives every value it gives.
TEST(LanguageData, ShippedFilesReadTheSameInPythonsReader)
{
    // strict=True makes Python reject a repeated section or key, and optionxform = str keeps key
    // case. utf-8-sig drops a byte order mark, and each value is printed as one tab-separated line
    // of section, key and value.
    const char* pszScript = "import configparser, sys\n"
                            "p = configparser.RawConfigParser(strict=True)\n"
                            "p.optionxform = str\n"
                            "assert p.read(sys.argv[1], encoding='utf-8-sig') == [sys.argv[1]]\n"
                            "for s in p.sections():\n"
                            "    for k, v in p.items(s):\n"
                            "        print(s + '\\t' + k + '\\t' + v)\n";
    for (const char* pszName : {"lang_eng.ini", "language_lookup.ini"}) {
        const fs::path file = testsupport::BinDir() / "Lang" / pszName;
        const testsupport::ToolRun python = testsupport::RunTool({"python3", "-c", pszScript, file.string()});
        ASSERT_EQ(python.exitCode, 0) << pszName << ": " << python.errors;
        std::istringstream lines(python.output);
        int nValues = 0;
        // The count goes up in the loop's increment, so every value compared is counted.
        for (std::string strLine; std::getline(lines, strLine); ++nValues) {
            const size_t tab1 = strLine.find('\t');
            const size_t tab2 = strLine.find('\t', tab1 + 1);
            ASSERT_NE(tab2, std::string::npos) << strLine;
            EXPECT_EQ(GetPrivateProfileString(strLine.substr(0, tab1), strLine.substr(tab1 + 1, tab2 - tab1 - 1),
                                              "<missing>", file),
                      strLine.substr(tab2 + 1))
                << pszName << ": " << strLine;
        }
        // Requiring more than five values keeps an empty or wrongly read file from passing.
        EXPECT_GT(nValues, 5) << pszName;
    }
    const CLanguageFile english(testsupport::BinDir() / "Lang" / "lang_eng.ini");
    EXPECT_EQ(english.GetValue("General", "language"), "English");
    EXPECT_EQ(english.GetDialogTitle(262), "Error Report");
    EXPECT_EQ(ParseLangItemList(english.GetControlText(5102, 1243)).size(), 4u);
    EXPECT_EQ(ParseLangItemList(english.GetControlText(206, 1243)).size(), 4u);
}

} // namespace
