#include "mostrum/segment_join.h"

#include "core/unique_fd.h"
#include "core/write_all.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr uint8_t kPictureCode = 0x00;
constexpr uint8_t kSequenceHeaderCode = 0xB3;
constexpr uint8_t kSequenceEndCode = 0xB7;
constexpr uint8_t kExtensionCode = 0xB5;
constexpr uint8_t kGopCode = 0xB8;
constexpr uint8_t kSequenceExtensionId = 1;
constexpr std::array<uint8_t, 4> kSequenceEnd = {0x00, 0x00, 0x01, kSequenceEndCode};
constexpr size_t kBlockBytes = 1 << 20;
// A start code and the eight bytes after it (the sequence header's sizes, rates and buffer size):
// what must be in the buffer for a start code to be looked at.
constexpr size_t kHeaderBytes = 12;

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// The nominal picture rate of an MPEG frame_rate_code (29.97 counts as 30); 0 for a reserved code.
int NominalFps(uint8_t nFrameRateCode)
{
    static constexpr int kFps[] = {0, 24, 24, 25, 30, 30, 50, 60, 60};
    return nFrameRateCode < std::size(kFps) ? kFps[nFrameRateCode] : 0;
}

// The exact picture rate of an MPEG frame_rate_code; 0 for a reserved code.
double ExactFps(uint8_t nFrameRateCode)
{
    static constexpr double kFps[] = {0, 24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 50, 60000.0 / 1001, 60};
    return nFrameRateCode < std::size(kFps) ? kFps[nFrameRateCode] : 0;
}

// The variable-rate video buffer of the joined stream (see JoinVideoSegments), followed picture by
// picture, beside the buffer that the encoder of the piece being copied counted on while the two
// differ.
class JoinBuffer {
public:
    explicit JoinBuffer(uint64_t nPieceStartBits) : m_dPieceStartBits(static_cast<double>(nPieceStartBits)) {}

    // A sequence header's bit rate, buffer size and picture rate; an extension's high bits.
    void SetSequence(const uint8_t* pHeader)
    {
        m_nRateValue = (uint32_t(pHeader[4]) << 10) | (uint32_t(pHeader[5]) << 2) | (pHeader[6] >> 6);
        m_nSizeValue = ((uint32_t(pHeader[6]) & 0x1F) << 5) | (pHeader[7] >> 3);
        m_dFps = ExactFps(pHeader[3] & 0x0F);
    }
    void SetSequenceExtension(const uint8_t* pExtension)
    {
        const uint32_t nRateHigh = ((uint32_t(pExtension[2]) & 0x1F) << 7) | (pExtension[3] >> 1);
        m_nRateValue = (m_nRateValue & 0x3FFFF) | (nRateHigh << 18);
        m_nSizeValue = (m_nSizeValue & 0x3FF) | (uint32_t(pExtension[4]) << 10);
    }

    void StartPiece(bool bFirst)
    {
        m_bPieceStart = true;
        m_bFirstPiece = bFirst;
    }

    void Picture(uint64_t nBytes)
    {
        const double dSize = 16384.0 * m_nSizeValue, dFill = m_dFps > 0 ? 400.0 * m_nRateValue / m_dFps : 0;
        if (m_bPieceStart) {
            m_bPieceStart = false;
            if (m_bFirstPiece)
                m_dHeld = dSize;
            m_dCounted = std::min(m_dPieceStartBits, dSize);
            m_bDeficit = m_dHeld < m_dCounted;
        }
        const double dBits = 8.0 * static_cast<double>(nBytes);
        if (m_bDeficit && m_dHeld < dBits)
            m_bKept = false;
        m_dHeld = std::min(std::max(m_dHeld - dBits, 0.0) + dFill, dSize);
        if (m_bDeficit) {
            m_dCounted = std::min(std::max(m_dCounted - dBits, 0.0) + dFill, dSize);
            m_bDeficit = m_dHeld < m_dCounted;
        }
    }

    bool IsKept() const { return m_bKept; }

private:
    const double m_dPieceStartBits;
    uint32_t m_nRateValue = 0, m_nSizeValue = 0; // in 400 bit/s and in 16384 bits
    double m_dFps = 0;
    double m_dHeld = 0;    // bits in the buffer of the joined stream before the next picture leaves
    double m_dCounted = 0; // what the piece's encoder counted on there, while a deficit lasts
    bool m_bDeficit = false;
    bool m_bPieceStart = false, m_bFirstPiece = true;
    bool m_bKept = true;
};

// Pictures a drop-frame time code skips at the start of each minute but every tenth; 0 for rates
// that have no drop-frame counting.
uint64_t DroppedAMinute(int nFps, bool bDropFrame)
{
    return bDropFrame && nFps % 30 == 0 ? static_cast<uint64_t>(nFps / 15) : 0;
}

// Copies one piece onto the output, mending its GOP headers as it goes by.
class PieceCopier {
public:
    PieceCopier(int hOutput, uint64_t nPicturesBefore, bool bFirstPiece, JoinBuffer& buffer)
        : m_hOutput(hOutput), m_nPicturesBefore(nPicturesBefore), m_bFirstPiece(bFirstPiece), m_buffer(buffer)
    {
        m_buffer.StartPiece(bFirstPiece);
    }

    // Copies the piece; with bKeepEnd its sequence end code is kept (or added), else left out.
    std::error_code Copy(int hInput, bool bKeepEnd)
    {
        std::vector<uint8_t> buffer;
        buffer.reserve(kBlockBytes + kHeaderBytes);
        size_t nScanned = 0; // start codes before this offset have been looked at
        for (;;) {
            const size_t nHeld = buffer.size();
            buffer.resize(nHeld + kBlockBytes);
            const ssize_t n = ::read(hInput, buffer.data() + nHeld, kBlockBytes);
            if (n < 0 && errno == EINTR) {
                buffer.resize(nHeld);
                continue;
            }
            if (n < 0)
                return LastError();
            buffer.resize(nHeld + static_cast<size_t>(n));
            if (n == 0)
                break;
            if (buffer.size() < kHeaderBytes)
                continue;
            // Every start code that begins before the last kHeaderBytes - 1 bytes is whole in the buffer.
            const size_t nWhole = buffer.size() - kHeaderBytes + 1;
            if (std::error_code ec = Scan(buffer, nScanned, nWhole))
                return ec;
            if (WriteAll(m_hOutput, buffer.data(), nWhole))
                return LastError();
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(nWhole));
            m_nOffset += nWhole;
            nScanned = 0;
        }
        if (!m_bSawStart)
            return std::make_error_code(std::errc::illegal_byte_sequence);
        const bool bEnded = buffer.size() >= kSequenceEnd.size() &&
                            std::equal(kSequenceEnd.begin(), kSequenceEnd.end(), buffer.end() - kSequenceEnd.size());
        if (m_bUnitHasPicture)
            m_buffer.Picture(m_nOffset + buffer.size() - (bEnded ? kSequenceEnd.size() : 0) - m_nUnitStart);
        if (bEnded && !bKeepEnd)
            buffer.resize(buffer.size() - kSequenceEnd.size());
        if (!bEnded && bKeepEnd)
            buffer.insert(buffer.end(), kSequenceEnd.begin(), kSequenceEnd.end());
        if (WriteAll(m_hOutput, buffer.data(), buffer.size()))
            return LastError();
        return {};
    }

    uint64_t GetPictures() const { return m_nPictures; }

private:
    // Looks at the start codes that begin in [nFrom, nTo); each has kHeaderBytes in the buffer.
    std::error_code Scan(std::vector<uint8_t>& buffer, size_t nFrom, size_t nTo)
    {
        for (size_t i = nFrom; i < nTo; ++i) {
            if (buffer[i] != 0 || buffer[i + 1] != 0 || buffer[i + 2] != 1)
                continue;
            const uint8_t nCode = buffer[i + 3];
            if (!m_bSawStart && nCode != kSequenceHeaderCode)
                return std::make_error_code(std::errc::illegal_byte_sequence);
            m_bSawStart = true;
            // A picture leaves the buffer with the headers before it: the sequence and GOP headers
            // after a picture begin the next one, as its own start code or the end code do.
            const bool bUnitEnds =
                nCode == kSequenceHeaderCode || nCode == kGopCode || nCode == kPictureCode || nCode == kSequenceEndCode;
            if (bUnitEnds && m_bUnitHasPicture) {
                m_buffer.Picture(m_nOffset + i - m_nUnitStart);
                m_nUnitStart = m_nOffset + i;
                m_bUnitHasPicture = false;
            }
            if (nCode == kSequenceHeaderCode) {
                m_nFps = NominalFps(buffer[i + 7] & 0x0F);
                m_buffer.SetSequence(buffer.data() + i + 4);
            } else if (nCode == kExtensionCode && (buffer[i + 4] >> 4) == kSequenceExtensionId) {
                m_buffer.SetSequenceExtension(buffer.data() + i + 4);
            } else if (nCode == kPictureCode) {
                ++m_nPictures;
                m_bUnitHasPicture = true;
            } else if (nCode == kGopCode) {
                MendGop(buffer.data() + i + 4);
            }
            i += 3;
        }
        return {};
    }

    void MendGop(uint8_t* pHeader)
    {
        uint32_t nBits =
            (uint32_t(pHeader[0]) << 24) | (uint32_t(pHeader[1]) << 16) | (uint32_t(pHeader[2]) << 8) | pHeader[3];
        uint32_t nTimeCode = nBits >> 7;
        if (!m_bFirstPiece && m_nFps > 0) {
            const bool bDropFrame = (nTimeCode >> 24) & 1;
            nTimeCode = GopTimeCode(GopTimeCodePicture(nTimeCode, m_nFps) + m_nPicturesBefore, m_nFps, bDropFrame);
        }
        const uint32_t nClosed = m_bSawGop ? (nBits >> 6) & 1 : 1; // broken_link is cleared with it
        const uint32_t nBroken = m_bSawGop ? (nBits >> 5) & 1 : 0;
        nBits = (nTimeCode << 7) | (nClosed << 6) | (nBroken << 5) | (nBits & 0x1F);
        for (int b = 0; b < 4; ++b)
            pHeader[b] = static_cast<uint8_t>(nBits >> (24 - 8 * b));
        m_bSawGop = true;
    }

    const int m_hOutput;
    const uint64_t m_nPicturesBefore;
    const bool m_bFirstPiece;
    JoinBuffer& m_buffer;
    uint64_t m_nOffset = 0;    // bytes of the piece before the buffer's first
    uint64_t m_nUnitStart = 0; // where the picture being read began, with its headers
    bool m_bUnitHasPicture = false;
    bool m_bSawStart = false;
    bool m_bSawGop = false;
    int m_nFps = 0;
    uint64_t m_nPictures = 0;
};

} // namespace

uint32_t GopTimeCode(uint64_t nPicture, int nFps, bool bDropFrame)
{
    const uint64_t fps = static_cast<uint64_t>(nFps > 0 ? nFps : 1);
    if (const uint64_t nDrop = DroppedAMinute(nFps, bDropFrame)) {
        // The numbers skipped so far: nDrop a minute, but none at every tenth minute.
        const uint64_t nTenMinutes = fps * 600 - 9 * nDrop, nMinute = fps * 60 - nDrop;
        const uint64_t nRest = nPicture % nTenMinutes;
        nPicture += 9 * nDrop * (nPicture / nTenMinutes) + (nRest > nDrop ? nDrop * ((nRest - nDrop) / nMinute) : 0);
    }
    const uint32_t nPictures = static_cast<uint32_t>(nPicture % fps);
    const uint32_t nSeconds = static_cast<uint32_t>(nPicture / fps % 60);
    const uint32_t nMinutes = static_cast<uint32_t>(nPicture / (fps * 60) % 60);
    const uint32_t nHours = static_cast<uint32_t>(nPicture / (fps * 3600) % 24);
    return (uint32_t(bDropFrame) << 24) | (nHours << 19) | (nMinutes << 13) | (1u << 12) | (nSeconds << 6) | nPictures;
}

uint64_t GopTimeCodePicture(uint32_t nTimeCode, int nFps)
{
    const uint64_t nHours = (nTimeCode >> 19) & 0x1F, nMinutes = (nTimeCode >> 13) & 0x3F;
    const uint64_t nSeconds = (nTimeCode >> 6) & 0x3F, nPictures = nTimeCode & 0x3F;
    const uint64_t nAllMinutes = nHours * 60 + nMinutes;
    const uint64_t nNominal = (nAllMinutes * 60 + nSeconds) * static_cast<uint64_t>(nFps) + nPictures;
    const uint64_t nDrop = DroppedAMinute(nFps, (nTimeCode >> 24) & 1);
    return nNominal - nDrop * (nAllMinutes - nAllMinutes / 10);
}

std::error_code JoinVideoSegments(const std::vector<std::string>& pieces, const std::string& strOutput,
                                  uint64_t nPieceStartBits, bool& bBufferKept)
{
    bBufferKept = false;
    UniqueFd output(::open(strOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!output.IsOpen())
        return LastError();
    JoinBuffer buffer(nPieceStartBits);
    uint64_t nPictures = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const UniqueFd input(::open(pieces[i].c_str(), O_RDONLY | O_CLOEXEC));
        if (!input.IsOpen())
            return LastError();
        PieceCopier copier(output.Get(), nPictures, i == 0, buffer);
        if (std::error_code ec = copier.Copy(input.Get(), i + 1 == pieces.size()))
            return ec;
        nPictures += copier.GetPictures();
    }
    bBufferKept = buffer.IsKept();
    return output.Close();
}
