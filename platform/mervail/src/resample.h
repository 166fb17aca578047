// Separable resampling of a rectangle of source pixels into a run of destination pixels: the weights
// of each axis are worked out once per geometry and kept per thread for the frames that follow.
#pragma once

#include <cstdint>
#include <vector>

namespace mervail {

// Where the destination pixels of one axis come from. Destination pixel x covers the source
// coordinate origin + (x + 0.5) / factor (pixel i of the source spans [i, i + 1)); the pixels whose
// coordinate falls inside [srcBegin, srcEnd) are written, the others are left alone.
struct AxisGeometry {
    int srcBegin;
    int srcEnd;
    int dstLength;
    double factor; // destination over source
    double origin;
    bool linear; // else nearest pixel

    bool operator==(const AxisGeometry&) const = default;
};

// The source pixels and fixed-point weights of every written destination pixel along one axis.
struct AxisFilter {
    static constexpr int kWeightBits = 14;

    int first = 0;                     // first destination pixel written
    int count = 0;                     // destination pixels written
    int taps = 0;                      // source pixels read for each
    std::vector<int> start;            // first source pixel read, per written pixel; never decreasing
    std::vector<std::int16_t> weights; // `taps` per written pixel, summing to 1 << kWeightBits
};

struct ResamplePlan {
    AxisGeometry xGeometry;
    AxisGeometry yGeometry;
    AxisFilter x;
    AxisFilter y;
};

// The plan for this geometry, built on first use and kept for this thread (a few geometries are
// kept, so that callers taking turns between two sizes do not rebuild them every frame). Throws
// std::bad_alloc when memory is short.
const ResamplePlan& GetResamplePlan(const AxisGeometry& x, const AxisGeometry& y);

// Resamples the plan's rectangle of the picture at pSrc (its first pixel; Pixel bytes a pixel, of
// which the first Channels are resampled) into the region at pDst, which the plan's written pixels
// index from its first pixel. Throws std::bad_alloc, before writing anything, when its row buffers
// cannot be had.
template <int Channels, int Pixel>
void RunResample(const ResamplePlan& plan, const std::uint8_t* pSrc, int srcStep, std::uint8_t* pDst, int dstStep);

extern template void RunResample<1, 1>(const ResamplePlan&, const std::uint8_t*, int, std::uint8_t*, int);
extern template void RunResample<3, 3>(const ResamplePlan&, const std::uint8_t*, int, std::uint8_t*, int);
extern template void RunResample<3, 4>(const ResamplePlan&, const std::uint8_t*, int, std::uint8_t*, int);

} // namespace mervail
