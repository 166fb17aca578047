// What a theme costs: one 720 x 576 slide frame dressed in the shipped "Frame" theme (its background
// frame built, the movie drawn over it on the theme's thread and the result taken back), one frame of
// the shipped "Rise" title, and for scale one pan/zoom warp of a 3000 x 2000 photo to the same size.
// The goal: a themed frame costs less than a warp.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"
#include "korrin/album_theme.h"
#include "movie/movie_player.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 576;
const std::string kMovies = LUMIVANE_MOVIES_DIR;

CxImage MakePicture(int nWidth, int nHeight)
{
    CxImage picture;
    picture.Create(uint32_t(nWidth), uint32_t(nHeight), 24);
    for (int row = 0; row < nHeight; ++row) {
        uint8_t* p = picture.GetBits(uint32_t(row));
        for (int x = 0; x < nWidth; ++x) {
            p[3 * x] = uint8_t(128 + 100 * std::sin(x / 90.0));
            p[3 * x + 1] = uint8_t(128 + 90 * std::cos(row / 70.0));
            p[3 * x + 2] = uint8_t((x + row) / 8 % 256);
        }
    }
    return picture;
}

void BM_ThemedSlideFrame(benchmark::State& state)
{
    _ALBUM_THEME theme;
    CAlbumEffect::ParseAlbumTheme(kMovies + "/theme/frame.xml", theme, kMovies);
    CAlbumEffect effect;
    effect.SetTheme(&theme);
    if (!effect.Init(kWidth, kHeight, 25)) {
        state.SkipWithError("the Frame theme cannot be played");
        return;
    }
    effect.StartEffect();
    const CxImage slide = MakePicture(kWidth, kHeight);
    CxImage frame(slide);
    effect.AddEffect(frame, 0); // the theme's thread prepares the movie for the first frame
    // Each round starts from the slide again; a copy of its pixels into the same picture, not a new one.
    const size_t cbSlide = size_t(slide.GetEffWidth()) * kHeight;
    for (auto _ : state) {
        std::memcpy(frame.GetBits(), slide.GetBits(), cbSlide);
        effect.AddEffect(frame, 0);
    }
    effect.StopEffect();
}
BENCHMARK(BM_ThemedSlideFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TitleFrame(benchmark::State& state)
{
    CMoviePlayer player;
    std::string strError;
    const bool bLoaded = player.Load(kMovies + "/title/effects/rise.xml", strError);
    player.SetVariable("mytitle", "A Summer by the Sea");
    if (!bLoaded || !player.Prepare(kWidth, kHeight, strError)) {
        state.SkipWithError(strError.c_str());
        return;
    }
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    int k = 0;
    for (auto _ : state)
        player.RenderFrame(double(k++ % 125) / 25, nullptr, pixels.data());
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

void BM_PanZoomWarp(benchmark::State& state)
{
    CxImage photo = MakePicture(3000, 2000);
    CPanZoomExIPP engine;
    _tagPanZoomWorkParamEx param;
    param.nWidth = kWidth;
    param.nHeight = kHeight;
    param.nFrames = 125;
    int moves = 0;
    CPanZoomEx::GetPanZoomType_PresetValue(15, moves, param);
    param.pOrgXImage = &photo;
    engine.SetPanZoomExWorkParam(param);
    int k = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.StepIt(k++ % 100 + 1));
}
BENCHMARK(BM_PanZoomWarp)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
