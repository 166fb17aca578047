/*
 * Compares pictures in two ways: PSNR over raw byte buffers, and an exact pixel check between two
 * CxImage pictures.
 */
#include "testsupport/picture_compare.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace testsupport {

double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        throw std::invalid_argument("cannot compare " + std::to_string(a.size()) + " bytes with " +
                                    std::to_string(b.size()));
    double squares = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        squares += d * d;
    }
    // Identical buffers would divide by zero, so they answer infinity.
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    // This is 10·log10(255²/MSE). Bytes that are each off by 1 give an MSE of 1 and about 48.13
    // dB.
    return 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.size()) / squares);
}

bool SamePixels(const CxImage& a, const CxImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp())
        return false;
    // Only the pixel bytes of each row are compared, not any padding after them. Three pixels at
    // 24 bpp are 9 bytes.
    const size_t rowBytes = (size_t(a.GetWidth()) * a.GetBpp() + 7) / 8;
    for (uint32_t row = 0; row < a.GetHeight(); ++row)
        if (!std::equal(a.GetBits(row), a.GetBits(row) + rowBytes, b.GetBits(row)))
            return false;
    return true;
}

} // namespace testsupport
