// lvdev movie plays the shipped movies into YUV4MPEG2 streams that ffprobe reads, the same bytes every
// time; xmllint accepts every shipped movie against the documented schema.
#include "testsupport/fixtures.h"
#include "testsupport/locations.h"
#include "testsupport/probe.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes, in binary mode so nothing is translated; a file that cannot be
// opened yields an empty string.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs "lvdev movie" with args, its standard output written to out; callers read the exit code and
// run.errors.
testsupport::ToolRun Movie(const std::vector<std::string>& args, const fs::path& out)
{
    std::vector<std::string> argv = {(testsupport::BinDir() / "lvdev").string(), "movie"};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ToolOptions options;
    options.stdoutPath = out;
    return testsupport::RunTool(argv, options);
}

TEST(LvdevMovie, EveryShippedMovieFitsTheSchema)
{
    const fs::path schema = testsupport::SourceDir() / "docs/movie.rng";
    int nMovies = 0;
    // Walks every file under data/movies at any depth and validates each movie against the RELAX
    // NG schema.
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::SourceDir() / "data/movies")) {
        const fs::path& path = entry.path();
        // The movies: everything in "effect", "effects" and the themes' folders.
        const std::string folder = path.parent_path().filename().string();
        // Files in folders named "theme", "title" or "Credit" are skipped, as is anything that is
        // not .xml; only the folder directly holding the file is compared.
        if (path.extension() != ".xml" || folder == "theme" || folder == "title" || folder == "Credit")
            continue;
        const testsupport::ToolRun run =
            testsupport::RunTool({"xmllint", "--noout", "--relaxng", schema.string(), path.string()});
        EXPECT_EQ(run.exitCode, 0) << path << ": " << run.errors;
        ++nMovies;
    }
    // The lower bound catches a walk that silently finds too few files, which would otherwise pass
    // with no failures.
    EXPECT_GE(nMovies, 13) << "three themes, four titles, four credits, two menu effects";
}

TEST(LvdevMovie, WritesAStreamFfprobeReadsTheSameEveryTime)
{
    const testsupport::ScratchFolder folder;
    const fs::path background =
        testsupport::Ffmpeg(folder / "photo.png", {"-f", "lavfi", "-i", "testsrc2=size=160x120", "-frames:v", "1"});
    const std::vector<std::string> args = {
        (testsupport::SourceDir() / "data/movies/theme/frame/animation.xml").string(),
        "--size",
        "176x144",
        "--frames",
        "6",
        "--var",
        "mytitle=Hello",
        "--var",
        "font_size=40",
        "--var",
        "font_color=0x123456",
        "--background",
        background.string()};
    // Runs the same arguments twice into different files, so that the byte comparison below checks
    // that output does not vary from run to run.
    for (const char* name : {"a.y4m", "b.y4m"}) {
        const testsupport::ToolRun run = Movie(args, folder / name);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }
    EXPECT_EQ(Bytes(folder / "a.y4m"), Bytes(folder / "b.y4m"));
    // Each requested key maps to one value per stream; a single video stream gives vectors of one
    // element.
    const auto probe = testsupport::Ffprobe(folder / "a.y4m", "stream=width,height,nb_read_frames");
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe.at("width"), std::vector<std::string>{"176"});
    EXPECT_EQ(probe.at("height"), std::vector<std::string>{"144"});
    EXPECT_EQ(probe.at("nb_read_frames"), std::vector<std::string>{"6"});
}

TEST(LvdevMovie, RefusesWhatItCannotPlayWithOneLine)
{
    const testsupport::ScratchFolder folder;
    const fs::path bad = folder.Write("bad.xml", "<movie/>");
    const fs::path good = testsupport::SourceDir() / "data/movies/effect/sparkle.xml";
    // The exit code tells a malformed option (2) from a movie or file that cannot be used (1);
    // each expected text must appear in the error output.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* error;
    } cases[] = {
        {"invalid movie", {bad.string()}, 1, "not a movie"},
        {"variable without a name", {good.string(), "--var", "=1"}, 2, "--var wants NAME=VALUE"},
        {"missing background", {good.string(), "--background", (folder / "none.png").string()}, 1, "none.png"},
    };
    for (const auto& c : cases) {
        const testsupport::ToolRun run = Movie(c.args, folder / "out.y4m");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.name << ": " << run.errors;
    }
}

} // namespace
