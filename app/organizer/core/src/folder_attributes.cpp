/*
 * Reports whether the file system marks a path compressed or encrypted, using Linux statx
 * attribute bits. Any failure reads as "not set".
 */
#include "organizercore/folder_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

bool HasAttribute(const std::string& strPath, uint64_t nAttribute)
{
    const std::filesystem::path path(strPath);
    // An empty path and the root are never reported.
    if (strPath.empty() || path == path.root_path())
        return false;
    struct statx info {};
    // statx follows a symbolic link here, so a link reports its target's attributes.
    if (statx(AT_FDCWD, strPath.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &info) != 0)
        return false;
    // Only an attribute the file system reports can be set.
    return (info.stx_attributes_mask & nAttribute) && (info.stx_attributes & nAttribute);
}

} // namespace

bool IsCompressedFolder(const std::string& strPath)
{
    return HasAttribute(strPath, STATX_ATTR_COMPRESSED);
}

bool IsEncryptedFolder(const std::string& strPath)
{
    return HasAttribute(strPath, STATX_ATTR_ENCRYPTED);
}
