// One slide's photo prepared for its frame (CDVDImage::LoadToCxImage) from a 24-megapixel camera JPEG,
// baseline and progressive, for a DVD frame and a full-HD one: the time of a load, and the memory it
// takes beyond what the process held ("extra_MB", the peak resident size of a child process that loads
// the photo once, less the resident size it started with).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cximage/ximage.h"
#include "dvdjob_photos.h"
#include "korrin/dvd_image.h"

namespace {

namespace fs = std::filesystem;

// 6000 x 4000, as a 24-megapixel camera writes it (4:2:0), once as it is and once progressive.
struct BenchPhotos {
    fs::path folder = fs::temp_directory_path() / ("lumivane-photo-load-" + std::to_string(::getpid()));
    std::string baseline, progressive;

    BenchPhotos()
    {
        const std::vector<std::string> photos = MakeBenchPhotos(folder, 6000, 4000);
        baseline = photos.front();
        progressive = (folder / "progressive.jpg").string();
        RunBenchTool({"convert", baseline, "-quality", "92", "-interlace", "Plane", progressive});
    }
    ~BenchPhotos()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const BenchPhotos& Photos()
{
    static const BenchPhotos photos;
    return photos;
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

bool Prepare(const std::string& strPath, const CSize& size)
{
    CDVDImage photo(nullptr);
    photo.Put_strPathName(strPath);
    CxImage image;
    return photo.LoadToCxImage(image, &size, 0, false) && image.GetWidth() == uint32_t(size.cx);
}

// The peak memory of one load in a fresh process (this program run again with kMeasureOption), beyond
// what it held before the load, in megabytes; -1 when the load failed.
constexpr const char* kMeasureOption = "--measure-one";

double ExtraMegabytes(const std::string& strPath, const CSize& size)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const std::string strWidth = std::to_string(size.cx), strHeight = std::to_string(size.cy);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl("/proc/self/exe", "photo_load_bench", kMeasureOption, strPath.c_str(), strWidth.c_str(),
                strHeight.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char text[32] = {};
    const bool bRead = pid > 0 && ::read(fds[0], text, sizeof text - 1) > 0;
    ::close(fds[0]);
    int status = 0;
    const bool bDone = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return bRead && bDone ? std::atof(text) / 1024 : -1;
}

// The child's side: prints the kilobytes one load added to the peak resident size.
int MeasureOne(const char* pszPath, int nWidth, int nHeight)
{
    const long startKb = ResidentKb();
    if (!Prepare(pszPath, {nWidth, nHeight}))
        return 1;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss - startKb);
    return 0;
}

void LoadSlide(benchmark::State& state, bool bProgressive)
{
    const std::string& strPath = bProgressive ? Photos().progressive : Photos().baseline;
    const CSize size{int(state.range(0)), int(state.range(1))};
    for (auto _ : state)
        if (!Prepare(strPath, size))
            state.SkipWithError("the photo gave no picture");
    state.counters["extra_MB"] = ExtraMegabytes(strPath, size);
}

} // namespace

BENCHMARK_CAPTURE(LoadSlide, baseline, false)->Args({720, 576})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadSlide, progressive, true)->Args({720, 576})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == kMeasureOption)
        return MeasureOne(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
