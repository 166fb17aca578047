// Clip-art sprites and metafiles: which files draw, where, the tracker, and the placeable header.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/unique_fd.h"
#include "draw/dc.h"
#include "draw/metafile.h"
#include "draw/surface.h"
#include "korrin/emf.h"
#include "korrin/image_props.h"
#include "pictures_fixture.h"
#include "testsupport/file_bytes.h"

namespace {

// Counts pixels that differ from clr; after the sprite's box is repainted with the background, any
// count above zero means drawing outside the box.
int CountNot(const CDrawSurface& s, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.GetPixel(x, y) != clr;
    return n;
}

// One file case: name becomes the test suffix, so it must be letters, digits and underscores;
// bDraws says whether more than 100 pixels should change.
struct ClipArtCase {
    const char* name;
    std::string path;
    bool bDraws;
};

class ClipArtDraw : public testing::TestWithParam<ClipArtCase> {};

// Draw adds the origin {10, 5} to the scaled box from the comment below, so (94, 47) lands at
// (104, 52), the rectangle blanked after drawing. Every case returns 1, drawable or not, so only
// the pixel count shows whether it drew.
TEST_P(ClipArtDraw, DrawsKnownKindsInsideItsScaledBox)
{
    const ClipArtCase& c = GetParam();
    CDVDImageProps art(nullptr);
    art.Set_strPathName(c.path);
    art.Set_ptPosition({100, 50});
    art.Set_szSize({200, 40});
    art.Set_fFactor(0.9375f); // drawn at (94, 47), 188 x 38
    CDrawSurface surface(400, 200);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 400, 200}, 0x808080);
    EXPECT_EQ(art.Draw(dc, {10, 5}, CDVDImageSprite::TrackerNone), 1);
    const int nOutside = CountNot(surface, 0x808080);
    dc.FillSolidRect({104, 52, 104 + 188, 52 + 38}, 0x808080);
    EXPECT_EQ(CountNot(surface, 0x808080), 0) << "drew outside its box";
    EXPECT_EQ(nOutside > 100, c.bDraws);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClipArtDraw,
    testing::Values(ClipArtCase{"enhanced_metafile", ClipArtPath("Celebration/sun.emf"), true},
                    ClipArtCase{"windows_metafile", ClipArtPath("Celebration/balloon.wmf"), true},
                    ClipArtCase{"texture_bitmap", ClipArtPath("../texteffect/texture/wood.bmp"), true},
                    ClipArtCase{"gif_draws_nothing", "/tmp/clip.gif", false},
                    ClipArtCase{"no_extension_draws_nothing", ClipArtPath("Shapes"), false},
                    ClipArtCase{"missing_file_draws_nothing", ClipArtPath("Shapes/none.emf"), false}),
    [](const testing::TestParamInfo<ClipArtCase>& info) { return info.param.name; });

// Draw refuses a sprite with no path, but with a path to no file it returns 1 and still draws the
// tracker. The left side is dotted, so (20, 30) is coloured and (20, 31) stays black; an
// album-range sprite uses magenta.
TEST(ClipArtDraw, EmptyPathIsRefusedAndTheTrackerIsDrawnInTheRangeColour)
{
    CDVDImageProps art(nullptr);
    CDrawSurface surface(300, 200);
    CDrawDC dc(surface);
    EXPECT_EQ(art.Draw(dc, {0, 0}, CDVDImageSprite::TrackerSelected), 0);
    art.Set_strPathName("/nothing/here.png");
    art.Set_ptPosition({20, 20});
    EXPECT_EQ(art.Draw(dc, {0, 0}, CDVDImageSprite::TrackerSelected), 1);
    EXPECT_EQ(surface.GetPixel(20, 30), 0x00FFFFu); // the dotted left side, yellow
    EXPECT_EQ(surface.GetPixel(20, 31), 0u);
    EXPECT_EQ(surface.GetPixel(120 + 2, 60 + 2), 0xFFFFFFu); // handle 5 inverted over black
    art.Set_srRange(CDVDImageSprite::RangeAlbum);
    CDrawSurface album(300, 200);
    CDrawDC dcAlbum(album);
    art.Draw(dcAlbum, {0, 0}, CDVDImageSprite::TrackerActive);
    EXPECT_EQ(album.GetPixel(20, 30), 0xFF00FFu);
}

// Load accepts the extension in mixed case, and a placeable file reports the 200 by 200 size from
// its header.
TEST(ClipArtMetafile, LoadsByExtensionAndReportsSizes)
{
    PictureFolder folder;
    const std::string strMixed = folder.Path("star.WmF");
    std::filesystem::copy_file(ClipArtPath("Shapes/star.wmf"), strMixed);
    CEMF metafile;
    ASSERT_EQ(metafile.Load(strMixed), 1);
    EXPECT_EQ(metafile.GetKind(), CEMF::Placeable);
    CSize size;
    ASSERT_EQ(metafile.GetWidthHeight(size), 1);
    EXPECT_EQ(size, (CSize{200, 200}));

    // A plain Windows metafile: the records without the placeable header; it has no size.
    const std::string bytes = testsupport::ReadText(ClipArtPath("Shapes/star.wmf"));
    testsupport::WriteText(folder.Path("plain.wmf"), bytes.substr(kPlaceableHeaderSize));
    ASSERT_EQ(metafile.Load(folder.Path("plain.wmf")), 1);
    EXPECT_EQ(metafile.GetKind(), CEMF::PlainWindows);
    EXPECT_EQ(metafile.GetWidthHeight(size), 0);
    EXPECT_EQ(FileIsPlaceable(folder.Path("plain.wmf")), 0);
    EXPECT_EQ(FileIsPlaceable(strMixed), 1);

    // Bounds written right to left still give a positive width.
    std::string emf = testsupport::ReadText(ClipArtPath("Shapes/star.emf"));
    const int32_t left = 199, right = 0;
    // Offsets 8 and 16 of an enhanced metafile's header record hold the left and right of its
    // bounds, written here as 199 and 0.
    emf.replace(8, 4, reinterpret_cast<const char*>(&left), 4);
    emf.replace(16, 4, reinterpret_cast<const char*>(&right), 4);
    testsupport::WriteText(folder.Path("reversed.emf"), emf);
    ASSERT_EQ(metafile.Load(folder.Path("reversed.emf")), 1);
    ASSERT_EQ(metafile.GetWidthHeight(size), 1);
    EXPECT_EQ(size.cx, 199);

    std::ofstream(folder.Path("text.emf"))
        << "not a metafile at all, but long enough to be read as one.............................";
    // After a failed load the holder is empty: kind Nothing, and Draw returns 0.
    EXPECT_EQ(metafile.Load(folder.Path("text.emf")), 0);
    EXPECT_EQ(metafile.GetKind(), CEMF::Nothing);
    CDrawSurface surface(10, 10);
    CDrawDC dc(surface);
    EXPECT_EQ(metafile.Draw(dc, {0, 0, 10, 10}), 0);
}

// Only key and right are set; one bit of right, 0x0100, flips the same bit of the checksum: 0x5711
// XOR 0x0100 is 0x5611.
TEST(ClipArtMetafile, PlaceableChecksumIsTheXorOfTheFirstTenWords)
{
    APMFILEHEADER header;
    header.key = kPlaceableMetafileKey;
    EXPECT_EQ(CalculateAPMCheckSum(header), 0x5711);
    header.right = 0x0100;
    EXPECT_EQ(CalculateAPMCheckSum(header), 0x5611);
}

// Writes of 16384 and 16385 bytes leave 16384 + 16385 = 32769 bytes once Reset closes the
// descriptor; a read-only descriptor makes HugeWrite report 0.
TEST(ClipArtMetafile, HugeWriteWritesEveryByteOrReportsZero)
{
    PictureFolder folder;
    const std::vector<uint8_t> bytes(16385, 7);
    const std::string strPath = folder.Path("huge.bin");
    UniqueFd fd(::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    ASSERT_TRUE(fd.IsOpen());
    EXPECT_EQ(HugeWrite(fd.Get(), bytes.data(), 16384), 16384u);
    EXPECT_EQ(HugeWrite(fd.Get(), bytes.data(), 16385), 16385u);
    fd.Reset();
    EXPECT_EQ(std::filesystem::file_size(strPath), 32769u);
    const UniqueFd readOnly(::open(strPath.c_str(), O_RDONLY));
    EXPECT_EQ(HugeWrite(readOnly.Get(), bytes.data(), 10), 0u);
}

// A metafile holder that shows what it keeps of the file besides the picture.
TEST(ClipArtMetafile, KeepsTheEnhancedHeaderAndDescriptionUntilTheNextLoad)
{
    PictureFolder folder;
    // star.emf with a description put at the end of its header record, as Windows writes one.
    std::string emf = testsupport::ReadText(ClipArtPath("Shapes/star.emf"));
    const auto put32 = [&emf](size_t nAt, uint32_t n) { emf.replace(nAt, 4, reinterpret_cast<const char*>(&n), 4); };
    // Bytes 4 to 7 hold the header record's size; the description is inserted at that offset, the
    // record's end.
    const uint32_t nHeader = *reinterpret_cast<const uint32_t*>(emf.data() + 4);
    const std::string strDescription("Lumivane\0Star\0\0", 15);
    std::string wide;
    // Each byte becomes a little-endian UTF-16 unit by adding a zero byte: 15 characters make 30
    // bytes, padded to 32.
    for (const char c : strDescription)
        wide += std::string{c, '\0'};
    wide.resize(32, '\0'); // records keep a size of a multiple of four
    emf.insert(nHeader, wide);
    // The header is then patched at its standard offsets: the record size at 4 grows by 32, nBytes
    // at 48 becomes the file size, nDescription at 60 counts 15 characters and offDescription at
    // 64 points at the text.
    put32(4, nHeader + 32);
    put32(48, uint32_t(emf.size()));
    put32(60, 15);
    put32(64, nHeader);
    testsupport::WriteText(folder.Path("described.emf"), emf);

    CEMF metafile;
    ASSERT_EQ(metafile.Load(folder.Path("described.emf")), 1);
    ASSERT_NE(metafile.GetEMFHeader(), nullptr);
    EXPECT_EQ(metafile.GetEMFHeader()->nBytes, emf.size());
    EXPECT_EQ(metafile.GetEMFDescString(), strDescription);
    EXPECT_NE(metafile.GetEMFHandle().find("<svg"), std::string::npos);

    // A description said to lie past its record is not read.
    ENHMETAHEADER header = *metafile.GetEMFHeader();
    // Starting 8 bytes before the record's end, 15 two-byte characters would run 22 bytes past it,
    // so the read fails and clears the text it was given.
    header.offDescription = header.nSize - 8;
    std::string strText = "left over";
    EXPECT_FALSE(ReadEnhMetaDescription(std::vector<uint8_t>(emf.begin(), emf.end()), header, strText));
    EXPECT_EQ(strText, "");

    ASSERT_EQ(metafile.Load(ClipArtPath("Shapes/star.wmf")), 1);
    EXPECT_EQ(metafile.GetEMFHeader(), nullptr) << "a Windows metafile has no enhanced header here";
    EXPECT_FALSE(metafile.GetEMFHandle().empty());

    // A failed load after a good one clears the header, the description and the handle together.
    ASSERT_EQ(metafile.Load(folder.Path("described.emf")), 1);
    EXPECT_EQ(metafile.Load(folder.Path("none.emf")), 0);
    EXPECT_EQ(metafile.GetEMFHeader(), nullptr);
    EXPECT_EQ(metafile.GetEMFDescString(), "");
    EXPECT_EQ(metafile.GetEMFHandle(), "");
}

// A holder gives its picture up and another takes it: the picture draws the same from there.
TEST(ClipArtMetafile, APictureGivenUpByOneHolderIsTakenUpByAnother)
{
    // Detach hands over the SVG text and empties the holder; Attach of that text gives an enhanced
    // metafile of the same size that draws pixel for pixel as before, and Attach of an empty
    // string fails.
    CEMF loaded;
    ASSERT_EQ(loaded.Load(ClipArtPath("Shapes/star.emf")), 1);
    const std::string strSvg = loaded.GetEMFHandle();
    CSize loadedSize;
    ASSERT_EQ(loaded.GetWidthHeight(loadedSize), 1);
    CDrawSurface before(120, 80);
    CDrawDC dcBefore(before);
    ASSERT_EQ(loaded.Draw(dcBefore, {10, 10, 110, 70}), 1);

    EXPECT_EQ(loaded.Detach(), strSvg);
    EXPECT_EQ(loaded.GetKind(), CEMF::Nothing);
    EXPECT_EQ(loaded.GetEMFHandle(), "");
    EXPECT_EQ(loaded.GetEMFHeader(), nullptr);
    // The failed draw leaves this surface blank, so it can take the attached draw and be compared
    // with before.
    CDrawSurface after(120, 80);
    CDrawDC dcAfter(after);
    EXPECT_EQ(loaded.Draw(dcAfter, {10, 10, 110, 70}), 0);

    CEMF attached;
    ASSERT_EQ(attached.Attach(strSvg), 1);
    EXPECT_EQ(attached.GetKind(), CEMF::Enhanced);
    CSize size;
    ASSERT_EQ(attached.GetWidthHeight(size), 1);
    EXPECT_EQ(size, loadedSize) << "the document's own size is the metafile's";
    ASSERT_EQ(attached.Draw(dcAfter, {10, 10, 110, 70}), 1);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;

    EXPECT_EQ(attached.Attach(""), 0);
    EXPECT_EQ(attached.GetKind(), CEMF::Nothing);
}

// GetPlaceableMetaFile returns the records after the placeable header up to the size the header
// counts, so 64 trailing bytes are ignored; a file 2 bytes short, a plain metafile or a path with
// no file give nothing.
TEST(ClipArtMetafile, PlaceableFilesGiveTheMetafileTheirHeaderCounts)
{
    PictureFolder folder;
    const std::string star = testsupport::ReadText(ClipArtPath("Shapes/star.wmf"));
    const std::vector<uint8_t> records(star.begin() + kPlaceableHeaderSize, star.end());
    EXPECT_EQ(GetPlaceableMetaFile(ClipArtPath("Shapes/star.wmf")), records);

    // Bytes after the counted metafile are not part of it.
    testsupport::WriteText(folder.Path("padded.wmf"), star + std::string(64, '\xFF'));
    EXPECT_EQ(GetPlaceableMetaFile(folder.Path("padded.wmf")), records);
    CSize size;
    EXPECT_FALSE(GetPlaceableEnhMetaFileFromWMFFile(folder.Path("padded.wmf"), &size).empty());
    EXPECT_EQ(size, (CSize{200, 200}));

    // A file shorter than its header counts holds no metafile, nor does a plain one.
    testsupport::WriteText(folder.Path("short.wmf"), star.substr(0, star.size() - 2));
    testsupport::WriteText(folder.Path("plain.wmf"), star.substr(kPlaceableHeaderSize));
    for (const char* name : {"short.wmf", "plain.wmf", "none.wmf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(GetPlaceableMetaFile(folder.Path(name)).empty());
        EXPECT_TRUE(GetPlaceableEnhMetaFileFromWMFFile(folder.Path(name)).empty());
    }
    CEMF metafile;
    EXPECT_EQ(metafile.Load(folder.Path("short.wmf")), 0);
    // The plain converter takes a metafile without the placeable header but not an enhanced one.
    EXPECT_FALSE(GetWindowsEnhMetaFileFromWMFFile(folder.Path("plain.wmf")).empty());
    EXPECT_TRUE(GetWindowsEnhMetaFileFromWMFFile(ClipArtPath("Shapes/star.emf")).empty());
}

// The clip-art sprite's drawing of a metafile by what the file holds.
struct MetafileSprite : CDVDImageProps {
    MetafileSprite() : CDVDImageProps(nullptr) {}
    using CDVDImageProps::DrawEMHFile;
    using CDVDImageProps::DrawWMFFile;
};

// Each drawer goes by the file's content: a Windows metafile named .dat still draws, while a file
// of the other kind or a path with no file returns 0. The box at (100, 50), 100 by 60, moved by
// {10, 5}, is the rectangle blanked below; nothing remains outside it even with TrackerSelected.
TEST(ClipArtMetafile, SpriteDrawsAMetafileByItsContentIntoItsBox)
{
    PictureFolder folder;
    const std::string strNamedOtherwise = folder.Path("star.dat");
    std::filesystem::copy_file(ClipArtPath("Shapes/star.wmf"), strNamedOtherwise);
    using Member = int (MetafileSprite::*)(CDrawDC&, const CPoint&, CDVDImageSprite::TrackerState) const;
    const struct {
        const char* what;
        Member draw;
        std::string path;
        int expected;
    } cases[] = {
        {"windows", &MetafileSprite::DrawWMFFile, ClipArtPath("Celebration/balloon.wmf"), 1},
        {"windows named otherwise", &MetafileSprite::DrawWMFFile, strNamedOtherwise, 1},
        {"enhanced", &MetafileSprite::DrawEMHFile, ClipArtPath("Celebration/sun.emf"), 1},
        {"enhanced as windows", &MetafileSprite::DrawWMFFile, ClipArtPath("Celebration/sun.emf"), 0},
        {"windows as enhanced", &MetafileSprite::DrawEMHFile, ClipArtPath("Celebration/balloon.wmf"), 0},
        {"missing", &MetafileSprite::DrawEMHFile, folder.Path("none.emf"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MetafileSprite art;
        art.Set_strPathName(c.path);
        art.Set_ptPosition({100, 50});
        art.Set_szSize({100, 60});
        CDrawSurface surface(300, 200);
        CDrawDC dc(surface);
        dc.FillSolidRect({0, 0, 300, 200}, 0x808080);
        EXPECT_EQ((art.*c.draw)(dc, {10, 5}, CDVDImageSprite::TrackerSelected), c.expected);
        const int nDrawn = CountNot(surface, 0x808080);
        dc.FillSolidRect({110, 55, 210, 115}, 0x808080);
        EXPECT_EQ(CountNot(surface, 0x808080), 0) << "drew outside its box, or a tracker";
        EXPECT_EQ(nDrawn > 100, c.expected == 1);
    }
}

} // namespace
