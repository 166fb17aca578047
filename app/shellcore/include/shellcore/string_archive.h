// A string list in the class library's archive form, as the settings keep "BackgroundMusic" and the
// other lists in a binary value, little-endian, without a header:
//   count:  16 bits below 0xFFFF, else 0xFFFF and 32 bits;
//   each:   its length as one byte below 255, else 0xFF and 16 bits below 0xFFFE, else 0xFF, 0xFFFF
//           and 32 bits; then the bytes, without terminator.
// A 16-bit length of 0xFFFE after 0xFF marks a UTF-16 string whose length (in 16-bit units) follows in
// the same coded form; it is read as UTF-8 and never written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::vector<uint8_t> StoreStringArray(const std::vector<std::string>& strings);

// False for a damaged archive (a count or length beyond the bytes there are, bytes left over, a UTF-16
// string that is not whole); `strings` is then empty.
bool LoadStringArray(std::span<const uint8_t> bytes, std::vector<std::string>& strings);
