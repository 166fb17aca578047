/*
 * Formats numbers for display and tests whether text holds only digits.
 */
#include "shellcore/shell_format.h"

#include <algorithm>

std::string FormatThousands(uint64_t value)
{
    std::string digits = std::to_string(value);
    // A comma goes every three digits from the right: 1234567 becomes "1,234,567".
    for (size_t n = digits.size(); n > 3; n -= 3)
        digits.insert(n - 3, 1, ',');
    return digits;
}

std::string FormatSizeKB(int32_t nBytes)
{
    // Rounds up, counting negatives as zero: 1025 bytes gives "2 KB".
    const int64_t nKB = (std::max<int64_t>(nBytes, 0) + 1023) / 1024;
    return FormatThousands(static_cast<uint64_t>(nKB)) + " KB";
}

int64_t RoundToHundredths(double& value)
{
    // Rounds half away from zero; 1.236 returns 124 and sets value to 1.24.
    const int64_t r = static_cast<int64_t>((value >= 0 ? value + 0.005 : value - 0.005) * 100);
    value = static_cast<double>(r) * 0.01;
    return r;
}

int IsAllDigits(std::string_view text)
{
    // Empty text counts as all digits.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ? 1 : 0;
}
