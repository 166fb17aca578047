// What the video-file job's dialog shows when ffmpeg reports its progress: both bars, the time left and
// the size of the file so far. A pure model: the dialog shows what it returns.
#pragma once

#include "production/job_progress.h"

#include <cstdint>
#include <optional>
#include <string>

struct VideoJobProgressView {
    JobBars bars;            // the album's and the whole job's
    std::string strTimeLeft; // empty below 1 per cent or kLeastEstimateMs: no estimate yet
    std::string strFileSize;
};

// ffmpeg wrote frame nFrame of the album's nAlbumFrames and nBytes of its file, after nFramesDone of
// the job's nAllFrames, nElapsedMs into the job. Nothing while either total is 0.
std::optional<VideoJobProgressView> GetVideoJobProgress(uint64_t nFrame, uint64_t nBytes, uint64_t nAlbumFrames,
                                                        uint64_t nFramesDone, uint64_t nAllFrames, uint64_t nElapsedMs);

// Whole kilobytes with thousands separated by commas: "999 KB", "1,500 KB", "1,234,567 KB".
std::string FormatKiloBytes(uint64_t nBytes);
