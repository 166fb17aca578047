// The YUV4MPEG2 frame writer, checked with ffprobe and against ffmpeg's own conversion.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "core/event.h"
#include "core/signals.h"
#include "plenova/plenova.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixtures.h"
#include "testsupport/picture_compare.h"
#include "testsupport/pictures.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"

using namespace testsupport;

namespace {

int OpenForWriting(const std::filesystem::path& path)
{
    // The file is opened for writing only, created or truncated, with owner-only permissions; the
    // result is -1 on failure.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// ffprobe's values for the first video stream.
std::map<std::string, std::string> Probe(const std::filesystem::path& path)
{
    std::map<std::string, std::string> first;
    const auto probed = Ffprobe(path, "stream=width,height,pix_fmt,r_frame_rate,nb_read_frames,field_order");
    // Ffprobe gives each key one value per stream; only the first is kept.
    for (const auto& [key, values] : probed)
        first[key] = values.front();
    return first;
}

CxImage Asymmetric(int w, int h)
{
    // Red rises left to right and green top to bottom, and blue is 230 where x and y are both
    // under a third, 20 elsewhere, so a flipped or mirrored picture differs from it.
    return MakePicture(w, h, [=](int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                   static_cast<uint8_t>(x < w / 3 && y < h / 3 ? 230 : 20)};
    });
}

TEST(PlenovaTest, FfprobeReadsTheAnnouncedStream)
{
    struct Case {
        const char* name;
        int width, height;
        std::function<int(CPlenova&, int fd, int w, int h)> init;
        const char* expectWidth;
        const char* expectHeight;
        const char* rate;
        const char* fieldOrder;
    };
    // With rate argument 1 the stream is 25/1 and with 0 it is 30000/1001; odd widths and heights
    // come out rounded up to even, 718 to 720 and 241 to 242. The last two cases pass two more
    // arguments and expect top field first for 0 and bottom field first for 1.
    const Case cases[] = {
        {"pal", 720, 576, [](CPlenova& p, int fd, int w, int h) { return p.InitYUV(fd, w, h, 1, 0, 0); }, "720", "576",
         "25/1", "progressive"},
        {"ntsc rounds the width up", 718, 480,
         [](CPlenova& p, int fd, int w, int h) { return p.InitYUV(fd, w, h, 0, 0, 0); }, "720", "480", "30000/1001",
         "progressive"},
        {"film rate", 352, 240, [](CPlenova& p, int fd, int w, int h) { return p.InitYUV(fd, w, h, 23.976, 0, 0); },
         "352", "240", "2997/125", "progressive"},
        {"odd height", 320, 241, [](CPlenova& p, int fd, int w, int h) { return p.InitYUV(fd, w, h, 29.97, 0, 0); },
         "320", "242", "2997/100", "progressive"},
        {"top field first", 720, 576, [](CPlenova& p, int fd, int w, int h) { return p.InitYUV(fd, w, h, 1, 0, 1, 0); },
         "720", "576", "25/1", "tt"},
        {"bottom field first", 720, 480,
         [](CPlenova& p, int fd, int w, int h) { return p.InitYUV(fd, w, h, 0, 0, 1, 1); }, "720", "480", "30000/1001",
         "bb"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / "out.y4m";
        CPlenova writer(1);
        ASSERT_EQ(c.init(writer, OpenForWriting(path), c.width, c.height), 1) << c.name;
        CxImage picture = Asymmetric(c.width, c.height);
        // The fourth argument repeats the frame: two and then one make the three frames ffprobe
        // counts.
        EXPECT_EQ(writer.AppendFrame(picture.GetBits(), c.width, c.height, 2, nullptr), 1) << c.name;
        EXPECT_EQ(writer.AppendFrame(picture.GetBits(), c.width, c.height, 1, nullptr), 1) << c.name;
        writer.CloseFile();
        std::map<std::string, std::string> probe = Probe(path);
        EXPECT_EQ(probe["width"], c.expectWidth) << c.name;
        EXPECT_EQ(probe["height"], c.expectHeight) << c.name;
        EXPECT_EQ(probe["pix_fmt"], "yuv420p") << c.name;
        EXPECT_EQ(probe["r_frame_rate"], c.rate) << c.name;
        EXPECT_EQ(probe["nb_read_frames"], "3") << c.name;
        if (std::strcmp(c.fieldOrder, "progressive") != 0) {
            EXPECT_EQ(probe["field_order"], c.fieldOrder) << c.name;
        }
    }
}

TEST(PlenovaTest, FrameMatchesFfmpegConversionOfTheFlippedPicture)
{
    const int w = 320;
    const int h = 240;
    ScratchFolder folder;
    Ffmpeg(folder / "top.rgb",
           {"-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1", "-pix_fmt", "bgr24", "-f", "rawvideo"});
    const std::vector<uint8_t> topDown = ReadBytes(folder / "top.rgb");
    // ffmpeg writes the top row first, and 320 x 3 = 960 is a multiple of 4, so the bitmap's rows
    // need no padding and lie back to back.
    ASSERT_EQ(topDown.size(), static_cast<size_t>(w * h * 3));
    // The writer's input is a bitmap whose first row is the picture's bottom row.
    std::vector<uint8_t> dib(topDown.size());
    // Row y of the bitmap is row h - 1 - y of the picture, so the bitmap's first row is the bottom
    // one.
    for (int y = 0; y < h; ++y)
        std::memcpy(&dib[static_cast<size_t>(y) * w * 3], &topDown[static_cast<size_t>(h - 1 - y) * w * 3], w * 3);
    WriteBytes(folder / "dib.rgb", dib);
    // ffmpeg flips the bitmap back and converts with the BT.601 matrix and studio range, as the
    // writer does; the comparison by PSNR allows small differences instead of demanding equal
    // bytes.
    Ffmpeg(folder / "ref.yuv",
           {"-f", "rawvideo", "-pix_fmt", "bgr24", "-s", "320x240", "-i", (folder / "dib.rgb").string(), "-vf",
            "vflip,scale=out_color_matrix=bt601:out_range=tv", "-pix_fmt", "yuv420p", "-f", "rawvideo"});
    // Without headers the file holds the planes alone, 320 x 240 x 3 / 2 = 115200 bytes.
    CPlenova writer(0);
    ASSERT_EQ(writer.InitYUV(OpenForWriting(folder / "ours.yuv"), w, h, 1, 0, 0), 1);
    ASSERT_EQ(writer.AppendFrame(dib.data(), w, h, 1, nullptr), 1);
    writer.CloseFile();
    const std::vector<uint8_t> ours = ReadBytes(folder / "ours.yuv");
    const std::vector<uint8_t> reference = ReadBytes(folder / "ref.yuv");
    ASSERT_EQ(ours.size(), static_cast<size_t>(w * h * 3 / 2));
    const double psnr = Psnr(ours, reference);
    EXPECT_GE(psnr, 40) << psnr;
    // The luma plane alone, where a flip would show at once.
    const std::vector<uint8_t> lumaOurs(ours.begin(), ours.begin() + w * h);
    const std::vector<uint8_t> lumaReference(reference.begin(), reference.begin() + w * h);
    EXPECT_GE(Psnr(lumaOurs, lumaReference), 40);
}

TEST(PlenovaTest, PureColoursHitTheStudioRange)
{
    struct Case {
        Rgb colour;
        int y, cb, cr;
    };
    // BT.601 worked through: pure red gives Y 16 + 65.481 = 81.48, rounded to 81; pure blue gives
    // Y 16 + 24.966 = 40.97, rounded to 41, and Cb at the top of its range, 128 + 112 = 240.
    const Case cases[] = {{{255, 0, 0}, 81, 90, 240},
                          {{0, 0, 0}, 16, 128, 128},
                          {{255, 255, 255}, 235, 128, 128},
                          {{0, 0, 255}, 41, 240, 110}};
    for (const Case& c : cases) {
        CPlenova writer(0);
        ScratchFolder folder;
        ASSERT_EQ(writer.InitYUV(OpenForWriting(folder / "c.yuv"), 8, 4, 1, 0, 0), 1);
        CxImage picture = SolidPicture(8, 4, c.colour);
        std::vector<uint8_t> planes(8 * 4 * 3 / 2);
        // On an 8 x 4 frame the Y plane fills bytes 0 to 31, Cb the next 8 from 32 and Cr those
        // from 40; a solid colour makes each plane uniform, so one sample stands for all.
        writer.ImageToYUV(picture.GetBits(), planes.data());
        EXPECT_EQ(planes[0], c.y);
        EXPECT_EQ(planes[32], c.cb);
        EXPECT_EQ(planes[40], c.cr);
    }
}

TEST(PlenovaTest, PicturesAreFittedToTheFrame)
{
    // White pictures on a black background: luma 235 where the picture is, 16 elsewhere.
    struct Case {
        const char* name;
        int frameW, frameH, w, h;
        int left, top, right, bottom; // the picture's rectangle on the stream, top row first
    };
    // The rectangles are half-open. 718 columns leave one spare column each side, and the odd left
    // offset sends the picture through fitting; 768 is wider than the frame and is stretched over
    // it; 9 rows on 10 leave the spare row at the top because the bottom-up offset rounds down.
    const Case cases[] = {
        {"one column each side", 720, 576, 718, 576, 1, 0, 719, 576},
        {"centred both ways", 720, 576, 640, 480, 40, 48, 680, 528},
        {"squeezed to fill", 720, 576, 768, 576, 0, 0, 720, 576},
        {"odd height sits on the bottom rows", 64, 10, 64, 9, 0, 1, 64, 10},
        {"exact size", 64, 10, 64, 10, 0, 0, 64, 10},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        CPlenova writer(0);
        ASSERT_EQ(writer.InitYUV(OpenForWriting(folder / "f.yuv"), c.frameW, c.frameH, 1, 0, 0), 1);
        CxImage picture = SolidPicture(c.w, c.h, {255, 255, 255});
        ASSERT_EQ(writer.AppendFrame(picture.GetBits(), c.w, c.h, 1, nullptr), 1);
        writer.CloseFile();
        const std::vector<uint8_t> frame = ReadBytes(folder / "f.yuv");
        ASSERT_EQ(frame.size(), static_cast<size_t>(c.frameW * c.frameH * 3 / 2)) << c.name;
        int wrong = 0;
        for (int y = 0; y < c.frameH; ++y)
            for (int x = 0; x < c.frameW; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                // Only the luma plane, the first frameW x frameH bytes, is checked.
                wrong += frame[static_cast<size_t>(y) * c.frameW + x] != (inside ? 235 : 16);
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// Each worker of the renderer fits pictures with its own copy of one converter: a copy, made or
// assigned, has a fitting buffer of its own and converts as the original does.
TEST(PlenovaTest, CopiedConvertersFitPicturesAsTheOriginalDoes)
{
    // assigned starts out at 8 x 2, so the comparison also shows that assignment takes over the 64
    // x 10 size.
    CYUVFrameConverter original = CPlenova::MakeConverter(64, 10, 0x00102030);
    CYUVFrameConverter copy = original;
    CYUVFrameConverter assigned = CPlenova::MakeConverter(8, 2, 0);
    assigned = copy;
    // 40 x 6 takes the centred route (left 12, top 2), while 96 x 12 is larger than the frame and
    // is resized through the fitting buffer, the one each copy must own.
    for (const auto& [w, h] : {std::pair{40, 6}, std::pair{96, 12}}) {
        CxImage picture = Asymmetric(w, h);
        std::vector<uint8_t> expected(original.GetFrameBytes());
        original.Convert(picture.GetBits(), w, h, expected.data());
        for (CYUVFrameConverter* converter : {&copy, &assigned}) {
            std::vector<uint8_t> planes(converter->GetFrameBytes());
            converter->Convert(picture.GetBits(), w, h, planes.data());
            EXPECT_EQ(planes, expected) << w << " x " << h;
        }
    }
}

// A picture smaller than the frame converts to the bytes of the frame-sized picture it is fitted into:
// bars at the sides (a 4:3 picture in a 16:9 frame), above and below, all round, and places that do
// not start or end on whole 2 x 2 blocks.
TEST(PlenovaTest, SmallerPicturesConvertAsTheFittedFrame)
{
    // COLORREF keeps red in the low byte, so 0x00306090 is red 0x90, green 0x60 and blue 0x30, the
    // colour of the hand-made background below.
    constexpr COLORREF kBackground = 0x00306090;
    struct Case {
        int frameW, frameH, w, h;
    };
    // 72 x 12 on 96 x 12, 64 x 8 on 64 x 12 and 40 x 6 on 64 x 10 have even places and take the
    // centred route. 38 wide leaves left 13, 40 x 5 and 61 x 7 have odd sizes, and 42 x 6 on 64 x
    // 12 leaves left 11 and top 3, so these four are fitted first.
    const Case cases[] = {{96, 12, 72, 12}, {64, 12, 64, 8}, {64, 10, 40, 6}, {64, 10, 38, 6},
                          {64, 10, 40, 5},  {64, 10, 61, 7}, {64, 12, 42, 6}};
    for (const Case& c : cases) {
        CYUVFrameConverter converter = CPlenova::MakeConverter(c.frameW, c.frameH, kBackground);
        const CxImage picture = Asymmetric(c.w, c.h);
        // The picture laid on the background by hand, bottom row first, as the frame is centred on it.
        CxImage fitted = SolidPicture(c.frameW, c.frameH, {0x90, 0x60, 0x30});
        // bottom counts rows up from the first memory row, as FitPicture's offset does, so an odd
        // spare row lies above the picture.
        const int left = (c.frameW - c.w) / 2, bottom = (c.frameH - c.h) / 2;
        for (int y = 0; y < c.h; ++y)
            std::memcpy(fitted.GetBits(bottom + y) + 3 * left, picture.GetBits(y), static_cast<size_t>(3 * c.w));
        std::vector<uint8_t> expected(converter.GetFrameBytes()), planes(converter.GetFrameBytes());
        // The whole fitted picture's conversion gives the bytes that Convert must reproduce on the
        // smaller picture.
        converter.ConvertFrameSized(fitted.GetBits(), expected.data());
        converter.Convert(picture.GetBits(), c.w, c.h, planes.data());
        EXPECT_EQ(planes, expected) << c.w << " x " << c.h << " on " << c.frameW << " x " << c.frameH;
    }
}

TEST(PlenovaTest, RepeatsCancelAndHeaderlessStreams)
{
    ScratchFolder folder;
    CxImage picture = SolidPicture(64, 48, {10, 200, 30});
    const size_t planes = 64 * 48 * 3 / 2;
    const size_t header = std::strlen("YUV4MPEG2 W64 H48 F25000:1000 Ip A0:0\n");
    struct Case {
        const char* name;
        int headers, repeat;
        bool cancelled;
        size_t size;
    };
    // Each frame costs the 6-byte frame marker plus 64 x 48 x 3 / 2 = 4608 plane bytes. A repeat
    // of 0 writes no frame. An event that is already set stops the writing before the first frame,
    // while AppendFrame still returns 1. Without headers, neither the stream header nor any frame
    // markers are written.
    const Case cases[] = {
        {"three repeats", 1, 3, false, header + 3 * (6 + planes)},
        {"no repeat", 1, 0, false, header},
        {"cancelled", 1, 4, true, header},
        {"without headers", 0, 2, false, 2 * planes},
    };
    for (const Case& c : cases) {
        CPlenova writer(c.headers);
        ASSERT_EQ(writer.InitYUV(OpenForWriting(folder / "r.y4m"), 64, 48, 1, 0, 0), 1);
        CEvent cancel(CEvent::Mode::ManualReset, c.cancelled);
        EXPECT_EQ(writer.AppendFrame(picture.GetBits(), 64, 48, c.repeat, &cancel), 1) << c.name;
        writer.CloseFile();
        EXPECT_EQ(std::filesystem::file_size(folder / "r.y4m"), c.size) << c.name;
    }
    // A 720 x 576 frame costs its marker and one and a half bytes a pixel.
    CPlenova writer(1);
    ASSERT_EQ(writer.InitYUV(OpenForWriting(folder / "pal.y4m"), 720, 576, 1, 0, 0), 1);
    CxImage pal = SolidPicture(720, 576, {1, 2, 3});
    const size_t before = std::strlen("YUV4MPEG2 W720 H576 F25000:1000 Ip A0:0\n");
    writer.AppendFrame(pal.GetBits(), 720, 576, 1, nullptr);
    writer.CloseFile();
    // 720 x 576 x 3 / 2 = 622080 plane bytes follow the header and the marker.
    EXPECT_EQ(std::filesystem::file_size(folder / "pal.y4m"), before + 6 + 720 * 576 * 3 / 2);
}

TEST(PlenovaTest, RefusesWhatCannotStream)
{
    ScratchFolder folder;
    CPlenova writer(1);
    const int fd = OpenForWriting(folder / "x.y4m");
    // A missing handle and a zero height are both refused, and the refused calls leave the file
    // empty.
    EXPECT_EQ(writer.InitYUV(CPlenova::kNoHandle, 720, 576, 1, 0, 0), 0);
    EXPECT_EQ(writer.InitYUV(fd, 720, 0, 1, 0, 0), 0);
    EXPECT_EQ(std::filesystem::file_size(folder / "x.y4m"), 0u);
    CxImage picture = SolidPicture(16, 16, {0, 0, 0});
    EXPECT_EQ(writer.AppendFrame(picture.GetBits(), 16, 16, 1, nullptr), 0); // no stream open
    // A stream closed and opened again at the same size works.
    ASSERT_EQ(writer.InitYUV(fd, 16, 16, 1, 0, 0), 1);
    writer.CloseFile();
    ASSERT_EQ(writer.InitYUV(OpenForWriting(folder / "y.y4m"), 16, 16, 1, 0, 0), 1);
    EXPECT_EQ(writer.AppendFrame(picture.GetBits(), 16, 16, 1, nullptr), 1);
    // A null picture is refused even with a stream open.
    EXPECT_EQ(writer.AppendFrame(nullptr, 16, 16, 1, nullptr), 0);
    writer.CloseFile();
}

TEST(PlenovaTest, DeadReaderStopsTheProducer)
{
    // With SIGPIPE ignored, a write to a pipe whose read end is closed fails with EPIPE instead of
    // ending the process, so the writer sees the failure.
    IgnoreSigPipe();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    CPlenova writer(0);
    // Without headers nothing is written before the first frame.
    ASSERT_EQ(writer.InitYUV(fds[1], 64, 48, 1, 0, 0), 1);
    CxImage picture = SolidPicture(64, 48, {0, 0, 0});
    // The failed write makes AppendFrame return 0.
    EXPECT_EQ(writer.AppendFrame(picture.GetBits(), 64, 48, 3, nullptr), 0);
    writer.CloseFile();
}

TEST(PlenovaTest, ResampleBitmapRoundsTheWidthUp)
{
    CxImage picture = Asymmetric(40, 30);
    uint8_t* result = nullptr;
    // Asked for 18 x 15, the result comes out 20 pixels wide, which the offsets below rely on.
    ASSERT_EQ(ResampleBitmap(picture.GetBitmap(), &result, 18, 15), 1);
    ASSERT_NE(result, nullptr);
    // 20 x 15 pixels, rows bottom-up like the source: the top-left (blue-marked) corner stays top-left.
    const uint8_t* topLeft = result + static_cast<size_t>(14) * 20 * 3;
    EXPECT_GT(topLeft[0], 150);
    EXPECT_LT(result[0], 100);
    std::free(result);

    CxImage grey;
    grey.Create(8, 8, 8);
    // An 8-bit picture is refused, and the output pointer is left null.
    EXPECT_EQ(ResampleBitmap(grey.GetBitmap(), &result, 4, 4), 0);
    EXPECT_EQ(result, nullptr);
}

} // namespace
