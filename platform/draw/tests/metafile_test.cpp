// Metafiles: the shipped clip-art (EMF and placeable WMF written by tools/pictures) converted to SVG
// and drawn into boxes; headers read for sizes; damaged files refused.
#include <gtest/gtest.h>

#include "draw/dc.h"
#include "draw/metafile.h"
#include "draw/surface.h"
#include "testsupport/file_bytes.h"
#include "testsupport/locations.h"

namespace {

std::vector<uint8_t> ReadClipArt(const std::string& strName)
{
    return testsupport::ReadBytes(testsupport::SourceDir() / "data/pictures/ArtClip" / strName);
}

struct MetafileCase {
    const char* name;
    const char* file;
    bool (*convert)(const std::vector<uint8_t>&, std::string&);
};

class DrawMetafile : public testing::TestWithParam<MetafileCase> {};

// The star is gold inside with a brown edge on a picture that is otherwise empty.
TEST_P(DrawMetafile, StarIsDrawnStretchedIntoItsBox)
{
    const std::vector<uint8_t> bytes = ReadClipArt(GetParam().file);
    ASSERT_FALSE(bytes.empty());
    std::string strSvg;
    ASSERT_TRUE(GetParam().convert(bytes, strSvg));
    CDrawSurface surface(300, 200);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 300, 200}, 0xFFFFFF);
    ASSERT_TRUE(DrawSvg(dc, strSvg, {50, 0, 250, 100})); // twice as wide as high
    const COLORREF centre = surface.GetPixel(150, 52);
    EXPECT_GT(centre & 0xFF, 200u);                   // red
    EXPECT_GT((centre >> 8) & 0xFF, 150u);            // green
    EXPECT_LT((centre >> 16) & 0xFF, 80u);            // little blue: gold
    EXPECT_EQ(surface.GetPixel(150, 150), 0xFFFFFFu); // below the box
    EXPECT_EQ(surface.GetPixel(20, 50), 0xFFFFFFu);   // left of the box
    EXPECT_EQ(surface.GetPixel(60, 95), 0xFFFFFFu);   // a corner of the box outside the star
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawMetafile,
                         testing::Values(MetafileCase{"enhanced", "Shapes/star.emf", ConvertEmfToSvg},
                                         MetafileCase{"placeable_windows", "Shapes/star.wmf", ConvertWmfToSvg}),
                         [](const testing::TestParamInfo<MetafileCase>& info) { return info.param.name; });

TEST(DrawMetafile, HeadersGiveTheSizes)
{
    APMFILEHEADER header;
    ASSERT_TRUE(ReadPlaceableHeader(ReadClipArt("Shapes/heart.wmf"), header));
    EXPECT_EQ(header.key, kPlaceableMetafileKey);
    EXPECT_EQ(header.right - header.left, 200);
    EXPECT_EQ(header.bottom - header.top, 200);
    ENHMETAHEADER enhanced;
    ASSERT_TRUE(ReadEnhMetaHeader(ReadClipArt("Shapes/heart.emf"), enhanced));
    EXPECT_EQ(enhanced.rclBounds.right, 199);
    EXPECT_EQ(enhanced.dSignature, 0x464D4520u); // " EMF"
    EXPECT_FALSE(ReadEnhMetaHeader(ReadClipArt("Shapes/heart.wmf"), enhanced));
    EXPECT_FALSE(ReadPlaceableHeader(std::vector<uint8_t>(21, 0), header));
}

TEST(DrawMetafile, DamagedFilesAreRefused)
{
    std::string strSvg;
    std::vector<uint8_t> emf = ReadClipArt("Shapes/heart.emf");
    emf.resize(40);
    EXPECT_FALSE(ConvertEmfToSvg(emf, strSvg));
    EXPECT_FALSE(ConvertWmfToSvg(std::vector<uint8_t>(30, 0xFF), strSvg));
    EXPECT_FALSE(ConvertEmfToSvg({}, strSvg));
}

} // namespace
