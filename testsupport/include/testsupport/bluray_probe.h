// What tools nobody here wrote say of a Blu-ray folder: libbluray's bd_info and bd_list_titles, and
// ffprobe and ffmpeg on its stream.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct BlurayTitle {
    int nSeconds = -1; // bd_list_titles' duration, in whole seconds
    int nChapters = -1;
    std::string strPlaylist;
};

struct BlurayFolderReport {
    std::string strDiscInfo;          // bd_info's output
    std::vector<BlurayTitle> titles;  // as bd_list_titles lists them
    std::string strTitleList;         // its whole output
    // ffprobe's codec_name, width, height, sample_rate of BDMV/STREAM/00000.m2ts, one value a stream.
    std::map<std::string, std::vector<std::string>> streams;
    int nDecodeExit = -1;             // ffmpeg decoding every frame of that stream
    std::string strDecodeErrors;
};

BlurayFolderReport ProbeBlurayFolder(const std::filesystem::path& folder);

} // namespace testsupport
