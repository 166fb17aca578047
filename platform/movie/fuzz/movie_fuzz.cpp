// Fuzzes the movie reader and player: a movie file of any bytes is read and, when the reader takes it,
// readied with variables of every kind and drawn at its start, middle and end. The harness aborts on
// any crash or sanitizer report.
#include "movie/movie_player.h"

#include "testsupport/fuzz_input.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The pictures a movie names lie beside it in the run's folder.
    const std::filesystem::path input = testsupport::WriteFuzzInput("movie-fuzz", "movie.xml", data, size);
    CMoviePlayer player;
    std::string strError;
    if (!player.Load(input.string(), strError))
        return 0;
    player.SetVariable("mytitle", "Trip\nto the sea");
    player.SetVariable("font_size", "48");
    player.SetVariable("font_color", "0x336699");
    player.SetVariable("backgroundColor", "0xffffff");
    constexpr int kWidth = 64, kHeight = 48;
    if (!player.Prepare(kWidth, kHeight, strError))
        return 0;
    std::vector<uint8_t> frame(size_t{kWidth} * kHeight * 4);
    const double dDuration = player.Document().dDuration;
    for (const double t : {0.0, dDuration / 2, dDuration})
        player.RenderFrame(t, nullptr, frame.data());
    return 0;
}
