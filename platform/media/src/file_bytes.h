// A file read by position, for the readers that find their way through a container by its own bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

class CFileBytes {
public:
    explicit CFileBytes(const std::string& strPath);
    // 0 when the file cannot be read.
    int64_t Size() const { return m_nSize; }
    // Up to cb bytes from nPos on; how many there were.
    size_t Read(int64_t nPos, uint8_t* pTo, size_t cb);

private:
    std::ifstream m_in;
    int64_t m_nSize = 0;
};
