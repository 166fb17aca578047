#include "blend.h"

#include <cstddef>
#include <vector>

void BlendThroughMask(const uint8_t* under, const uint8_t* over, int imageStride, const uint8_t* mask, int maskStride,
                      uint8_t* out, int width, int height)
{
    // The mask row spread to one weight a byte keeps the inner loop a plain run over bytes, which the
    // compiler turns into vector code; every sum fits 16 bits (255 x 255 + 128 + 255).
    const int bytes = width * 3;
    // Kept per thread and grown only for a wider frame: no allocation per frame.
    thread_local std::vector<uint8_t> weights;
    if (weights.size() < static_cast<size_t>(bytes))
        weights.resize(static_cast<size_t>(bytes));
    uint8_t* const w = weights.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* m = mask + static_cast<ptrdiff_t>(y) * maskStride;
        for (int x = 0; x < width; ++x)
            w[3 * x] = w[3 * x + 1] = w[3 * x + 2] = m[x];
        const ptrdiff_t offset = static_cast<ptrdiff_t>(y) * imageStride;
        const uint8_t* u = under + offset;
        const uint8_t* o = over + offset;
        uint8_t* d = out + offset;
        for (int i = 0; i < bytes; ++i) {
            const uint16_t sum = static_cast<uint16_t>(o[i] * w[i] + u[i] * (255 - w[i]) + 128);
            d[i] = static_cast<uint8_t>((sum + (sum >> 8)) >> 8);
        }
    }
}
