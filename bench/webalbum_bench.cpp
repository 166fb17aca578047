// A web album of 200 photos of 3000 x 2000 (JPEG) in the grid style beside the program, against
// ImageMagick making the same slides (640 x 480) and thumbnails (120 x 90) with `convert -resize`, one
// photo a process, under `xargs -P<cores>`. Prints both wall times and their ratio; the goal is a
// ratio below 1.
//
// usage: webalbum_bench
#include "production/web_album_generator.h"
#include "production/web_album_style_list.h"

#include "dvdjob_photos.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kAlbumPhotos = 200;

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PrintingPrompter : public IWebAlbumPrompter {
public:
    void ShowError(const std::string& strText) override
    {
        std::fprintf(stderr, "webalbum_bench: %s\n", strText.c_str());
    }
};

} // namespace

int main()
{
    const fs::path root = fs::temp_directory_path() / "lumivane-webalbum-bench";
    fs::remove_all(root);
    fs::create_directories(root / "album");
    // A dozen distinct photos copied to 200 files: each file is decoded on its own all the same.
    const std::vector<std::string> sources = MakeBenchPhotos(root);
    std::vector<std::string> photos;
    for (int i = 0; i < kAlbumPhotos; ++i) {
        const fs::path photo = root / "album" / ("photo" + std::to_string(1000 + i) + ".jpg");
        fs::copy_file(sources[size_t(i) % sources.size()], photo);
        photos.push_back(photo.string());
    }

    CDVDProject project;
    CDVDProject::SetGlobalDVDProject(&project);
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    for (const std::string& strPhoto : photos) {
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(strPhoto);
        pAlbum->AddDVDImage(pPhoto);
    }
    CWebAlbumStyleList styles;
    styles.SetTemplateFolder((fs::path(LUMIVANE_BIN_DIR) / "web_template").string());
    styles.Load();
    CWebAlbumGenerator settings;
    styles.FillSettings(settings); // the first style
    settings.m_pAlbum = pAlbum;
    settings.m_strOutputFolder = (root / "ours").string();
    settings.m_szSlide = {640, 480};
    settings.m_szThumbnail = {120, 90};
    PrintingPrompter prompter;
    settings.m_pPrompter = &prompter;
    auto start = std::chrono::steady_clock::now();
    if (settings.GenerateAlbum() != 0 || !settings.GetError().empty())
        return 1;
    const double dOurs = Seconds(start);
    int nSlides = 0;
    for (const auto& entry : fs::directory_iterator(root / "ours" / "slides"))
        nSlides += entry.path().extension() == ".jpg";
    if (nSlides != kAlbumPhotos) {
        std::fprintf(stderr, "webalbum_bench: %d slides made of %d photos\n", nSlides, kAlbumPhotos);
        return 1;
    }

    // ImageMagick: each photo decoded once for its slide and thumbnail, as ours is.
    fs::create_directories(root / "magick" / "slides");
    fs::create_directories(root / "magick" / "thumbs");
    const fs::path list = root / "photos.txt";
    {
        std::ofstream file(list);
        for (const std::string& strPhoto : photos)
            file << strPhoto << "\n";
    }
    const std::string strCores = std::to_string(std::max(1u, std::thread::hardware_concurrency()));
    start = std::chrono::steady_clock::now();
    if (!RunBenchTool({"xargs",   "-a",     list.string(),
                       "-d",      "\\n",    "-P",
                       strCores,  "-I",     "{}",
                       "convert", "{}",     "-resize",
                       "640x480", "-set",   "filename:t",
                       "%t",      "-write", (root / "magick" / "slides" / "%[filename:t].jpg").string(),
                       "-resize", "120x90", (root / "magick" / "thumbs" / "%[filename:t].jpg").string()}))
        return 1;
    const double dMagick = Seconds(start);

    std::printf("web album, %d photos of 3000 x 2000 on %s cores\n", kAlbumPhotos, strCores.c_str());
    std::printf("  ours (pictures and pages)   %7.2f s\n", dOurs);
    std::printf("  convert -resize under xargs %7.2f s\n", dMagick);
    std::printf("  ratio ours / convert        %7.2f\n", dOurs / dMagick);
    fs::remove_all(root);
    return 0;
}
