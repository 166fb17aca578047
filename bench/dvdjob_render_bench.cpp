// The album frame renderer alone: the DVD benchmark's slideshow (12 photos of 3000 x 2000, pan/zoom and
// a transition into each) rendered as a 720 x 480 YUV4MPEG2 stream into a reader that throws it away,
// as fast as the renderer goes. Prints the wall and CPU time and the frame rate; the renderer's own
// per-stage times are on its last log line, printed as well.
//
// usage: dvdjob_render_bench [--out FILE]   (FILE keeps the stream, to compare two builds' output)
#include "production/album_frame_renderer.h"

#include "core/log.h"
#include "core/unique_fd.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shellcore/transition_catalogue.h"

#include "dvdjob_photos.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Reads the pipe to its end, keeping the stream in the file when one is given.
void Drain(UniqueFd fd, const char* pszOut)
{
    std::ofstream out;
    if (pszOut)
        out.open(pszOut, std::ios::binary);
    static char buffer[1 << 20];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n <= 0)
            break;
        if (pszOut)
            out.write(buffer, n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszOut = argc > 2 && std::strcmp(argv[1], "--out") == 0 ? argv[2] : nullptr;
    const fs::path root = fs::temp_directory_path() / "lumivane-render-bench";
    fs::remove_all(root);
    const std::vector<std::string> photos = MakeBenchPhotos(root);
    TheLog().Open(root / "render.log");
    LoadBuiltinTransitions();

    CDVDProject project;
    project.Set_bPAL(0);
    CDVDAlbumImage* pAlbum = AddBenchAlbum(project, photos);
    // Named transitions spread over the catalogue: the same stream from run to run.
    const std::vector<TransitionEntry>& transitions = GetTransitionList();
    for (int i = 0; i < pAlbum->GetDVDImageCount(); ++i)
        pAlbum->GetDVDImageArray()[i]->Set_strTransName(transitions[(1 + 23 * i) % transitions.size()].strName);
    std::srand(1); // the automatic pan/zoom presets

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return 1;
    std::thread reader(Drain, UniqueFd(fds[0]), pszOut);
    CAlbumFrameRenderer renderer(1);
    renderer.SetOutputFormat(720, 480, 0);
    renderer.SetWorkSize(640, 480);
    renderer.SetProgramFolder(LUMIVANE_BIN_DIR);
    CEvent stop, done;
    AlbumRenderStartParam param;
    param.pAlbum = pAlbum;
    param.hStopEvent = &stop;
    param.hDoneEvent = &done;
    param.hOutput = fds[1];
    const double dCpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    renderer.Start(param);
    done.Wait();
    renderer.Join();
    const double dWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double dCpu = CpuSeconds() - dCpuStart;
    reader.join();
    TheLog().Close();

    const uint64_t nFrames = CAlbumFrameRenderer::GetAlbumFrameCount(*pAlbum);
    std::printf("frames:                %8llu\n", static_cast<unsigned long long>(nFrames));
    std::printf("wall time:             %8.2f s (%.0f frames/s)\n", dWall, static_cast<double>(nFrames) / dWall);
    std::printf("CPU time:              %8.2f s (%.2f ms a frame)\n", dCpu, dCpu * 1000 / static_cast<double>(nFrames));
    std::ifstream log(root / "render.log");
    for (std::string strLine; std::getline(log, strLine);)
        if (strLine.find("Encode YUV video") != std::string::npos)
            std::printf("log: %s\n", strLine.c_str());
    fs::remove_all(root);
    return 0;
}
