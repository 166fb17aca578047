// The settings store and the language choice kept in it.
#include "shellcore/settings_object.h"

#include "settings_fixture.h"

namespace {

using LanguageSettings = SettingsTest;

TEST_F(LanguageSettings, FirstStartReadsDefaultsAndExitWritesTheThreeValues)
{
    CLanguageSettings settings;
    settings.m_strLanguage = "changed";
    CRegSettingsStore store = CLanguageSettings::MakeStore();
    // No key: the load fails and nothing changes, so the constructed defaults stand.
    EXPECT_FALSE(settings.Load(store));
    EXPECT_EQ(settings.m_strLanguage, "changed");

    const CLanguageSettings defaults;
    ASSERT_TRUE(defaults.m_strLanguage == "auto" && defaults.m_strLangIniFile == "lang_eng.ini");
    EXPECT_TRUE(CLanguageSettings(defaults).Save(store));
    // Texts go in without a NUL, exactly as long as they are.
    EXPECT_EQ(Stored("", "language"), SettingsValue::Sz("auto"));
    EXPECT_EQ(Stored("", "LangIniFile"), SettingsValue::Sz("lang_eng.ini"));
    EXPECT_EQ(Stored("", "LanguageAuto"), SettingsValue::Dword(0));
}

TEST_F(LanguageSettings, TextsReadBackExactlyAtAnyLength)
{
    struct Case {
        SettingsValue stored;
        std::string expected;
    } cases[] = {
        {SettingsValue::Sz("lang_fra.ini"), "lang_fra.ini"},
        {SettingsValue::Sz(std::string("lang_deu.ini\0junk", 17)), "lang_deu.ini"},
        {SettingsValue::Sz(std::string(127, 'a')), std::string(127, 'a')},
        {SettingsValue::Sz(std::string(128, 'b')), std::string(128, 'b')},
        {SettingsValue::Sz(std::string(5000, 'c')), std::string(5000, 'c')},
        {SettingsValue::Sz(""), ""},
    };
    for (const Case& c : cases) {
        Store("", "LangIniFile", c.stored);
        CLanguageSettings settings;
        CRegSettingsStore store = CLanguageSettings::MakeStore();
        EXPECT_TRUE(settings.Load(store));
        EXPECT_EQ(settings.m_strLangIniFile, c.expected);
    }
}

TEST_F(LanguageSettings, AValueThatFailsTakesItsDefaultWhileOthersLoad)
{
    Store("", "language", SettingsValue::Sz("simpChinese"));
    Store("", "LanguageAuto", SettingsValue::Sz("not a number"));
    CLanguageSettings settings;
    settings.m_bLanguageAuto = 1;
    settings.m_strLangIniFile = "other.ini";
    CRegSettingsStore store = CLanguageSettings::MakeStore();
    EXPECT_TRUE(settings.Load(store));
    EXPECT_EQ(settings.m_strLanguage, "simpChinese");
    EXPECT_EQ(settings.m_strLangIniFile, "lang_eng.ini");
    EXPECT_EQ(settings.m_bLanguageAuto, 0);
}

// An object holding another keeps it in a subkey of its own key.
class Outer : public CSettingsObject {
public:
    bool Exchange(bool, CSettingsStore& store, bool bSave, bool) override
    {
        return store.ExchangeInt("Level", m_nLevel, bSave) && store.ExchangeObject("Language", m_inner, bSave);
    }
    int32_t m_nLevel = 0;
    CLanguageSettings m_inner;
};

TEST_F(LanguageSettings, NestedObjectsLiveInChildKeys)
{
    Outer outer;
    outer.m_nLevel = 3;
    outer.m_inner.m_strLangIniFile = "lang_deu.ini";
    CRegSettingsStore store(SettingsRoot::CurrentUser, "Software\\Lumivane", "Outer");
    ASSERT_TRUE(outer.Save(store));
    EXPECT_EQ(Stored("Outer\\Language", "LangIniFile"), SettingsValue::Sz("lang_deu.ini"));

    Outer back;
    ASSERT_TRUE(back.Load(store));
    EXPECT_EQ(back.m_nLevel, 3);
    EXPECT_EQ(back.m_inner.m_strLangIniFile, "lang_deu.ini");
}

// A store that refuses every value, to see how an object reacts.
class FailingStore : public CSettingsStore {
public:
    explicit FailingStore(bool bTolerant) : m_bTolerant(bTolerant) {}
    std::unique_ptr<CSettingsStore> CreateChild(std::string_view) override { return nullptr; }
    bool IsTolerant() const override { return m_bTolerant; }
    bool ExchangeRawString(std::string_view name, char*, uint32_t& nSize, bool) override
    {
        m_names.emplace_back(name);
        nSize = 0;
        return false;
    }
    bool ExchangeBinary(std::string_view, std::vector<uint8_t>&, bool) override { return false; }
    bool ExchangeDword(std::string_view name, uint32_t&, bool) override
    {
        m_names.emplace_back(name);
        return false;
    }
    bool ExchangeInt(std::string_view name, int32_t& n, bool bSave) override
    {
        uint32_t dw = 0;
        return ExchangeDword(name, dw, bSave) && (n = 0, true);
    }
    bool ExchangeBool(std::string_view, bool&, bool) override { return false; }

    std::vector<std::string> m_names;

private:
    bool m_bTolerant;
};

TEST(LanguageSettingsExchange, ToleranceDecidesWhetherTheRestIsWritten)
{
    const std::vector<std::string> all{"language", "LangIniFile", "LanguageAuto"};
    CLanguageSettings settings;

    FailingStore tolerant(true);
    EXPECT_FALSE(settings.Save(tolerant));
    EXPECT_EQ(tolerant.m_names, all);

    FailingStore strict(false);
    EXPECT_FALSE(settings.Save(strict));
    EXPECT_EQ(strict.m_names, std::vector<std::string>{"language"});

    settings.m_strLanguage = "x";
    FailingStore any(false);
    EXPECT_TRUE(settings.Exchange(false, any, false, true));
    EXPECT_TRUE(any.m_names.empty());
    EXPECT_EQ(settings.m_strLanguage, "auto");
}

} // namespace
