/*
 * Reads 16- and 32-bit little-endian integers from raw bytes, writes a 16-bit one in place, and
 * appends 16- and 32-bit ones to a growing byte vector.
 */
#pragma once
// Little-endian field access for the hand-written codecs.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cximage {

inline uint16_t ReadLe16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t ReadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void WriteLe16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutLe16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    // The low half goes first, so 0x12345678 appends the bytes 78 56 34 12.
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

} // namespace cximage
