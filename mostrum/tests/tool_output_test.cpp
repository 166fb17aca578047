// Progress read from the tools' real output (fixtures captured from Debian's tools), however the output
// is cut into reads.
#include "../src/line_assembler.h"
#include "../src/tool_output.h"
#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reads the output fixtures, cuts each into reads of several sizes and feeds them through
// CLineAssembler, then runs a tool's line parser on every assembled line. Each parser must yield
// the same values whatever the read size, so a parser result can never depend on where a read
// ended. Lines() assembles, Parsed() keeps only the lines the parser recognises, and the tests
// compare those values with figures taken from the fixtures. A last test checks single
// hand-written lines, including edge cases.
std::string Fixture(const char* pszName)
{
    std::string text = testsupport::ReadText(testsupport::SourceDir() / "mostrum/tests/fixtures" / pszName);
    // An empty text means a missing or unreadable fixture; EXPECT rather than ASSERT lets the test
    // go on, and its later comparisons fail under the fixture's name.
    EXPECT_FALSE(text.empty()) << pszName;
    return text;
}

// Every line of the output, fed in reads of cbRead bytes.
std::vector<std::string> Lines(const std::string& output, size_t cbRead)
{
    std::vector<std::string> lines;
    const auto keep = [&](std::string_view line) { lines.emplace_back(line); };
    CLineAssembler assembler;
    // The last read may be shorter: 10 bytes read 7 at a time give reads of 7 and 3, because
    // substr stops at the end of the string.
    for (size_t i = 0; i < output.size(); i += cbRead)
        assembler.Feed(std::string_view(output).substr(i, cbRead), keep);
    // Flush hands over the tail that no line end closed, such as "d" in the first LineAssembler
    // test.
    assembler.Flush(keep);
    return lines;
}

// Lines for which the parser returns nullopt are skipped, so the vector holds the recognised
// values in output order.
template <typename T>
std::vector<T> Parsed(const std::string& output, size_t cbRead,
                      const std::function<std::optional<T>(std::string_view)>& parse)
{
    std::vector<T> values;
    for (const std::string& line : Lines(output, cbRead))
        if (const auto value = parse(line))
            values.push_back(*value);
    return values;
}

// The read sizes every fixture is cut into: a byte at a time, odd sizes, the other platform's 255.
constexpr size_t kReadSizes[] = {1, 7, 255, 100000};

} // namespace

TEST(LineAssembler, LinesEndAtNewlineOrCarriageReturn)
{
    // "\r\n" closes a single line, and the empty line between "\n\n" is not passed on, so four
    // lines come out.
    EXPECT_EQ(Lines("a\r\nb\rc\n\nd", 100), (std::vector<std::string>{"a", "b", "c", "d"}));
    const std::string longLine(CLineAssembler::kMaxLine + 10, 'x');
    // A line of kMaxLine + 10 bytes fed three at a time comes out as a piece of exactly kMaxLine
    // and a piece with the 10 bytes left over.
    const auto pieces = Lines(longLine + "\n", 3);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), CLineAssembler::kMaxLine);
    EXPECT_EQ(pieces[1], "xxxxxxxxxx");
}

TEST(ToolOutput, FFMpegStatisticsLines)
{
    const std::string output = Fixture("ffmpeg-5.1.txt");
    // The second figure is bytes: the "kB" size times 1024, so 21 kB is 21504.
    const std::vector<std::pair<uint32_t, int64_t>> expected = {{1, 0},          {7, 21 * 1024},  {13, 27 * 1024},
                                                                {20, 50 * 1024}, {26, 70 * 1024}, {30, 77 * 1024}};
    for (size_t cbRead : kReadSizes) {
        const auto posts = Parsed<ToolProgress>(output, cbRead, ParseFFMpegLine);
        std::vector<std::pair<uint32_t, int64_t>> values;
        for (const ToolProgress& p : posts)
            values.emplace_back(p.wParam, p.lParam);
        EXPECT_EQ(values, expected) << "reads of " << cbRead;
    }
}

TEST(ToolOutput, Mpeg2EncFrameLines)
{
    const std::string output = Fixture("mpeg2enc.txt");
    for (size_t cbRead : kReadSizes)
        EXPECT_EQ(Parsed<uint32_t>(output, cbRead, ParseMpeg2EncLine), (std::vector<uint32_t>{0, 1, 2, 3, 4}))
            << "reads of " << cbRead;
}

TEST(ToolOutput, MkisofsPercentAndPrintSize)
{
    const std::string progress = Fixture("mkisofs.txt");
    const std::string size = Fixture("mkisofs-print-size.txt");
    for (size_t cbRead : kReadSizes) {
        EXPECT_EQ(Parsed<uint32_t>(progress, cbRead, ParseMkisoProgressLine),
                  (std::vector<uint32_t>{16, 32, 48, 64, 80, 97}));
        EXPECT_EQ(Parsed<uint64_t>(size, cbRead, ParseMkisoSizeLine), (std::vector<uint64_t>{1821}));
    }
}

TEST(ToolOutput, DVDAuthorWrittenAndFixedVOBUs)
{
    const std::string output = Fixture("dvdauthor.txt");
    // Two VOBU lines at 1 MB of an expected 4 MB, then the fixing line (17/17).
    const auto withTotal = [](std::string_view line) { return ParseDVDAuthorLine(line, 4 << 20); };
    const auto withoutTotal = [](std::string_view line) { return ParseDVDAuthorLine(line, 0); };
    for (size_t cbRead : kReadSizes) {
        // The figures are hundredths of a percent: 1 MB of 4 MB is 25 %, or 2500, and the fixing
        // line's 17/17 is 10000.
        EXPECT_EQ(Parsed<uint32_t>(output, cbRead, withTotal), (std::vector<uint32_t>{2500, 2500, 10000}));
        EXPECT_EQ(Parsed<uint32_t>(output, cbRead, withoutTotal), (std::vector<uint32_t>{10000}));
    }
}

TEST(ToolOutput, FiguresOfSingleLines)
{
    const int64_t k4GiB = int64_t(4) << 30;
    // 512 MB of 4 GiB is one eighth, 12.5 %, or 1250; the 8192 MB line past the total is held at
    // 10000.
    EXPECT_EQ(ParseDVDAuthorLine("STAT: VOBU 1234 at 512MB, 1 PGCs", k4GiB), 1250u);
    EXPECT_EQ(ParseDVDAuthorLine("STAT: VOBU 9999 at 8192MB, 1 PGCs", k4GiB), 10000u);
    // 1234/5000 is 24.68 %, or 2468, taken from the fraction rather than the printed "24%"; a zero
    // denominator gives nullopt.
    EXPECT_EQ(ParseDVDAuthorLine("STAT: fixing VOBU at 100MB (1234/5000, 24%)", 0), 2468u);
    EXPECT_EQ(ParseDVDAuthorLine("STAT: fixing VOBU at 100MB (1/0, 0%)", 0), std::nullopt);
    EXPECT_EQ(ParseDVDAuthorLine("STAT: VOBU 16 at 1MB, 1 PGCs", 0), std::nullopt);

    const auto ffmpeg =
        ParseFFMpegLine("frame=  250 fps= 25 q=4.0 size=    2048kB time=00:00:10.00 bitrate=1677.7kbits/s speed=1.01x");
    ASSERT_TRUE(ffmpeg);
    EXPECT_EQ(ffmpeg->wParam, 250u);
    // 2048 kB times 1024.
    EXPECT_EQ(ffmpeg->lParam, 2097152);
    // Past 4 GB the byte count needs its 64 bits.
    EXPECT_EQ(
        ParseFFMpegLine("frame=99999 fps=25 q=-1.0 Lsize= 5000000kB time=01:06:39.96 bitrate=10240.0kbits/s")->lParam,
        int64_t(5000000) * 1024);
    EXPECT_EQ(ParseFFMpegLine("Input #0, yuv4mpegpipe, from '/run/x':"), std::nullopt);

    // The percentage is cut to its whole part, 45.67 giving 45.
    EXPECT_EQ(ParseMkisoProgressLine(" 45.67% done, estimate finish Mon Dec 14 06:08:31 2026"), 45u);
    EXPECT_EQ(ParseMkisoSizeLine("Total extents scheduled to be written = 1234567"), 1234567u);
    EXPECT_EQ(ParseMpeg2EncLine("   INFO: [mpeg2enc] Pass2    49    49( 4) P q=5.00 RETAINED"), std::nullopt);
}
