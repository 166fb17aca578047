/*
 * Checks the text helpers by example: WordsAfter returns the word that follows each place a key
 * occurs, and Lines splits a text at its line breaks.
 */
#include "testsupport/text_fields.h"

#include <gtest/gtest.h>

using testsupport::Lines;
using testsupport::WordsAfter;

TEST(TextFields, WordsAfterEachKey)
{
    const std::string strTitles = "Title: 01, Length: 00:00:04.000 Chapters: 01\nTitle: 02, Length: 00:00:14.040\n";
    EXPECT_EQ(WordsAfter(strTitles, "Length: "), (std::vector<std::string>{"00:00:04.000", "00:00:14.040"}));
    EXPECT_EQ(WordsAfter(strTitles, "Title: 02, Length: "), std::vector<std::string>{"00:00:14.040"});
    // A key that ends the text still counts and gives one empty word.
    EXPECT_EQ(WordsAfter("size: ", "size: "), std::vector<std::string>{""});
    EXPECT_TRUE(WordsAfter(strTitles, "Format: ").empty());
    // An empty key matches nothing, rather than every position.
    EXPECT_TRUE(WordsAfter(strTitles, "").empty());
}

TEST(TextFields, LinesWithAndWithoutALastBreak)
{
    // An empty line between two breaks is kept, but a last break adds no empty line after it.
    EXPECT_EQ(Lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Lines("a\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Lines("").empty());
}
