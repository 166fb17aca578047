// The attributes by which the folder tree colours a folder: compressed or encrypted, as the file
// system reports them (statx); a file system that keeps neither reports neither.
#pragma once

#include <string>

// False for a root, a missing path and a file system that does not say.
bool IsCompressedFolder(const std::string& strPath);
bool IsEncryptedFolder(const std::string& strPath);
