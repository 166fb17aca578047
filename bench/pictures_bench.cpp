// Mervail's resize, affine warp and YCbCr 4:2:0 conversion and CxImage's JPEG decode, each timed
// beside a yardstick on the same pictures: swscale for the pixel work (it has no affine warp, so the
// warp's yardstick is swscale scaling the same 768 x 576 picture to the same 720 x 480 frame) and
// libjpeg-turbo's own decoder for the JPEG. Compare each pair's times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}
#include <turbojpeg.h>

#include "cximage/ximage.h"
#include "mervail/image.h"

namespace {

// swscale writes a row's pixels in blocks, up to a few dozen bytes past its last one: every picture it
// writes here has that much room after its last row.
constexpr std::size_t kSwscaleSlack = 256;

// A 24-bit picture laid out as the image library keeps it: rows padded to 4 bytes.
struct Frame {
    int width;
    int height;
    int step;
    std::vector<std::uint8_t> bytes;

    Frame(int w, int h)
        : width(w), height(h), step((3 * w + 3) & ~3), bytes(static_cast<std::size_t>(step) * h + kSwscaleSlack)
    {}
    ZorviSize Size() const { return {width, height}; }
    ZorviRect Rect() const { return {0, 0, width, height}; }
};

// Smooth gradients with fine deterministic texture, so that neither flat areas nor noise dominate.
Frame MakePhoto(int w, int h)
{
    Frame f(w, h);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = f.bytes.data() + static_cast<std::size_t>(y) * f.step;
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 28) - 8;
            const double wave = 40 * std::sin(x * 0.01) * std::cos(y * 0.013);
            row[3 * x] = static_cast<std::uint8_t>(std::clamp(int(255.0 * x / w + wave) + grain, 0, 255));
            row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(int(255.0 * y / h - wave) + grain, 0, 255));
            row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp(int(128 + wave * 2) + grain, 0, 255));
        }
    }
    return f;
}

// swscale from one frame to another of the given pixel formats, the context made once.
class Scaler {
public:
    Scaler(int sw, int sh, AVPixelFormat from, int dw, int dh, AVPixelFormat to)
        : context_(sws_getContext(sw, sh, from, dw, dh, to, SWS_BILINEAR, nullptr, nullptr, nullptr)), height_(sh)
    {
        if (context_ == nullptr) {
            throw std::runtime_error("swscale refused the conversion");
        }
    }
    ~Scaler() { sws_freeContext(context_); }
    Scaler(const Scaler&) = delete;
    Scaler& operator=(const Scaler&) = delete;

    void Run(const std::uint8_t* const src[], const int srcStride[], std::uint8_t* const dst[], const int dstStride[])
    {
        sws_scale(context_, src, srcStride, 0, height_, dst, dstStride);
    }

private:
    SwsContext* context_;
    int height_;
};

void ScalePacked(benchmark::State& state, int sw, int sh, int dw, int dh)
{
    const Frame source = MakePhoto(sw, sh);
    Frame out(dw, dh);
    Scaler scaler(sw, sh, AV_PIX_FMT_BGR24, dw, dh, AV_PIX_FMT_BGR24);
    const std::uint8_t* src[1] = {source.bytes.data()};
    const int srcStride[1] = {source.step};
    std::uint8_t* dst[1] = {out.bytes.data()};
    const int dstStride[1] = {out.step};
    for (auto _ : state) {
        scaler.Run(src, srcStride, dst, dstStride);
        benchmark::DoNotOptimize(out.bytes.data());
    }
}

void Resize_Mervail(benchmark::State& state)
{
    const Frame source = MakePhoto(3000, 2000);
    Frame out(720, 480);
    for (auto _ : state) {
        Zorv_ippiResize_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(), out.bytes.data(),
                               out.step, out.Size(), 720.0 / 3000, 480.0 / 2000, ZORVI_INTER_LINEAR);
        benchmark::DoNotOptimize(out.bytes.data());
    }
}

void Resize_Swscale(benchmark::State& state)
{
    ScalePacked(state, 3000, 2000, 720, 480);
}

void Warp_Mervail(benchmark::State& state)
{
    // A pan/zoom step: the PAL picture scaled by 0.9, turned 5 degrees and centred in the frame.
    const Frame source = MakePhoto(768, 576);
    Frame out(720, 480);
    const double a = 5 * std::numbers::pi / 180;
    const double s = 0.9 * std::sin(a);
    const double c = 0.9 * std::cos(a);
    const double coeffs[2][3] = {{c, s, 360 - c * 384 - s * 288}, {-s, c, 240 + s * 384 - c * 288}};
    const std::uint8_t black[3] = {};
    for (auto _ : state) {
        Zorv_ippiSet_8u_C3R(black, out.bytes.data(), out.step, out.Size());
        Zorv_ippiWarpAffine_8u_C3R(source.bytes.data(), source.Size(), source.step, source.Rect(), out.bytes.data(),
                                   out.step, out.Rect(), coeffs, ZORVI_INTER_LINEAR);
        benchmark::DoNotOptimize(out.bytes.data());
    }
}

void Warp_Swscale(benchmark::State& state)
{
    ScalePacked(state, 768, 576, 720, 480);
}

void YCbCr420_Mervail(benchmark::State& state)
{
    const Frame source = MakePhoto(720, 480);
    std::vector<std::uint8_t> planes(720 * 480 * 3 / 2);
    std::uint8_t* dst[3] = {planes.data(), planes.data() + 720 * 480, planes.data() + 720 * 480 * 5 / 4};
    int steps[3] = {720, 360, 360};
    for (auto _ : state) {
        Zorv_ippiRGBToYCbCr420_8u_C3P3R(source.bytes.data(), source.step, dst, steps, source.Size());
        benchmark::DoNotOptimize(planes.data());
    }
}

void YCbCr420_Swscale(benchmark::State& state)
{
    const Frame source = MakePhoto(720, 480);
    std::vector<std::uint8_t> planes(720 * 480 * 3 / 2 + kSwscaleSlack);
    Scaler scaler(720, 480, AV_PIX_FMT_RGB24, 720, 480, AV_PIX_FMT_YUV420P);
    const std::uint8_t* src[1] = {source.bytes.data()};
    const int srcStride[1] = {source.step};
    std::uint8_t* dst[3] = {planes.data(), planes.data() + 720 * 480, planes.data() + 720 * 480 * 5 / 4};
    const int dstStride[3] = {720, 360, 360};
    for (auto _ : state) {
        scaler.Run(src, srcStride, dst, dstStride);
        benchmark::DoNotOptimize(planes.data());
    }
}

// A 12-megapixel photo as a camera would write it: 4000 x 3000, 4:2:0, quality 92.
const std::vector<std::uint8_t>& TwelveMegapixelJpeg()
{
    static const std::vector<std::uint8_t> jpeg = [] {
        const Frame photo = MakePhoto(4000, 3000);
        tjhandle encoder = tjInitCompress();
        unsigned char* data = nullptr;
        unsigned long size = 0;
        const int failed = tjCompress2(encoder, photo.bytes.data(), photo.width, photo.step, photo.height, TJPF_BGR,
                                       &data, &size, TJSAMP_420, 92, 0);
        tjDestroy(encoder);
        if (failed) {
            throw std::runtime_error("cannot make the test JPEG");
        }
        std::vector<std::uint8_t> bytes(data, data + size);
        tjFree(data);
        return bytes;
    }();
    return jpeg;
}

void JpegDecode_CxImage(benchmark::State& state)
{
    const std::vector<std::uint8_t>& jpeg = TwelveMegapixelJpeg();
    for (auto _ : state) {
        CxImage image;
        if (!image.Decode(jpeg.data(), jpeg.size(), CXIMAGE_FORMAT_JPG) || image.GetWidth() != 4000) {
            state.SkipWithError("CxImage did not decode the photo at full size");
            break;
        }
        benchmark::DoNotOptimize(image.GetBits());
    }
}

// The same output as the image library's: blue-green-red rows, bottom-up, padded to 4 bytes. With
// freshBuffer each photo gets a new picture, as CxImage's does; the first touch of its pages is then
// part of the cost (and a large part of it on virtual machines).
void DecodeWithTurbo(benchmark::State& state, bool freshBuffer)
{
    const std::vector<std::uint8_t>& jpeg = TwelveMegapixelJpeg();
    tjhandle decoder = tjInitDecompress();
    const int step = (3 * 4000 + 3) & ~3;
    const std::size_t bytes = static_cast<std::size_t>(step) * 3000;
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    for (auto _ : state) {
        if (freshBuffer) {
            buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
        }
        if (tjDecompress2(decoder, jpeg.data(), jpeg.size(), buffer.get(), 4000, step, 3000, TJPF_BGR,
                          TJFLAG_BOTTOMUP) != 0) {
            state.SkipWithError("libjpeg-turbo did not decode the photo");
            break;
        }
        benchmark::DoNotOptimize(buffer.get());
    }
    tjDestroy(decoder);
}

void JpegDecode_Turbo(benchmark::State& state)
{
    DecodeWithTurbo(state, false);
}

void JpegDecode_TurboIntoNewPicture(benchmark::State& state)
{
    DecodeWithTurbo(state, true);
}

} // namespace

BENCHMARK(Resize_Mervail)->Unit(benchmark::kMillisecond);
BENCHMARK(Resize_Swscale)->Unit(benchmark::kMillisecond);
BENCHMARK(Warp_Mervail)->Unit(benchmark::kMillisecond);
BENCHMARK(Warp_Swscale)->Unit(benchmark::kMillisecond);
BENCHMARK(YCbCr420_Mervail)->Unit(benchmark::kMillisecond);
BENCHMARK(YCbCr420_Swscale)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegDecode_CxImage)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegDecode_Turbo)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegDecode_TurboIntoNewPicture)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
