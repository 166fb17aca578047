// How close two pictures are.
#pragma once

#include <cstdint>
#include <vector>

#include "cximage/ximage.h"

namespace testsupport {

// Peak signal-to-noise ratio in decibels of two byte runs of one length; infinite when they are equal.
// Throws std::invalid_argument when the lengths differ or the runs are empty.
double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// Whether two 24-bit pictures have the same size and pixels.
bool SamePixels(const CxImage& a, const CxImage& b);

} // namespace testsupport
