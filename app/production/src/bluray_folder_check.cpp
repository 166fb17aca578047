#include "production/bluray_folder_check.h"

#include "media/media_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The stream may be a few frames and a sound frame longer or shorter than the albums; and the tool
// starts each joined file on a whole frame after the longer of the previous file's picture and sound,
// so every join may add up to a frame (42 ms at 23.976 frames a second) and a sound frame (32 ms).
constexpr double kSecondsLeeway = 0.5;
constexpr double kSecondsLeewayPerJoin = 0.1;

bool IsNonEmptyFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec)) && fs::file_size(path, ec) > 0 && !ec;
}

// The first file of the folder with that extension, in name order; empty when there is none.
fs::path FirstFileWith(const fs::path& folder, const std::string& strExtension)
{
    fs::path first;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == strExtension && IsNonEmptyFile(entry.path()) &&
            (first.empty() || entry.path() < first))
            first = entry.path();
    return first;
}

std::string Seconds(double dSeconds)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.1f", dSeconds);
    return sz;
}

} // namespace

double GetPlayingSeconds(const std::string& strFile)
{
    CMediaFile file;
    if (FAILED(file.Open(strFile, nullptr)))
        return 0;
    return static_cast<double>(file.GetDuration()) / kUnitsPerSecond;
}

std::string CheckBlurayFolder(const std::string& strFolder, double dExpectedSeconds, int nJoinedFiles)
{
    const fs::path bdmv = fs::path(strFolder) / "BDMV";
    if (!IsNonEmptyFile(bdmv / "index.bdmv"))
        return "the folder has no disc index (BDMV/index.bdmv).";
    if (FirstFileWith(bdmv / "PLAYLIST", ".mpls").empty())
        return "the folder has no playlist (BDMV/PLAYLIST).";
    const fs::path stream = FirstFileWith(bdmv / "STREAM", ".m2ts");
    if (stream.empty())
        return "the folder has no stream (BDMV/STREAM).";
    CMediaFile file;
    if (FAILED(file.Open(stream.string(), nullptr)) || !file.HasVideo() || !file.HasAudio())
        return "its stream " + stream.string() + " cannot be read as video with sound.";
    const double dSeconds = GetPlayingSeconds(stream.string());
    const double dLeeway = kSecondsLeeway + kSecondsLeewayPerJoin * std::max(nJoinedFiles - 1, 0);
    if (std::fabs(dSeconds - dExpectedSeconds) > dLeeway)
        return "its stream " + stream.string() + " plays " + Seconds(dSeconds) + " seconds, not the albums' " +
               Seconds(dExpectedSeconds) + ".";
    return {};
}
