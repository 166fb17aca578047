// The DVD and Blu-ray jobs against what they are measured by, on 12 photos of 3000 x 2000, 5 seconds
// each with 1-second transitions and music. Each case runs its steps in rounds (five unless told), one
// after the other and every other round in the reverse order, so that a slow spell of a shared machine
// falls on both sides of a ratio; each ratio is printed as the median of its rounds with their spread
// (lowest to highest) beside its goal, after each step's median times:
// - engine 0 against the faster of the two peer scripts (wall time);
// - engine 1 against its floor, its processor time spread over every processor;
// - the Blu-ray job (lvdev video --bluray) against ffmpeg encoding the job's own frames and sound from
//   files with the job's own command (taken from one run of the job before: same length, size and
//   settings), in processor time and in wall time;
// - the program's DVD job, started from its burn step without a screen (dvdjob_program), against
//   lvdev dvd on the same saved project (wall time; the program's from its Start button to the job
//   dialog's end, lvdev's its whole process).
//
// usage: dvdjob_bench [--runs N] [--case engine0|engine1|bluray|program] [--peers DIR] [--memory]
//   --case: that case alone
//   --memory: engine 0 on 12 and on 240 photos (the 12 over and over), each job in a process of its
//             own: its wall time and the most memory it held
//   --peers DIR: the peer scripts' folder (default: the shared folder beside the source tree)
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "dvdjob_photos.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kLvdev = LUMIVANE_BIN_DIR "/lvdev";

// A run's wall time and processor time (its tools' included), in seconds; negative when it failed.
struct Timing {
    double dWall = -1;
    double dCpu = -1;
};

// Files written just before a run are flushed first: their write-back would otherwise land inside the
// run and slow whatever it measures.
Timing Measure(const std::function<bool()>& fnRun)
{
    ::sync();
    const double dCpuStart = BenchCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!fnRun())
        return {};
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            BenchCpuSeconds() - dCpuStart};
}

// The median of the values and their lowest and highest; the values that are not above 0 (failed
// runs) are left out.
struct Spread {
    double dMedian = 0, dLow = 0, dHigh = 0;
    size_t nCount = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    std::erase_if(values, [](double d) { return !(d > 0) || !std::isfinite(d); });
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {(values[(n - 1) / 2] + values[n / 2]) / 2, values.front(), values.back(), n};
}

// Each step once a round, nRounds rounds, every other round in the reverse order: timings[step][round].
using Step = std::function<Timing()>;
std::vector<std::vector<Timing>> RunRounds(const std::vector<Step>& steps, int nRounds)
{
    std::vector<std::vector<Timing>> timings(steps.size(), std::vector<Timing>(static_cast<size_t>(nRounds)));
    for (size_t r = 0; r < timings[0].size(); ++r)
        for (size_t i = 0; i < steps.size(); ++i) {
            const size_t s = r % 2 == 0 ? i : steps.size() - 1 - i;
            timings[s][r] = steps[s]();
        }
    return timings;
}

void PrintSteps(const std::vector<std::string>& names, const std::vector<std::vector<Timing>>& timings)
{
    for (size_t s = 0; s < names.size(); ++s) {
        std::vector<double> walls, cpus;
        for (const Timing& timing : timings[s]) {
            walls.push_back(timing.dWall);
            cpus.push_back(timing.dCpu);
        }
        const Spread wall = SpreadOf(walls), cpu = SpreadOf(cpus);
        std::printf("  %-34s wall %8.2f s (%.2f-%.2f), processor %8.2f s (%.2f-%.2f), %zu of %zu runs\n",
                    names[s].c_str(), wall.dMedian, wall.dLow, wall.dHigh, cpu.dMedian, cpu.dLow, cpu.dHigh,
                    wall.nCount, timings[s].size());
    }
}

// One ratio a round, from that round's timings.
void PrintRatio(const char* pszName, const std::vector<std::vector<Timing>>& timings,
                const std::function<double(const std::vector<Timing>& round)>& fnRatio, const char* pszGoal)
{
    std::vector<double> ratios;
    for (size_t r = 0; r < timings[0].size(); ++r) {
        std::vector<Timing> round;
        for (const std::vector<Timing>& step : timings)
            round.push_back(step[r]);
        ratios.push_back(fnRatio(round));
    }
    const Spread spread = SpreadOf(ratios);
    if (spread.nCount == 0)
        std::printf("%-40s no figure: a run failed in every round\n", pszName);
    else
        std::printf("%-40s median %7.3f, spread %.3f-%.3f (%zu rounds); goal %s\n", pszName, spread.dMedian,
                    spread.dLow, spread.dHigh, spread.nCount, pszGoal);
}

class SilentPrompter : public IDVDJobPrompter {
public:
    void ReportError(const std::string& strText) override { std::fprintf(stderr, "job: %s\n", strText.c_str()); }
    // The benchmark writes image files only: nothing asks.
    EBoxAnswer Ask(const BurnQuestion&) override { return EBoxAnswer::Cancel; }
};

// The benchmark's album in a project of its own, NTSC, without a disc menu.
void SetUpProject(CDVDProject& project, const std::vector<std::string>& photos, const std::string& strMusic)
{
    project.Set_bPAL(0);
    project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    CDVDAlbumImage* pAlbum = AddBenchAlbum(project, photos);
    pAlbum->RemoveAllBackgroundMusic();
    pAlbum->AddBackgroundMusic(strMusic);
}

// The DVD job in this process.
Timing RunJob(const fs::path& root, const std::vector<std::string>& photos, const std::string& strMusic, int nEngine)
{
    CDVDProject project;
    project.Put_strTempFilePathBase((root / ("engine" + std::to_string(nEngine))).string());
    std::error_code ec;
    fs::remove_all(project.Get_strTempFilePathBase(), ec); // the run before
    SetUpProject(project, photos, strMusic);
    CDVDProject::SetEmVideoEncodeEngine(nEngine);
    SilentPrompter prompter;
    DVDJobSettings settings;
    settings.strProgramFolder = LUMIVANE_BIN_DIR;
    settings.strIsoPath = (root / ("engine" + std::to_string(nEngine) + ".iso")).string();
    TheJobControl().Begin(0);
    CDVDJob job(project, TheJobControl(), prompter, std::move(settings));
    return Measure([&] { return job.DVDJobThread() == 0; });
}

// A fresh folder for one run, with a copy of the saved project in it (the jobs save the project they
// ran, and a later run would reuse what they encoded): the copy's path.
std::string FreshRun(const fs::path& folder, const fs::path& project)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(project, folder / "album.lmv");
    return (folder / "album.lmv").string();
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

// A peer script on the benchmark's photos; why it did not run or failed goes to stderr (the last line
// of its tool's log, where it keeps one).
Timing RunPeer(const char* pszScript, std::initializer_list<const char*> tools, const fs::path& root,
               const std::string& strMusic, const std::string& strPeerDir)
{
    for (const char* pszTool : tools)
        if (!OnPath(pszTool)) {
            std::fprintf(stderr, "%s not run: %s is not installed (tools/deps/bench.txt)\n", pszScript, pszTool);
            return {};
        }
    const fs::path out = root / pszScript;
    const Timing timing = Measure([&] {
        return RunBenchTool({"bash", strPeerDir + "/" + pszScript, (root / "photos").string(), strMusic, out.string()});
    });
    if (timing.dWall < 0) {
        std::string strLast;
        std::ifstream log(out / "log.txt");
        for (std::string strLine; std::getline(log, strLine);)
            if (strLine.find_first_not_of(" \t") != std::string::npos)
                strLast = strLine;
        std::fprintf(stderr, "%s failed: %s\n", pszScript, strLast.c_str());
    }
    return timing;
}

// Stands in for ffmpeg in one run of the Blu-ray job: keeps what the job's encoder reads (its sound,
// then its frames, each named after "-i") in files, and its command, NUL-separated, with those files
// for its inputs; then the real ffmpeg encodes the files so that the job goes on.
constexpr const char* kCaptureScript = R"(#!/bin/bash
args=("$@") inputs=()
for i in "${!args[@]}"; do [[ ${args[$i]} == -i ]] && inputs+=($((i + 1))); done
cat "${args[${inputs[0]}]}" > "$CAPTURE/sound.pcm" & cat "${args[${inputs[1]}]}" > "$CAPTURE/frames.y4m"; wait
args[${inputs[0]}]=$CAPTURE/sound.pcm args[${inputs[1]}]=$CAPTURE/frames.y4m
printf '%s\0' "${args[@]}" > "$CAPTURE/command"
PATH=${PATH#*:} exec ffmpeg "${args[@]}"
)";

// The Blu-ray job's encoder command with its inputs in files (see kCaptureScript), its output
// replaced by strOutput; empty when the job could not be run.
std::vector<std::string> CaptureBlurayEncode(const fs::path& folder, const fs::path& project,
                                             const std::string& strOutput)
{
    const fs::path capture = folder / "capture";
    const std::string strProject = FreshRun(folder, project);
    fs::create_directories(capture);
    std::ofstream(capture / "ffmpeg") << kCaptureScript;
    fs::permissions(capture / "ffmpeg", fs::perms::owner_all);
    const char* pszPath = std::getenv("PATH");
    if (!RunBenchTool(
            {kLvdev, "video", strProject, (folder / "out").string(), "--bluray"},
            {"PATH=" + capture.string() + ":" + (pszPath ? pszPath : "/usr/bin:/bin"), "CAPTURE=" + capture.string()}))
        return {};
    std::vector<std::string> command;
    std::ifstream in(capture / "command");
    for (std::string strArg; std::getline(in, strArg, '\0');)
        command.push_back(strArg);
    if (command.empty())
        return {};
    command.back() = strOutput;
    command.insert(command.begin(), {"ffmpeg", "-nostdin", "-v", "error"});
    return command;
}

// ffmpeg takes each frame's packet from the heap and gives it back, and the C library would return that
// memory to the system and fault it in again frame after frame: the job's encoder keeps its heap
// (CFFMpegOpts::AddFramePipeInput), and so does the reference.
const std::vector<std::string> kKeepHeap = {
    "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864"};

// The program's own home, settings and runtime folder: another instance of the program on the machine
// is not this one's.
std::vector<std::string> ProgramEnvironment(const fs::path& home)
{
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    return {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
            "XDG_RUNTIME_DIR=" + (home / "run").string()};
}

// The program's job timed from its Start button (dvdjob_program writes the times).
Timing RunProgramJob(const fs::path& folder, const fs::path& project, const std::vector<std::string>& environment)
{
    const std::string strProject = FreshRun(folder, project);
    const fs::path times = folder / "times";
    if (!RunBenchTool({LUMIVANE_BIN_DIR "/dvdjob_program", strProject, (folder / "disc.iso").string(), times.string()},
                      environment))
        return {};
    Timing timing;
    std::ifstream(times) >> timing.dWall >> timing.dCpu;
    return timing;
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string strLoad;
    std::getline(in, strLoad);
    return strLoad;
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

} // namespace

int main(int argc, char** argv)
{
    bool bMemory = false;
    int nRounds = 5;
    std::string strPeerDir = PEER_BENCH_DIR, strCase;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--memory") == 0)
            bMemory = true;
        else if (std::strcmp(argv[i], "--peers") == 0 && i + 1 < argc)
            strPeerDir = argv[++i];
        else if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc)
            strCase = argv[++i];
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            nRounds = std::max(std::atoi(argv[++i]), 1);
    }
    const fs::path root = fs::temp_directory_path() / ("lumivane-dvdjob-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::vector<std::string> photos = MakeBenchPhotos(root);
    const std::string strMusic = MakeBenchMusic(root);
    std::printf("load before: %s\n", LoadAverage().c_str());
    if (bMemory) {
        // Before this process starts any thread: each job runs in a child of its own.
        for (const int nPhotos : {kBenchPhotos, 20 * kBenchPhotos})
            RunJobInChild(root, photos, strMusic, nPhotos);
        std::printf("load after: %s\n", LoadAverage().c_str());
        fs::remove_all(root);
        return 0;
    }
    LoadBuiltinTransitions();
    const fs::path project = root / "album.lmv";
    {
        CDVDProject saved;
        saved.Put_strTempFilePathBase((root / "work").string());
        SetUpProject(saved, photos, strMusic);
        if (!saved.SaveToFile(project.string())) {
            std::fprintf(stderr, "the project %s cannot be saved\n", project.c_str());
            return 1;
        }
    }
    const auto Run = [&strCase](const char* pszCase) { return strCase.empty() || strCase == pszCase; };
    bool bAllRan = true;
    const auto Ran = [&bAllRan](const std::vector<std::vector<Timing>>& timings) {
        for (const std::vector<Timing>& step : timings)
            bAllRan = bAllRan && std::all_of(step.begin(), step.end(), [](const Timing& t) { return t.dWall > 0; });
    };

    if (Run("engine0")) {
        std::printf("engine 0 against the peer scripts:\n");
        const auto timings = RunRounds(
            {[&] { return RunJob(root, photos, strMusic, 0); },
             [&] {
                 return RunPeer("peer-ffmpeg-dvd.sh", {"ffmpeg", "dvdauthor", "mkisofs"}, root, strMusic, strPeerDir);
             },
             [&] {
                 return RunPeer("peer-dvd-slideshow.sh", {"dvd-slideshow", "lame", "dvdauthor", "mkisofs"}, root,
                                strMusic, strPeerDir);
             }},
            nRounds);
        PrintSteps({"engine 0", "peer ffmpeg-dvd", "peer dvd-slideshow"}, timings);
        PrintRatio(
            "faster peer / engine 0 (wall):", timings,
            [](const std::vector<Timing>& round) {
                const Spread peers = SpreadOf({round[1].dWall, round[2].dWall});
                return peers.nCount > 0 ? peers.dLow / round[0].dWall : -1;
            },
            "at least 20");
        Ran({timings[0]});
    }
    if (Run("engine1")) {
        std::printf("engine 1 against its floor:\n");
        const auto timings = RunRounds({[&] { return RunJob(root, photos, strMusic, 1); }}, nRounds);
        PrintSteps({"engine 1"}, timings);
        // The floor: the job's processor time, its tools' included, spread over every processor.
        const double dProcessors = std::max(std::thread::hardware_concurrency(), 1u);
        PrintRatio(
            "engine 1 / its floor (processor / cores):", timings,
            [dProcessors](const std::vector<Timing>& round) { return round[0].dWall / (round[0].dCpu / dProcessors); },
            "at most 1.10");
        Ran(timings);
    }
    if (Run("bluray")) {
        std::printf("the Blu-ray job against its encoder alone:\n");
        const fs::path folder = root / "bluray";
        const std::vector<std::string> encode =
            CaptureBlurayEncode(folder / "capture", project, (folder / "plain.mkv").string());
        const auto timings = RunRounds(
            {[&] {
                 const std::string strProject = FreshRun(folder / "job", project);
                 return Measure([&] {
                     return RunBenchTool({kLvdev, "video", strProject, (folder / "job" / "out").string(), "--bluray"});
                 });
             },
             [&] { return encode.empty() ? Timing{} : Measure([&] { return RunBenchTool(encode, kKeepHeap); }); }},
            nRounds);
        fs::remove_all(folder);
        PrintSteps({"Blu-ray job (lvdev video --bluray)", "ffmpeg alone, the job's command"}, timings);
        PrintRatio(
            "Blu-ray job / its encoder (processor):", timings,
            [](const std::vector<Timing>& round) { return round[0].dCpu / round[1].dCpu; }, "at most 1.05");
        PrintRatio(
            "Blu-ray job / its encoder (wall):", timings,
            [](const std::vector<Timing>& round) { return round[0].dWall / round[1].dWall; }, "at most 1.05");
        Ran(timings);
    }
    if (Run("program")) {
        std::printf("the program's DVD job against lvdev dvd:\n");
        const fs::path folder = root / "program";
        const std::vector<std::string> environment = ProgramEnvironment(folder / "home");
        const auto timings = RunRounds(
            {[&] { return RunProgramJob(folder / "program", project, environment); },
             [&] {
                 const std::string strProject = FreshRun(folder / "lvdev", project);
                 return Measure([&] { return RunBenchTool({kLvdev, "dvd", strProject, (folder / "lvdev").string()}); });
             }},
            nRounds);
        PrintSteps({"the program, Start to the end", "lvdev dvd, its whole run"}, timings);
        PrintRatio(
            "the program's job / lvdev dvd (wall):", timings,
            [](const std::vector<Timing>& round) { return round[0].dWall / round[1].dWall; }, "at most 1.05");
        Ran(timings);
    }
    std::printf("load after: %s\n", LoadAverage().c_str());
    fs::remove_all(root);
    return bAllRan ? 0 : 1;
}
