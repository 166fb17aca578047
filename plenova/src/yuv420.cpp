#include "yuv420.h"

#include <cstddef>

namespace {

constexpr int kShift = 16;

constexpr int Fixed(double coefficient)
{
    return static_cast<int>(coefficient * (1 << kShift) + (coefficient < 0 ? -0.5 : 0.5));
}

// Luma: Ey = 0.299 R + 0.587 G + 0.114 B scaled by 219 / 255.
constexpr double kLumaScale = 219.0 / 255.0;
constexpr int kYR = Fixed(0.299 * kLumaScale);
constexpr int kYG = Fixed(0.587 * kLumaScale);
constexpr int kYB = Fixed(0.114 * kLumaScale);

// Chroma: (B - Ey) / 1.772 and (R - Ey) / 1.402, scaled by 224 / 255.
constexpr double kCbScale = 0.5 / 0.886 * 224.0 / 255.0;
constexpr double kCrScale = 0.5 / 0.701 * 224.0 / 255.0;
constexpr int kCbR = Fixed(-0.299 * kCbScale);
constexpr int kCbG = Fixed(-0.587 * kCbScale);
constexpr int kCbB = Fixed(0.886 * kCbScale);
constexpr int kCrR = Fixed(0.701 * kCrScale);
constexpr int kCrG = Fixed(-0.587 * kCrScale);
constexpr int kCrB = Fixed(-0.114 * kCrScale);

inline uint8_t Luma(const uint8_t* p)
{
    return static_cast<uint8_t>((kYB * p[0] + kYG * p[1] + kYR * p[2] + (16 << kShift) + (1 << (kShift - 1))) >>
                                kShift);
}

// Sums of four samples: two more bits of shift.
inline uint8_t Chroma(int cR, int cG, int cB, int sumR, int sumG, int sumB)
{
    constexpr int shift = kShift + 2;
    const int v = (cR * sumR + cG * sumG + cB * sumB + (128 << shift) + (1 << (shift - 1))) >> shift;
    return static_cast<uint8_t>(v < 16 ? 16 : v > 240 ? 240 : v);
}

} // namespace

void BgrBottomUpToYuv420(const uint8_t* bgr, int stride, int width, int height, uint8_t* y, uint8_t* cb, uint8_t* cr)
{
    const int chromaWidth = width / 2;
    for (int row = 0; row < height; row += 2) {
        // Picture rows row and row + 1, counted from the top, are memory rows height - 1 - row and
        // height - 2 - row.
        const uint8_t* upper = bgr + static_cast<ptrdiff_t>(height - 1 - row) * stride;
        const uint8_t* lower = upper - stride;
        uint8_t* yUpper = y + static_cast<ptrdiff_t>(row) * width;
        uint8_t* yLower = yUpper + width;
        uint8_t* cbRow = cb + static_cast<ptrdiff_t>(row / 2) * chromaWidth;
        uint8_t* crRow = cr + static_cast<ptrdiff_t>(row / 2) * chromaWidth;
        for (int c = 0; c < chromaWidth; ++c) {
            const uint8_t* a = upper + 6 * c;
            const uint8_t* b = lower + 6 * c;
            yUpper[2 * c] = Luma(a);
            yUpper[2 * c + 1] = Luma(a + 3);
            yLower[2 * c] = Luma(b);
            yLower[2 * c + 1] = Luma(b + 3);
            const int sumB = a[0] + a[3] + b[0] + b[3];
            const int sumG = a[1] + a[4] + b[1] + b[4];
            const int sumR = a[2] + a[5] + b[2] + b[5];
            cbRow[c] = Chroma(kCbR, kCbG, kCbB, sumR, sumG, sumB);
            crRow[c] = Chroma(kCrR, kCrG, kCrB, sumR, sumG, sumB);
        }
    }
}
