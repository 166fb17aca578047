// printf-style formatting of one number with a format the caller chose at run time, checked first, so
// that a wrong format is refused instead of reading arguments that were never passed.
#pragma once

#include <optional>
#include <string>

namespace ui {

// The format must hold exactly one conversion, "d" or "i" (FormatInt) or "f" (FormatDouble), with only
// flags, a width and a precision written as digits; "%%" is allowed anywhere. nullopt otherwise.
std::optional<std::string> FormatInt(const std::string& format, int nValue);
std::optional<std::string> FormatDouble(const std::string& format, double dValue);

} // namespace ui
