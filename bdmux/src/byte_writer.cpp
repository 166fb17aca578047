/*
 * Writes big-endian values built from U8, and reserves four-byte slots to be patched once a length
 * or offset is known.
 */
#include "bdmux/byte_writer.h"

void CByteWriter::U16(uint32_t nValue)
{
    U8(nValue >> 8);
    U8(nValue);
}

void CByteWriter::U32(uint32_t nValue)
{
    U16(nValue >> 16);
    U16(nValue);
}

size_t CByteWriter::Reserve32()
{
    const size_t nOffset = Size();
    Zeros(4);
    return nOffset;
}

void CByteWriter::Patch32(size_t nOffset, uint32_t nValue)
{
    // at() throws std::out_of_range for an offset past the bytes written.
    for (int i = 0; i < 4; ++i)
        m_bytes.at(nOffset + i) = static_cast<uint8_t>(nValue >> (24 - 8 * i));
}

void CByteWriter::Patch16(size_t nOffset, uint16_t nValue)
{
    m_bytes.at(nOffset) = static_cast<uint8_t>(nValue >> 8);
    m_bytes.at(nOffset + 1) = static_cast<uint8_t>(nValue);
}
