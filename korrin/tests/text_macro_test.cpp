/*
 * Checks CTextMacro: once a full path or slide numbers are set, ConvertNormalOutput turns each
 * $[letter] into a fact of them, and a static table maps indexes to macro strings and back.
 */
#include "korrin/text_macro.h"

#include <gtest/gtest.h>

namespace {

TEST(TextMacro, ExpandsFactsOfThePath)
{
    struct Case {
        const char* path;
        const char* input;
        const char* output;
    } cases[] = {
        {"C:\\Photos\\Trip\\beach.day.jpg", "$[F]|$[f]|$[e]|$[o]", "beach.day.jpg|beach.day|jpg|Trip"},
        {"/home/zoe/Trip/beach.jpg", "$[F]|$[o]|$[D]", "beach.jpg|Trip|/home/zoe/Trip/beach.jpg"},
        {"C:\\beach.jpg", "[$[o]]", "[]"},
        {"beach.jpg", "$[F]$[f]$[e]", ""},
        {"/a/b.jpg", "Price $$[5]", "Price $[5]"},
        {"/a/b.jpg", "$[q]", ""},
        {"/a/b.jpg", "$[F", "$[F"},
        {"/a/b.jpg", "$[F$[f]]", "$[Fb]"},
        {"/a/b.jpg", "$[d]", ""},
        {"/a/b.jpg", "$[a$$[F]", "$[a$b.jpg"}, // the "$" before the second "$[" was already written
    };
    for (const Case& c : cases) {
        CTextMacro macro;
        macro.Put_strFullPath(c.path);
        // Output starts as "stale" so each expected value shows that ConvertNormalOutput replaces
        // the text rather than appending to it.
        std::string output = "stale";
        EXPECT_EQ(macro.ConvertNormalOutput(c.input, output), 1);
        EXPECT_EQ(output, c.output) << c.path << " " << c.input;
    }
}

TEST(TextMacro, SlideNumbersAndTable)
{
    CTextMacro macro;
    // Slide index 0 comes out as "1": $[p] is one more than the index.
    macro.Put_nSlideIndex(0);
    macro.Put_nSlideCount(12);
    std::string output;
    macro.ConvertNormalOutput("$[p] of $[P]", output);
    EXPECT_EQ(output, "1 of 12");
    EXPECT_EQ(CTextMacro::GetMacroString(3), "$[t]");
    // Index 9 and lowercase "$[d]" lie outside the table, giving "" and -1.
    EXPECT_EQ(CTextMacro::GetMacroString(9), "");
    EXPECT_EQ(CTextMacro::GetMacroIndex("$[D]"), 8);
    EXPECT_EQ(CTextMacro::GetMacroIndex("$[d]"), -1);
}

} // namespace
