/*
 * Tests number formatting and parsing that ignore the process locale. The Format functions must
 * produce C-locale text, ParseDouble and ParseInteger accept only a whole string, and the Scan
 * functions read a leading number as sscanf does and can report where it ended. ExpectFormats and
 * ExpectParses hold the shared expectations, run once in the default locale and again under a
 * comma-decimal German locale.
 */
#include "core/numbers.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

namespace {

// got is computed when the case array is built, so all formatting happens in whatever locale is in
// effect at that point.
struct FormatCase {
    std::string got;
    const char* expected;
};

void ExpectFormats()
{
    // FormatHex pads with zeros to a minimum width but never cuts a wider value, and
    // FormatFixed(2.5, 0) rounds to the even "2".
    const FormatCase cases[] = {
        {FormatInt(-2147483648ll), "-2147483648"},
        {FormatInt(INT64_MIN), "-9223372036854775808"},
        {FormatUInt(UINT64_MAX), "18446744073709551615"},
        {FormatHex(0xff00a0, 6), "ff00a0"},
        {FormatHex(0x1f, 6), "00001f"},
        {FormatHex(0x12345678, 6), "12345678"},
        {FormatHex(0, 0), "0"},
        {FormatFixed(1234.5678, 2), "1234.57"},
        {FormatFixed(-0.125, 3), "-0.125"},
        {FormatFixed(2.5, 0), "2"},
        {FormatFixed(1e20, 1), "100000000000000000000.0"},
        {FormatFixed(1e300, 2).substr(0, 4), "1000"},
        {FormatExponent(12345.678, 3), "1.235e+04"},
        {FormatGeneral(0.0001234567, 6), "0.000123457"},
        {FormatGeneral(1234567.0, 6), "1.23457e+06"},
        {FormatGeneral(25.0, 6), "25"},
        {FormatShortest(0.1), "0.1"},
        {FormatShortest(29.97), "29.97"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

void ExpectParses()
{
    EXPECT_EQ(ParseDouble("29.97"), 29.97);
    EXPECT_EQ(ParseDouble("-1.5e3"), -1500.0);
    EXPECT_EQ(ParseDouble("+0.25"), 0.25);
    // A comma is not taken as a decimal point, and leading spaces or trailing text make the parse
    // fail.
    EXPECT_FALSE(ParseDouble("1,5"));
    EXPECT_FALSE(ParseDouble(""));
    EXPECT_FALSE(ParseDouble(" 1.5"));
    EXPECT_FALSE(ParseDouble("1.5x"));
    EXPECT_FALSE(ParseDouble("+-1"));
    EXPECT_EQ(ScanDouble("  3.25 fps"), 3.25);
    // ScanDouble skips leading space and stops at the first character it cannot use, so "1,5"
    // reads as 1.
    EXPECT_EQ(ScanDouble("1,5"), 1.0) << "as sscanf in the C locale reads it";
}

} // namespace

TEST(Numbers, FormatsAsTheCLocaleDoes)
{
    ExpectFormats();
    ExpectParses();
}

TEST(Numbers, ParsesIntegersWholeAndInRange)
{
    struct Case {
        std::string_view text;
        int nBase;
        // nullopt means the text is rejected for that type, because it is malformed or out of its
        // range.
        std::optional<int32_t> asInt32;
        std::optional<uint32_t> asUInt32;
    } cases[] = {
        {"0", 10, 0, 0u},
        {"+17", 10, 17, 17u},
        {"-17", 10, -17, std::nullopt},
        {"2147483647", 10, 2147483647, 2147483647u},
        {"2147483648", 10, std::nullopt, 2147483648u},
        {"-2147483648", 10, INT32_MIN, std::nullopt},
        {"-2147483649", 10, std::nullopt, std::nullopt},
        {"4294967296", 10, std::nullopt, std::nullopt},
        {"12a", 10, std::nullopt, std::nullopt},
        {" 12", 10, std::nullopt, std::nullopt},
        {"", 10, std::nullopt, std::nullopt},
        {"-", 10, std::nullopt, std::nullopt},
        {"+-1", 10, std::nullopt, std::nullopt},
        {"0x00ff80", 16, 0xff80, 0xff80u},
        {"FF00A0", 16, 0xff00a0, 0xff00a0u},
        {"0X1f", 16, 0x1f, 0x1fu},
        {"0x", 16, std::nullopt, std::nullopt},
        {"ffffffff", 16, std::nullopt, 0xffffffffu},
        {"0xg", 16, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ParseInteger<int32_t>(c.text, c.nBase), c.asInt32);
        EXPECT_EQ(ParseInteger<uint32_t>(c.text, c.nBase), c.asUInt32);
    }
    EXPECT_EQ(ParseInteger<int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseInteger<uint64_t>("18446744073709551615"), UINT64_MAX);
    // One past UINT64_MAX overflows and is rejected.
    EXPECT_FALSE(ParseInteger<uint64_t>("18446744073709551616"));
}

TEST(Numbers, ScansTheLeadingNumberLikeSscanf)
{
    size_t end = 0;
    // end is 5: two spaces plus "-42" put it at the 'p'.
    EXPECT_EQ(ScanInteger<int32_t>("  -42px", &end), -42);
    EXPECT_EQ(end, 5u);
    // Without a base, "0x10" reads as 0 and stops at the 'x'.
    EXPECT_EQ(ScanInteger<int32_t>("0x10"), 0);
    EXPECT_FALSE(ScanInteger<int32_t>("px"));
    // A value too large for int32_t gives no result instead of a clipped one.
    EXPECT_FALSE(ScanInteger<int32_t>("99999999999"));
    // "\t1e-2" is 5 characters, so end lands on the comma.
    EXPECT_EQ(ScanDouble("\t1e-2,", &end), 0.01);
    EXPECT_EQ(end, 5u);
    EXPECT_FALSE(ScanDouble(".x"));
}

TEST(Numbers, RoundTripsEveryDoubleExactly)
{
    // The cases include the largest double and 5e-324, the smallest subnormal one.
    const double values[] = {0.1, 1.0 / 3.0, 2.5e-308, 1.7976931348623157e308, -123456.789, 5e-324};
    for (double value : values)
        EXPECT_EQ(ParseDouble(FormatShortest(value)), value) << FormatShortest(value);
    EXPECT_TRUE(std::isnan(*ParseDouble("nan")));
}

// A comma-decimal LC_NUMERIC must change nothing. The German locale is compiled into a temporary folder
// (LOCPATH), so the test needs no system-wide locale set-up.
TEST(Numbers, IgnoreACommaDecimalLocale)
{
    ScratchFolder temp;
    const std::string target = (temp / "de_DE.UTF-8").string();
    // Builds the locale into the scratch folder; exit status 1 still produces it and counts as
    // usable.
    const int status = testsupport::RunTool({"localedef", "-i", "de_DE", "-f", "UTF-8", target}).exitCode;
    if (status != 0 && status != 1) // 1 only warns
        GTEST_SKIP() << "localedef could not build de_DE (package locales missing)";

    ScopedEnv locpath("LOCPATH", temp.Path().c_str());
    // setlocale finds the locale only through LOCPATH and returns null if it is not there.
    ASSERT_TRUE(setlocale(LC_ALL, "de_DE.UTF-8"));
    char printed[32];
    snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_STREQ(printed, "1,5") << "the locale is in effect";

    ExpectFormats();
    ExpectParses();
    // Restores the C locale so later tests are not affected; ScopedEnv restores LOCPATH when it
    // leaves scope.
    setlocale(LC_ALL, "C");
}
