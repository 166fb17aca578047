/*
 * Converts little-endian UTF-16 bytes to UTF-8. It returns nullopt for an odd byte count, a high
 * surrogate without a following low one, or a lone low surrogate.
 */
#include "core/utf16.h"

namespace {

// Uses 1 to 4 bytes by range: U+00E9 gives 0xC0|3 = C3 and 0x80|0x29 = A9.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<std::string> Utf16ToUtf8(std::span<const uint8_t> bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        // Low byte first, since the input is little-endian.
        uint32_t c = bytes[i] | (bytes[i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00) {
            // A high surrogate needs four bytes from i; fewer left means the pair is cut off.
            if (i + 3 >= bytes.size())
                return std::nullopt;
            const uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
            if (low < 0xDC00 || low >= 0xE000)
                return std::nullopt;
            // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i moves past both
            // units.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return std::nullopt;
        }
        AppendUtf8(out, c);
    }
    return out;
}
