// Sector encoding against a second, deliberately naive implementation of the ECMA-130 formulas: a
// bitwise CRC for the EDC, syndrome checks over GF(2^8) for the P and Q vectors, and the scrambler's
// shift register run bit by bit.
#include "vcdimage/cd_sector.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Sector = std::array<uint8_t, kCdSectorSize>;

// A reflected CRC over bytes first..last inclusive: 0xD8018001 is the product polynomial in
// reversed bit order, with a zero start and no final inversion.
uint32_t BitwiseEdc(const uint8_t* data, size_t first, size_t last)
{
    // (x^16 + x^15 + x^2 + 1)(x^16 + x^2 + x + 1), processed least significant bit first.
    uint32_t crc = 0;
    for (size_t i = first; i <= last; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xD8018001u : crc >> 1;
    }
    return crc;
}

uint8_t GfMultiply(uint8_t a, uint8_t b)
{
    // Shift-and-add multiplication in GF(2^8), reducing by x^8 + x^4 + x^3 + x^2 + 1 (0x11D)
    // whenever the running multiple reaches bit 8.
    unsigned product = 0;
    unsigned x = a;
    for (int bit = 0; bit < 8; ++bit) {
        if (b & (1 << bit))
            product ^= x;
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11D;
    }
    return static_cast<uint8_t>(product);
}

uint8_t GfPower(int exponent)
{
    // Alpha is 2, so alpha^n comes from n doublings; this is slow but independent of any table.
    uint8_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value = GfMultiply(value, 2);
    return value;
}

// Both syndromes of a vector: sum v_i and sum alpha^(n-1-i) v_i must be zero.
bool SyndromesZero(const std::vector<uint8_t>& vector)
{
    uint8_t s0 = 0;
    uint8_t s1 = 0;
    const int n = static_cast<int>(vector.size());
    for (int i = 0; i < n; ++i) {
        s0 ^= vector[i];
        // The first entry carries the highest power, alpha^(n-1), and the last carries alpha^0.
        s1 ^= GfMultiply(GfPower(n - 1 - i), vector[i]);
    }
    return s0 == 0 && s1 == 0;
}

// The 1170 16-bit words S(n) after the sync; byte plane 0 or 1 of each word.
uint8_t Word(const Sector& sector, size_t n, int plane)
{
    // n runs from 0 to 1169; plane 0 is the byte at 12 + 2n and plane 1 the byte after it.
    return sector[12 + 2 * n + plane];
}

// Takes the sector by value, so zeroing the header touches only this copy. P vectors are the 43
// columns of 26 words at stride 43. Q vectors are 26 diagonals of 43 words, stepping by 44 and
// wrapping at 1118, followed by their two parity words; for nq 0, mq 26 gives word 1144 % 1118 =
// 26.
void ExpectProductCodeHolds(Sector sector)
{
    std::memset(&sector[12], 0, 4); // the parity covers a zero header
    for (int plane = 0; plane < 2; ++plane) {
        for (size_t np = 0; np < 43; ++np) {
            std::vector<uint8_t> vector;
            for (size_t mp = 0; mp < 26; ++mp)
                vector.push_back(Word(sector, 43 * mp + np, plane));
            ASSERT_TRUE(SyndromesZero(vector)) << "P vector " << np << " plane " << plane;
        }
        for (size_t nq = 0; nq < 26; ++nq) {
            std::vector<uint8_t> vector;
            for (size_t mq = 0; mq < 43; ++mq)
                vector.push_back(Word(sector, (44 * mq + 43 * nq) % 1118, plane));
            vector.push_back(Word(sector, 1118 + nq, plane));
            vector.push_back(Word(sector, 1144 + nq, plane));
            ASSERT_TRUE(SyndromesZero(vector)) << "Q vector " << nq << " plane " << plane;
        }
    }
}

uint32_t LoadLittleEndian32(const uint8_t* p)
{
    // The top byte is widened before the shift so it does not pass through a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

std::vector<uint8_t> RandomBytes(size_t count, unsigned seed)
{
    // A fixed seed makes the random payload the same on every run.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

void ExpectSyncAndHeader(const Sector& sector, uint8_t m, uint8_t s, uint8_t f)
{
    const uint8_t sync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_EQ(0, std::memcmp(sector.data(), sync, 12));
    EXPECT_EQ(m, sector[12]);
    EXPECT_EQ(s, sector[13]);
    EXPECT_EQ(f, sector[14]);
    // Byte 15 is the mode, 2 for every sector checked here.
    EXPECT_EQ(2, sector[15]);
}

TEST(CdSector, Form1CarriesEdcAndProductCodeOverZeroHeader)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::vector<uint8_t> data = RandomBytes(kCdForm1DataSize, seed);
        Sector sector;
        // Address 4499 plus the 150-sector offset is 4649 = 1 minute (4500) + 1 second (75) + 74
        // frames, hence header 01:01:74. The EDC covers the subheader and the 2048 data bytes,
        // 16..2071.
        EncodeMode2Sector(sector, data.data(), 4499, 1, 2, 0x08, 0x7F);
        ExpectSyncAndHeader(sector, 0x01, 0x01, 0x74);
        const uint8_t subheader[8] = {1, 2, 0x08, 0x7F, 1, 2, 0x08, 0x7F};
        EXPECT_EQ(0, std::memcmp(&sector[16], subheader, 8));
        EXPECT_EQ(0, std::memcmp(&sector[24], data.data(), data.size()));
        EXPECT_EQ(BitwiseEdc(sector.data(), 16, 2071), LoadLittleEndian32(&sector[2072]));
        ExpectProductCodeHolds(sector);
    }
}

TEST(CdSector, Form2CarriesEdcOverSubheaderAndData)
{
    const std::vector<uint8_t> data = RandomBytes(kCdForm2DataSize, 7);
    Sector sector;
    // Address 0 shows the offset alone: 150 frames is 00:02:00. The EDC covers 16..2347 and must
    // not be left zero.
    EncodeMode2Sector(sector, data.data(), 0, 1, 1, 0x62, 0x0F);
    ExpectSyncAndHeader(sector, 0x00, 0x02, 0x00);
    EXPECT_EQ(0, std::memcmp(&sector[24], data.data(), data.size()));
    EXPECT_EQ(BitwiseEdc(sector.data(), 16, 2347), LoadLittleEndian32(&sector[2348]));
    EXPECT_NE(0u, LoadLittleEndian32(&sector[2348]));
}

TEST(CdSector, RawSectorKeepsItsStoredBytes)
{
    const std::vector<uint8_t> stored = RandomBytes(kCdRawDataSize, 9);
    Sector sector;
    // 4350 + 150 = 4500 frames, exactly 01:00:00; every byte from 16 on is the stored one.
    EncodeMode2RawSector(sector, stored.data(), 4350);
    ExpectSyncAndHeader(sector, 0x01, 0x00, 0x00);
    EXPECT_EQ(0, std::memcmp(&sector[16], stored.data(), stored.size()));
}

TEST(CdSector, AddressesAndBcd)
{
    struct Case {
        uint32_t frames;
        uint8_t m, s, f;
    };
    for (const Case& c : {Case{150, 0x00, 0x02, 0x00}, Case{4500, 0x01, 0x00, 0x00}, Case{4649, 0x01, 0x01, 0x74},
                          Case{449999, 0x99, 0x59, 0x74}}) {
        uint8_t msf[3];
        // LbaToBcdMsf takes absolute frames with no offset added: 150 is 00:02:00 and 449999 is
        // 99:59:74.
        LbaToBcdMsf(c.frames, msf);
        EXPECT_EQ(c.m, msf[0]) << c.frames;
        EXPECT_EQ(c.s, msf[1]) << c.frames;
        EXPECT_EQ(c.f, msf[2]) << c.frames;
    }
    EXPECT_EQ(0x74, ToBcd(74));
    EXPECT_EQ(0x07, ToBcd(7));
}

TEST(CdSector, ScramblerFollowsTheShiftRegister)
{
    Sector sector{};
    ScrambleCdSector(sector);
    // An all-zero sector makes the scrambled bytes equal the scrambler's own sequence; the 12 sync
    // bytes stay unscrambled.
    EXPECT_EQ(0, std::memcmp(sector.data(), std::array<uint8_t, 12>{}.data(), 12)) << "sync is not scrambled";
    // Run x^15 + x + 1 bit by bit from 1; zero input shows the sequence itself.
    unsigned shift = 1;
    for (size_t i = 12; i < kCdSectorSize; ++i) {
        uint8_t expected = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // The output is the register's low bit, packed least significant bit first; the
            // feedback of bits 0 and 1 enters at bit 14.
            expected |= (shift & 1) << bit;
            const unsigned feedback = ((shift >> 0) ^ (shift >> 1)) & 1;
            shift = (shift >> 1) | (feedback << 14);
        }
        ASSERT_EQ(expected, sector[i]) << "byte " << i;
    }
    const uint8_t start[8] = {0x01, 0x80, 0x00, 0x60, 0x00, 0x28, 0x00, 0x1E};
    EXPECT_EQ(0, std::memcmp(&sector[12], start, 8));
    // Scrambling is an XOR with a fixed sequence, so a second pass restores the zero sector.
    ScrambleCdSector(sector);
    EXPECT_EQ(Sector{}, sector);
}

} // namespace
