// JPEG files in printers' colours: CMYK and YCCK, plain and in Adobe's inverted form, decode to the
// RGB picture they were made from.

#include <algorithm>
#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include "cximage/ximage.h"
#include "support.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

namespace {

using cximage_test::RgbPicture;

// Writes the picture as a JPEG of four components: CMYK by full black replacement, stored in
// `jpegSpace` (JCS_CMYK or JCS_YCCK), inverted with an Adobe segment or plain without one.
bool WriteCmykJpeg(const RgbPicture& picture, const std::string& path, J_COLOR_SPACE jpegSpace, bool bAdobe)
{
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (!pFile)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, pFile);
    cinfo.image_width = JDIMENSION(picture.width);
    cinfo.image_height = JDIMENSION(picture.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // jpeg_set_defaults reads input_components and in_color_space, so both are set before it.
    // jpeg_set_colorspace then picks the stored space. The Adobe line must come after it, because
    // jpeg_set_colorspace itself turns the Adobe marker on for CMYK and YCCK.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, jpegSpace);
    cinfo.write_Adobe_marker = bAdobe ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* rgb = picture.bytes.data() + size_t(y) * size_t(picture.width) * 3;
        for (int x = 0; x < picture.width; ++x, rgb += 3) {
            // Full black replacement: K is 255 minus the largest channel, and each of C, M, Y is
            // that channel's shortfall from the largest, scaled to 0..255. For (200, 100, 50): max
            // 200, C = 0, M = 100·255/200 = 127, Y = 191, K = 55. A black pixel has max 0, so the
            // zero test gives C = M = Y = 0 and K = 255 instead of a division by zero.
            const int nMax = std::max({rgb[0], rgb[1], rgb[2]});
            JSAMPLE* cmyk = &row[size_t(x) * 4];
            for (int c = 0; c < 3; ++c)
                cmyk[c] = JSAMPLE(nMax == 0 ? 0 : (nMax - rgb[c]) * 255 / nMax);
            cmyk[3] = JSAMPLE(255 - nMax);
            // Adobe-marked files store CMYK inverted, so each of the four samples becomes 255
            // minus itself.
            if (bAdobe)
                for (int c = 0; c < 4; ++c)
                    cmyk[c] = JSAMPLE(255 - cmyk[c]);
        }
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Compression is finished and its state destroyed before the file is closed. A failing fclose,
    // which is where buffered bytes are flushed, makes the write report failure.
    return std::fclose(pFile) == 0;
}

TEST(CxImageCmykJpeg, DecodesToTheColoursItWasMadeFrom)
{
    testsupport::ScratchFolder dir;
    const RgbPicture original = cximage_test::SmoothPattern(64, 48);
    const std::string ppm = (dir / "original.ppm").string();
    cximage_test::WritePpm(original, ppm);
    struct Case {
        const char* name;
        J_COLOR_SPACE space; // JCS_UNKNOWN: made by ImageMagick
        bool bAdobe;
    };
    for (const Case& c : {Case{"cmyk-adobe.jpg", JCS_CMYK, true}, Case{"ycck-adobe.jpg", JCS_YCCK, true},
                          Case{"cmyk-plain.jpg", JCS_CMYK, false}, Case{"imagemagick.jpg", JCS_UNKNOWN, true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        // ImageMagick writes this case from the PPM, and its bAdobe field is not read.
        if (c.space == JCS_UNKNOWN)
            ASSERT_EQ(testsupport::RunTool({"convert", ppm, "-colorspace", "CMYK", "-quality", "95", path}).exitCode,
                      0);
        else
            ASSERT_TRUE(WriteCmykJpeg(original, path, c.space, c.bAdobe));
        CxImage image(path.c_str(), CXIMAGE_FORMAT_UNKNOWN);
        ASSERT_TRUE(image.IsValid()) << image.GetLastError();
        EXPECT_GT(cximage_test::Psnr(cximage_test::FromImage(image), original), 30.0);
        // The reduced decode for thumbnails takes the same way.
        CxImage half(path.c_str(), CXIMAGE_FORMAT_UNKNOWN, 1, 24);
        ASSERT_TRUE(half.IsValid()) << half.GetLastError();
        // Reduce 1 with a minimum side of 24 halves 64 × 48 to 32 × 24, since the shorter side
        // still reaches 24.
        ASSERT_EQ(half.GetWidth(), 32u);
        // The full decode is scaled to the same 32 × 24 so the two can be compared. The lower
        // bound allows for the different ways each of them loses detail.
        image.Resample(32, 24, CXIMAGE_RESAMPLE_BILINEAR);
        EXPECT_GT(cximage_test::Psnr(cximage_test::FromImage(half), cximage_test::FromImage(image)), 25.0);
    }
}

} // namespace
