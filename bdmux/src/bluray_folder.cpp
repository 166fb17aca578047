/*
 * Builds a disc folder for one clip. It makes the directory tree, muxes the job's files into
 * BDMV/STREAM/00000.m2ts through MuxClip, then writes the clip info, playlist, movie object and
 * index files from the ClipStreams that MuxClip filled in. Every structure file depends on that
 * description, so muxing has to finish first. The first failure stops the run and leaves its
 * message in strError.
 */
#include "bdmux/bluray_folder.h"

#include "bdmux/clip_info_file.h"
#include "bdmux/clip_muxer.h"
#include "bdmux/navigation_files.h"
#include "bdmux/playlist_file.h"
#include "bdmux/stream_attributes.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kClipName = "00000";
constexpr uint16_t kPlaylist = 0;

bool MakeFolders(const fs::path& folder, std::string& strError)
{
    // create_directories also makes missing parents, so BDMV and BDMV/BACKUP come from their
    // subfolders, and a folder that already exists is not an error.
    for (const char* pszName :
         {"BDMV/PLAYLIST", "BDMV/CLIPINF", "BDMV/STREAM", "BDMV/AUXDATA", "BDMV/BDJO", "BDMV/JAR", "BDMV/META",
          "BDMV/BACKUP/PLAYLIST", "BDMV/BACKUP/CLIPINF", "BDMV/BACKUP/BDJO", "CERTIFICATE/BACKUP"}) {
        std::error_code ec;
        fs::create_directories(folder / pszName, ec);
        if (ec) {
            strError = "cannot make the folder " + (folder / pszName).string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// The structure file at BDMV/strName and its copy at BDMV/BACKUP/strName.
bool WriteStructureFile(const fs::path& folder, const std::string& strName, const std::vector<uint8_t>& bytes,
                        std::string& strError)
{
    // The main copy is written before the backup, and a failed main copy stops before the backup
    // is tried.
    for (const fs::path& path : {folder / "BDMV" / strName, folder / "BDMV" / "BACKUP" / strName}) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        // Checked after close(), so an error raised while closing counts as a failed write too.
        if (!file) {
            strError = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

} // namespace

bool MakeBlurayFolder(const MuxJob& job, const std::string& strFolder, std::string& strError)
{
    const fs::path folder(strFolder);
    if (!MakeFolders(folder, strError))
        return false;
    ClipStreams clip;
    const fs::path stream = folder / "BDMV" / "STREAM" / (std::string(kClipName) + ".m2ts");
    if (!MuxClip(job, stream.string(), clip, strError))
        return false;
    // The && chain stops at the first file that fails, and that file's message stays in strError.
    return WriteStructureFile(folder, std::string("CLIPINF/") + kClipName + ".clpi", MakeClipInfoFile(clip),
                              strError) &&
           WriteStructureFile(folder, "PLAYLIST/00000.mpls",
                              MakePlaylistFile(clip, kClipName, job.nChapterMinutes, job.strAudioLanguage), strError) &&
           WriteStructureFile(folder, "MovieObject.bdmv", MakeMovieObjectFile(kPlaylist), strError) &&
           WriteStructureFile(
               folder, "index.bdmv",
               MakeIndexFile(VideoFormatCode(clip.nHeight, clip.bInterlaced), FrameRateCode(clip.dFrameRate)),
               strError);
}
