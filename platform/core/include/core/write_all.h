// Writes a whole buffer to a file descriptor: short writes go on where they stopped and interrupted
// ones are tried again. The error of the first write that fails is returned.
#pragma once

#include <cstddef>
#include <string_view>
#include <system_error>

std::error_code WriteAll(int fd, const void* pData, size_t cbData);

inline std::error_code WriteAll(int fd, std::string_view bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}
