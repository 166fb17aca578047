/*
 * Formats integers and doubles with std::to_chars into a fixed stack buffer, returning an empty
 * string when the result does not fit, and reads them back with std::from_chars, adding sign
 * handling, an optional "0x" prefix and a leading '+'. The Parse functions accept a text only when
 * the whole of it is one number. The Scan functions skip leading spaces, read a number that may be
 * followed by anything, and report where it ended. The shared readers return the count of
 * characters used, with 0 meaning failure.
 */
#include "core/numbers.h"

#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace {

// Enough for the longest fixed-form double (309 digits) with 200 decimals.
constexpr size_t kDoubleBufferSize = 600;

// Capping precision at 200 is what keeps every fixed, exponent or general result within the
// 600-byte buffer.
int ClampPrecision(int n)
{
    return std::clamp(n, 0, 200);
}

template <class... Args>
std::string ToChars(Args... args)
{
    char buffer[kDoubleBufferSize];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, args...);
    // std::errc::value_too_large turns into an empty string rather than a cut-off number.
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Reads an integer at the start of text, after an optional sign (and "0x" for base 16); returns the
// number of characters used, or 0 when no number is there or it is out of range.
template <class T>
size_t ReadInteger(std::string_view text, int nBase, T& value)
{
    size_t pos = 0;
    bool bNegative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        bNegative = text[pos++] == '-';
    // An unsigned type refuses any '-', so even "-0" fails.
    if (bNegative && std::is_unsigned_v<T>)
        return 0;
    // The prefix is skipped only when a digit could follow. For "0x" alone, size minus pos is 2,
    // so from_chars reads just "0" and stops at 'x', returning 1, which Parse then rejects as a
    // partial match.
    if (nBase == 16 && text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        pos += 2;
    // Read the magnitude unsigned so that the most negative value parses too.
    using Magnitude = std::make_unsigned_t<T>;
    Magnitude magnitude = 0;
    const char* first = text.data() + pos;
    // from_chars takes no sign itself, so "+-5" or "--5" reach it as "-5" and fail here.
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), magnitude, nBase);
    if (error != std::errc())
        return 0;
    // For int32_t, "-2147483648" has magnitude 2147483648, which equals the negative limit of
    // 2147483647 + 1, so it is accepted.
    const Magnitude limit = static_cast<Magnitude>(std::numeric_limits<T>::max()) + (bNegative ? 1 : 0);
    if (magnitude > limit)
        return 0;
    // Unsigned subtraction from zero wraps to the two's-complement bit pattern. For 2147483648 the
    // cast then yields INT32_MIN without signed overflow.
    value = bNegative ? static_cast<T>(Magnitude(0) - magnitude) : static_cast<T>(magnitude);
    return static_cast<size_t>(end - text.data());
}

size_t ReadDouble(std::string_view text, double& value)
{
    // from_chars takes no '+'; sscanf does.
    const size_t signLength = !text.empty() && text[0] == '+' ? 1 : 0;
    // from_chars accepts '-', so "+-1" would otherwise be read as -1.
    if (signLength && text.size() > 1 && text[1] == '-')
        return 0;
    const char* first = text.data() + signLength;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // The count includes the skipped '+', so the caller's end position covers it.
    return error == std::errc() ? static_cast<size_t>(end - text.data()) : 0;
}

size_t SkipSpace(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    return pos;
}

} // namespace

std::string FormatInt(int64_t value)
{
    return ToChars(value);
}

std::string FormatUInt(uint64_t value)
{
    return ToChars(value);
}

std::string FormatHex(uint64_t value, int nMinDigits)
{
    std::string digits = ToChars(value, 16);
    const size_t width = static_cast<size_t>(std::clamp(nMinDigits, 0, 64));
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string FormatFixed(double value, int nDecimals)
{
    return ToChars(value, std::chars_format::fixed, ClampPrecision(nDecimals));
}

std::string FormatExponent(double value, int nDecimals)
{
    return ToChars(value, std::chars_format::scientific, ClampPrecision(nDecimals));
}

std::string FormatGeneral(double value, int nPrecision)
{
    return ToChars(value, std::chars_format::general, ClampPrecision(nPrecision));
}

std::string FormatShortest(double value)
{
    return ToChars(value);
}

template <class T>
std::optional<T> ParseInteger(std::string_view text, int nBase)
{
    T value{};
    // A trailing space, as in "12 ", leaves the length short of the size and fails.
    if (text.empty() || ReadInteger(text, nBase, value) != text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text)
{
    double value = 0;
    if (text.empty() || ReadDouble(text, value) != text.size())
        return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ScanInteger(std::string_view text, size_t* pEnd)
{
    const size_t start = SkipSpace(text);
    T value{};
    // Scanning is decimal only. On failure, *pEnd is left untouched.
    const size_t length = ReadInteger(text.substr(start), 10, value);
    if (length == 0)
        return std::nullopt;
    if (pEnd)
        *pEnd = start + length;
    return value;
}

std::optional<double> ScanDouble(std::string_view text, size_t* pEnd)
{
    const size_t start = SkipSpace(text);
    double value = 0;
    const size_t length = ReadDouble(text.substr(start), value);
    if (length == 0)
        return std::nullopt;
    if (pEnd)
        *pEnd = start + length;
    return value;
}

// These instantiations are the only integer types that code in other files can link against.
template std::optional<int32_t> ParseInteger<int32_t>(std::string_view, int);
template std::optional<uint32_t> ParseInteger<uint32_t>(std::string_view, int);
template std::optional<int64_t> ParseInteger<int64_t>(std::string_view, int);
template std::optional<uint64_t> ParseInteger<uint64_t>(std::string_view, int);
template std::optional<int32_t> ScanInteger<int32_t>(std::string_view, size_t*);
template std::optional<uint32_t> ScanInteger<uint32_t>(std::string_view, size_t*);
template std::optional<int64_t> ScanInteger<int64_t>(std::string_view, size_t*);
template std::optional<uint64_t> ScanInteger<uint64_t>(std::string_view, size_t*);
