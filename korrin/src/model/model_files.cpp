#include "model_files.h"

#include "core/files.h"

uint64_t FileSizeOrZero(const std::string& strPath)
{
    const std::optional<CFileStatus> status = GetFileStatus(strPath);
    return status ? status->m_size : 0;
}
