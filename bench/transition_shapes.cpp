// One frame of the heaviest transitions of each shape family at 720 x 480: the soft variants, whose
// 40 rings are 40 regions a tile, and the tiled ones, whose shapes are built once a tile.
#include <benchmark/benchmark.h>

#include <memory>

#include "cximage/ximage.h"
#include "fadrix/transition_library.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 480;
constexpr int kFrames = 50;

CxImage Picture(uint8_t level)
{
    CxImage image;
    image.Create(kWidth, kHeight, 24);
    for (uint32_t row = 0; row < kHeight; ++row) {
        uint8_t* p = image.GetBits(row);
        for (int x = 0; x < 3 * kWidth; ++x)
            p[x] = static_cast<uint8_t>(level + x % 64);
    }
    return image;
}

// Renders the frames of the transition with the given id round and round, one frame an iteration.
void Frame(benchmark::State& state)
{
    const int id = static_cast<int>(state.range(0));
    std::unique_ptr<CTransition> transition(CreateCatalogueTransition(id));
    CxImage a = Picture(20);
    CxImage b = Picture(160);
    _tagTransWorkParam param;
    param.nWidth = kWidth;
    param.nHeight = kHeight;
    param.nTotalFrames = kFrames;
    transition->SetTransWorkParam(param);
    transition->SetImages(&a, &b);
    char name[100];
    transition->GetTransitionName(name, sizeof name);
    state.SetLabel(name);
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(transition->StepIt(k));
        k = (k + 1) % kFrames;
    }
}

// Heart, soft box, soft and tiled stars, soft circle, soft rounded rectangle, soft clock, tiled fan,
// soft double fan, soft corner door, soft barn vee, soft zigzag band, soft arrowhead.
BENCHMARK(Frame)
    ->Arg(2)
    ->Arg(33)
    ->Arg(9)
    ->Arg(12)
    ->Arg(143)
    ->Arg(28)
    ->Arg(149)
    ->Arg(172)
    ->Arg(194)
    ->Arg(252)
    ->Arg(89)
    ->Arg(101)
    ->Arg(125)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
