// Test data in which every byte depends on its position, so that a lost, doubled or moved piece shows.
#pragma once

#include <cstddef>
#include <string>

inline std::string BytePattern(size_t n)
{
    std::string data(n, '\0');
    for (size_t i = 0; i < n; ++i)
        data[i] = char(i * 13 + i / 509);
    return data;
}
