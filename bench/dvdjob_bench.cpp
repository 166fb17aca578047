// The DVD job against its peers: 12 photos of 3000 x 2000, 5 seconds each with 1-second transitions and
// music, made into a DVD ISO by engine 0 and engine 1, by the two peer scripts, and for scale ffmpeg
// alone encoding as many frames as the slideshow has. Prints each wall time and the ratios.
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "dvdjob_photos.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <chrono>
#include <cstdio>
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
};

double RunJob(const fs::path& root, const std::vector<std::string>& photos, const std::string& strMusic, int nEngine)
{
    CDVDProject project;
    project.Put_strTempFilePathBase((root / ("engine" + std::to_string(nEngine))).string());
    project.Set_bPAL(0);
    project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    for (size_t i = 0; i < photos.size(); ++i) {
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(photos[i]);
        pAlbum->AddDVDImage(pPhoto);
        pAlbum->Set_nOneDuration(static_cast<int>(i), kBenchTransitionSeconds);
        pAlbum->Set_nTwoDuration(static_cast<int>(i), kBenchShownSeconds);
    }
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

} // namespace

// With --engine0 only engine 0 and ffmpeg encoding alone run (a quick round while working on speed).
int main(int argc, char** argv)
{
    const bool bEngine0Only = argc > 1 && std::strcmp(argv[1], "--engine0") == 0;
    const fs::path root = fs::temp_directory_path() / "lumivane-dvdjob-bench";
    fs::remove_all(root);
    const std::vector<std::string> photos = MakeBenchPhotos(root);
    const std::string strMusic = MakeBenchMusic(root);

    TheLog().Open(root / "engine0.log");
    const double dEngine0 = RunJob(root, photos, strMusic, 0);
    TheLog().Close();
    std::printf("engine 0, the job's log with the milliseconds each line took:\n");
    PrintLogTimes(root / "engine0.log");
    const double dEngine1 = bEngine0Only ? 0 : RunJob(root, photos, strMusic, 1);
    const std::string strPeers = PEER_BENCH_DIR;
    // A peer that fails (its tools missing) has no time: -1.
    const auto Peer = [&](const char* pszScript, const char* pszOut) {
        bool bOk = false;
        const double dSeconds = Seconds([&] {
            bOk = RunBenchTool({"bash", strPeers + "/" + pszScript, (root / "photos").string(), strMusic, (root / pszOut).string()});
        });
        return bOk ? dSeconds : -1.0;
    };
    const double dPeerFFmpeg = bEngine0Only ? -1 : Peer("peer-ffmpeg-dvd.sh", "peer-ffmpeg");
    const double dPeerSlideshow = bEngine0Only ? -1 : Peer("peer-dvd-slideshow.sh", "peer-slideshow");
    // ffmpeg alone encoding as many ready frames as the slideshow holds (60 s at 30 fps).
    const double dEncodeOnly = Seconds([&] {
        RunBenchTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=720x480:rate=30000/1001",
             "-frames:v", std::to_string(kBenchPhotos * (kBenchTransitionSeconds + kBenchShownSeconds) * 30), "-target", "ntsc-dvd", "-an", (root / "encode-only.mpg").string()});
    });
    const auto Print = [](const char* pszName, double dSeconds) {
        if (dSeconds < 0)
            std::printf("%-26s   failed\n", pszName);
        else
            std::printf("%-26s %8.2f s\n", pszName, dSeconds);
    };
    Print("engine 0 (ffmpeg):", dEngine0);
    Print("engine 1 (mpeg2enc):", dEngine1);
    Print("peer ffmpeg-dvd:", dPeerFFmpeg);
    Print("peer dvd-slideshow:", dPeerSlideshow);
    Print("ffmpeg encoding alone:", dEncodeOnly);
    double dFasterPeer = -1;
    for (const double dPeer : {dPeerFFmpeg, dPeerSlideshow})
        if (dPeer > 0 && (dFasterPeer < 0 || dPeer < dFasterPeer))
            dFasterPeer = dPeer;
    if (dFasterPeer > 0 && dEngine0 > 0)
        std::printf("faster peer / engine 0:    %8.2f (goal at least 10)\n", dFasterPeer / dEngine0);
    if (dEngine0 > 0)
        std::printf("engine 0 / encode alone:   %8.2f (goal at most 1.5)\n", dEngine0 / dEncodeOnly);
    fs::remove_all(root);
    return dEngine0 > 0 && dEngine1 > 0 ? 0 : 1;
}
