// What tools nobody here wrote say of a Blu-ray folder: libbluray's bd_info and bd_list_titles, and
// ffprobe and ffmpeg on its stream.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct BlurayTitle {
    int nSeconds = -1; // bd_list_titles' duration, in whole seconds
    int nChapters = -1;
    std::string strPlaylist;
};

struct BlurayFolderReport {
    std::string strDiscInfo;         // bd_info's output
    std::vector<BlurayTitle> titles; // as bd_list_titles lists them
    std::string strTitleList;        // its whole output
    // ffprobe's codec_name, width, height, sample_rate of BDMV/STREAM/00000.m2ts, one value a stream.
    std::map<std::string, std::vector<std::string>> streams;
    int nDecodeExit = -1; // ffmpeg decoding every frame of that stream
    std::string strDecodeErrors;
};

// How the folder's files name the video's format (libbluray's codes: 4 is 1080i, 6 1080p), frame rate
// (3 is 25 Hz, 4 29.97 Hz) and aspect ratio (2 is 4:3, 3 16:9); -1 where a file does not say.
struct BlurayVideoSignals {
    int nIndexFormat = -1, nIndexRate = -1;       // index.bdmv, as libbluray reads the disc
    int nPlaylistFormat = -1, nPlaylistRate = -1; // the first title's playlist, as libbluray reads it
    int nClipAspect = -1;                         // its clip information, as libbluray reads it
    int nClipFormat = -1, nClipRate = -1;         // CLIPINF/00000.clpi's program, read from its bytes
    // frame_mbs_only_flag of each sequence parameter set in the stream, by FFmpeg's trace_headers: 0
    // says the stream may hold fields.
    std::vector<int> frameMbsOnly;
    // time_scale / num_units_in_tick of every sequence parameter set's timing: twice the frame rate
    // where the stream may hold fields.
    std::set<std::string> tickRates;
};

BlurayVideoSignals ReadBlurayVideoSignals(const std::filesystem::path& folder);

BlurayFolderReport ProbeBlurayFolder(const std::filesystem::path& folder);

} // namespace testsupport
