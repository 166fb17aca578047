// The DVD job against its peers: 12 photos of 3000 x 2000, 5 seconds each with 1-second transitions and
// music, made into a DVD ISO by engine 0 and engine 1, by the two peer scripts, and for scale ffmpeg
// alone encoding as many frames as the slideshow has. Prints each wall time and the ratios.
#include "production/dvd_job.h"
#include "production/job_control.h"

#include "core/process.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPhotos = 12;

bool Run(std::vector<std::string> argv)
{
    CProcessOptions options;
    options.argv = std::move(argv);
    CChildProcess child;
    if (child.Start(options))
        return false;
    char buffer[4096];
    size_t cbRead = 0;
    while (child.ReadOutput(buffer, sizeof buffer, cbRead, 600000) == CChildProcess::ReadStatus::Data) {
    }
    child.WaitForExit(600000);
    return child.ExitCode() == 0;
}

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

double RunJob(const fs::path& root, const std::string& strMusic, int nEngine)
{
    CDVDProject project;
    project.Put_strTempFilePathBase((root / ("engine" + std::to_string(nEngine))).string());
    project.Set_bPAL(0);
    project.GetOptionsData()->optDiskMenuData.bUseDVDMenu = 0;
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    for (int i = 0; i < kPhotos; ++i) {
        auto* pPhoto = new CDVDImage(nullptr);
        char name[32];
        std::snprintf(name, sizeof name, "photos/%02d.jpg", i);
        pPhoto->Put_strPathName((root / name).string());
        pAlbum->AddDVDImage(pPhoto);
        pAlbum->Set_nOneDuration(i, 1);
        pAlbum->Set_nTwoDuration(i, 4);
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

} // namespace

int main()
{
    const fs::path root = fs::temp_directory_path() / "lumivane-dvdjob-bench";
    fs::remove_all(root);
    fs::create_directories(root / "photos");
    for (int i = 0; i < kPhotos; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photos/%02d.jpg", i);
        Run({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
             "testsrc2=size=3000x2000:rate=1,hue=h=" + std::to_string(30 * i), "-frames:v", "1", "-q:v", "3",
             (root / name).string()});
    }
    const std::string strMusic = (root / "music.mp3").string();
    Run({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=70", "-ac", "2",
         strMusic});

    const double dEngine0 = RunJob(root, strMusic, 0);
    const double dEngine1 = RunJob(root, strMusic, 1);
    const std::string strPeers = PEER_BENCH_DIR;
    // A peer that fails (its tools missing) has no time: -1.
    const auto Peer = [&](const char* pszScript, const char* pszOut) {
        bool bOk = false;
        const double dSeconds = Seconds([&] {
            bOk = Run({"bash", strPeers + "/" + pszScript, (root / "photos").string(), strMusic, (root / pszOut).string()});
        });
        return bOk ? dSeconds : -1.0;
    };
    const double dPeerFFmpeg = Peer("peer-ffmpeg-dvd.sh", "peer-ffmpeg");
    const double dPeerSlideshow = Peer("peer-dvd-slideshow.sh", "peer-slideshow");
    // ffmpeg alone encoding as many ready frames as the slideshow holds (60 s at 30 fps).
    const double dEncodeOnly = Seconds([&] {
        Run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=720x480:rate=30000/1001",
             "-frames:v", std::to_string(kPhotos * 5 * 30), "-target", "ntsc-dvd", "-an", (root / "encode-only.mpg").string()});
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
