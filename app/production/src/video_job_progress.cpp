/*
 * Turns the frame and byte counts of a video job into a progress view. The view holds the album's
 * percentage, the percentage over all frames, an estimate of the time left and the file size in
 * kilobytes with comma grouping.
 */
#include "production/video_job_progress.h"

#include <cstdio>

std::optional<VideoJobProgressView> GetVideoJobProgress(uint64_t nFrame, uint64_t nBytes, uint64_t nAlbumFrames,
                                                        uint64_t nFramesDone, uint64_t nAllFrames, uint64_t nElapsedMs)
{
    // With no frames to divide by there is no percentage, so no view is returned.
    if (nAlbumFrames == 0 || nAllFrames == 0)
        return std::nullopt;
    VideoJobProgressView view;
    view.bars.detailed = PercentOf(nFrame, nAlbumFrames);
    // The overall bar counts the frames of albums already finished plus the current album's
    // frames.
    view.bars.overall = PercentOf(nFrame + nFramesDone, nAllFrames);
    // Less than the readout's second says nothing about the time left.
    if (const uint64_t nOverall = view.bars.overall.nWhole; nOverall > 0 && nElapsedMs >= kLeastEstimateMs)
        view.strTimeLeft = FormatEstimate((100 - nOverall) * nElapsedMs / nOverall);
    view.strFileSize = FormatKiloBytes(nBytes);
    return view;
}

std::string FormatKiloBytes(uint64_t nBytes)
{
    // Whole kilobytes only: 1,536,000 bytes give 1500, shown as "1,500 KB".
    const uint64_t k = nBytes / 1024;
    char text[64];
    // A thousand already takes its comma: "1,000 KB", never "1000 KB".
    if (k < 1000)
        std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>(k));
    else if (k < 1000000)
        std::snprintf(text, sizeof text, "%llu,%03llu KB", static_cast<unsigned long long>(k / 1000),
                      static_cast<unsigned long long>(k % 1000));
    else
        std::snprintf(text, sizeof text, "%llu,%03llu,%03llu KB", static_cast<unsigned long long>(k / 1000000),
                      static_cast<unsigned long long>(k % 1000000 / 1000), static_cast<unsigned long long>(k % 1000));
    return text;
}
