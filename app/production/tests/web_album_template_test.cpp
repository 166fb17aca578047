// The web album template language: tokens, expressions, conditions and variables, each read from a
// small template as the generator would feed it.
#include "production/web_album_template.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The output of a whole template read to its end, with the given variables.
std::string Expand(CWebTemplate& webTemplate, const std::string& strTemplate)
{
    // Template, conditions and output are reset before each read. One CWebTemplate can then be
    // reused across cases while its variables keep their values.
    webTemplate.SetTemplate(strTemplate);
    webTemplate.ResetConditions();
    webTemplate.ClearOutput();
    WebTemplateToken token;
    // Reads tokens until ReadToken returns false, processing each one as it is read.
    while (webTemplate.WebTemplate_ReadToken(token))
        webTemplate.WebTemplate_ProcessToken(token);
    return webTemplate.GetOutput();
}

struct ExpressionCase {
    const char* szTemplate;
    const char* szOutput;
};

TEST(WebTemplateExpressions, PrintTheTruncatedValueOrZeroWhenInvalid)
{
    // Results are truncated toward zero. Any invalid expression, division by zero or non-numeric
    // value gives 0, and a value too large for an int gives 2147483647. For example,
    // "$MaximumThumbnailWidth+20" is 120 + 20 = 140, and "int(7/2)*2" is 3 * 2 = 6. "AlbumTitle"
    // gives 0 because its value, "Trip", is not a number.
    const ExpressionCase cases[] = {
        {"<%=7/2;%>", "3"},
        {"<%=int 7/2;%>", "3"},
        {"<%=(float)7/2*2;%>", "7"},
        {"<%=int(7/2)*2;%>", "6"},
        {"<%=(int)7/2*2;%>", "7"}, // the cast binds to the 7 alone
        {"<%=$MaximumThumbnailWidth+20;%>", "140"},
        {"<%=MaximumThumbnailWidth/2;%>", "60"}, // a bare name is replaced whole, longest first
        {"<%=ThumbnailWidth*2;%>", "100"},
        {"<%=2+3*4;%>", "14"},
        {"<%=(2+3)*4;%>", "20"},
        {"<%=10-2-3;%>", "5"},
        {"<%=1.5.7*2;%>", "3"}, // the reading stops at the second point
        {"<%=0-7/2;%>", "-3"},  // toward zero
        {"<%= 4 * 2 ;%>", "8"},
        {"<%=5/0;%>", "0"},
        {"<%=5+;%>", "0"},
        {"<%=-5;%>", "0"},
        {"<%=(5;%>", "0"},
        {"<%=5);%>", "0"},
        {"<%=;%>", "0"},
        {"<%=5#2;%>", "0"},
        {"<%=AlbumTitle;%>", "0"},
        {"<%=99999999999;%>", "2147483647"},
    };
    CWebTemplate webTemplate;
    webTemplate.SetVariable("MaximumThumbnailWidth", "120");
    webTemplate.SetVariable("ThumbnailWidth", "50");
    webTemplate.SetVariable("AlbumTitle", "Trip");
    for (const ExpressionCase& c : cases) {
        // Each expression is put inside a tag's attribute, because only tags have their snippets
        // replaced.
        const std::string strTag = std::string("<td width=\"") + c.szTemplate + "\">";
        EXPECT_EQ(Expand(webTemplate, strTag), std::string("<td width=\"") + c.szOutput + "\">") << c.szTemplate;
    }
}

TEST(WebTemplateExpressions, EverySnippetOfATagIsReplaced)
{
    CWebTemplate webTemplate;
    EXPECT_EQ(Expand(webTemplate, "<img width=\"<%=2*3;%>\" height=\"<%=2*3;%>\" alt=\"<%=1+1;%>\">"),
              "<img width=\"6\" height=\"6\" alt=\"2\">");
    // Only tags hold expressions: in text the snippet stays.
    EXPECT_EQ(Expand(webTemplate, "a <b>(<%=1+1;%>)</b>"), "a <b>(<%=1+1;%>)</b>");
}

struct ConditionCase {
    const char* szName;
    const char* szTemplate;
    const char* szOutput;
};

TEST(WebTemplateConditions, BlocksFollowTheirVariableAndTheEnclosingBlock)
{
    // Prev holds a value and Next is empty, and an empty variable tests false just like a missing
    // one. An else follows the if just before it. Nothing inside a false if is output, not even
    // the nested else. Stray closing tags are dropped, and unknown control tags vanish while their
    // contents stay.
    const ConditionCase cases[] = {
        {"set variable", "<ca:if test=\"$Prev\">[$Prev]</ca:if>", "[index.html]"},
        {"empty variable", "<ca:if test=\"$Next\">[x]</ca:if>", ""},
        {"missing variable", "<ca:if test=\"$Nowhere\">[x]</ca:if>", ""},
        {"else of a false if", "<ca:if test=\"$Next\">A</ca:if><ca:else>B</ca:else>", "B"},
        {"else of a true if", "<ca:if test=\"$Prev\">A</ca:if><ca:else>B</ca:else>", "A"},
        {"if inside a false if", "<ca:if test=\"$Next\">1<ca:if test=\"$Prev\">2</ca:if><ca:else>3</ca:else></ca:if>",
         ""},
        {"if inside a true if", "<ca:if test=\"$Prev\">1<ca:if test=\"$Next\">2</ca:if><ca:else>3</ca:else>4</ca:if>",
         "134"},
        {"stray closing tags", "</ca:if></ca:else>A<ca:if test=\"$Next\">B</ca:if>C", "AC"},
        {"unknown control tags", "<ca:fileiterator>A</ca:fileiterator>", "A"},
    };
    // A fresh template for each case, so no condition state carries over from the previous case.
    for (const ConditionCase& c : cases) {
        CWebTemplate webTemplate;
        webTemplate.SetVariable("Prev", "index.html");
        webTemplate.SetVariable("Next", "");
        EXPECT_EQ(Expand(webTemplate, c.szTemplate), c.szOutput) << c.szName;
    }
}

TEST(WebTemplateTokens, KindsAndEnds)
{
    // A '>' inside a quoted attribute, a comment or a code block does not end the token. A '<'
    // that does not open a tag stays part of the text. A token left open runs to the end of the
    // template, and the text after a comment is split into two tokens.
    const std::pair<const char*, std::vector<std::pair<int, std::string>>> cases[] = {
        {"<a title=\"a>b\">x</a>", {{kWebTokenTag, "<a title=\"a>b\">"}, {kWebTokenText, "x"}, {kWebTokenTag, "</a>"}}},
        {"<!-- a > b -->  t", {{kWebTokenComment, "<!-- a > b -->"}, {kWebTokenText, "  "}, {kWebTokenText, "t"}}},
        {"<% if (a > b) %>c", {{kWebTokenCode, "<% if (a > b) %>"}, {kWebTokenText, "c"}}},
        {"<ca:if test=\"$A\">", {{kWebTokenControl, "<ca:if test=\"$A\">"}}},
        {"(a<b) c<br>", {{kWebTokenText, "(a<b) c"}, {kWebTokenTag, "<br>"}}},
        {"x<a href=\"open", {{kWebTokenText, "x"}, {kWebTokenTag, "<a href=\"open"}}},
        {"<!-- open", {{kWebTokenComment, "<!-- open"}}},
        {"<p", {{kWebTokenTag, "<p"}}},
    };
    for (const auto& [szTemplate, expected] : cases) {
        CWebTemplate webTemplate;
        webTemplate.SetTemplate(szTemplate);
        std::vector<std::pair<int, std::string>> tokens;
        WebTemplateToken token;
        while (webTemplate.WebTemplate_ReadToken(token))
            tokens.emplace_back(token.nKind, token.strText);
        EXPECT_EQ(tokens, expected) << szTemplate;
    }
}

// Names with no value stay as written. A code block is replaced by one space, as in "a b", and
// variables are expanded inside comments too.
TEST(WebTemplateExpansion, VariablesCodeAndComments)
{
    CWebTemplate webTemplate;
    webTemplate.SetVariable("Creator", "me");
    webTemplate.SetVariable("CreatorSite", "site");
    webTemplate.SetVariable("ImageNum", "25");
    webTemplate.SetVariable("PageImageNum", "12");
    webTemplate.SetVariable("AlbumTitle", "$ImageNum &amp; co");
    EXPECT_EQ(Expand(webTemplate, "$CreatorSite/$Creator $PageImageNum/$ImageNum $Unknown"), "site/me 12/25 $Unknown");
    // A value is not read again for names.
    EXPECT_EQ(Expand(webTemplate, "<h1>$AlbumTitle</h1>"), "<h1>$ImageNum &amp; co</h1>");
    EXPECT_EQ(Expand(webTemplate, "a<% x = 1 %>b<!-- by $Creator -->"), "a b<!-- by me -->");
}

// The same variable expands in both the text and the tag, with no setting in between.
TEST(WebTemplateExpansion, VariablesKeepTheirValuesBetweenPages)
{
    CWebTemplate webTemplate;
    webTemplate.SetVariable("PreviousThumbnail", "../thumbs/a.jpg");
    EXPECT_EQ(Expand(webTemplate, "$PreviousThumbnail"), "../thumbs/a.jpg");
    EXPECT_EQ(Expand(webTemplate, "<img src=\"$PreviousThumbnail\">"), "<img src=\"../thumbs/a.jpg\">");
}

// SkipTo processes every token up to and including the one holding the text, returning 0 when
// found and -1 when not. Moving the cursor back to the iterator's body twice outputs "b" twice.
// The search for "<never>" then processes the rest, "c", giving "abbc".
TEST(WebTemplateSkipTo, ProcessesUpToTheTokenHoldingTheText)
{
    CWebTemplate webTemplate;
    webTemplate.SetTemplate("a<ca:fileiterator>b</ca:fileiterator>c");
    webTemplate.ResetConditions();
    webTemplate.ClearOutput();
    ASSERT_EQ(webTemplate.WebTemplate_SkipTo("<ca:fileiterator>"), 0);
    const size_t nBody = webTemplate.GetCursor();
    for (int i = 0; i < 2; ++i) {
        webTemplate.SetCursor(nBody);
        ASSERT_EQ(webTemplate.WebTemplate_SkipTo("</ca:fileiterator>"), 0);
    }
    EXPECT_EQ(webTemplate.WebTemplate_SkipTo("<never>"), -1);
    EXPECT_EQ(webTemplate.GetOutput(), "abbc");
}

} // namespace
