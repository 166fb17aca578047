// The DVD job against its peers: 12 photos of 3000 x 2000, 5 seconds each with 1-second transitions and
// music, made into a DVD ISO by engine 0 and engine 1, by the two peer scripts, and for scale ffmpeg
// alone encoding as many frames as the slideshow has. Prints each wall time and the ratios, and engine
// 0's log with the time each line took (the renderer's line gives its per-stage CPU times).
//
// usage: dvdjob_bench [--engine0]   (--engine0: engine 0 and ffmpeg alone only)
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "dvdjob_photos.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

template <class F>
double Seconds(F&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class SilentPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { std::fprintf(stderr, "job: %s\n", strText.c_str()); }
    // The benchmark writes image files only: nothing asks.
    EBoxAnswer Ask(const BurnQuestion&) override { return EBoxAnswer::Cancel; }
};

double RunJob(const fs::path& root, const std::vector<std::string>& photos, const std::string& strMusic, int nEngine)
{
    CDVDProject project;
    project.Put_strTempFilePathBase((root / ("engine" + std::to_string(nEngine))).string());
    project.Set_bPAL(0);
    project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    CDVDAlbumImage* pAlbum = AddBenchAlbum(project, photos);
    pAlbum->RemoveAllBackgroundMusic();
    pAlbum->AddBackgroundMusic(strMusic);
    CDVDProject::SetEmVideoEncodeEngine(nEngine);
    SilentPrompter prompter;
    DVDJobSettings settings;
    settings.strProgramFolder = LUMIVANE_BIN_DIR;
    settings.strIsoPath = (root / ("engine" + std::to_string(nEngine) + ".iso")).string();
    TheJobControl().Begin(0);
    CDVDJob job(project, TheJobControl(), prompter, std::move(settings));
    int nResult = -1;
    const double dSeconds = Seconds([&] { nResult = job.DVDJobThread(); });
    return nResult == 0 ? dSeconds : -1;
}

// The job's log lines with the milliseconds since the line before: where the run's time went.
void PrintLogTimes(const fs::path& log)
{
    std::ifstream in(log);
    std::string strLine;
    long nPrevious = -1;
    while (std::getline(in, strLine)) {
        int h = 0, m = 0, s = 0, ms = 0, nPrefix = 0;
        if (std::sscanf(strLine.c_str(), "%*d-%*d-%*d %d:%d:%d.%d %n", &h, &m, &s, &ms, &nPrefix) != 4)
            continue;
        const long nNow = ((h * 60L + m) * 60 + s) * 1000 + ms;
        std::printf("  %+7ld ms  %s\n", nPrevious < 0 ? 0 : nNow - nPrevious, strLine.c_str() + nPrefix);
        nPrevious = nNow;
    }
}

// A tool on PATH.
bool OnPath(const std::string& strTool)
{
    const char* pszPath = std::getenv("PATH");
    std::string strDirs = pszPath ? pszPath : "";
    for (size_t start = 0; start <= strDirs.size();) {
        const size_t end = std::min(strDirs.find(':', start), strDirs.size());
        std::error_code ec;
        if (end > start && fs::exists(fs::path(strDirs.substr(start, end - start)) / strTool, ec))
            return true;
        start = end + 1;
    }
    return false;
}

// One line of the results: seconds, or why there are none.
struct Result {
    const char* pszName;
    double dSeconds = -1;
    std::string strWhy;
};

// A peer script on the benchmark's photos; its time, or why it did not run or failed (the last line
// of its tool's log, where it keeps one).
Result RunPeer(const char* pszName, const char* pszScript, std::initializer_list<const char*> tools,
               const fs::path& root, const std::string& strMusic)
{
    for (const char* pszTool : tools)
        if (!OnPath(pszTool))
            return {pszName, -1, std::string("not run: ") + pszTool + " is not installed (tools/deps/bench.txt)"};
    const fs::path out = root / pszScript;
    bool bOk = false;
    const double dSeconds = Seconds([&] {
        bOk = RunBenchTool({"bash", std::string(PEER_BENCH_DIR) + "/" + pszScript, (root / "photos").string(), strMusic,
                            out.string()});
    });
    if (bOk)
        return {pszName, dSeconds, ""};
    std::string strLast;
    std::ifstream log(out / "log.txt");
    for (std::string strLine; std::getline(log, strLine);)
        if (strLine.find_first_not_of(" \t") != std::string::npos)
            strLast = strLine;
    return {pszName, -1, "failed" + (strLast.empty() ? std::string() : ": " + strLast)};
}

} // namespace

int main(int argc, char** argv)
{
    const bool bEngine0Only = argc > 1 && std::strcmp(argv[1], "--engine0") == 0;
    const fs::path root = fs::temp_directory_path() / "lumivane-dvdjob-bench";
    fs::remove_all(root);
    const std::vector<std::string> photos = MakeBenchPhotos(root);
    const std::string strMusic = MakeBenchMusic(root);
    const int nFrames = kBenchPhotos * (kBenchTransitionSeconds + kBenchShownSeconds) * 30;

    TheLog().Open(root / "engine0.log");
    const Result engine0{"engine 0 (ffmpeg)", RunJob(root, photos, strMusic, 0), ""};
    TheLog().Close();
    std::printf("engine 0, the job's log with the milliseconds each line took:\n");
    PrintLogTimes(root / "engine0.log");
    const Result engine1 = bEngine0Only ? Result{"engine 1 (mpeg2enc)", -1, "not run (--engine0)"}
                                        : Result{"engine 1 (mpeg2enc)", RunJob(root, photos, strMusic, 1), ""};
    std::vector<Result> peers;
    if (!bEngine0Only) {
        peers.push_back(
            RunPeer("peer ffmpeg-dvd", "peer-ffmpeg-dvd.sh", {"ffmpeg", "dvdauthor", "mkisofs"}, root, strMusic));
        peers.push_back(RunPeer("peer dvd-slideshow", "peer-dvd-slideshow.sh",
                                {"dvd-slideshow", "lame", "dvdauthor", "mkisofs"}, root, strMusic));
    }
    // ffmpeg alone encoding as many frames as the slideshow holds (60 s at 30 fps) from its own test
    // picture.
    bool bEncoded = false;
    const double dEncodeSeconds = Seconds([&] {
        bEncoded = RunBenchTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                 "testsrc2=size=720x480:rate=30000/1001", "-frames:v", std::to_string(nFrames),
                                 "-target", "ntsc-dvd", "-an", (root / "encode-alone.mpg").string()});
    });
    const Result encodeAlone{"ffmpeg encoding alone", bEncoded ? dEncodeSeconds : -1, bEncoded ? "" : "failed"};

    const auto Print = [](const Result& result) {
        if (result.dSeconds < 0)
            std::printf("%-28s %s\n", result.pszName, result.strWhy.c_str());
        else
            std::printf("%-28s %8.2f s\n", result.pszName, result.dSeconds);
    };
    for (const Result& result : {engine0, engine1})
        Print(result);
    for (const Result& result : peers)
        Print(result);
    Print(encodeAlone);
    double dFasterPeer = -1;
    for (const Result& peer : peers)
        if (peer.dSeconds > 0 && (dFasterPeer < 0 || peer.dSeconds < dFasterPeer))
            dFasterPeer = peer.dSeconds;
    if (dFasterPeer > 0 && engine0.dSeconds > 0)
        std::printf("faster peer / engine 0:      %8.2f (goal at least 10)\n", dFasterPeer / engine0.dSeconds);
    if (engine0.dSeconds > 0 && encodeAlone.dSeconds > 0)
        std::printf("engine 0 / encoding alone:   %8.2f (goal at most 1.5)\n", engine0.dSeconds / encodeAlone.dSeconds);
    fs::remove_all(root);
    return engine0.dSeconds > 0 && (bEngine0Only || engine1.dSeconds > 0) ? 0 : 1;
}
