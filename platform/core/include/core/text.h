// Blanks in text read from files and plug-ins.
#pragma once

#include <string>
#include <string_view>

// A blank as the C library counts one: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text without the blanks at both ends: a view into the same characters, or a copy.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
