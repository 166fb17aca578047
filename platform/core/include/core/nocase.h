// Names compared the way Windows compares file and key names: without regard to the case of ASCII
// letters. Other bytes (UTF-8 sequences included) must match exactly.
#pragma once

#include <string>
#include <string_view>

constexpr char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with its ASCII capitals made small, for keys that must match whatever the case.
inline std::string FoldCase(std::string text)
{
    for (char& c : text)
        c = FoldCase(c);
    return text;
}

constexpr bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}
