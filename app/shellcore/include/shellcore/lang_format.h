// Texts of the language file that carry printf-style placeholders ("%s - %s", "Total : %d Albums, %d
// Photos"). A translation is outside data, so it is never handed to printf: each placeholder is
// replaced by the next given text instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every "%s", "%d", "%i" or "%u" (flags, width and "l" allowed, and ignored) takes the next argument, or
// nothing when the arguments have run out; "%%" gives "%"; any other "%" stays as it stands.
std::string FillPlaceholders(std::string_view format, const std::vector<std::string>& args);
