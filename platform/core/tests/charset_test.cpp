/*
 * Tests ConvertFromUtf8Nearest, which turns UTF-8 text into a named character set. Letters the set
 * holds come out as its bytes; others are replaced by a nearby spelling or a question mark, and
 * each replaced UTF-8 letter is listed once, in the order met. It returns false with a message for
 * bad UTF-8 or an unknown set, and can also give the converted text back in UTF-8.
 */
#include "core/charset.h"

#include <gtest/gtest.h>

namespace {

struct ConvertCase {
    const char* text;
    const char* code;
    std::string bytes;
};

TEST(ConvertFromUtf8Nearest, WritesEachLetterTheSetHoldsInItsOwnBytes)
{
    // Set names match regardless of case, as the two spellings of iso-8859-1 show.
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
        std::vector<std::string> replaced;
        EXPECT_TRUE(ConvertFromUtf8Nearest(c.text, c.code, strOut, replaced, strError)) << c.code << ": " << strError;
        EXPECT_EQ(strOut, c.bytes) << c.code;
        EXPECT_TRUE(replaced.empty()) << c.code;
    }
}

struct RefusalCase {
    const char* text;
    const char* code;
    const char* error;
};

// replaced holds each replaced letter once, even when it occurs twice, as the second case shows.
struct NearestCase {
    const char* text;
    const char* code;
    std::string bytes;
    std::vector<std::string> replaced;
    const char* utf8; // the same letters in UTF-8
};

TEST(ConvertFromUtf8Nearest, WritesTheNearestLettersTheSetHasAndNamesEachOnce)
{
    const NearestCase cases[] = {
        {"a\xE2\x80\x93\x62", "iso-8859-1", "a-b", {"\xE2\x80\x93"}, "a-b"},
        {"5 \xE2\x82\xAC \xE2\x80\xA6 \xE2\x82\xAC",
         "iso-8859-1",
         "5 EUR ... EUR",
         {"\xE2\x82\xAC", "\xE2\x80\xA6"},
         "5 EUR ... EUR"},
        // Nothing near: a question mark, the letters around it as they are.
        {"Z\xC3\xBCrich \xE2\x98\x83", "iso-8859-1", "Z\xFCrich ?", {"\xE2\x98\x83"}, "Z\xC3\xBCrich ?"},
        {"\xCE\xA9", "iso-8859-1", "O", {"\xCE\xA9"}, "O"},
        {"\xE2\x82\xAC", "windows-1252", "\x80", {}, "\xE2\x82\xAC"},
        // A stateful set shifts back before the replacement.
        {"\xE6\x97\xA5\xE2\x82\xAC",
         "iso-2022-jp",
         "\x1B$BF|\x1B(BEUR",
         {"\xE2\x82\xAC"},
         "\xE6\x97\xA5"
         "EUR"},
    };
    for (const NearestCase& c : cases) {
        std::string strOut, strError, strUtf8;
        std::vector<std::string> replaced;
        // The last argument is optional; here it takes the output in UTF-8.
        EXPECT_TRUE(ConvertFromUtf8Nearest(c.text, c.code, strOut, replaced, strError, &strUtf8))
            << c.code << ": " << strError;
        EXPECT_EQ(strOut, c.bytes) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
        EXPECT_EQ(strUtf8, c.utf8) << c.text;
    }
    // The byte offset counts from 0 and names where the bad sequence starts, whether the byte is
    // invalid or a sequence is cut short at the end.
    for (const RefusalCase& c : {RefusalCase{"ab\xFF", "iso-8859-1", "the text is not UTF-8 at byte 2"},
                                 RefusalCase{"ab\xC3", "iso-8859-1", "the text is not UTF-8 at byte 2"},
                                 RefusalCase{"ab", "no-such-set", "character set no-such-set is unknown"}}) {
        std::string strOut, strError;
        std::vector<std::string> replaced;
        EXPECT_FALSE(ConvertFromUtf8Nearest(c.text, c.code, strOut, replaced, strError)) << c.error;
        EXPECT_EQ(strError, c.error);
    }
}

} // namespace
