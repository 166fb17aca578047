// File facts the model needs, over the platform's file status.
#pragma once

#include <cstdint>
#include <string>

// The file's size in bytes, 0 when its status cannot be read.
uint64_t FileSizeOrZero(const std::string& strPath);
// An album's encoded file as its snapshot records it: the last-write time halves and the size, all 0
// when its status cannot be read.
void ReadEncodedFileFacts(const std::string& strPath, uint32_t& dwTimeLow, uint32_t& dwTimeHigh, uint32_t& dwSize);
// The encoded file is there, not a folder, and still has the recorded time and size.
bool EncodedFileUnchanged(const std::string& strPath, uint32_t dwTimeLow, uint32_t dwTimeHigh, uint32_t dwSize);
