#include "affine.h"

#include "cximage/ximage.h"
#include "mervail/mervail.h"

void Affine::Then(const Affine& t)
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

void WarpOnto(const CxImage& src, CxImage& dst, const Affine& m, uint32_t colour)
{
    FillImage(dst, colour);
    const int sw = static_cast<int>(src.GetWidth());
    const int sh = static_cast<int>(src.GetHeight());
    Zorv_ippiWarpAffine_8u_C3R(src.GetBits(), ZorviSize{sw, sh}, static_cast<int>(src.GetEffWidth()),
                               ZorviRect{0, 0, sw, sh}, dst.GetBits(), static_cast<int>(dst.GetEffWidth()),
                               ZorviRect{0, 0, static_cast<int>(dst.GetWidth()), static_cast<int>(dst.GetHeight())},
                               m.c, ZORVI_INTER_LINEAR);
}
