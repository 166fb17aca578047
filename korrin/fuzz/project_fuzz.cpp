// Fuzzes the project reader through a whole round trip: open, save, open again. Whatever the first
// open kept must come back from the saved file unless the first open said it lost something; the
// harness aborts otherwise, and on any crash or sanitizer report.
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include "testsupport/fuzz_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kRun = "project-fuzz";

// What a reader must give back of an album: its kind, name and the entries it holds.
std::vector<std::string> AlbumsOf(const CDVDProject& project)
{
    std::vector<std::string> albums;
    for (const CDVDAlbumBase* pAlbum : project.GetDVDAlbumArray()) {
        std::string strAlbum = pAlbum->Get_strAlbumName();
        if (const auto* pImages = dynamic_cast<const CDVDAlbumImage*>(pAlbum)) {
            strAlbum += " photos";
            for (const CDVDImage* pImage : pImages->GetDVDImageArray())
                strAlbum += " [" + pImage->Get_strPathName() + "]";
            strAlbum += " music " + std::to_string(pImages->Get_listBkMusic().size()) + " sprites " +
                        std::to_string(pImages->Get_nSpriteCount());
        } else if (const auto* pMovie = dynamic_cast<const CDVDAlbumMovie*>(pAlbum)) {
            strAlbum += " clips " + std::to_string(pMovie->Get_nVideoItemCount()) + " audio " +
                        std::to_string(pMovie->Get_nAudioItemCount());
        }
        albums.push_back(std::move(strAlbum));
    }
    return albums;
}

bool Open(CDVDProject& project, const fs::path& path)
{
    // Every open gets the run's folder as the temporary base, so nothing lands elsewhere.
    project.Put_strTempFilePathBase(testsupport::FuzzWorkFolder(kRun).string());
    std::vector<std::string> missing;
    return project.OpenFromFile(path.string(), missing, false) == 1;
}

void Fail(const char* szWhat, const std::vector<std::string>& first, const std::vector<std::string>& second)
{
    std::fprintf(stderr, "project round trip: %s\n", szWhat);
    for (const std::string& strAlbum : first)
        std::fprintf(stderr, "  first:  %s\n", strAlbum.c_str());
    for (const std::string& strAlbum : second)
        std::fprintf(stderr, "  second: %s\n", strAlbum.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path input = testsupport::WriteFuzzInput(kRun, "input.lmv", data, size);
    const fs::path saved = testsupport::FuzzWorkFolder(kRun) / "saved.lmv";

    CDVDProject first;
    if (!Open(first, input))
        std::abort();
    const std::vector<std::string> kept = AlbumsOf(first);
    // The file a lossy open came from must never be written over without the user's word.
    if (first.Get_bLastOpenLossy() && first.SaveToFile(input.string()))
        Fail("a lossy open was saved over its file", kept, {});
    if (!first.SaveToFile(saved.string()))
        Fail("the project could not be saved", kept, {});

    CDVDProject second;
    if (!Open(second, saved))
        std::abort();
    const std::vector<std::string> again = AlbumsOf(second);
    if (!first.Get_bLastOpenLossy() && again != kept)
        Fail("the saved file gives back other albums than the first open kept", kept, again);
    if (!first.Get_bLastOpenLossy() && second.Get_bLastOpenLossy())
        Fail(("reading what was saved lost " + second.GetLastOpenLosses().front()).c_str(), kept, again);

    // Temporary folders the opens made; the next input starts from none.
    std::error_code error;
    fs::remove_all(testsupport::FuzzWorkFolder(kRun) / "Temp", error);
    return 0;
}
