// lvdev prepare PROJECT.lmv ALBUM PHOTO OUT.png [--size WxH]: one photo of a project prepared for
// encoding (decoded, turned, corrected, fitted on the album's background, with its captions, clip-art
// and frames) and written as a PNG. ALBUM and PHOTO are 0-based indexes.
#include "commands.h"
#include "cmd_project.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "video_options.h"

namespace {

bool ParseIndex(const std::string& text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 1000000)
        return false;
    value = int(v);
    return true;
}

} // namespace

int RunPrepare(const LvdevArgs& args)
{
    VideoOptions options;
    if (!ReadVideoOptions(args, options))
        return 2;
    const std::vector<std::string>& positional = args.positionals;
    int nAlbum = 0, nPhoto = 0;
    if (!ParseIndex(positional[1], nAlbum) || !ParseIndex(positional[2], nPhoto)) {
        std::fprintf(stderr, "lvdev prepare: ALBUM and PHOTO are indexes from 0, not '%s' and '%s'\n",
                     positional[1].c_str(), positional[2].c_str());
        return 2;
    }
    CDVDProject project;
    if (!OpenProjectFile(positional[0], project))
        return 1;
    CDVDAlbumImage* pAlbum = PhotoAlbumAt(project, nAlbum);
    if (!pAlbum || !pAlbum->GetDVDImageArray().IsValidIndex(nPhoto)) {
        std::fprintf(stderr, "lvdev: the project has no photo %d in a photo album %d\n", nPhoto, nAlbum);
        return 1;
    }
    CDVDImage* pPhoto = pAlbum->GetDVDImageArray()[nPhoto];

    // The photo scale mode is the process-wide project's.
    CDVDProject::SetGlobalDVDProject(&project);
    CxImage image;
    const CSize size{options.width, options.height};
    const bool bPrepared = pPhoto->LoadToCxImage(image, &size, pPhoto->Get_clrAlbumBG(), false);
    if (bPrepared)
        pPhoto->DrawImageFrame(image);
    CDVDProject::SetGlobalDVDProject(nullptr);
    if (!bPrepared) {
        std::fprintf(stderr, "lvdev: photo %d of album %d gives no picture\n", nPhoto, nAlbum);
        return 1;
    }
    if (!image.Save(positional[3].c_str(), CXIMAGE_FORMAT_PNG)) {
        std::fprintf(stderr, "lvdev: cannot write %s: %s\n", positional[3].c_str(), image.GetLastError());
        return 1;
    }
    return 0;
}
