/*
 * Streams PCM samples into a WAVE file. Open checks the format, creates or truncates the file and
 * writes a header whose sizes are zero; Write appends sample bytes and counts them; Close rewrites
 * the header at offset 0 with that count and closes the descriptor. The first failure sticks in
 * m_error: later Writes return it without writing, and Close returns it too.
 */
#include "core/wave_file_writer.h"
#include "core/write_all.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The RIFF size field counts everything after itself, so the data may grow to 4 GiB less the header.
constexpr uint32_t kMaxData = 0xFFFFFFFFu - (CWaveFileWriter::kHeaderSize - 8);

// Little-endian: 0x1234 is stored as 34 12.
void Put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// Low half first: 0x00012345 becomes 45 23 01 00.
void Put32(unsigned char* p, uint32_t v)
{
    Put16(p, static_cast<uint16_t>(v));
    Put16(p + 2, static_cast<uint16_t>(v >> 16));
}

std::error_code WriteAt(int fd, off_t offset, const void* pData, size_t cbData)
{
    if (::lseek(fd, offset, SEEK_SET) < 0)
        return {errno, std::generic_category()};
    return WriteAll(fd, pData, cbData);
}

} // namespace

CWaveFileWriter::~CWaveFileWriter()
{
    Close();
}

std::error_code CWaveFileWriter::Open(const std::string& strPath, uint32_t nSampleRate, uint16_t nChannels,
                                      uint16_t nBitsPerSample)
{
    Close();
    m_error.clear();
    m_cbData = 0;
    // Whole bytes per sample only, as the block size divides by 8: 12 bits is refused.
    if (nSampleRate == 0 || nChannels == 0 || nBitsPerSample == 0 || nBitsPerSample % 8 != 0)
        return std::make_error_code(std::errc::invalid_argument);
    m_fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_fd < 0)
        return {errno, std::generic_category()};
    m_nSampleRate = nSampleRate;
    m_nChannels = nChannels;
    m_nBitsPerSample = nBitsPerSample;
    // Leaves the file position just after the header, where Write's data goes; on failure the
    // descriptor is marked closed so Close rewrites nothing.
    if (const std::error_code error = WriteWaveHeader(0)) {
        ::close(m_fd);
        m_fd = -1;
        return error;
    }
    return {};
}

std::error_code CWaveFileWriter::WriteWaveHeader(uint32_t cbData)
{
    // Bytes per frame: 2 channels of 16 bits give 4, and 44100 frames a second then give a byte
    // rate of 176400.
    const uint16_t nBlockAlign = static_cast<uint16_t>(m_nChannels * m_nBitsPerSample / 8);
    unsigned char header[kHeaderSize] = {};
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, cbData + (kHeaderSize - 8));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1); // PCM
    Put16(header + 22, m_nChannels);
    Put32(header + 24, m_nSampleRate);
    Put32(header + 28, m_nSampleRate * nBlockAlign);
    Put16(header + 32, nBlockAlign);
    Put16(header + 34, m_nBitsPerSample);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, cbData);
    return WriteAt(m_fd, 0, header, sizeof header);
}

std::error_code CWaveFileWriter::Write(const void* pData, size_t cbData)
{
    if (m_fd < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    if (m_error)
        return m_error;
    // A subtraction, so the sum can't wrap; a refused block writes nothing and the error sticks.
    if (cbData > kMaxData - m_cbData)
        m_error = std::make_error_code(std::errc::file_too_large);
    else if (const std::error_code error = WriteAll(m_fd, pData, cbData))
        m_error = error;
    else
        m_cbData += static_cast<uint32_t>(cbData);
    return m_error;
}

std::error_code CWaveFileWriter::Close()
{
    if (m_fd < 0)
        return m_error;
    // Sizes of what was written whole; a failed write leaves the header describing the good part.
    std::error_code error = WriteWaveHeader(m_cbData);
    if (::close(m_fd) != 0 && !error)
        error = {errno, std::generic_category()};
    m_fd = -1;
    // The earliest error wins over one from closing.
    if (!m_error)
        m_error = error;
    return m_error;
}
