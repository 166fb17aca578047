// Numbers as the program's windows show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Digits in groups of three separated by ",": 1234567 gives "1,234,567".
std::string FormatThousands(uint64_t value);
// Kilobytes rounded up, grouped, with " KB": 1025 bytes give "2 KB". A negative count gives "0 KB".
std::string FormatSizeKB(int32_t nBytes);
// Rounds the value in place to hundredths, half away from zero, and returns it times 100.
int64_t RoundToHundredths(double& value);
// TRUE when every character is a digit "0" to "9" (TRUE for an empty text).
int IsAllDigits(std::string_view text);
