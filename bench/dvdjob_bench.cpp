// The DVD job against its peers: 12 photos of 3000 x 2000, 5 seconds each with 1-second transitions and
// music, made into a DVD ISO by engine 0 and engine 1 and by the two peer scripts; engine 0 again on
// photos of 6000 x 4000; and one encoder process with engine 0's settings encoding the job's own frames
// (drawn into a file first) from that file. Prints each wall time, the ratios the job is measured by
// (engine 1 against its floor: its processor time spread over every processor), the load of the
// machine before and after, and engine 0's log with the time each line took (the renderer's lines
// give their per-stage CPU times).
//
// usage: dvdjob_bench [--engine0 | --no-peers | --memory] [--peers DIR]
//   --engine0: engine 0 and the encoder alone only
//   --no-peers: all but the peer scripts (engine 1's log lines on its pieces are printed too)
//   --memory: engine 0 on 12 and on 240 photos (the 12 over and over), each job in a process of its
//             own: its wall time and the most memory it held
//   --peers DIR: the peer scripts' folder (default: the shared folder beside the source tree)
#include "production/dvd_job.h"
#include "production/album_frame_renderer.h"
#include "production/job_control.h"

#include "dvdjob_photos.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Wall time and the processor time of this process and of the children it waited for, in seconds:
// the processor time tells what a run cost even on a machine that is busy with other work.
struct Timing {
    double dWall = -1;
    double dCpu = -1;
};

double CpuSeconds()
{
    double dSeconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        for (const timeval& tv : {usage.ru_utime, usage.ru_stime})
            dSeconds += static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
    }
    return dSeconds;
}

// Files written just before a run (the photos, the frames file) are flushed first: their write-back
// would otherwise land inside the run and slow whatever it measures (the encoder reading the frames
// file took twice its time).
template <class F>
Timing Measure(F&& fn)
{
    ::sync();
    const double dCpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    fn();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), CpuSeconds() - dCpuStart};
}

class SilentPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { std::fprintf(stderr, "job: %s\n", strText.c_str()); }
    // The benchmark writes image files only: nothing asks.
    EBoxAnswer Ask(const BurnQuestion&) override { return EBoxAnswer::Cancel; }
};

Timing RunJob(const fs::path& root, const std::vector<std::string>& photos, const std::string& strMusic, int nEngine)
{
    CDVDProject project;
    project.Put_strTempFilePathBase((root / ("engine" + std::to_string(nEngine))).string());
    std::error_code ec;
    fs::remove_all(project.Get_strTempFilePathBase(), ec); // a run before on other photos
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
    const Timing timing = Measure([&] { nResult = job.DVDJobThread(); });
    return nResult == 0 ? timing : Timing{};
}

// The job's frames (its album drawn as the job draws it) into root/frames.y4m.
fs::path RenderFrames(const fs::path& root, const std::vector<std::string>& photos)
{
    const fs::path frames = root / "frames.y4m";
    CDVDProject project;
    project.Set_bPAL(0);
    CDVDAlbumImage* pAlbum = AddBenchAlbum(project, photos);
    CAlbumFrameRenderer renderer(1);
    renderer.SetOutputFormat(720, 480, 0);
    renderer.SetWorkSize(640, 480); // the 4:3 picture the job loads photos at
    renderer.SetProgramFolder(LUMIVANE_BIN_DIR);
    CEvent stop, done;
    AlbumRenderStartParam param;
    param.pAlbum = pAlbum;
    param.hStopEvent = &stop;
    param.hDoneEvent = &done;
    param.hOutput = ::open(frames.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    renderer.Start(param);
    done.Wait();
    renderer.Join();
    return renderer.IsComplete() ? frames : fs::path();
}

// One ffmpeg with the settings engine 0 gives each of its encoders, reading the frames from the file.
// Reading a file, ffmpeg takes each frame's packet from the heap and gives it back, and the C library
// returns that memory to the system and faults it in again frame after frame (engine 0's encoders read
// pipes and keep theirs): on the virtual machines we measure on, those faults cost more than the
// encoding and vary from run to run. The reference keeps its heap, so that it measures the encoder's
// own work.
Timing EncodeAlone(const fs::path& frames, const fs::path& output)
{
    bool bEncoded = false;
    const Timing timing = Measure([&] {
        bEncoded =
            !frames.empty() &&
            RunBenchTool({"ffmpeg",       "-nostdin", "-v",
                          "error",        "-y",       "-f",
                          "yuv4mpegpipe", "-i",       frames.string(),
                          "-an",          "-f",       "mpeg2video",
                          "-threads",     "1",        "-aspect",
                          "4:3",          "-g",       "18",
                          "-b",           "5500000",  "-maxrate",
                          "8200000",      "-minrate", "0",
                          "-bufsize",     "1572864",  "-packetsize",
                          "2048",         "-muxrate", "10080000",
                          output.string()},
                         {"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864"});
    });
    return bEncoded ? timing : Timing{};
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string strLoad;
    std::getline(in, strLoad);
    return strLoad;
}

// The job's log lines (those that hold one of the words, when words are given) with the milliseconds
// since the line printed before: where the run's time went.
void PrintLogTimes(const fs::path& log, std::initializer_list<const char*> words = {})
{
    std::ifstream in(log);
    std::string strLine;
    long nPrevious = -1;
    while (std::getline(in, strLine)) {
        int h = 0, m = 0, s = 0, ms = 0, nPrefix = 0;
        if (std::sscanf(strLine.c_str(), "%*d-%*d-%*d %d:%d:%d.%d %n", &h, &m, &s, &ms, &nPrefix) != 4)
            continue;
        if (words.size() > 0 && std::none_of(words.begin(), words.end(), [&strLine](const char* pszWord) {
                return strLine.find(pszWord) != std::string::npos;
            }))
            continue;
        const long nNow = ((h * 60L + m) * 60 + s) * 1000 + ms;
        std::printf("  %+7ld ms  %s\n", nPrevious < 0 ? 0 : nNow - nPrevious, strLine.c_str() + nPrefix);
        nPrevious = nNow;
    }
}

// The most memory the process has held, in kB (0 when unknown).
long PeakMemoryKb()
{
    std::ifstream in("/proc/self/status");
    for (std::string strLine; std::getline(in, strLine);)
        if (strLine.rfind("VmHWM:", 0) == 0)
            return std::atol(strLine.c_str() + 6);
    return 0;
}

// Engine 0 on an album of nPhotos (the photos over and over) in a process of its own, so that the most
// memory it held is the job's alone; prints its time and that memory.
void RunJobInChild(const fs::path& root, const std::vector<std::string>& photos, const std::string& strMusic,
                   int nPhotos)
{
    std::vector<std::string> album;
    for (int i = 0; i < nPhotos; ++i)
        album.push_back(photos[static_cast<size_t>(i) % photos.size()]);
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        LoadBuiltinTransitions();
        TheLog().Open(root / ("memory" + std::to_string(nPhotos) + ".log"));
        const double dSeconds = RunJob(root, album, strMusic, 0).dWall;
        TheLog().Close();
        if (dSeconds < 0)
            std::printf("engine 0, %3d photos: failed\n", nPhotos);
        else
            std::printf("engine 0, %3d photos: %8.2f s, %6.1f MB at most, %.3f s a photo\n", nPhotos, dSeconds,
                        static_cast<double>(PeakMemoryKb()) / 1024, dSeconds / nPhotos);
        std::fflush(stdout);
        ::_exit(dSeconds < 0 ? 1 : 0);
    }
    int nStatus = 0;
    if (pid < 0 || ::waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        std::printf("engine 0, %3d photos: the job's process failed\n", nPhotos);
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
    Timing timing;
    std::string strWhy;
    double Seconds() const { return timing.dWall; }
};

// A peer script on the benchmark's photos; its time, or why it did not run or failed (the last line
// of its tool's log, where it keeps one).
Result RunPeer(const char* pszName, const char* pszScript, std::initializer_list<const char*> tools,
               const fs::path& root, const std::string& strMusic, const std::string& strPeerDir)
{
    for (const char* pszTool : tools)
        if (!OnPath(pszTool))
            return {pszName, {}, std::string("not run: ") + pszTool + " is not installed (tools/deps/bench.txt)"};
    const fs::path out = root / pszScript;
    bool bOk = false;
    const Timing timing = Measure([&] {
        bOk = RunBenchTool({"bash", strPeerDir + "/" + pszScript, (root / "photos").string(), strMusic, out.string()});
    });
    if (bOk)
        return {pszName, timing, ""};
    std::string strLast;
    std::ifstream log(out / "log.txt");
    for (std::string strLine; std::getline(log, strLine);)
        if (strLine.find_first_not_of(" \t") != std::string::npos)
            strLast = strLine;
    return {pszName, {}, "failed" + (strLast.empty() ? std::string() : ": " + strLast)};
}

} // namespace

int main(int argc, char** argv)
{
    bool bEngine0Only = false, bPeers = true, bMemory = false;
    std::string strPeerDir = PEER_BENCH_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine0") == 0)
            bEngine0Only = true;
        else if (std::strcmp(argv[i], "--no-peers") == 0)
            bPeers = false;
        else if (std::strcmp(argv[i], "--memory") == 0)
            bMemory = true;
        else if (std::strcmp(argv[i], "--peers") == 0 && i + 1 < argc)
            strPeerDir = argv[++i];
    }
    const fs::path root = fs::temp_directory_path() / "lumivane-dvdjob-bench";
    fs::remove_all(root);
    const std::vector<std::string> photos = MakeBenchPhotos(root);
    const std::string strMusic = MakeBenchMusic(root);
    if (bMemory) {
        // Before this process starts any thread: each job runs in a child of its own.
        std::printf("load before: %s\n", LoadAverage().c_str());
        for (const int nPhotos : {kBenchPhotos, 20 * kBenchPhotos})
            RunJobInChild(root, photos, strMusic, nPhotos);
        std::printf("load after: %s\n", LoadAverage().c_str());
        fs::remove_all(root);
        return 0;
    }
    const std::vector<std::string> largePhotos = MakeBenchPhotos(root / "large", 6000, 4000);
    LoadBuiltinTransitions();
    std::printf("load before: %s\n", LoadAverage().c_str());

    TheLog().Open(root / "engine0.log");
    const Result engine0{"engine 0 (ffmpeg)", RunJob(root, photos, strMusic, 0), ""};
    TheLog().Close();
    std::printf("engine 0, the job's log with the milliseconds each line took:\n");
    PrintLogTimes(root / "engine0.log");
    const Result engine0Large{"engine 0, 24 MP photos", RunJob(root, largePhotos, strMusic, 0), ""};
    const Result encodeAlone{"one encoder, frames from file",
                             EncodeAlone(RenderFrames(root, photos), root / "encode-alone.m2v"), "failed"};
    fs::remove(root / "frames.y4m");
    Result engine1{"engine 1 (mpeg2enc)", {}, "not run (--engine0)"};
    if (!bEngine0Only) {
        TheLog().Open(root / "engine1.log");
        engine1 = {"engine 1 (mpeg2enc)", RunJob(root, photos, strMusic, 1), ""};
        TheLog().Close();
        std::printf("engine 1, the job's log lines on its pieces with the milliseconds between them:\n");
        PrintLogTimes(root / "engine1.log", {"Encode album", "mpeg2enc\" -f", "Encode YUV video:", "mpeg2enc finished",
                                             "one piece", "Encoding audio finished", "multiplex", "Burn to disc"});
    }
    std::vector<Result> peers;
    if (!bEngine0Only && bPeers) {
        peers.push_back(RunPeer("peer ffmpeg-dvd", "peer-ffmpeg-dvd.sh", {"ffmpeg", "dvdauthor", "mkisofs"}, root,
                                strMusic, strPeerDir));
        peers.push_back(RunPeer("peer dvd-slideshow", "peer-dvd-slideshow.sh",
                                {"dvd-slideshow", "lame", "dvdauthor", "mkisofs"}, root, strMusic, strPeerDir));
    }

    const auto Print = [](const Result& result) {
        if (result.Seconds() < 0)
            std::printf("%-32s %s\n", result.pszName, result.strWhy.empty() ? "failed" : result.strWhy.c_str());
        else
            std::printf("%-32s %8.2f s  (processor time %6.2f s)\n", result.pszName, result.Seconds(),
                        result.timing.dCpu);
    };
    for (const Result& result : {engine0, engine0Large, encodeAlone, engine1})
        Print(result);
    for (const Result& result : peers)
        Print(result);
    std::printf("load after: %s\n", LoadAverage().c_str());
    double dFasterPeer = -1;
    for (const Result& peer : peers)
        if (peer.Seconds() > 0 && (dFasterPeer < 0 || peer.Seconds() < dFasterPeer))
            dFasterPeer = peer.Seconds();
    const auto Ratio = [](const char* pszName, double dTop, double dBottom, const char* pszGoal) {
        if (dTop > 0 && dBottom > 0)
            std::printf("%-40s %8.2f (goal %s)\n", pszName, dTop / dBottom, pszGoal);
    };
    Ratio("faster peer / engine 0:", dFasterPeer, engine0.Seconds(), "at least 20");
    Ratio("engine 0 / one encoder from a file:", engine0.Seconds(), encodeAlone.Seconds(), "at most 0.5");
    // The floor: the job's processor time, its tools' included, spread over every processor.
    const unsigned nProcessors = std::max(std::thread::hardware_concurrency(), 1u);
    Ratio("engine 1 / its floor (CPU / cores):", engine1.Seconds(), engine1.timing.dCpu / nProcessors,
          "at most 1.05");
    Ratio("engine 0, 24 MP / 6 MP photos:", engine0Large.Seconds(), engine0.Seconds(), "at most 1.2");
    fs::remove_all(root);
    return engine0.Seconds() > 0 && (bEngine0Only || engine1.Seconds() > 0) ? 0 : 1;
}
