/*
 * Turns job progress into two bars and into readable times. Encoding fills the overall bar up to
 * 95 percent, in step with the frames done across all stages, and writing the disc fills the last
 * 5 percent. The detailed bar follows the current stage alone. The estimates scale the elapsed
 * time by the percent reached, and the format helpers print percents and times for the readout.
 */
#include "production/job_progress.h"

#include "production/job_control.h"

#include <cstdio>

namespace {

// Any percent of 100 or more is clamped to exactly 100.00.
constexpr JobPercent kFull{100, 0};

std::string FormatTime(uint64_t nMilliseconds, const char* pszHours)
{
    // 125000 ms gives " 2m:05s"; 3725000 ms gives 1 hour, 2 minutes and 5 seconds in the caller's
    // hours format.
    const uint64_t nSeconds = nMilliseconds / 1000;
    char text[64];
    // From a whole hour on the hours show, so that 60 minutes never reads as " 0m:00s".
    if (nSeconds < 3600)
        std::snprintf(text, sizeof text, "%2dm:%02ds", static_cast<int>(nSeconds / 60 % 60),
                      static_cast<int>(nSeconds % 60));
    else
        std::snprintf(text, sizeof text, pszHours, static_cast<int>(nSeconds / 3600),
                      static_cast<int>(nSeconds / 60 % 60), static_cast<int>(nSeconds % 60));
    return text;
}

} // namespace

JobPercent PercentOf(uint64_t nDone, uint64_t nTotal)
{
    if (nTotal == 0)
        return {};
    // 1 of 3 gives 33 whole and 10000 / 3 = 3333, which modulo 100 gives 33 hundredths, so 33.33.
    const uint64_t nWhole = nDone * 100 / nTotal;
    if (nWhole >= 100)
        return kFull;
    return {static_cast<uint32_t>(nWhole), static_cast<uint32_t>(nDone * 10000 / nTotal % 100)};
}

JobBars EncodePercents(uint64_t nFrame, uint64_t nStageTotal, uint64_t nFramesDone, uint64_t nAllFrames)
{
    JobBars bars;
    bars.detailed = PercentOf(nFrame, nStageTotal);
    // Frames of the earlier stages plus the frames of this one.
    const uint64_t v = nFramesDone + nFrame;
    if (nAllFrames != 0) {
        // The whole percent is truncated before scaling, so 50 of 100 frames gives 50 * 0.95 =
        // 47.5, truncated to 47. Without an overall total the overall bar stays at its default.
        const uint64_t nWhole = static_cast<uint64_t>(static_cast<double>(v * 100 / nAllFrames) * 0.95);
        if (nWhole >= 100)
            bars.overall = kFull;
        else
            bars.overall = {static_cast<uint32_t>(nWhole),
                            static_cast<uint32_t>(static_cast<double>(v * 10000 / nAllFrames % 100) * 0.95)};
    }
    return bars;
}

std::optional<JobBars> OnEncodeProgress(CJobControl& control, uint64_t nFrame)
{
    const uint64_t nStageTotal = control.m_nStageTotal.load();
    // Frames not past the highest seen so far are dropped, so a repeated or late report never
    // moves the bars back. Without a stage total nothing is reported.
    if (nStageTotal == 0 || nFrame <= control.m_nHighestFrame.load())
        return std::nullopt;
    control.m_nHighestFrame = nFrame;
    return EncodePercents(nFrame, nStageTotal, control.m_nFramesDone.load(), control.m_nAllFrames.load());
}

std::optional<JobBars> WritePercents(int64_t nDone, int64_t nTotal)
{
    if (nTotal <= 0 || nDone < 0)
        return std::nullopt;
    const uint64_t done = static_cast<uint64_t>(nDone), total = static_cast<uint64_t>(nTotal);
    JobBars bars;
    bars.detailed = {static_cast<uint32_t>(done * 100 / total), static_cast<uint32_t>(done * 10000 / total % 100)};
    // The overall bar maps writing onto 95..100: 50 of 100 done gives 95 + 2 whole and (250 +
    // 9500) % 100 = 50 hundredths, so 97.50.
    bars.overall = {95 + static_cast<uint32_t>(bars.detailed.nWhole * 0.05),
                    static_cast<uint32_t>((done * 500 / total + 9500) % 100)};
    return bars;
}

std::optional<uint64_t> EstimateTotalMs(uint64_t nElapsedMs, uint32_t nOverallPercent)
{
    // Less than the readout's second says nothing about the time the job takes.
    if (nOverallPercent == 0 || nElapsedMs < kLeastEstimateMs)
        return std::nullopt;
    // 30000 ms elapsed at 25 percent estimates 120000 ms for the whole job.
    return static_cast<uint64_t>(static_cast<double>(nElapsedMs) * 100.0 / nOverallPercent);
}

std::optional<uint64_t> EstimateTotalMsWriting(uint64_t nEncodeMs, uint64_t nWritingMs, uint32_t nDetailedPercent)
{
    if (nDetailedPercent == 0)
        return std::nullopt;
    // The encoding time counts as already spent; only the writing time is scaled by the writing's
    // percent.
    return nEncodeMs + static_cast<uint64_t>(static_cast<double>(nWritingMs) * 100.0 / nDetailedPercent);
}

std::string FormatPercent(const JobPercent& percent)
{
    char text[32];
    // The whole part is padded to two places, so 5 percent and 7 hundredths prints " 5.07%".
    std::snprintf(text, sizeof text, "%2u.%02u%%", percent.nWhole, percent.nHundredths);
    return text;
}

std::string FormatElapsed(uint64_t nMilliseconds)
{
    // Hours are padded to two places, matching the minutes field's width.
    return FormatTime(nMilliseconds, "%2dh:%02dm:%02ds");
}

std::string FormatEstimate(uint64_t nMilliseconds)
{
    // Hours are not padded here.
    return FormatTime(nMilliseconds, "%dh:%02dm:%02ds");
}
