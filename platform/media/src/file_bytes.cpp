/*
 * Opening at the end makes the read position the file's size; each read clears earlier stream
 * errors before seeking.
 */
#include "file_bytes.h"

CFileBytes::CFileBytes(const std::string& strPath) : m_in(strPath, std::ios::binary | std::ios::ate)
{
    m_nSize = m_in ? int64_t(m_in.tellg()) : 0;
}

size_t CFileBytes::Read(int64_t nPos, uint8_t* pTo, size_t cb)
{
    m_in.clear();
    m_in.seekg(nPos);
    m_in.read(reinterpret_cast<char*>(pTo), std::streamsize(cb));
    return size_t(m_in.gcount());
}
