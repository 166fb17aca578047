// The registry class over the key store, and the string-list bytes it keeps.
#include "shellcore/registry.h"
#include "shellcore/string_archive.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

namespace {

// Turns int literals into bytes so expected archive and registry contents can be written inline;
// each int is converted to uint8_t, so only 0 to 255 keep their value.
std::vector<uint8_t> Bytes(std::initializer_list<int> bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Builds expected archive bytes where a prefix of count and length bytes is followed by the text
// itself.
std::vector<uint8_t> Concat(std::vector<uint8_t> head, const std::string& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The count is two little-endian bytes and a length below 255 is one byte. Length 255 is written
// as FF and then 16 bits (FF 00). Length 65534 is written as FF, the 16-bit marker FF FF, and then
// 32 bits (FE FF 00 00).
TEST(StringArchive, StoresTheClassLibraryForm)
{
    // These lengths sit where the form of the length prefix changes, as the expected bytes below
    // show.
    const std::string s254(254, 'x');
    const std::string s255(255, 'y');
    const std::string s65534(0xFFFE, 'z');
    struct Case {
        std::vector<std::string> strings;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {{}, Bytes({0, 0})},
        {{"abc"}, Bytes({1, 0, 3, 'a', 'b', 'c'})},
        {{""}, Bytes({1, 0, 0})},
        {{s254}, Concat(Bytes({1, 0, 0xFE}), s254)},
        {{s255}, Concat(Bytes({1, 0, 0xFF, 0xFF, 0x00}), s255)},
        {{s65534}, Concat(Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}), s65534)},
    };
    // Each case is checked both ways; back starts with an entry, so a load must replace the list
    // rather than append to it.
    for (const Case& c : cases) {
        EXPECT_EQ(StoreStringArray(c.strings), c.bytes) << c.strings.size();
        std::vector<std::string> back{"left over"};
        EXPECT_TRUE(LoadStringArray(c.bytes, back));
        EXPECT_EQ(back, c.strings);
    }
}

// A count of 0xFFFF is written as the marker FF FF and then a 32-bit count (FF FF 00 00), making
// six bytes. Each empty string adds one zero length byte, so 6 + 65535 bytes in all.
TEST(StringArchive, CountsOfMoreThan65534UseTheLongForm)
{
    const std::vector<std::string> many(0xFFFF, "");
    const std::vector<uint8_t> bytes = StoreStringArray(many);
    ASSERT_EQ(bytes.size(), 6u + 0xFFFF);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    std::vector<std::string> back;
    EXPECT_TRUE(LoadStringArray(bytes, back));
    EXPECT_EQ(back.size(), many.size());
}

TEST(StringArchive, ReadsUtf16StringsAsUtf8)
{
    // "aé" and U+1F600 as a surrogate pair, marked by FF FE FF.
    const std::vector<uint8_t> bytes = Bytes({1, 0, 0xFF, 0xFE, 0xFF, 4, 'a', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE});
    // After the marker, the 4 counts 16-bit units, stored low byte first: 0x0061, 0x00E9 and the
    // pair D83D DE00, which come back as one four-byte UTF-8 sequence.
    std::vector<std::string> back;
    ASSERT_TRUE(LoadStringArray(bytes, back));
    EXPECT_EQ(back, std::vector<std::string>{"a\xC3\xA9\xF0\x9F\x98\x80"});
}

TEST(StringArchive, DamagedBytesFailWithoutReadingBeyondThem)
{
    const std::vector<uint8_t> cases[] = {
        {},
        Bytes({1}),
        Bytes({2, 0, 1, 'a'}),                                   // the second string is missing
        Bytes({1, 0, 5, 'a', 'b'}),                              // shorter than its length
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),             // a count of 2^31 - 1 in six bytes
        Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), // a length of 2^31 - 1
        Bytes({1, 0, 0xFF, 0xFE, 0xFF, 1, 0x00, 0xDC}),          // a lone low surrogate
        Bytes({1, 0, 0xFF, 0xFE, 0xFF, 1, 0x3D, 0xD8}),          // a high surrogate at the end
        Bytes({1, 0, 1, 'a', 'b'}),                              // bytes left over
    };
    // Every damaged input must fail and leave the list empty, with neither the old entry nor a
    // partly read list left in it.
    for (const std::vector<uint8_t>& bytes : cases) {
        std::vector<std::string> back{"kept?"};
        EXPECT_FALSE(LoadStringArray(bytes, back)) << bytes.size();
        EXPECT_TRUE(back.empty());
    }
}

using Registry = SettingsTest;

// Create(0, 0) gives an object that may write and Create(0, 1) a read-only one. The key is stored
// as "General", without the backslash, and value names are matched without regard to case, since
// "pal" finds "PAL".
TEST_F(Registry, RelativePathsLiveUnderTheProgramsKeyAndATrailingBackslashIsIgnored)
{
    CXKRegistrySP writer;
    ASSERT_TRUE(writer.Create(0, 0)->CreateKey("General\\"));
    EXPECT_EQ(writer->GetPath(), "General\\");
    ASSERT_TRUE(writer->Write("PAL", 1));
    EXPECT_EQ(Stored("General", "PAL"), SettingsValue::Dword(1));

    CXKRegistrySP reader;
    ASSERT_TRUE(reader.Create(0, 1)->OpenKey("General"));
    uint32_t dwPal = 0;
    EXPECT_TRUE(reader->Read("pal", dwPal));
    EXPECT_EQ(dwPal, 1u);

    // With m_bAbsolutePath set, a path is taken from the root, so the bare "General" no longer
    // resolves.
    CXKRegistrySP absolute;
    absolute.m_bAbsolutePath = 1;
    EXPECT_TRUE(absolute.Create(0, 1)->OpenKey("Software\\Lumivane\\General"));
    EXPECT_FALSE(absolute->OpenKey("General"));
}

// Signed and unsigned 32-bit values both become Dwords in little-endian order; -10 is stored as F6
// FF FF FF. Text becomes Sz with its NUL, and string lists become Binary in the archive form
// tested above.
TEST_F(Registry, ValuesKeepTheRegistrysBytes)
{
    CXKRegistrySP registry;
    CXKRegistry* pRegistry = registry.Create(0, 0);
    ASSERT_TRUE(pRegistry->CreateKey("Transition"));
    ASSERT_TRUE(pRegistry->Write("Color", uint32_t{0x00FF8040}));
    ASSERT_TRUE(pRegistry->Write("X", int32_t{-10}));
    ASSERT_TRUE(pRegistry->Write("Name", "abc"));
    ASSERT_TRUE(pRegistry->Write("Empty", std::vector<std::string>{}));
    ASSERT_TRUE(pRegistry->Write("One", std::vector<std::string>{"abc"}));

    EXPECT_EQ(Stored("Transition", "Color"), (SettingsValue{SettingsType::Dword, Bytes({0x40, 0x80, 0xFF, 0})}));
    EXPECT_EQ(Stored("Transition", "X"), (SettingsValue{SettingsType::Dword, Bytes({0xF6, 0xFF, 0xFF, 0xFF})}));
    EXPECT_EQ(Stored("Transition", "Name"), (SettingsValue{SettingsType::Sz, Bytes({'a', 'b', 'c', 0})}));
    EXPECT_EQ(Stored("Transition", "Empty"), (SettingsValue{SettingsType::Binary, Bytes({0, 0})}));
    EXPECT_EQ(Stored("Transition", "One"), (SettingsValue{SettingsType::Binary, Bytes({1, 0, 3, 'a', 'b', 'c'})}));

    int32_t nX = 0;
    EXPECT_TRUE(pRegistry->Read("X", nX));
    EXPECT_EQ(nX, -10);
    // A 32-bit read of a three-letter text takes its four bytes, the NUL included.
    uint32_t dwName = 0;
    EXPECT_TRUE(pRegistry->Read("Name", dwName));
    EXPECT_EQ(dwName, 0x00636261u);
    // Reading the empty archive clears the stale entry.
    std::vector<std::string> list{"stale"};
    EXPECT_TRUE(pRegistry->Read("Empty", list));
    EXPECT_TRUE(list.empty());
}

// A missing list clears the list. "Bad" claims three strings but holds one byte, so it fails. A
// five-byte binary does not fit a 32-bit read, so dwValue keeps 7. With a default given, a missing
// value stores that default.
TEST_F(Registry, FailedReadsTellMissingFromEmptyAndStoreTheDefaults)
{
    Store("General", "Long", SettingsValue::Binary(Bytes({1, 2, 3, 4, 5})));
    Store("General", "Bad", SettingsValue::Binary(Bytes({3, 0, 1})));
    CXKRegistrySP registry;
    ASSERT_TRUE(registry.Create(0, 1)->OpenKey("General"));

    std::vector<std::string> list{"stale"};
    EXPECT_FALSE(registry->Read("Missing", list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(registry->Read("Bad", list));
    uint32_t dwValue = 7;
    EXPECT_FALSE(registry->Read("Long", dwValue));
    EXPECT_EQ(dwValue, 7u);
    EXPECT_FALSE(registry->Read("Missing", dwValue, 42));
    EXPECT_EQ(dwValue, 42u);
    std::string text = "stale";
    EXPECT_FALSE(registry->Read("Missing", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(registry->Read("Missing", text, "fallback"));
    EXPECT_EQ(text, "fallback");
    EXPECT_EQ(registry->GetLastError(), std::errc::no_such_file_or_directory);
}

// The object stays read-only, and CreateKey, Write and DeleteKey each fail without touching the
// store.
TEST_F(Registry, AReadOnlyObjectWritesNothing)
{
    Store("General", "PAL", SettingsValue::Dword(1));
    CXKRegistrySP registry;
    CXKRegistry* pRegistry = registry.Create(0, 1);
    // Later calls hand back the first object with the first call's flags.
    EXPECT_EQ(registry.Create(0, 0), pRegistry);
    EXPECT_FALSE(pRegistry->CreateKey("Settings"));
    EXPECT_FALSE(m_store.KeyExists("Software\\Lumivane\\Settings"));
    ASSERT_TRUE(pRegistry->OpenKey("General"));
    EXPECT_FALSE(pRegistry->Write("PAL", 0));
    EXPECT_FALSE(pRegistry->DeleteKey("General", 0));
    EXPECT_EQ(Stored("General", "PAL"), SettingsValue::Dword(1));
}

// The inner subkey goes along with the key. A second delete fails because nothing is left.
TEST_F(Registry, DeleteKeyTakesItsSubkeys)
{
    Store("Recent File List\\Inner", "File1", SettingsValue::Sz("a"));
    CXKRegistrySP registry;
    ASSERT_TRUE(registry.Create(0, 0)->VerifyKey("Recent File List"));
    EXPECT_TRUE(registry->DeleteKey("Recent File List", 0));
    EXPECT_FALSE(registry->VerifyKey("Recent File List"));
    EXPECT_FALSE(registry->DeleteKey("Recent File List", 0));
}

} // namespace
