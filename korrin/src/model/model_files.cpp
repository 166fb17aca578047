/*
 * Thin wrappers over GetFileStatus: a file whose status cannot be read yields zeros or false,
 * sizes are cut to 32 bits for the record, and EncodedFileUnchanged reads the status afresh and
 * also rejects a folder.
 */
#include "model_files.h"

#include "core/files.h"

uint64_t FileSizeOrZero(const std::string& strPath)
{
    const std::optional<CFileStatus> status = GetFileStatus(strPath);
    return status ? status->m_size : 0;
}

void ReadEncodedFileFacts(const std::string& strPath, uint32_t& dwTimeLow, uint32_t& dwTimeHigh, uint32_t& dwSize)
{
    const std::optional<CFileStatus> status = GetFileStatus(strPath);
    dwTimeLow = status ? FileTimeLow(status->m_mtime) : 0;
    dwTimeHigh = status ? FileTimeHigh(status->m_mtime) : 0;
    dwSize = status ? static_cast<uint32_t>(status->m_size) : 0;
}

bool EncodedFileUnchanged(const std::string& strPath, uint32_t dwTimeLow, uint32_t dwTimeHigh, uint32_t dwSize)
{
    const std::optional<CFileStatus> status = GetFileStatus(strPath);
    return status && !(status->m_attribute & kFileAttributeDirectory) && FileTimeLow(status->m_mtime) == dwTimeLow &&
           FileTimeHigh(status->m_mtime) == dwTimeHigh && static_cast<uint32_t>(status->m_size) == dwSize;
}
