// UTF-16 text stored in binary files (little-endian, as Windows writes it) turned into UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Nothing for an odd number of bytes or a surrogate without its partner.
std::optional<std::string> Utf16ToUtf8(std::span<const uint8_t> bytes);
