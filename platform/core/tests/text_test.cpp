/*
 * Checks that Trim strips blanks only at the two ends and that FoldCase lowers ASCII capitals
 * alone.
 */
#include "core/nocase.h"
#include "core/text.h"

#include <gtest/gtest.h>

TEST(Text, TrimDropsEveryKindOfBlankAtBothEndsOnly)
{
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {" \t\r\n\v\fBox [in]\f\v\n\r\t ", "Box [in]"},
        {"a  b", "a  b"},
        {" \t ", ""},
        {"", ""},
        {"\xC2\xA0x", "\xC2\xA0x"}, // a UTF-8 no-break space is text, not a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(Text, FoldCaseMakesOnlyAsciiCapitalsSmall)
{
    // The multi-byte capital keeps its bytes; every ASCII letter, the drive letter included,
    // becomes small.
    EXPECT_EQ(FoldCase("C:\\Photos\\ÄRGER.JPG"), "c:\\photos\\Ärger.jpg");
}
