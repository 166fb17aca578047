// Opening and saving a project of 100, 1,000 and 10,000 photos in one album. The reported complexity
// and the time per photo show whether reading grows linearly with the file.
#include "korrin/dvd_project.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of its own for the run, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so after the call strTemplate's own
        // buffer holds the name of the folder it created.
        std::string strTemplate = (fs::temp_directory_path() / "lumivane-project-bench-XXXXXX").string();
        if (!mkdtemp(strTemplate.data()))
            throw std::runtime_error("cannot make a folder for the benchmark");
        m_path = strTemplate;
        // Every image entry in the generated projects names this one-byte file, so each photo path
        // points at a file that exists.
        std::ofstream(m_path / "photo.jpg") << "x";
    }
    ~BenchFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

BenchFolder& Folder()
{
    // Made on first use and removed when the program exits, so all sizes and both benchmarks share
    // one folder.
    static BenchFolder folder;
    return folder;
}

// The project file of `nPhotos` photos, written once for each size.
const fs::path& ProjectOf(int nPhotos)
{
    static std::map<int, fs::path> projects;
    // try_emplace inserts only when the count is new; bNew false means that file is already
    // written, so each size is written once a run.
    auto [found, bNew] = projects.try_emplace(nPhotos, Folder().Path() / ("p" + std::to_string(nPhotos) + ".lmv"));
    if (!bNew)
        return found->second;
    const std::string strPhoto = (Folder().Path() / "photo.jpg").string();
    std::ofstream file(found->second);
    // One album whose image_count matches the number of Image_Data entries that follow, ids 0 to
    // nPhotos - 1, all naming the same photo.
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Pictavo_Project version=\"7.00\" album_count=\"1\">\n"
         << "    <Temp_File_Path>" << (Folder().Path() / "Temp" / "1").string() << "</Temp_File_Path>\n"
         << "    <Album_Data id=\"0\" type=\"stillimage\" name=\"Bench\" image_count=\"" << nPhotos << "\">\n";
    for (int i = 0; i < nPhotos; ++i)
        file << "        <Image_Data id=\"" << i << "\" angle=\"0\" panzoom=\"3\" brightness=\"5\" subtitle=\"Photo "
             << i << "\" trans=\"Fade\">\n            <File_Name>" << strPhoto
             << "</File_Name>\n        </Image_Data>\n";
    file << "    </Album_Data>\n</Pictavo_Project>\n";
    return found->second;
}

void OpenProject(benchmark::State& state)
{
    const int nPhotos = static_cast<int>(state.range(0));
    const std::string strPath = ProjectOf(nPhotos).string();
    for (auto _ : state) {
        CDVDProject project;
        project.Put_strTempFilePathBase(Folder().Path().string());
        std::vector<std::string> missing;
        project.OpenFromFile(strPath, missing, false);
        // A project that opens with fewer or more images than were written ends the benchmark with
        // an error rather than timing a partial read.
        if (project.GetTotalImages() != nPhotos)
            state.SkipWithError("the project did not open whole");
    }
    state.SetComplexityN(nPhotos);
    // The counter is nPhotos per iteration divided by time, then inverted, giving seconds per
    // photo: 10,000 photos opened in 50 ms give 5 µs a photo.
    state.counters["per_photo"] = benchmark::Counter(
        static_cast<double>(nPhotos), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SaveProject(benchmark::State& state)
{
    const int nPhotos = static_cast<int>(state.range(0));
    CDVDProject project;
    project.Put_strTempFilePathBase(Folder().Path().string());
    std::vector<std::string> missing;
    // Opened once outside the loop so only saving is timed; each iteration overwrites saved.lmv.
    project.OpenFromFile(ProjectOf(nPhotos).string(), missing, false);
    const std::string strOut = (Folder().Path() / "saved.lmv").string();
    for (auto _ : state)
        if (!project.SaveToFile(strOut))
            state.SkipWithError("the project could not be saved");
    state.SetComplexityN(nPhotos);
}

// Complexity(oN) fits the times against the values given to SetComplexityN.
BENCHMARK(OpenProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(SaveProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
