#include "shellcore/string_archive.h"

#include "core/utf16.h"

#include <optional>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Reads from the front of the bytes; every read fails rather than run past the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<uint32_t> Get(size_t nBytes)
    {
        if (m_bytes.size() < nBytes)
            return std::nullopt;
        uint32_t value = 0;
        for (size_t i = 0; i < nBytes; ++i)
            value |= static_cast<uint32_t>(m_bytes[i]) << (8 * i);
        m_bytes = m_bytes.subspan(nBytes);
        return value;
    }
    std::optional<std::span<const uint8_t>> Take(uint64_t nBytes)
    {
        if (m_bytes.size() < nBytes)
            return std::nullopt;
        const std::span<const uint8_t> taken = m_bytes.first(static_cast<size_t>(nBytes));
        m_bytes = m_bytes.subspan(static_cast<size_t>(nBytes));
        return taken;
    }
    size_t Left() const { return m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
};

// A length: one byte, else (after 0xFF) 16 bits, else (after 0xFFFF) 32 bits. bWide is set when the
// 16 bits are the UTF-16 marker 0xFFFE; the real length then follows in the same coded form.
std::optional<uint32_t> Length(Reader& in, bool& bWide)
{
    const std::optional<uint32_t> n8 = in.Get(1);
    if (!n8 || *n8 != 0xFF)
        return n8;
    const std::optional<uint32_t> n16 = in.Get(2);
    if (n16 && *n16 == 0xFFFE && !bWide) {
        bWide = true;
        return Length(in, bWide);
    }
    if (n16 && *n16 == 0xFFFF)
        return in.Get(4);
    return n16;
}

std::optional<std::string> LoadString(Reader& in)
{
    bool bWide = false;
    const std::optional<uint32_t> length = Length(in, bWide);
    if (!length)
        return std::nullopt;
    const std::optional<std::span<const uint8_t>> bytes = in.Take(uint64_t{*length} * (bWide ? 2 : 1));
    if (!bytes)
        return std::nullopt;
    if (bWide)
        return Utf16ToUtf8(*bytes);
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

std::vector<uint8_t> StoreStringArray(const std::vector<std::string>& strings)
{
    std::vector<uint8_t> out;
    if (strings.size() < 0xFFFF) {
        Put16(out, static_cast<uint32_t>(strings.size()));
    } else {
        Put16(out, 0xFFFF);
        Put32(out, static_cast<uint32_t>(strings.size()));
    }
    for (const std::string& text : strings) {
        const size_t n = text.size();
        if (n < 0xFF) {
            out.push_back(static_cast<uint8_t>(n));
        } else if (n < 0xFFFE) {
            out.push_back(0xFF);
            Put16(out, static_cast<uint32_t>(n));
        } else {
            out.push_back(0xFF);
            Put16(out, 0xFFFF);
            Put32(out, static_cast<uint32_t>(n));
        }
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

bool LoadStringArray(std::span<const uint8_t> bytes, std::vector<std::string>& strings)
{
    strings.clear();
    Reader in(bytes);
    std::optional<uint32_t> count = in.Get(2);
    if (count && *count == 0xFFFF)
        count = in.Get(4);
    // Every string takes at least its length byte, so a count beyond the bytes left is damage, found
    // before anything is reserved.
    if (!count || *count > in.Left())
        return false;
    std::vector<std::string> loaded;
    loaded.reserve(*count);
    for (uint32_t i = 0; i < *count; ++i) {
        std::optional<std::string> text = LoadString(in);
        if (!text)
            return false;
        loaded.push_back(std::move(*text));
    }
    if (in.Left() != 0)
        return false;
    strings = std::move(loaded);
    return true;
}
