// mencoder's output read across reads: progress lines made to its pattern, and the error line of a
// run that gave up with "Exiting...".
#include "../src/mencoder_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* pszName;
    std::vector<std::string> chunks;
    // What the last chunk reports.
    std::optional<std::pair<uint32_t, int64_t>> progress{};
    bool bExiting = false;
    std::string strError{};
};

const std::string kLine = "Pos:   2.0s     50f (10%) 25.00fps Trem:   0min   3mb  A-V:0.000 [1000:128]\r";
constexpr int64_t kMB = 1048576;

const Case kCases[] = {
    {"OneLine", {kLine}, {{50, 3 * kMB}}},
    {"TheLastOfTwoLines",
     {kLine + "Pos:   2.4s     60f (12%) 24.50fps Trem:   1min  12.75mb  A-V:0.000 [1000:128]\r"},
     {{60, 12 * kMB}}},
    {"LineSplitAcrossReads", {kLine.substr(0, 30), kLine.substr(30)}, {{50, 3 * kMB}}},
    {"LineNotYetWhole", {kLine.substr(0, 51)}, std::nullopt},
    {"NegativePercentAndTimeLeft", {"Pos:   0.1s      3f ( -2%)  0.00fps Trem:  -1min   0mb\r"}, {{3, 0}}},
    {"NoProgressLine", {"VIDEO:  [DIVX]  320x240  24bpp  25.000 fps\n"}, std::nullopt},
    // The line two above "Exiting...", with the line end before it; no progress from such a text.
    {"ErrorLineWithCarriageReturns", {kLine + "\rA\rB\rExiting..."}, std::nullopt, true, "\rA"},
    {"ErrorLineAboveABlankLine",
     {"MEncoder 1.4\nFile not found: 'x.avi'\nFailed to open x.avi.\n\nExiting... (End of file)\n"},
     std::nullopt,
     true,
     "\nFailed to open x.avi."},
    {"ErrorLineWithWindowsLineEnds",
     {"MEncoder\r\nFailed to open x.avi.\r\n\r\nExiting... (End of file)\r\n"},
     std::nullopt,
     true,
     "\r\nFailed to open x.avi."},
    {"ErrorLineAtTheTextsStart", {"A\rB\rExiting..."}, std::nullopt, true, "A"},
    {"FewerThanTwoLineEndsOnlyFlag", {"B\rExiting..."}, std::nullopt, true, ""},
    {"ExitingSplitAcrossReads", {"one\ntwo\nthree\nExit", "ing... (End of file)\n"}, std::nullopt, true, "\ntwo"},
    {"ErrorLineReadInEarlierChunks", {"one\ntwo\n", "three\n", "Exiting..."}, std::nullopt, true, "\ntwo"},
    // After "Exiting..." the text starts afresh: a later read does not report it again.
    {"ReportedOnce", {"A\rB\rExiting...", kLine}, {{50, 3 * kMB}}},
    // The running text keeps its last 1024 characters.
    {"LongOutputBeforeTheLine", {std::string(5000, 'x'), kLine}, {{50, 3 * kMB}}},
    {"ReadLongerThanTheText", {std::string(1020, 'x') + kLine}, {{50, 3 * kMB}}},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.pszName;
}

class MEncoderOutputCases : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(MEncoderOutputCases, LastReadReports)
{
    const Case& c = GetParam();
    CMEncoderOutput output;
    MEncoderReport report;
    for (const std::string& chunk : c.chunks)
        report = output.Feed(chunk);
    std::optional<std::pair<uint32_t, int64_t>> progress;
    if (report.progress)
        progress.emplace(report.progress->wParam, report.progress->lParam);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(report.bExiting, c.bExiting);
    EXPECT_EQ(report.strError, c.strError);
}

INSTANTIATE_TEST_SUITE_P(MEncoderOutput, MEncoderOutputCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.pszName; });
