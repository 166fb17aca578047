// The settings store and the language choice kept in it.
#include "shellcore/settings_object.h"

#include "settings_fixture.h"

namespace {

using LanguageSettings = SettingsTest;

// Stored("", ...) reads straight under Software\Lumivane, where the store from MakeStore keeps the
// three values.
TEST_F(LanguageSettings, FirstStartReadsDefaultsAndExitWritesTheThreeValues)
{
    CLanguageSettings settings;
    settings.m_strLanguage = "changed";
    CRegSettingsStore store = CLanguageSettings::MakeStore();
    // No key: the load fails and nothing changes, so the constructed defaults stand.
    EXPECT_FALSE(settings.Load(store));
    EXPECT_EQ(settings.m_strLanguage, "changed");

    // A freshly built object shows the defaults that a failed first load leaves in place.
    const CLanguageSettings defaults;
    ASSERT_TRUE(defaults.m_strLanguage == "auto" && defaults.m_strLangIniFile == "lang_eng.ini");
    EXPECT_TRUE(CLanguageSettings(defaults).Save(store));
    // Texts go in without a NUL, exactly as long as they are.
    EXPECT_EQ(Stored("", "language"), SettingsValue::Sz("auto"));
    EXPECT_EQ(Stored("", "LangIniFile"), SettingsValue::Sz("lang_eng.ini"));
    EXPECT_EQ(Stored("", "LanguageAuto"), SettingsValue::Dword(0));
}

// A stored text is read up to its first NUL: "lang_deu.ini\0junk" is 17 bytes but gives its first
// 12. The lengths 127, 128 and 5000 check that longer texts are not cut.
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
        // Each case overwrites the same value, and a fresh object then loads it.
        Store("", "LangIniFile", c.stored);
        CLanguageSettings settings;
        CRegSettingsStore store = CLanguageSettings::MakeStore();
        EXPECT_TRUE(settings.Load(store));
        EXPECT_EQ(settings.m_strLangIniFile, c.expected);
    }
}

// The missing LangIniFile and the unreadable text in LanguageAuto each fall back to their
// defaults, replacing "other.ini" and 1. The whole load still succeeds because "language" was
// read.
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
    // && stops at the first failure, so if "Level" fails the inner object is not exchanged.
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
    // The outer object's key is Software\Lumivane\Outer, and the inner object goes to its
    // "Language" subkey.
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
    // m_names records each string and 32-bit value the object tried, in order, so a test can see
    // how far an exchange went after a failure.
    explicit FailingStore(bool bTolerant) : m_bTolerant(bTolerant) {}
    std::unique_ptr<CSettingsStore> CreateChild(std::string_view) override { return nullptr; }
    bool IsTolerant() const override { return m_bTolerant; }
    // The size is set to zero so that no text is taken to have been read.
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
    // Going through ExchangeDword means int attempts are recorded under their names as well.
    bool ExchangeInt(std::string_view name, int32_t& n, bool bSave) override
    {
        uint32_t dw = 0;
        return ExchangeDword(name, dw, bSave) && (n = 0, true);
    }
    bool ExchangeBool(std::string_view, bool&, bool) override { return false; }
    bool ExchangeDouble(std::string_view, double&, bool) override { return false; }

    std::vector<std::string> m_names;

private:
    bool m_bTolerant;
};

// A tolerant store still attempts all three values after the first failure, while a strict one
// stops at "language". Both make Save return false.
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
    // With bSave false and the last flag true, the object resets to its defaults without asking
    // the store, so no name is recorded and "x" becomes "auto".
    EXPECT_TRUE(settings.Exchange(false, any, false, true));
    EXPECT_TRUE(any.m_names.empty());
    EXPECT_EQ(settings.m_strLanguage, "auto");
}

// Store and Stored are made public so that the free function CheckExchange can call them.
class SettingsExchange : public SettingsTest {
public:
    using SettingsTest::Store;
    using SettingsTest::Stored;
};

// Writes the member, reads it back into another, reads a missing value (the member stays) and reads
// the wider value `wider`, which comes back cut to the member's width as `narrowed`.
template <typename T>
void CheckExchange(SettingsExchange& test, bool (CSettingsStore::*exchange)(std::string_view, T&, bool), T value,
                   const SettingsValue& stored, const SettingsValue& wider, T narrowed)
{
    CRegSettingsStore store(SettingsRoot::CurrentUser, "Software\\Lumivane", "Values");
    // Writes are bracketed by BeginSave and EndSave, and reads by BeginLoad and EndLoad on the
    // same store.
    ASSERT_TRUE(store.BeginSave());
    EXPECT_TRUE((store.*exchange)("v", value, true));
    store.EndSave();
    EXPECT_EQ(test.Stored("Values", "v"), stored);

    ASSERT_TRUE(store.BeginLoad());
    T back{};
    EXPECT_TRUE((store.*exchange)("v", back, false));
    EXPECT_EQ(back, value);
    T kept = value;
    EXPECT_FALSE((store.*exchange)("missing", kept, false));
    EXPECT_EQ(kept, value);
    // Loading a wider stored value keeps only its low bytes: 0x89ABCDEF gives 0xEF as a byte and
    // 0xCDEF as a short.
    test.Store("Values", "wide", wider);
    EXPECT_TRUE((store.*exchange)("wide", back, false));
    EXPECT_EQ(back, narrowed);
    store.EndLoad();
}

// Narrow integers are stored widened to a Dword, and the signed ones are sign-extended (-5 becomes
// FFFFFFFB). Float and double are stored as Binary holding their raw 4 or 8 bytes.
TEST_F(SettingsExchange, NarrowAndFloatingValuesKeepTheirStoredForms)
{
    // The expected Binary copies the value's bytes in the machine's own order, sizeof(value) of
    // them.
    const auto bytes = [](auto value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        return SettingsValue::Binary({p, sizeof(value)});
    };
    const SettingsValue wide = SettingsValue::Dword(0x89ABCDEF);
    {
        SCOPED_TRACE("UByte");
        CheckExchange<uint8_t>(*this, &CSettingsStore::ExchangeUByte, 0xAB, SettingsValue::Dword(0xAB), wide, 0xEF);
    }
    {
        SCOPED_TRACE("Char");
        CheckExchange<int8_t>(*this, &CSettingsStore::ExchangeChar, -5, SettingsValue::Dword(0xFFFFFFFB), wide,
                              int8_t(0xEF));
    }
    {
        SCOPED_TRACE("UShort");
        CheckExchange<uint16_t>(*this, &CSettingsStore::ExchangeUShort, 0xBEEF, SettingsValue::Dword(0xBEEF), wide,
                                0xCDEF);
    }
    {
        SCOPED_TRACE("Short");
        CheckExchange<int16_t>(*this, &CSettingsStore::ExchangeShort, -2, SettingsValue::Dword(0xFFFFFFFE), wide,
                               int16_t(0xCDEF));
    }
    {
        SCOPED_TRACE("ULong");
        CheckExchange<uint32_t>(*this, &CSettingsStore::ExchangeULong, 0xFFFFFFFF, SettingsValue::Dword(0xFFFFFFFF),
                                wide, 0x89ABCDEF);
    }
    {
        SCOPED_TRACE("Long");
        CheckExchange<int32_t>(*this, &CSettingsStore::ExchangeLong, -7, SettingsValue::Dword(0xFFFFFFF9), wide,
                               int32_t(0x89ABCDEF));
    }
    {
        SCOPED_TRACE("Float");
        // For the floating types the "wider" value has the same size, so the load simply reads it
        // back.
        CheckExchange<float>(*this, &CSettingsStore::ExchangeFloat, 1.5f, bytes(1.5f), bytes(-0.25f), -0.25f);
    }
    {
        SCOPED_TRACE("Double");
        CheckExchange<double>(*this, &CSettingsStore::ExchangeDouble, 0.1, bytes(0.1), bytes(-2.5), -2.5);
    }
}

// A store that keeps only doubles, to see the float go through them.
class DoubleStore : public FailingStore {
public:
    // A tolerant FailingStore that keeps one double, so every other exchange still fails.
    DoubleStore() : FailingStore(true) {}
    bool ExchangeDouble(std::string_view name, double& dValue, bool bSave) override
    {
        m_names.emplace_back(name);
        if (bSave)
            m_dStored = dValue;
        else
            dValue = m_dStored;
        return true;
    }
    double m_dStored = 0;
};

// On a store that overrides only ExchangeDouble, a float is widened on save and narrowed on load,
// and both calls are recorded under "f".
TEST(SettingsStoreExchange, AFloatGoesThroughTheDoubleUnlessTheStoreKeepsItsOwn)
{
    DoubleStore store;
    float fValue = 0.75f;
    EXPECT_TRUE(store.ExchangeFloat("f", fValue, true));
    EXPECT_EQ(store.m_dStored, 0.75);
    store.m_dStored = -1.25;
    EXPECT_TRUE(store.ExchangeFloat("f", fValue, false));
    EXPECT_EQ(fValue, -1.25f);
    EXPECT_EQ(store.m_names, (std::vector<std::string>{"f", "f"}));
}

// A list element: one number in its own key.
struct Entry : CSettingsObject {
    // Each list item is an object holding just "n".
    bool Exchange(bool, CSettingsStore& store, bool bSave, bool) override { return store.ExchangeInt("n", m_n, bSave); }
    int32_t m_n = 0;
};

using SettingsLists = SettingsExchange;

// An object list gets a subkey holding Count, plus one child key per item named by its index, such
// as Entries\1. A value list keeps Count and its items as values in one key, and ItemName(2) names
// "Item.2".
TEST_F(SettingsLists, ObjectAndValueListsLieInTheListsKeyAndReadBack)
{
    CRegSettingsStore store(SettingsRoot::CurrentUser, "Software\\Lumivane", "Lists");
    ASSERT_TRUE(store.BeginSave());
    std::vector<Entry> entries(2);
    entries[0].m_n = 10;
    entries[1].m_n = 20;
    int32_t nCount = 2;
    // A non-null result means the list is open, and EndList must close it before another can
    // begin.
    ASSERT_NE(store.BeginList("Entries", nCount, true), nullptr);
    for (int i = 0; i < nCount; ++i)
        EXPECT_TRUE(store.ExchangeListItem(i, entries[size_t(i)], true));
    EXPECT_TRUE(store.EndList(true));
    const std::vector<std::string> texts{"a", "bc", "def"};
    nCount = 3;
    CSettingsStore* pValues = store.BeginValueList("Names", nCount, true);
    ASSERT_NE(pValues, nullptr);
    for (int i = 0; i < nCount; ++i) {
        std::string text = texts[size_t(i)];
        EXPECT_TRUE(pValues->ExchangeString(CSettingsStore::ItemName(i), text, true));
    }
    EXPECT_TRUE(store.EndValueList(true));
    store.EndSave();

    EXPECT_EQ(Stored("Lists\\Entries", "Count"), SettingsValue::Dword(2));
    EXPECT_EQ(Stored("Lists\\Entries\\1", "n"), SettingsValue::Dword(20));
    EXPECT_EQ(Stored("Lists\\Names", "Count"), SettingsValue::Dword(3));
    EXPECT_EQ(Stored("Lists\\Names", "Item.2"), SettingsValue::Sz("def"));

    ASSERT_TRUE(store.BeginLoad());
    nCount = 0;
    ASSERT_NE(store.BeginList("Entries", nCount, false), nullptr);
    ASSERT_EQ(nCount, 2);
    std::vector<Entry> back(2);
    for (int i = 0; i < nCount; ++i)
        EXPECT_TRUE(store.ExchangeListItem(i, back[size_t(i)], false));
    // Index 2 lies beyond the stored count of 2, so the read fails.
    EXPECT_FALSE(store.ExchangeListItem(2, back[0], false));
    EXPECT_TRUE(store.EndList(false));
    EXPECT_EQ(back[0].m_n, 10);
    EXPECT_EQ(back[1].m_n, 20);
    nCount = 0;
    pValues = store.BeginValueList("Names", nCount, false);
    ASSERT_NE(pValues, nullptr);
    ASSERT_EQ(nCount, 3);
    std::string text;
    EXPECT_TRUE(pValues->ExchangeString(CSettingsStore::ItemName(1), text, false));
    EXPECT_EQ(text, "bc");
    EXPECT_TRUE(store.EndValueList(false));
    store.EndLoad();
}

// A missing key, a key without Count, and a Count of 0xFFFFFFFF (-1 as int32) are all refused.
// nCount keeps 5, and no list is left open, so ExchangeListItem and EndList fail too.
TEST_F(SettingsLists, RefusedListsLeaveNoListOpenAndTheCountAlone)
{
    Store("Lists\\NoCount", "other", SettingsValue::Dword(1));
    Store("Lists\\Minus", "Count", SettingsValue::Dword(0xFFFFFFFF));
    CRegSettingsStore store(SettingsRoot::CurrentUser, "Software\\Lumivane", "Lists");
    ASSERT_TRUE(store.BeginLoad());
    Entry entry;
    for (const char* name : {"Missing", "NoCount", "Minus"}) {
        SCOPED_TRACE(name);
        int32_t nCount = 5;
        EXPECT_EQ(store.BeginList(name, nCount, false), nullptr);
        EXPECT_EQ(store.BeginValueList(name, nCount, false), nullptr);
        EXPECT_EQ(nCount, 5);
        EXPECT_FALSE(store.ExchangeListItem(0, entry, false));
        EXPECT_FALSE(store.EndList(false));
    }
    store.EndLoad();

    // Saving with a negative count, or opening a second list while "One" is open, is refused, and
    // neither creates a key.
    ASSERT_TRUE(store.BeginSave());
    int32_t nCount = -1;
    EXPECT_EQ(store.BeginList("Minus1", nCount, true), nullptr);
    nCount = 1;
    ASSERT_NE(store.BeginList("One", nCount, true), nullptr);
    EXPECT_EQ(store.BeginList("Two", nCount, true), nullptr); // one list at a time
    EXPECT_TRUE(store.EndList(true));
    store.EndSave();
    EXPECT_FALSE(m_store.KeyExists("Software\\Lumivane\\Lists\\Minus1"));
    EXPECT_FALSE(m_store.KeyExists("Software\\Lumivane\\Lists\\Two"));
}

} // namespace
