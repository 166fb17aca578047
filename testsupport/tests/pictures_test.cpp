/*
 * Checks the picture helpers against outside tools: pixel order against raw RGB and BGR output
 * from ImageMagick, that SamePixels notices a changed byte or a new shape, and Psnr's formula and
 * errors. It also checks the fixtures: a hand-made WAV that ffprobe can read, tool failures that
 * throw with the tool's own message, and the loudness of the generated tone.
 */
#include "testsupport/fixtures.h"
#include "testsupport/file_bytes.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace {

Rgb Gradient(int x, int y)
{
    // Each channel changes with x and y in a different way, so a swapped, flipped or mirrored
    // pixel shows up. For example, (4,2) gives {40,40,6}.
    return {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(20 * y), static_cast<uint8_t>(x + y)};
}

} // namespace

TEST(Pictures, TopLeftOriginAgreesWithImageMagick)
{
    // An odd width, so that rows are padded, and distinct rows, so that a flip shows.
    const CxImage picture = MakePicture(5, 3, Gradient);
    // y counts from the top, so row 0 is the top row.
    EXPECT_EQ(PixelAt(picture, 4, 0), Gradient(4, 0));
    EXPECT_EQ(PixelAt(picture, 1, 2), Gradient(1, 2));

    const ScratchFolder folder;
    const std::string png = (folder / "p.png").string();
    // Save is not const, so the picture needs a const_cast.
    ASSERT_TRUE(const_cast<CxImage&>(picture).Save(png.c_str(), CXIMAGE_FORMAT_PNG));
    // ImageMagick picks the raw output format from the extension, .rgb here and .bgr below, at 8
    // bits per channel.
    Convert(folder / "p.rgb", {png, "-depth", "8"});
    EXPECT_EQ(TopDownRgb(picture), ReadBytes(folder / "p.rgb"));
    Convert(folder / "p.bgr", {png, "-depth", "8"});
    EXPECT_EQ(TopDownBgr(picture), ReadBytes(folder / "p.bgr"));
}

TEST(Pictures, SamePixelsSeesOneChangedByteAndAnotherSize)
{
    const CxImage a = MakePicture(5, 3, Gradient);
    CxImage b = MakePicture(5, 3, Gradient);
    EXPECT_TRUE(SamePixels(a, b));
    // A row of 5 pixels at 3 bytes each holds 15 bytes, padded to 16, so index 14 is the blue byte
    // of the last pixel.
    b.GetBits(2)[14] ^= 1; // the last byte of the top row, just before the padding
    EXPECT_FALSE(SamePixels(a, b));
    // 3x5 and 5x3 have the same number of pixels but a different shape, so they must not count as
    // the same.
    EXPECT_FALSE(SamePixels(a, SolidPicture(3, 5, {})));
}

TEST(Psnr, MatchesTheDefinition)
{
    // One byte in 100 off by 255: the mean square error is 255^2 / 100, so 20 dB.
    std::vector<uint8_t> a(100, 0), b(100, 0);
    b[7] = 255;
    EXPECT_NEAR(Psnr(a, b), 20.0, 1e-9);
    // Identical inputs give infinity. Inputs of different lengths, or empty ones, throw
    // invalid_argument.
    EXPECT_EQ(Psnr(a, a), std::numeric_limits<double>::infinity());
    EXPECT_THROW(Psnr(a, std::vector<uint8_t>(99)), std::invalid_argument);
    EXPECT_THROW(Psnr({}, {}), std::invalid_argument);
}

TEST(Fixtures, HandMadeWavIsReadBackByFfprobe)
{
    const ScratchFolder folder;
    // 4000 frames at 8000 Hz last 0.5 s, and each sample is i*7 in both of the 2 channels.
    const auto wav = WriteWav(
        folder / "ramp.wav", 8000, 4000, [](uint32_t i) { return int16_t(i * 7); }, 2);
    const auto facts = Ffprobe(wav, "stream=codec_name,sample_rate,channels:format=duration");
    ASSERT_EQ(facts.count("codec_name"), 1u) << "ffprobe could not read the file";
    EXPECT_EQ(facts.at("codec_name")[0], "pcm_s16le");
    EXPECT_EQ(facts.at("sample_rate")[0], "8000");
    EXPECT_EQ(facts.at("channels")[0], "2");
    EXPECT_DOUBLE_EQ(std::stod(facts.at("duration")[0]), 0.5);
    // Frame 3 holds 21 in both channels, little-endian, after the 44-byte header.
    const std::vector<uint8_t> bytes = ReadBytes(wav);
    // Each frame holds 2 channels of 2 bytes each, so the data is 4000*4 bytes and frame 3 starts
    // 12 bytes in.
    ASSERT_EQ(bytes.size(), 44u + 4000 * 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44 + 12, bytes.begin() + 44 + 16),
              (std::vector<uint8_t>{21, 0, 21, 0}));
}

TEST(Fixtures, ToolFailuresThrowWithTheToolsComplaint)
{
    const ScratchFolder folder;
    try {
        // lavfi has no source called no_such_source, so ffmpeg fails, and the exception must carry
        // its message naming that source.
        Ffmpeg(folder / "x.wav", {"-f", "lavfi", "-i", "no_such_source"});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_source"), std::string::npos) << e.what();
    }
    // Converting a file that does not exist must throw too.
    EXPECT_THROW(Convert(folder / "x.png", {(folder / "absent.png").string()}), std::runtime_error);
}

TEST(Fixtures, ToneHasTheLoudnessOfAFullScaleSine)
{
    const ScratchFolder folder;
    const auto tone = MakeTone(folder / "tone.wav", 1.0, 8000, 1);
    // Decodes the tone to headerless mono 16-bit PCM at 8000 Hz, the form MeanVolume reads.
    Ffmpeg(folder / "tone.pcm", {"-i", tone.string(), "-f", "s16le", "-ac", "1", "-ar", "8000"});
    // ffmpeg's sine source is at 1/8 of full scale: about -21 dB mean.
    EXPECT_NEAR(MeanVolume(folder / "tone.pcm", 8000, 1, 0, 1), -21.1, 1.0);
    // A missing input makes ffmpeg print no mean_volume, so MeanVolume throws.
    EXPECT_THROW(MeanVolume(folder / "absent.pcm", 8000, 1, 0, 1), std::runtime_error);
}
