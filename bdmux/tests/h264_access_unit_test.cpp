#include "bdmux/h264_access_unit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct UnitCase {
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.pszName; }
    const char* pszName;
    std::vector<uint8_t> unit;
    std::vector<uint8_t> expected;
};

// Start codes: 00 00 01 and 00 00 00 01. Headers: 09 delimiter, 67 SPS, 68 PPS, 06 SEI, 65 and 41 slices.
const UnitCase kUnits[] = {
    {"InOrderIsKept",
     {0, 0, 0, 1, 0x09, 0xF0, 0, 0, 0, 1, 0x67, 0xAA, 0, 0, 0, 1, 0x68, 0xBB, 0, 0, 1, 0x65, 0xCC},
     {0, 0, 0, 1, 0x09, 0xF0, 0, 0, 0, 1, 0x67, 0xAA, 0, 0, 0, 1, 0x68, 0xBB, 0, 0, 1, 0x65, 0xCC}},
    // 00 01 and 00 00 02 inside units start nothing; the SEI and the slice keep their own start codes.
    {"ParameterSetsGoBeforeTheSei",
     {0, 0, 0, 1, 0x06, 0x05, 0x80, 0, 0, 1, 0x67, 0xAA, 0, 1, 0xBB, 0, 0, 1, 0x68, 0x01, 0, 0, 1, 0x65, 0, 0, 2, 0xDD},
     {0, 0, 0, 1, 0x67, 0xAA, 0,    1, 0xBB, 0, 0,    0, 1, 0x68, 0x01,
      0, 0, 0, 1, 0x06, 0x05, 0x80, 0, 0,    1, 0x65, 0, 0, 2,    0xDD}},
    // Zeros before the next start code belong to neither unit.
    {"ZerosBetweenUnitsAreLeftOut",
     {0, 0, 1, 0x06, 0x01, 0, 0, 0, 0, 1, 0x67, 0xAA},
     {0, 0, 0, 1, 0x67, 0xAA, 0, 0, 1, 0x06, 0x01}},
    // A start code that ends the data opens no unit.
    {"AStartCodeAtTheEndOpensNothing",
     {0, 0, 0, 1, 0x41, 0x80, 0, 0, 0, 1, 0x67, 0xAA, 0, 0, 1},
     {0, 0, 0, 1, 0x67, 0xAA, 0, 0, 0, 1, 0x41, 0x80}},
};

class ParameterSetsFirstCases : public testing::TestWithParam<UnitCase> {};

TEST_P(ParameterSetsFirstCases, MovesTheParameterSetsAndKeepsEveryUnitWhole)
{
    const UnitCase& c = GetParam();
    EXPECT_EQ(ParameterSetsFirst(c.unit.data(), c.unit.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(H264AccessUnit, ParameterSetsFirstCases, testing::ValuesIn(kUnits),
                         [](const testing::TestParamInfo<UnitCase>& info) { return info.param.pszName; });

} // namespace
