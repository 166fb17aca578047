// The few plain Windows value types that the project model keeps in its records and files.
#pragma once

#include <cstdint>

// A Windows colour value: 0x00BBGGRR, red in the lowest byte.
using COLORREF = uint32_t;

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const CSize&) const = default;
};
