// The arithmetic behind the job dialog's two progress bars and its time estimate. The encoding stages
// fill at most 95 per cent of the overall bar; writing the disc fills the rest. All counts are 64-bit
// so that long jobs do not wrap.
#pragma once

#include "core/messages.h"

#include <cstdint>
#include <optional>
#include <string>

class CJobControl;

// A burn's blocks: wParam done, lParam the total.
constexpr UINT WM_BLOCK_PROGRESS = 2924;

// A percentage with hundredths, shown as "%2d.%02d%%".
struct JobPercent {
    bool operator==(const JobPercent&) const = default;
    uint32_t nWhole = 0;
    uint32_t nHundredths = 0;
};

struct JobBars {
    bool operator==(const JobBars&) const = default;
    JobPercent detailed;
    JobPercent overall;
};

// nDone of nTotal as a percentage; 100.00 from the whole on, 0 for a total of 0.
JobPercent PercentOf(uint64_t nDone, uint64_t nTotal);

// An encoder reported frame nFrame of the running stage. Nothing (and no change to the counters) when
// the stage total is 0 or the frame is not above the highest one seen in the stage; otherwise the
// frame becomes the highest and the bars are returned.
std::optional<JobBars> OnEncodeProgress(CJobControl& control, uint64_t nFrame);
// The bars for nFrame of a stage of nStageTotal frames after nFramesDone of nAllFrames.
JobBars EncodePercents(uint64_t nFrame, uint64_t nStageTotal, uint64_t nFramesDone, uint64_t nAllFrames);
// Writing the disc or its image: nDone of nTotal; nothing when nTotal is not above 0.
std::optional<JobBars> WritePercents(int64_t nDone, int64_t nTotal);

// The time a job must have run before its length is estimated: the readouts count seconds.
constexpr uint64_t kLeastEstimateMs = 1000;
// The whole job's expected milliseconds from the elapsed ones and the overall percent; nothing while
// the percent is 0 or less than kLeastEstimateMs went by (the estimate then stays as it was).
std::optional<uint64_t> EstimateTotalMs(uint64_t nElapsedMs, uint32_t nOverallPercent);
// While writing: the encoding time plus the writing time so far scaled by the detailed percent.
std::optional<uint64_t> EstimateTotalMsWriting(uint64_t nEncodeMs, uint64_t nWritingMs, uint32_t nDetailedPercent);

std::string FormatPercent(const JobPercent& percent);
// "%2dm:%02ds" below an hour, "%2dh:%02dm:%02ds" beyond (the elapsed time and the slideshows' length).
std::string FormatElapsed(uint64_t nMilliseconds);
// "%2dm:%02ds" below an hour, "%dh:%02dm:%02ds" beyond (the estimate).
std::string FormatEstimate(uint64_t nMilliseconds);
