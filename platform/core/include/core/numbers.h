// Numbers to text and back, always with the "C" conventions ('.' as the decimal point, no grouping),
// whatever the user's locale says: files and tool arguments must read the same everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string FormatInt(int64_t value);   // "%lld"
std::string FormatUInt(uint64_t value); // "%llu"
// Lower-case hexadecimal without prefix, zero-padded to nMinDigits: FormatHex(c, 6) is "%06x".
std::string FormatHex(uint64_t value, int nMinDigits = 0);
// nDecimals and nPrecision are taken between 0 and 200.
std::string FormatFixed(double value, int nDecimals);        // "%.*f"
std::string FormatExponent(double value, int nDecimals);     // "%.*e"
std::string FormatGeneral(double value, int nPrecision = 6); // "%.*g"
// The shortest text that reads back as exactly the same double.
std::string FormatShortest(double value);

// Strict parsing: the whole text must be the number (an optional sign, then digits; for base 16 an
// optional "0x" or "0X" before the digits), in the type's range. No spaces are skipped.
// T is one of int32_t, uint32_t, int64_t, uint64_t. A '-' is refused for unsigned types.
template <class T>
std::optional<T> ParseInteger(std::string_view text, int nBase = 10);
// Decimal or exponent form, "inf" and "nan" included.
std::optional<double> ParseDouble(std::string_view text);

// Lenient parsing as sscanf's "%d" / "%lf" does: leading white space is skipped, the longest number
// at the start is read and what follows it is ignored. Empty when no number starts the text or it is
// out of range. *pEnd, when given, receives the offset just after the number.
template <class T>
std::optional<T> ScanInteger(std::string_view text, size_t* pEnd = nullptr);
std::optional<double> ScanDouble(std::string_view text, size_t* pEnd = nullptr);
