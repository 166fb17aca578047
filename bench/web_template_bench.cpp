// A template tag whose expression holds one run of N letters, expanded with the variables a web album
// sets. The time per letter should stay flat as N grows (linear work); before names were bounded by
// the longest variable, 20,000 letters took 17 s.
//
// usage: web_template_bench [--benchmark_filter=...]
#include "production/web_album_template.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void ExpandLongName(benchmark::State& state)
{
    const auto nLetters = static_cast<size_t>(state.range(0));
    const std::string strTag = "<img width=\"<%=" + std::string(nLetters, 'x') + "+ImageNum;%>\">";
    CWebTemplate webTemplate;
    for (const char* szName : {"ImageNum", "MaximumSlideWidth", "MaximumThumbnailHeight", "AlbumTitle"})
        webTemplate.SetVariable(szName, "12");
    for (auto _ : state) {
        webTemplate.ClearOutput();
        webTemplate.SetTemplate(strTag);
        WebTemplateToken token;
        while (webTemplate.WebTemplate_ReadToken(token))
            webTemplate.ExpandTemplateText(token);
        benchmark::DoNotOptimize(webTemplate.GetOutput());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(nLetters));
}

} // namespace

BENCHMARK(ExpandLongName)->RangeMultiplier(4)->Range(1250, 20000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
