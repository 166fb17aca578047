// File facts the model needs, over the platform's file status.
#pragma once

#include <cstdint>
#include <string>

// The file's size in bytes, 0 when its status cannot be read.
uint64_t FileSizeOrZero(const std::string& strPath);
