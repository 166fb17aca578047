/*
 * Formats one int or double through a format string the caller supplies. The format must first
 * hold exactly one conversion of the matching letter. HasOneConversion walks the string, and Print
 * runs snprintf twice, once to measure and once to write. The public functions return nullopt for
 * any format they refuse.
 */
#include "ui/number_format.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace ui {

namespace {

// Whether the format has exactly one conversion and that conversion is one of the letters.
bool HasOneConversion(const std::string& format, const char* letters)
{
    int nConversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // A "%%" is a literal percent sign and does not count as a conversion.
        ++i;
        if (i < format.size() && format[i] == '%')
            continue;
        // Flags, width and precision are skipped in that order. A '*' or a length modifier such as
        // the l in "%ld" reaches the letter check and makes the whole format fail.
        while (i < format.size() && std::strchr("-+ #0", format[i]))
            ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
        if (i < format.size() && format[i] == '.')
            ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
        // A lone '%' at the end also lands here and is refused.
        if (i >= format.size() || !std::strchr(letters, format[i]))
            return false;
        ++nConversions;
    }
    // A format with no conversion at all, such as "abc", is refused as well.
    return nConversions == 1;
}

template <typename T>
std::string Print(const std::string& format, T value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call only measures the output. A negative result, meaning an error, leaves an
    // empty string.
    const int n = std::snprintf(nullptr, 0, format.c_str(), value);
    std::string text(n > 0 ? n : 0, '\0');
    // The size + 1 gives room for the terminating NUL, which goes into the slot std::string keeps
    // after its last character.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
#pragma GCC diagnostic pop
    return text;
}

} // namespace

std::optional<std::string> FormatInt(const std::string& format, int nValue)
{
    // The check keeps snprintf from reading an argument of the wrong type, for example "%f" given
    // an int.
    if (!HasOneConversion(format, "di"))
        return std::nullopt;
    return Print(format, nValue);
}

std::optional<std::string> FormatDouble(const std::string& format, double dValue)
{
    if (!HasOneConversion(format, "f"))
        return std::nullopt;
    return Print(format, dValue);
}

} // namespace ui
