/*
 * Helpers shared by the DVD job benchmarks. Each external tool runs as a waited-for child through
 * RunBenchTool, and photos and music are made with ffmpeg that way. BenchCpuSeconds therefore
 * counts the tools' processor time along with this process's. AddBenchAlbum places the generated
 * photos into a project with the benchmark's fixed timings.
 */
#include "dvdjob_photos.h"

#include "core/process.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <string>
#include <sys/resource.h>

bool RunBenchTool(std::vector<std::string> argv, std::vector<std::string> environment)
{
    CProcessOptions options;
    options.argv = std::move(argv);
    options.environment = std::move(environment);
    CChildProcess child;
    // A nonzero result from Start ends the run before any output is read.
    if (child.Start(options))
        return false;
    char buffer[4096];
    size_t cbRead = 0;
    std::string strOutput; // its last words, to show why it failed
    while (child.ReadOutput(buffer, sizeof buffer, cbRead, 600000) == CChildProcess::ReadStatus::Data) {
        strOutput.append(buffer, cbRead);
        // Only a bounded tail of the output is kept: at 5096 bytes the first 3048 are dropped,
        // leaving the last 2048.
        if (strOutput.size() > 4096)
            strOutput.erase(0, strOutput.size() - 2048);
    }
    child.WaitForExit(600000);
    if (child.ExitCode() != 0)
        std::fprintf(stderr, "%s failed (exit code %d): %s\n", FormatCommandLine(options).c_str(), child.ExitCode(),
                     strOutput.c_str());
    return child.ExitCode() == 0;
}

double BenchCpuSeconds()
{
    double dSeconds = 0;
    // RUSAGE_CHILDREN counts only children already waited for, so a tool's time appears once
    // RunBenchTool has reaped it.
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        for (const timeval& tv : {usage.ru_utime, usage.ru_stime})
            dSeconds += static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
    }
    return dSeconds;
}

std::vector<std::string> MakeBenchPhotos(const std::filesystem::path& root, int nWidth, int nHeight)
{
    const std::string strSize = std::to_string(nWidth) + "x" + std::to_string(nHeight);
    std::filesystem::create_directories(root / "photos");
    std::vector<std::string> photos;
    for (int i = 0; i < kBenchPhotos; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photos/%02d.jpg", i);
        photos.push_back((root / name).string());
        // With hue 30 × i, the twelve photos get hues 0 through 330, so no two look alike.
        RunBenchTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                      "testsrc2=size=" + strSize + ":rate=1,hue=h=" + std::to_string(30 * i), "-frames:v", "1", "-q:v",
                      "3", photos.back()});
    }
    return photos;
}

std::string MakeBenchMusic(const std::filesystem::path& root)
{
    const std::string strMusic = (root / "music.mp3").string();
    // The 70-second tone is longer than the slideshow's 12 × (1 + 4) = 60 seconds.
    RunBenchTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=70",
                  "-ac", "2", strMusic});
    return strMusic;
}

CDVDAlbumImage* AddBenchAlbum(CDVDProject& project, const std::vector<std::string>& photos)
{
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    for (size_t i = 0; i < photos.size(); ++i) {
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(photos[i]);
        pAlbum->AddDVDImage(pPhoto);
        // Each photo's index gets the transition time as its first duration and the shown time as
        // its second.
        pAlbum->Set_nOneDuration(static_cast<int>(i), kBenchTransitionSeconds);
        pAlbum->Set_nTwoDuration(static_cast<int>(i), kBenchShownSeconds);
    }
    return pAlbum;
}
