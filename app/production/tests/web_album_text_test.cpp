/*
 * Checks the web album's text helpers: distinct file titles, labels shortened by character count,
 * and escaping for HTML, URL segments and JavaScript.
 */
#include "production/web_album_text.h"

#include <gtest/gtest.h>

TEST(WebAlbumText, DistinctFileTitlesKeepAlbumOrderAndNeverTakeAnotherPhotosTitle)
{
    // "A" clashes with "a" regardless of case, and "a_0001" is already taken, so the clashes get
    // _0002 and _0003.
    EXPECT_EQ(DistinctFileTitles({"a", "b", "A", "a", "a_0001"}),
              (std::vector<std::string>{"a", "b", "A_0002", "a_0003", "a_0001"}));
}

TEST(WebAlbumText, LabelsAreCutByCharactersNotBytes)
{
    EXPECT_EQ(ShortLabel("abcdefghij"), "abcdefghij");
    EXPECT_EQ(ShortLabel("abcdefghijk"), "abcdefgh..");
    // The cut keeps eight two-byte characters before the dots, counting characters rather than
    // bytes.
    EXPECT_EQ(ShortLabel("ééééééééééé"), "éééééééé..");
}

TEST(WebAlbumText, ValuesAreEscapedForWhereTheyGo)
{
    EXPECT_EQ(EscapeHtml("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
    EXPECT_EQ(EncodeUrlSegment("50% é&b.c~_-"), "50%25%20%C3%A9%26b.c~_-");
    EXPECT_EQ(EscapeJavaScript("a\"b\\c</script>\n\xE2\x80\xA8"),
              "a\\u0022b\\u005cc\\u003c/script\\u003e\\u000a\\u2028");
}
