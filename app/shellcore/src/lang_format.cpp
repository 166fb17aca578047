/*
 * Fills a printf-style format with ready-made strings. Each %s, %d, %i or %u, with any flags,
 * width digits and l modifiers, takes the next argument, and %% becomes %.
 */
#include "shellcore/lang_format.h"

#include <cstring>

namespace {

// strchr would also find the terminating NUL.
bool IsOneOf(char c, const char* pszSet)
{
    return c != '\0' && std::strchr(pszSet, c);
}

} // namespace

std::string FillPlaceholders(std::string_view format, const std::vector<std::string>& args)
{
    std::string text;
    size_t nNext = 0;
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            text += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && IsOneOf(format[j], "-+ #0123456789"))
            ++j;
        while (j < format.size() && format[j] == 'l') // "%ld" and "%lu" of longer numbers
            ++j;
        if (j < format.size() && IsOneOf(format[j], "sdiu")) {
            // Placeholders beyond the arguments print nothing: "%5d of %s" with {"3"} gives "3 of
            // ".
            if (nNext < args.size())
                text += args[nNext];
            ++nNext;
            i = j + 1;
        } else {
            // Any other conversion is copied literally, starting with its '%'.
            text += format[i++];
        }
    }
    return text;
}
