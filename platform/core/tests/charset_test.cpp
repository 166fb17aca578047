#include "core/charset.h"

#include <gtest/gtest.h>

namespace {

struct ConvertCase {
    const char* text;
    const char* code;
    std::string bytes;
};

TEST(ConvertFromUtf8, WritesEachLetterInTheSetsOwnBytes)
{
    const ConvertCase cases[] = {
        {"Z\xC3\xBCrich", "iso-8859-1", "Z\xFCrich"},
        {"\xC3\x86\x62le\xC3\xB8", "ISO-8859-1", "\xC6\x62le\xF8"},
        {"\xC5\x98\x65ka \xC5\xBE", "iso-8859-2", "\xD8\x65ka \xBE"},
        {"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xAC", "iso-8859-7", "\xCA\xE1\xEB\xDC"},
        {"\xE2\x82\xAC 5", "windows-1252", "\x80 5"},
        {"\xD7\xA9\xD7\x9C", "iso-8859-8-i", "\xF9\xEC"},
        // A stateful set ends back in ASCII.
        {"\xE6\x97\xA5", "iso-2022-jp", "\x1B$BF|\x1B(B"},
        {"", "iso-8859-1", ""},
    };
    for (const ConvertCase& c : cases) {
        std::string strOut, strError;
        EXPECT_TRUE(ConvertFromUtf8(c.text, c.code, strOut, strError)) << c.code << ": " << strError;
        EXPECT_EQ(strOut, c.bytes) << c.code;
    }
}

struct RefusalCase {
    const char* text;
    const char* code;
    const char* error;
};

TEST(ConvertFromUtf8, RefusesWhatTheSetCannotHoldAndNamesIt)
{
    const RefusalCase cases[] = {
        {"Zu \xCE\xA9!", "iso-8859-1", "the letter \"\xCE\xA9\" (U+03A9) has no place in character set iso-8859-1"},
        {"Z\xC3\xBCrich", "iso-8859-7", "the letter \"\xC3\xBC\" (U+00FC) has no place in character set iso-8859-7"},
        {"ab\xFF", "iso-8859-1", "the text is not UTF-8 at byte 2"},
        {"ab\xC3", "iso-8859-1", "the text is not UTF-8 at byte 2"},
        {"ab", "no-such-set", "character set no-such-set is unknown"},
    };
    for (const RefusalCase& c : cases) {
        std::string strOut, strError;
        EXPECT_FALSE(ConvertFromUtf8(c.text, c.code, strOut, strError)) << c.error;
        EXPECT_EQ(strError, c.error);
    }
}

} // namespace
