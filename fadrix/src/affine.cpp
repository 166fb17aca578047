#include "affine.h"

#include <cmath>

#include "cximage/ximage.h"
#include "mervail/mervail.h"

void Affine::MatrixMultiple(const Affine& t)
{
    Affine r;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j)
            r.c[i][j] = t.c[i][0] * c[0][j] + t.c[i][1] * c[1][j] + (j == 2 ? t.c[i][2] : 0);
    }
    *this = r;
}

Affine Affine::Scale(double sx, double sy)
{
    return {{{sx, 0, 0}, {0, sy, 0}}};
}

Affine Affine::Translate(double tx, double ty)
{
    return {{{1, 0, tx}, {0, 1, ty}}};
}

Affine Affine::Rotate(double degrees)
{
    const double radians = degrees * 0.017453292519943295;
    double s = 0;
    double co = 1;
    Zorv_ippsSinCos_64f_A50(&radians, &s, &co, 1);
    return {{{co, s, 0}, {-s, co, 0}}};
}

void FillImage(CxImage& image, uint32_t colour)
{
    const uint8_t bgr[3] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour)};
    Zorv_ippiSet_8u_C3R(bgr, image.GetBits(), static_cast<int>(image.GetEffWidth()),
                        ZorviSize{static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())});
}

namespace {

// Whether the warp writes every pixel of a width x height destination. With linear interpolation it
// writes each pixel whose source position lies within half a pixel of the source's pixels, and the
// source positions of a rectangle's pixels lie within the parallelogram of its corners'.
bool WarpCovers(const Affine& m, int sourceWidth, int sourceHeight, int width, int height)
{
    const double det = m.c[0][0] * m.c[1][1] - m.c[0][1] * m.c[1][0];
    if (!std::isnormal(det)) {
        return false;
    }
    // Well inside the outline, clear of the rounding by which the warp's own inverse may differ.
    constexpr double margin = 1.0 / 64;
    for (const int x : {0, width - 1}) {
        for (const int y : {0, height - 1}) {
            const double dx = x - m.c[0][2];
            const double dy = y - m.c[1][2];
            const double u = (m.c[1][1] * dx - m.c[0][1] * dy) / det;
            const double v = (m.c[0][0] * dy - m.c[1][0] * dx) / det;
            if (!(u >= -0.5 + margin && u <= sourceWidth - 0.5 - margin && v >= -0.5 + margin &&
                  v <= sourceHeight - 0.5 - margin)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void WarpOnto(const CxImage& src, CxImage& dst, const Affine& m, uint32_t colour)
{
    const int sw = static_cast<int>(src.GetWidth());
    const int sh = static_cast<int>(src.GetHeight());
    const int dw = static_cast<int>(dst.GetWidth());
    const int dh = static_cast<int>(dst.GetHeight());
    // The background is drawn only where the picture leaves some of it showing: over a frame the
    // picture fills, it would be a second pass over every pixel for nothing.
    const bool covered = WarpCovers(m, sw, sh, dw, dh);
    if (!covered) {
        FillImage(dst, colour);
    }
    const ZorvStatus status = Zorv_ippiWarpAffine_8u_C3R(
        src.GetBits(), ZorviSize{sw, sh}, static_cast<int>(src.GetEffWidth()), ZorviRect{0, 0, sw, sh}, dst.GetBits(),
        static_cast<int>(dst.GetEffWidth()), ZorviRect{0, 0, dw, dh}, m.c, ZORVI_INTER_LINEAR);
    if (status != zorvStsNoErr && covered) {
        FillImage(dst, colour);
    }
}
