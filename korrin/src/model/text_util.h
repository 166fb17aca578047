// Text helpers of the model: names and paths compare without regard to case, blanks are trimmed,
// and texts read into fields of a fixed size are cut to fit.
#pragma once

#include "core/nocase.h"
#include "core/text.h"

#include <string>
#include <string_view>

// Cuts `text` to at most `nMaxBytes` bytes without splitting a UTF-8 sequence.
std::string CutUtf8(std::string text, size_t nMaxBytes);
// The path without separators at its end (a lone "/" stays).
std::string WithoutTrailingSeparator(std::string strPath);
