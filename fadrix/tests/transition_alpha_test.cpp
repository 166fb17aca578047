// The alpha-mask core: blending, two phases, names, the two mask pipelines and the shape helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "fadrix/transition_alpha.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"

using namespace testsupport;

namespace {

// A rectangle family: a box centred in each tile growing to cover it at k = N.
class GrowingBox : public CTransitionAlpha {
public:
    using CTransitionAlpha::CTransitionAlpha;
    int GetTransitionBaseName(char* buffer, unsigned int size) override
    {
        return CopyTransitionName(buffer, size, "   Growing Box ");
    }
    void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum) override
    {
        DrawRectMask(mask, k, fill, maximum, [this](const Tile& t, int frame) {
            tiles.push_back(t);
            const int cx = (t.left + t.right) / 2;
            const int cy = (t.top + t.bottom) / 2;
            const int n = m_nTotalFrames;
            auto rects = std::make_unique<_RectArray>();
            rects->rects.push_back({cx - (cx - t.left) * frame / n, cy - (cy - t.top) * frame / n,
                                    cx + (t.right - cx) * frame / n, cy + (t.bottom - cy) * frame / n});
            return rects;
        });
    }
    const unsigned char* Mask() const { return m_mask.data(); }
    std::vector<Tile> tiles;
};

// A region family: the top rows of each tile, k x height / N of them, with the usual soft rings.
class TopBand : public CTransitionAlpha {
public:
    using CTransitionAlpha::CTransitionAlpha;
    void TransitionAlphaChanel(unsigned char* mask, int k, int fill, int maximum) override
    {
        DrawRegionMask(mask, k, fill, maximum, [&](const Tile& t, int frame, int, int m) {
            auto out = std::make_unique<_PolygonArray>();
            const int rows = (t.bottom - t.top) * frame / m_nTotalFrames;
            AddSoftRings(*out, t, m, [&](int d) {
                const std::vector<TransPoint> band = {{t.left - d, t.top - d},
                                                      {t.right + d, t.top - d},
                                                      {t.right + d, t.top + rows + d},
                                                      {t.left - d, t.top + rows + d}};
                return CRegion::FromPolygon(band);
            });
            return out;
        });
    }
    const unsigned char* Mask() const { return m_mask.data(); }
};

// Mask value of picture pixel (x, y), y from the top; the mask's rows are bottom-up.
int MaskAt(const unsigned char* mask, int w, int h, int x, int y)
{
    return mask[(h - 1 - y) * w + x];
}

Rgb Mix(Rgb a, Rgb b, int m)
{
    auto mix = [m](int va, int vb) { return static_cast<uint8_t>((m * vb + (255 - m) * va + 127) / 255); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

TEST(TransitionAlphaTest, NameCarriesPrefixAndTiling)
{
    struct Case {
        int soft, twoPhase, columns, rows;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, 1, 1, "   Growing Box"},   {1, 0, 1, 1, "(S)Growing Box"},      {0, 1, 1, 1, "(2)Growing Box"},
        {1, 1, 1, 1, "(2.S)Growing Box"}, {0, 0, 4, 3, "   Growing Box(4x3)"}, {0, 0, 1, 8, "   Growing Box(1x8)"},
    };
    for (const Case& c : cases) {
        GrowingBox box(5, c.soft, c.twoPhase, c.columns, c.rows, 40);
        char name[100];
        EXPECT_EQ(box.GetTransitionName(name, sizeof name), 1);
        EXPECT_STREQ(name, c.name);
    }
    // Room for the base name but not for the prefix: the base name stays and the result is 0.
    GrowingBox box(5, 1, 1, 1, 1, 40);
    char name[16];
    EXPECT_EQ(box.GetTransitionName(name, sizeof name), 0);
    EXPECT_STREQ(name, "   Growing Box ");
}

TEST(TransitionAlphaTest, ShapeDrawnAtTheTopShowsAtTheTopOfThePicture)
{
    // Rows lie bottom-up in memory: a mask drawn in top-down coordinates must not come out flipped.
    const int w = 10;
    const int h = 8;
    TopBand band(3, 0, 0, 1, 1, 1);
    band.SetWidthHeight(w, h);
    band.SetTotalFrames(4);
    CxImage a = SolidPicture(w, h, {0, 0, 0});
    CxImage b = SolidPicture(w, h, {255, 255, 255});
    band.SetImages(&a, &b);
    const CxImage& out = *band.StepIt(2);
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(PixelAt(out, 5, y), (y < 4 ? Rgb{255, 255, 255} : Rgb{0, 0, 0})) << y;
}

TEST(TransitionAlphaTest, EndsShowOnePictureEach)
{
    GrowingBox box(5, 0, 0, 1, 1, 40);
    box.SetWidthHeight(12, 10);
    box.SetTotalFrames(6);
    CxImage a = MakePicture(12, 10, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(20 * x), static_cast<uint8_t>(25 * y), 7};
    });
    CxImage b = SolidPicture(12, 10, {250, 5, 128});
    box.SetImages(&a, &b);
    EXPECT_TRUE(SamePixels(*box.StepIt(0), a));
    EXPECT_TRUE(SamePixels(*box.StepIt(6), b));
}

TEST(TransitionAlphaTest, TwoPhasesMeetInAnEvenMixAndRetraceTheirPath)
{
    const int w = 12;
    const int h = 10;
    const int n = 6;
    GrowingBox box(5, 0, 1, 1, 1, 40);
    box.SetWidthHeight(w, h);
    box.SetTotalFrames(n);
    CxImage a = MakePicture(w, h, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(20 * x), static_cast<uint8_t>(25 * y), 7};
    });
    CxImage b = SolidPicture(w, h, {250, 5, 128});
    box.SetImages(&a, &b);
    // At k = N / 2 the second half starts: the full shape of A at level 128 over B.
    const CxImage& half = *box.StepIt(n / 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(PixelAt(half, x, y), Mix(PixelAt(b, x, y), PixelAt(a, x, y), 128)) << x << "," << y;
    EXPECT_TRUE(SamePixels(*box.StepIt(n), b));
    // Looping back from the second half gives the first pass's pictures again.
    std::vector<CxImage> firstPass;
    for (int k = 0; k < n / 2; ++k)
        firstPass.push_back(*box.StepIt(k));
    box.StepIt(n - 1);
    for (int k = 0; k < n / 2; ++k)
        EXPECT_TRUE(SamePixels(*box.StepIt(k), firstPass[k])) << k;
    // The second half shows A's shrinking remainder over B: at k = N - 1 a small box of A is left.
    const CxImage& late = *box.StepIt(n - 1);
    EXPECT_EQ(PixelAt(late, 0, 0), PixelAt(b, 0, 0));
    EXPECT_EQ(PixelAt(late, 6, 5), Mix(PixelAt(b, 6, 5), PixelAt(a, 6, 5), 128));
}

TEST(TransitionAlphaTest, SoftRectangleAtFrameZeroLeavesAFaintSquare)
{
    const int w = 40;
    const int h = 30;
    const int s = 5;
    GrowingBox box(5, 1, 0, 1, 1, s);
    box.SetWidthHeight(w, h);
    CxImage a = SolidPicture(w, h, {0, 0, 0});
    box.SetImages(&a, &a);
    box.StepIt(0);
    // The empty box at (20, 15) grows by i pixels for ring i at level 255 - i x 255 / 5.
    const unsigned char* mask = box.Mask();
    struct Probe {
        int x, y, level;
    };
    for (const Probe& p : {Probe{20, 15, 204}, Probe{19, 14, 204}, Probe{18, 15, 153}, Probe{16, 15, 51},
                           Probe{15, 15, 0}, Probe{23, 18, 51}, Probe{24, 15, 0}})
        EXPECT_EQ(MaskAt(mask, w, h, p.x, p.y), p.level) << p.x << "," << p.y;
}

TEST(TransitionAlphaTest, TilesSplitTheFrameInIntegerSteps)
{
    GrowingBox box(5, 0, 0, 3, 2, 40);
    box.SetWidthHeight(10, 5);
    CxImage a = SolidPicture(10, 5, {0, 0, 0});
    box.SetImages(&a, &a);
    box.StepIt(30);
    using Tile = std::array<int, 4>;
    std::vector<Tile> tiles;
    for (const auto& t : box.tiles)
        tiles.push_back({t.left, t.top, t.right, t.bottom});
    const std::vector<Tile> expected = {{0, 0, 3, 2}, {0, 2, 3, 5},  {3, 0, 6, 2},
                                        {3, 2, 6, 5}, {6, 0, 10, 2}, {6, 2, 10, 5}};
    EXPECT_EQ(tiles, expected);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(box.Mask()[i], 255);
}

TEST(TransitionAlphaTest, SoftRingsRiseToTheShapeItself)
{
    const int w = 20;
    const int h = 20;
    const int s = 4;
    TopBand band(3, 1, 0, 1, 1, s);
    band.SetWidthHeight(w, h);
    band.SetTotalFrames(2);
    CxImage a = SolidPicture(w, h, {0, 0, 0});
    band.SetImages(&a, &a);
    band.StepIt(1);
    // Band of 10 rows; ring j (offset 4 - j) at level (j + 1) x 255 / 4, all clipped to the frame.
    const int expected[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 191, 127, 63, 0, 0};
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(MaskAt(band.Mask(), w, h, 7, y), expected[y]) << y;
}

TEST(ShapeHelperTest, ConvexPolygonsStartUpAndTurnClockwise)
{
    // Coordinates are truncated, and the degree factor lies a hair above pi / 180, so a corner due
    // right, down or left lands one pixel short of the exact value.
    const std::vector<TransPoint> square = CTransitionAlpha::CreateConvexPoly(4, 0, 0, 0, 100, 60, 1, 0, 50, 360, 2);
    ASSERT_EQ(square.size(), 6u);
    EXPECT_EQ(square[0], (TransPoint{50, 0}));
    EXPECT_EQ(square[1], (TransPoint{99, 30}));
    EXPECT_EQ(square[2], (TransPoint{49, 59}));
    EXPECT_EQ(square[3], (TransPoint{0, 29}));
    EXPECT_EQ(square[4], (TransPoint{0, 0})); // the extra points are the caller's
    // The iris radius is 2 x trunc(max side x s) x pct / 100 x s + add.
    const std::vector<TransPoint> iris = CTransitionAlpha::ConvexPolyIris(4, 0, 0, 0, 100, 60, 0.5, 3, 100);
    EXPECT_EQ(iris[0], (TransPoint{50, 30 - 53}));
    EXPECT_EQ(iris[1], (TransPoint{102, 30}));
    const std::vector<TransPoint> arrow = CTransitionAlpha::CreateArrowHeadPoly(90, 0, 0, 100, 100, 1, 0, 50);
    EXPECT_EQ(arrow[0], (TransPoint{99, 50})); // the tip points right
    EXPECT_EQ(arrow[2], (TransPoint{33, 49})); // the notch, a third of the radius behind the centre
}

TEST(ShapeHelperTest, StarAndRoundedRectangleAreSymmetric)
{
    const CRegion star = CTransitionAlpha::CreateConcavePoly(4, 45, 0, 0, 100, 100, 1, 20);
    EXPECT_TRUE(star.Contains(50, 50));
    EXPECT_TRUE(star.Contains(50, 12));  // a tip points up (inner radius 20, outer 40)
    EXPECT_FALSE(star.Contains(70, 30)); // between the tips
    EXPECT_EQ(star, star.MirrorColumns(50).MirrorRows(50).MirrorRows(50).MirrorColumns(50));
    const std::vector<TransPoint> round = CTransitionAlpha::RoundRectCalc(50, 40, 20, 10, 6);
    ASSERT_EQ(round.size(), 60u);
    EXPECT_EQ(round[0], (TransPoint{40, 35 - 5})); // trunc(6 sin 1.570796) is 5
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(round[59 - i], (TransPoint{100 - round[i].x, round[i].y})) << i;
    const CRegion mirrored = CTransitionAlpha::InvertRegion(CRegion::FromPolygon(round), 0, 0, 100, 80);
    EXPECT_FALSE(mirrored.Contains(50, 40));
    EXPECT_TRUE(mirrored.Contains(1, 1));
}

TEST(ShapeHelperTest, DrawLineSetsBothEnds)
{
    std::vector<unsigned char> buffer(8 * 5, 0);
    CTransitionAlpha::DrawLine(buffer.data(), 8, 6, 4, 1, 1, 9);
    EXPECT_EQ(buffer[4 * 8 + 6], 9);
    EXPECT_EQ(buffer[1 * 8 + 1], 9);
    int set = 0;
    for (unsigned char v : buffer)
        set += v == 9;
    EXPECT_EQ(set, 6);
}

} // namespace
