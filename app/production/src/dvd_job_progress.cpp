/*
 * Turns the job's posted window messages into DvdJobViewChange records for the progress view. Each
 * change fills only the fields its message affects: stage line, detailed and overall bars,
 * estimate, disc size, error report or end. Unhandled messages and out-of-range values give an
 * empty change. Fixed-text stages come from two lookup tables that are searched before the switch.
 * The anonymous-namespace helpers build the numbered and percentage texts. CDvdJobProgress keeps
 * timing state: OnDiscSize records when writing starts and how long encoding took, and
 * OnWriteProgress estimates from both, so the size message must come first for that estimate to
 * use real values.
 */
#include "production/dvd_job_progress.h"

#include "production/disc_image_writer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_progress.h"
#include "production/starburn_engine.h"
#include "production/starburn_stages.h"

#include "burn/burn_engine.h"
#include "core/log.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "orbelle/dvd_menu.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

namespace {

constexpr UINT WM_MKISO_DLL_ERROR = 4028;

// The StarBurn engine's stage messages, shown as they stand in the stage line and over the detailed bar.
const std::map<UINT, const char*> kStarBurnStages = {
    {WM_STARBURN_CACHE_WAIT_BEGIN, "Wait cache full begin..."}, {WM_STARBURN_CACHE_WAIT_END, "Wait cache full end"},
    {WM_STARBURN_SYNC_BEGIN, "Synchronize cache begin..."},     {WM_STARBURN_SYNC_END, "Synchronize cache end"},
    {WM_STARBURN_FORMAT_PLUS_BEGIN, "Format DVD+RW begin..."},  {WM_STARBURN_FORMAT_PLUS_END, "Format DVD+RW end."},
    {WM_STARBURN_FORMAT_MINUS_BEGIN, "Format DVD-RW begin..."}, {WM_STARBURN_FORMAT_MINUS_END, "Format DVD-RW end."},
};

// Stage lines by string id.
const std::map<UINT, uint32_t> kStageTexts = {
    {WM_BURN_FORMAT_BEGIN, IDS_DVD_FORMATTING},     {WM_BURN_FORMAT_END, IDS_DVD_FORMATTED},
    {WM_BURN_WRITE_BEGIN, IDS_DVD_WRITING},         {WM_BURN_WRITE_END, IDS_DVD_BURNED},
    {WM_BURN_CANCELLED, IDS_DVD_PROCESS_CANCELLED}, {WM_IMAGE_WRITE_BEGIN, IDS_IMAGE_WRITING},
    {WM_IMAGE_WRITE_END, IDS_IMAGE_WRITTEN},        {WM_IMAGE_WRITE_CANCELLED, IDS_IMAGE_CANCELLED},
    {WM_DVD_JOB_WRITING, IDS_DVD_DISC_WRITING},
};

std::string Format(const char* pszFormat, uint64_t n)
{
    // The format must take exactly one unsigned long long; snprintf cuts longer text at 63
    // characters.
    char text[64];
    std::snprintf(text, sizeof text, pszFormat, static_cast<unsigned long long>(n));
    return text;
}

std::string NumberedText(uint32_t nId, uint64_t n)
{
    // The number fills the string's single placeholder.
    return FillPlaceholders(LoadLangString(nId), {std::to_string(n)});
}

DvdJobViewChange Stage(std::string strText)
{
    DvdJobViewChange change;
    change.strStage = std::move(strText);
    return change;
}

DvdJobViewChange StageAndDetail(const std::string& strText)
{
    DvdJobViewChange change = Stage(strText);
    change.detailed.strText = strText;
    return change;
}

DvdJobViewChange Detailed(std::optional<int> nPosition, std::optional<std::string> strText)
{
    DvdJobViewChange change;
    change.detailed = {nPosition, std::move(strText)};
    return change;
}

// Each bar's whole percent sets its position, and FormatPercent gives its text.
DvdJobViewChange Bars(const JobBars& bars)
{
    DvdJobViewChange change;
    change.detailed = {static_cast<int>(bars.detailed.nWhole), FormatPercent(bars.detailed)};
    change.overall = {static_cast<int>(bars.overall.nWhole), FormatPercent(bars.overall)};
    return change;
}

// wParam 0 and 1 are the menu music started and done, 2 is the menu done, and 3 and up count pages
// from 1: 3 gives page 1 and 5 gives page 3.
DvdJobViewChange MenuProgress(WPARAM wParam)
{
    if (wParam >= 3)
        return Stage(NumberedText(IDS_DVD_MENU_PAGE, wParam - 2));
    return Stage(LoadLangString(wParam == 0   ? IDS_DVD_MENU_MUSIC
                                : wParam == 1 ? IDS_DVD_MENU_MUSIC_DONE
                                              : IDS_DVD_MENU_DONE));
}

DvdJobViewChange ErrorReport(uint32_t nId)
{
    DvdJobViewChange change;
    change.strErrorReport = LoadLangString(nId);
    return change;
}

DvdJobViewChange CompileProgress(WPARAM wParam)
{
    // Hundredths of a percent, capped at 10000: 4567 gives "45.67%" with the bar at 45.
    const uint64_t b = std::min<uint64_t>(wParam, 10000);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d%%", static_cast<int>(b / 100), static_cast<int>(b % 100));
    return Detailed(static_cast<int>(b / 100), text);
}

DvdJobViewChange LeadOut(WPARAM wParam)
{
    static constexpr uint32_t kLeadOutTexts[] = {IDS_LEAD_OUT_WRITING, IDS_LEAD_OUT_WRITTEN, IDS_FINALIZING,
                                                 IDS_FINALIZED};
    // wParam indexes the four lead-out texts; any other value changes nothing.
    if (wParam >= std::size(kLeadOutTexts))
        return {};
    return StageAndDetail(LoadLangString(kLeadOutTexts[wParam]));
}

DvdJobViewChange StarBurnProgress(UINT nMessage, WPARAM wParam)
{
    DvdJobViewChange change = Stage(nMessage == WM_STARBURN_PROGRESS ? "Writting disc in progress..."
                                                                     : "Writting disc image file in progress...");
    // The bar is capped at 100, but the text shows the raw value. Both bars get the same percent.
    const int nPercent = static_cast<int>(std::min<WPARAM>(wParam, 100));
    const std::string strText = Format("%llu%%", wParam);
    change.detailed = {nPercent, strText};
    change.overall = {nPercent, strText};
    return change;
}

DvdJobViewChange End(DvdJobViewChange::EEnd eEnd)
{
    DvdJobViewChange change;
    change.eEnd = eEnd;
    return change;
}

} // namespace

DvdJobViewChange CDvdJobProgress::OnMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, uint64_t nNowMs)
{
    // Messages found in a table never reach the switch below.
    if (const auto stage = kStageTexts.find(nMessage); stage != kStageTexts.end())
        return Stage(LoadLangString(stage->second));
    if (const auto stage = kStarBurnStages.find(nMessage); stage != kStarBurnStages.end())
        return StageAndDetail(stage->second);
    switch (nMessage) {
    case WM_DVDMENU_ENCODE_PROGRESS: return MenuProgress(wParam);
    case WM_DVDMENU_MULTIPLEX_FAILED: return ErrorReport(IDS_MULTIPLEX_ERROR);
    case WM_MKISO_DLL_ERROR: return ErrorReport(IDS_MKISO_ERROR);
    // wParam is the zero-based album index, shown from 1.
    case WM_JOB_ALBUM: return Stage(NumberedText(IDS_VIDEO_ENCODING_ALBUM, wParam + 1));
    case WM_DVD_JOB_FOLDER: return StageAndDetail(LoadLangString(IDS_DVD_FOLDER_MAKING));
    case WM_MPEG2ENC_PROGRESS: return OnEncoderFrame(wParam, nNowMs);
    case WM_BLOCK_PROGRESS:
        // wParam is the amount done and lParam the total; a zero total is ignored. For example,
        // 512 of 2048 gives 25%. Only the bar is capped, not the text.
        if (lParam == 0)
            return {};
        {
            const uint64_t nPercent = wParam * 100 / static_cast<uint64_t>(lParam);
            return Detailed(static_cast<int>(std::min<uint64_t>(nPercent, 100)), Format("%llu%%", nPercent));
        }
    case WM_MKISO_PROGRESS:
        // Values over 100 are ignored; the text is left out, so only the bar position changes.
        if (wParam > 100)
            return {};
        return Detailed(static_cast<int>(wParam), std::nullopt);
    case WM_MKISO_SIZE: return OnDiscSize(wParam, nNowMs);
    case WM_DVD_COMPILE_PROGRESS: return CompileProgress(wParam);
    case WM_BURN_FORMAT_PROGRESS:
        // The quotient wParam / lParam is taken as the percent and capped at 100, for example 5000
        // / 100 = 50.
        if (lParam <= 0)
            return {};
        {
            const uint64_t nPercent = std::min<uint64_t>(wParam / static_cast<uint64_t>(lParam), 100);
            return Detailed(static_cast<int>(nPercent), Format("%2llu%%", nPercent));
        }
    case WM_BURN_WRITE_PROGRESS:
    case WM_IMAGE_WRITE_PROGRESS: return OnWriteProgress(wParam, lParam, nNowMs);
    case WM_BURN_FLUSH_CACHE: {
        DvdJobViewChange change = Stage(LoadLangString(IDS_DVD_FLUSH_CACHE));
        change.detailed.strText = LoadLangString(IDS_FLUSHING_CACHE);
        return change;
    }
    case WM_BURN_LEAD_OUT: return LeadOut(wParam);
    case WM_BURN_PADDING: return Stage("Padding DVD...");
    case WM_STARBURN_PROGRESS:
    case WM_STARBURN_IMAGE_PROGRESS: return StarBurnProgress(nMessage, wParam);
    case WM_DVD_JOB_ENDED:
        // wParam carries the elapsed milliseconds that DVDJobThread posted.
        TheLog().WriteFormat("Total Time: %llu ms", static_cast<unsigned long long>(wParam));
        return End(DvdJobViewChange::EEnd::Succeeded);
    case WM_DVD_JOB_FAILED: return End(DvdJobViewChange::EEnd::Failed);
    default: return {};
    }
}

DvdJobViewChange CDvdJobProgress::OnEncoderFrame(uint64_t nFrame, uint64_t nNowMs)
{
    // No change when the shared encode progress gives no bars. The estimate uses the time since
    // m_nStartMs and the overall whole percent.
    const std::optional<JobBars> bars = OnEncodeProgress(m_control, nFrame);
    if (!bars)
        return {};
    DvdJobViewChange change = Bars(*bars);
    if (const auto nTotal = EstimateTotalMs(nNowMs - m_nStartMs, bars->overall.nWhole))
        change.strEstimate = FormatEstimate(*nTotal);
    return change;
}

DvdJobViewChange CDvdJobProgress::OnDiscSize(uint64_t nSectors, uint64_t nNowMs)
{
    // The job has checked the size against the disc before it posted it.
    DvdJobViewChange change = Stage(LoadLangString(IDS_DVD_DATA_WRITING));
    // Shifting by 9 turns 2048-byte sectors into MiB: 1024000 sectors give 2000 MB.
    change.strDiscSize = Format("%llu MB", nSectors >> 9);
    m_nWritingStartMs = nNowMs;
    // The encoding time is frozen here; the write estimate adds it to the writing time.
    m_nEncodeMs = m_nWritingStartMs - m_nStartMs;
    return change;
}

DvdJobViewChange CDvdJobProgress::OnWriteProgress(WPARAM wParam, LPARAM lParam, uint64_t nNowMs)
{
    const std::optional<JobBars> bars = WritePercents(static_cast<int64_t>(wParam), lParam);
    if (!bars)
        return {};
    DvdJobViewChange change = Bars(*bars);
    // Estimated from the frozen encoding time, the time since writing started and the detailed
    // bar's whole percent.
    if (const auto nTotal = EstimateTotalMsWriting(m_nEncodeMs, nNowMs - m_nWritingStartMs, bars->detailed.nWhole))
        change.strEstimate = FormatEstimate(*nTotal);
    return change;
}
