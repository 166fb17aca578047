// White space cut from both ends of a text, as the INI reader and the transition names need it.
#pragma once

#include <string_view>

inline std::string_view TrimView(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}
