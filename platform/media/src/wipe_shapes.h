// The shapes of the SMPTE wipes: for a pixel, a value that grows with the moment the wipe reaches it.
// Only the order of the values matters within a map, which scales them to 0..1.
#pragma once

#include <vector>

// A wipe's value at the pixel centre (x, y) of a frame of nWidth x nHeight, y counted from the top.
using WipeShape = double (*)(double x, double y, double nWidth, double nHeight);

// The shape of a code; null for a code with none.
WipeShape FindWipeShape(int nCode);
// Every code that has a shape, ascending.
const std::vector<int>& WipeShapeCodes();
