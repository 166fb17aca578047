// Big-endian bytes of the disc's structure files: whole fields, and the lengths and start addresses that
// are only known once what follows them is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CByteWriter {
public:
    void U8(uint32_t nValue) { m_bytes.push_back(static_cast<uint8_t>(nValue)); }
    void U16(uint32_t nValue);
    void U32(uint32_t nValue);
    void Text(std::string_view text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
    void Zeros(size_t nCount) { m_bytes.insert(m_bytes.end(), nCount, 0); }

    size_t Size() const { return m_bytes.size(); }
    // A 32-bit place for a value written later by Patch32; its offset.
    size_t Reserve32();
    void Patch32(size_t nOffset, uint32_t nValue);
    void Patch16(size_t nOffset, uint16_t nValue);
    // Opens a 32-bit length field counting the bytes written until EndLength32.
    size_t BeginLength32() { return Reserve32(); }
    void EndLength32(size_t nOffset) { Patch32(nOffset, static_cast<uint32_t>(Size() - nOffset - 4)); }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
