/*
 * Builds raw CD-ROM mode 2 sectors: the sync, a BCD header, a subheader stored twice and the user
 * data, plus, for form 1, the EDC and two Reed-Solomon parity blocks. The scrambler then XORs
 * everything after the sync. The EDC, GF(2^8) and scrambler tables are all built at compile time
 * by constexpr functions. For a form 1 sector the order of steps matters. The EDC covers the
 * subheader and data, P parity covers the header through the EDC, and Q parity covers that span
 * plus the P parity. EncodeMode2Sector therefore writes them in that sequence and fills in the
 * real header last.
 */
#include "vcdimage/cd_sector.h"

#include <array>
#include <cstring>

namespace {

// Byte offsets within the full sector: the header follows the 12 sync bytes, the subheader is
// stored twice from 16, and user data starts at 24.
constexpr size_t kHeaderOffset = 12;
constexpr size_t kSubheaderOffset = 16;
constexpr size_t kDataOffset = 24;
// Form 1 leaves 2072 - 24 = 2048 bytes of data before its EDC, and its P and Q parity follow that
// EDC; form 2 data runs on to its EDC at 2348.
constexpr size_t kForm1EdcOffset = 2072;
constexpr size_t kForm2EdcOffset = 2348;
constexpr size_t kEccPOffset = 2076;
constexpr size_t kEccQOffset = 2248;

// Byte-wise lookup table for the reflected 32-bit EDC: entry i is i shifted through eight
// single-bit steps, XOR-ing the polynomial whenever a 1 bit falls out.
constexpr std::array<uint32_t, 256> MakeEdcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ ((value & 1) ? 0xD8018001u : 0);
        table[i] = value;
    }
    return table;
}

// GF(2^8) over x^8 + x^4 + x^3 + x^2 + 1: kEccF multiplies by alpha, kEccB divides by (alpha + 1).
struct EccTables {
    std::array<uint8_t, 256> f{};
    std::array<uint8_t, 256> b{};
};

constexpr EccTables MakeEccTables()
{
    EccTables tables;
    for (unsigned i = 0; i < 256; ++i) {
        // Shift left and, when bit 7 was set, XOR with 0x11D; that XOR also clears bit 8, so
        // doubled always stays below 256.
        const unsigned doubled = (i << 1) ^ ((i & 0x80) ? 0x11D : 0);
        tables.f[i] = static_cast<uint8_t>(doubled);
        // i ^ doubled is i times (alpha + 1); storing i at that index builds the inverse map,
        // which fills every slot because multiplying by a nonzero element is a bijection.
        tables.b[i ^ doubled] = static_cast<uint8_t>(i);
    }
    return tables;
}

// Annex B: x^15 + x + 1 from 1, least significant bit first.
constexpr std::array<uint8_t, kCdSectorSize - kHeaderOffset> MakeScramblerTable()
{
    std::array<uint8_t, kCdSectorSize - kHeaderOffset> table{};
    // The 15-bit register starts at 1, and each output byte collects eight successive low bits,
    // bit 0 first.
    unsigned shift = 1;
    for (uint8_t& byte : table) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            value |= (shift & 1) << bit;
            const unsigned feedback = (shift ^ (shift >> 1)) & 1;
            shift = (shift >> 1) | (feedback << 14);
        }
        byte = static_cast<uint8_t>(value);
    }
    return table;
}

constexpr auto kEdcTable = MakeEdcTable();
constexpr auto kEcc = MakeEccTables();
constexpr auto kScrambler = MakeScramblerTable();

void StoreLittleEndian32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// One Reed-Solomon code of the product code: `majorCount` vectors of `minorCount` bytes, taken from the
// 2340 bytes after the sync with the strides of Annex A, each getting two parity bytes.
void ComputeEccBlock(const uint8_t* source, size_t majorCount, size_t minorCount, size_t majorMult, size_t minorInc,
                     uint8_t* parity)
{
    const size_t size = majorCount * minorCount;
    for (size_t major = 0; major < majorCount; ++major) {
        // For P (majorMult 2) vector major starts at offset major; for Q the pairs start 86 bytes
        // apart, e.g. major 3 starts at 86 + 1 = 87.
        size_t index = (major >> 1) * majorMult + (major & 1);
        uint8_t eccA = 0;
        uint8_t eccB = 0;
        for (size_t minor = 0; minor < minorCount; ++minor) {
            const uint8_t value = source[index];
            index += minorInc;
            // Indexes wrap modulo the block size so the Q diagonals can run past the end: with
            // size 52 * 43 = 2236 and stride 88, the walk re-enters near the start.
            if (index >= size)
                index -= size;
            eccA = kEcc.f[eccA ^ value];
            eccB ^= value;
        }
        // Two parity bytes per vector, written majorCount bytes apart: P fills 2 * 86 = 172 bytes
        // and Q fills 2 * 52 = 104.
        eccA = kEcc.b[kEcc.f[eccA] ^ eccB];
        parity[major] = eccA;
        parity[major + majorCount] = eccA ^ eccB;
    }
}

void WriteSyncAndHeader(CdSector sector, uint32_t address)
{
    sector[0] = 0;
    std::memset(&sector[1], 0xFF, 10);
    sector[11] = 0;
    // The header holds the address plus kCdAddressOffset as BCD minutes, seconds and frames; byte
    // 15 is the mode, 2.
    LbaToBcdMsf(address + kCdAddressOffset, &sector[kHeaderOffset]);
    sector[15] = 2;
}

} // namespace

uint32_t ComputeCdEdc(const uint8_t* buffer, size_t first, size_t last)
{
    uint32_t edc = 0;
    for (size_t i = first; i <= last; ++i)
        edc = (edc >> 8) ^ kEdcTable[(edc ^ buffer[i]) & 0xFF];
    return edc;
}

void ComputeEccP(CdSector sector)
{
    // P covers the 24 * 86 = 2064 bytes from the header through the form 1 EDC.
    ComputeEccBlock(&sector[kHeaderOffset], 86, 24, 2, 86, &sector[kEccPOffset]);
}

void ComputeEccQ(CdSector sector)
{
    // Q covers 43 * 52 = 2236 bytes, which reach through the P parity, so it must run after
    // ComputeEccP.
    ComputeEccBlock(&sector[kHeaderOffset], 52, 43, 86, 88, &sector[kEccQOffset]);
}

void EncodeMode2Sector(CdSector sector, const uint8_t* data, uint32_t address, uint8_t file, uint8_t channel,
                       uint8_t submode, uint8_t coding)
{
    // Zeroing first keeps the header zero for the EDC and parity, and zero-fills any bytes the
    // data does not cover.
    std::memset(sector.data(), 0, kCdSectorSize);
    const uint8_t subheader[4] = {file, channel, submode, coding};
    std::memcpy(&sector[kSubheaderOffset], subheader, 4);
    std::memcpy(&sector[kSubheaderOffset + 4], subheader, 4);
    std::memset(&sector[1], 0xFF, 10); // sync; the header stays zero while the parity is computed
    // Form 2 gets only an EDC over the subheader and data, with no P or Q parity.
    if (submode & kSubmodeForm2) {
        std::memcpy(&sector[kDataOffset], data, kCdForm2DataSize);
        StoreLittleEndian32(&sector[kForm2EdcOffset],
                            ComputeCdEdc(sector.data(), kSubheaderOffset, kForm2EdcOffset - 1));
    } else {
        std::memcpy(&sector[kDataOffset], data, kCdForm1DataSize);
        StoreLittleEndian32(&sector[kForm1EdcOffset],
                            ComputeCdEdc(sector.data(), kSubheaderOffset, kForm1EdcOffset - 1));
        ComputeEccP(sector);
        ComputeEccQ(sector);
    }
    WriteSyncAndHeader(sector, address);
}

void EncodeMode2RawSector(CdSector sector, const uint8_t* data, uint32_t address)
{
    std::memset(sector.data(), 0, kCdSectorSize);
    // The caller supplies everything from the subheader on, so no EDC or parity is computed here;
    // only the sync and header are added.
    std::memcpy(&sector[kSubheaderOffset], data, kCdRawDataSize);
    WriteSyncAndHeader(sector, address);
}

uint8_t ToBcd(unsigned value)
{
    // Each decimal digit goes into its own nibble, so 59 becomes 0x59; only values below 100 give
    // valid BCD.
    value &= 0xFF;
    return static_cast<uint8_t>((value % 10) + 16 * (value / 10));
}

void LbaToBcdMsf(uint32_t frames, uint8_t out[3])
{
    // At 75 frames per second a minute is 4500 frames: 4651 frames give minute 1, second 62 % 60 =
    // 2 and frame 1, stored as 0x01 0x02 0x01.
    out[0] = ToBcd(frames / 4500);
    out[1] = ToBcd(frames / 75 % 60);
    out[2] = ToBcd(frames % 75);
}

void ScrambleCdSector(CdSector sector)
{
    // XORs the 2340 bytes after the sync with the table, so applying it twice restores the sector.
    for (size_t i = 0; i < kScrambler.size(); ++i)
        sector[kHeaderOffset + i] ^= kScrambler[i];
}
