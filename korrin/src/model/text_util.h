// Text helpers of the model: names and paths compare without regard to case, and texts read into
// fields of a fixed size are cut to fit.
#pragma once

#include "core/nocase.h"

#include <string>
#include <string_view>

// Cuts `text` to at most `nMaxBytes` bytes without splitting a UTF-8 sequence.
std::string CutUtf8(std::string text, size_t nMaxBytes);
// Without the spaces, tabs and line ends at both ends.
std::string Trim(std::string_view text);
// The path without separators at its end (a lone "/" stays).
std::string WithoutTrailingSeparator(std::string strPath);
