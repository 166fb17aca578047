/*
 * Checks Utf16ToUtf8 on UTF-16 bytes: well-formed input gives its UTF-8 text, while an odd byte
 * count or an unpaired surrogate gives no result at all.
 */
#include "core/utf16.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Utf16Test, ConvertsWellFormedTextAndRefusesBrokenText)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<std::string> expected;
    };
    // Each two bytes are one code unit, low byte first, as the nul case shows: 'A', 0 becomes the
    // single byte A.
    const Case cases[] = {
        {"empty", {}, std::string()},
        {"ascii with a nul", {'A', 0, 0, 0, 'b', 0}, std::string("A\0b", 3)},
        {"two and three bytes", {0xE9, 0x00, 0xAC, 0x20}, std::string("\xC3\xA9\xE2\x82\xAC")},
        {"surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, std::string("\xF0\x9F\x98\x80")},
        {"lone high surrogate", {0x3D, 0xD8, 'A', 0}, std::nullopt},
        {"high surrogate at the end", {'A', 0, 0x3D, 0xD8}, std::nullopt},
        {"lone low surrogate", {0x00, 0xDE}, std::nullopt},
        {"odd byte count", {'A', 0, 'B'}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.bytes), c.expected) << c.what;
}

} // namespace
