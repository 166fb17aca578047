/*
 * Strips leading and trailing characters that IsSpace accepts; TrimView returns a view of the same
 * text, and Trim returns a copy.
 */
#include "core/text.h"

std::string_view TrimView(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}
