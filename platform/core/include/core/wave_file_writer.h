// A PCM WAV file written as it grows (recordings, tracks read from a CD): the 44-byte header goes first
// with empty sizes, the samples after it, and Close writes the real sizes into the header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

class CWaveFileWriter {
public:
    static constexpr uint32_t kHeaderSize = 44;

    CWaveFileWriter() = default;
    // Closes the file (its header fixed) when still open.
    ~CWaveFileWriter();
    CWaveFileWriter(const CWaveFileWriter&) = delete;
    CWaveFileWriter& operator=(const CWaveFileWriter&) = delete;

    // Creates (or truncates) the file and writes the header.
    std::error_code Open(const std::string& strPath, uint32_t nSampleRate, uint16_t nChannels, uint16_t nBitsPerSample);
    // Appends samples; file_too_large once the data would pass what the header's sizes can hold.
    std::error_code Write(const void* pData, size_t cbData);
    // Writes the sizes into the header and closes; the first failure of the file's life is returned.
    std::error_code Close();
    bool IsOpen() const { return m_fd >= 0; }
    uint32_t GetDataBytes() const { return m_cbData; }

private:
    // The 44-byte header at the start of the file, with the sizes of `cbData` bytes of samples.
    std::error_code WriteWaveHeader(uint32_t cbData);

    int m_fd = -1;
    uint32_t m_nSampleRate = 0;
    uint16_t m_nChannels = 0;
    uint16_t m_nBitsPerSample = 0;
    uint32_t m_cbData = 0;
    std::error_code m_error;
};
