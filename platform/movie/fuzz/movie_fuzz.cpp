// Fuzzes the movie reader and player: a movie file of any bytes is read and, when the reader takes it,
// readied with variables of every kind and drawn at its start, middle and end. The harness aborts on
// any crash or sanitizer report.
#include "movie/movie_player.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A private folder for the run, removed when the run ends: the movie's file, and the pictures it names
// beside it.
const fs::path& WorkFolder()
{
    static const fs::path* const pFolder = [] {
        std::string strTemplate = (fs::temp_directory_path() / "lumivane-movie-fuzz-XXXXXX").string();
        if (!mkdtemp(strTemplate.data()))
            std::abort();
        std::atexit([] {
            std::error_code error;
            fs::remove_all(WorkFolder(), error);
        });
        return new fs::path(strTemplate);
    }();
    return *pFolder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path input = WorkFolder() / "movie.xml";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
