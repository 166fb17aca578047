/*
 * Shows the progress of a disc job while it encodes the albums and menu, makes the folder or image
 * and burns the disc. The constructor builds the controls and fills in the fixed figures: albums,
 * photos, disc size and total play time. OnInitDialog starts a one-second elapsed clock and passes
 * the job control the window that its posted messages reach. OnMessage turns each message into the
 * stage line, the two bars and the time estimate. WM_DVD_JOB_ENDED or WM_DVD_JOB_FAILED ends the
 * dialog, and OnJobSucceeded shuts the computer down if its box is checked.
 */
#include "jobdialogs/encode_dlg.h"

#include "encode_progress_layout.h"
#include "job_dialog_controls.h"
#include "ui/localize_dialog.h"
#include "jobdialogs/job_boxes.h"

#include "burn/burn_engine.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "orbelle/dvd_menu.h"
#include "production/disc_image_writer.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_progress.h"
#include "production/starburn_engine.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/percent_progress_ctrl.h"

#include "core/log.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kElapsedTimer = 2346;
constexpr UINT WM_BLOCK_PERCENT = 2924;
constexpr UINT WM_MKISO_DLL_ERROR = 4028;

// The StarBurn engine's stage messages, shown as they stand in the stage line and over the detailed bar.
const std::map<UINT, const char*> kStarBurnStages = {
    {6024, "Wait cache full begin..."}, {6025, "Wait cache full end"},    {6026, "Synchronize cache begin..."},
    {6027, "Synchronize cache end"},    {6028, "Format DVD+RW begin..."}, {6029, "Format DVD+RW end."},
    {6030, "Format DVD-RW begin..."},   {6031, "Format DVD-RW end."},
};

// Stage lines by string id.
const std::map<UINT, uint32_t> kStageTexts = {
    {WM_BURN_FORMAT_BEGIN, IDS_DVD_FORMATTING},     {WM_BURN_FORMAT_END, IDS_DVD_FORMATTED},
    {WM_BURN_WRITE_BEGIN, IDS_DVD_WRITING},         {WM_BURN_WRITE_END, IDS_DVD_BURNED},
    {WM_BURN_CANCELLED, IDS_DVD_PROCESS_CANCELLED}, {WM_IMAGE_WRITE_BEGIN, IDS_IMAGE_WRITING},
    {WM_IMAGE_WRITE_END, IDS_IMAGE_WRITTEN},        {WM_IMAGE_WRITE_CANCELLED, IDS_IMAGE_CANCELLED},
    {WM_DVD_JOB_WRITING, IDS_DVD_DISC_WRITING},
};

// The format must take exactly one unsigned long long, and the result is cut to 63 characters; for
// example, Format("%llu MB", 4300) gives "4300 MB".
std::string Format(const char* pszFormat, uint64_t n)
{
    char text[64];
    std::snprintf(text, sizeof text, pszFormat, static_cast<unsigned long long>(n));
    return text;
}

// Loads the localized string and fills its placeholder with the number in decimal.
std::string NumberedText(uint32_t nId, uint64_t n)
{
    return FillPlaceholders(LoadLangString(nId), {std::to_string(n)});
}

} // namespace

// m_nStartMs is set here so the elapsed text is valid before the job starts, then set again in
// OnInitDialog.
CEncodeDlg::CEncodeDlg(CJobControl& control, const JobDialogInfo& info, QWidget* pParent)
    : CJobDialog(pParent), m_control(control), m_info(info), m_nStartMs(NowMs())
{
    setWindowTitle("Burning Photo Album");
    const EncodeProgressControls c = BuildEncodeProgress(
        this, {"Progress Message", IDC_ESTIMATED, "Time estimated:", IDC_DISC_SIZE, "Disc size:"}, info.bShutdown);
    m_pStage = c.pStage;
    m_pOverall = c.pOverall;
    m_pDetailed = c.pDetailed;
    m_pElapsed = c.pElapsed;
    m_pEstimated = c.pSecondTime;
    QLabel* pTotalTime = c.pTotalTime;
    QLabel* pAlbums = c.pAlbums;
    QLabel* pPhotos = c.pPhotos;
    m_pDiscSize = c.pSize;
    m_pShutdown = c.pShutdown;
    m_pCancel = c.pCancel;
    connect(m_pCancel, &QPushButton::clicked, this, &CEncodeDlg::reject);
    EndWithJob(control, m_pCancel);

    SetText(m_pElapsed, FormatElapsed(0));
    // Negative counts pass through std::max before the unsigned cast, so they show as 0.
    SetText(pAlbums, Format("%llu", static_cast<uint64_t>(std::max(info.nAlbums, 0))));
    SetText(pPhotos, Format("%llu", static_cast<uint64_t>(std::max(info.nPhotos, 0))));
    SetText(m_pDiscSize, Format("%llu MB", info.nDiscSizeMB));
    // The rate is kept at least 1 so a zero rate cannot divide by zero. Seconds are whole before
    // the multiply: 9010 frames at 30 fps gives 300000 ms.
    const int nFps = std::max(info.nFramesPerSecond, 1);
    SetText(pTotalTime, FormatElapsed(info.nAllFrames / static_cast<uint64_t>(nFps) * 1000));
    LocalizeDialog(this, IDD);
}

void CEncodeDlg::OnInitDialog()
{
    TheLog().WriteLine("EncodeDlg begin to initalize (1)...");
    m_nStartMs = NowMs();
    SetText(m_pElapsed, FormatElapsed(0));
    // Each tick reaches timerEvent, which redraws the elapsed time.
    startTimer(1000);
    // Begin gives the job the window for its progress messages; the control's frame totals are
    // then reset to the whole job with nothing done.
    m_control.Begin(NotifyWindow());
    m_control.m_nAllFrames = m_info.nAllFrames;
    m_control.m_nFramesDone = 0;
    TheLog().WriteLine("EncodeDlg finish to initalize.");
}

void CEncodeDlg::timerEvent(QTimerEvent*)
{
    SetText(m_pElapsed, FormatElapsed(NowMs() - m_nStartMs));
}

void CEncodeDlg::SetStage(const std::string& strText)
{
    SetText(m_pStage, strText);
}

// For stages whose detailed bar shows the same text as the stage line.
void CEncodeDlg::SetStageAndDetail(const std::string& strText)
{
    SetStage(strText);
    m_pDetailed->SetWindowText(strText);
}

void CEncodeDlg::ShowBars(const JobBars& bars)
{
    m_pDetailed->SetPos(static_cast<int>(bars.detailed.nWhole));
    m_pDetailed->SetWindowText(FormatPercent(bars.detailed));
    m_pOverall->SetPos(static_cast<int>(bars.overall.nWhole));
    m_pOverall->SetWindowText(FormatPercent(bars.overall));
}

void CEncodeDlg::ShowEstimate(uint64_t nTotalMs)
{
    SetText(m_pEstimated, FormatEstimate(nTotalMs));
}

void CEncodeDlg::SetWriteProgress(int nPercent)
{
    m_pDetailed->SetWindowText("Writing Disc,please wait...");
    m_pDetailed->SetPos(nPercent);
    m_pOverall->SetPos(nPercent);
}

void CEncodeDlg::SetDetailText(const std::string& strText)
{
    m_pDetailed->SetWindowText(strText);
}

// The sector count is divided by 512, which is one MB of 2048-byte sectors; for example, 2,000,000
// sectors show as 3906 MB.
void CEncodeDlg::OnMkisoSize(uint64_t nSectors)
{
    // The job has checked the size against the disc before it posted it.
    SetText(m_pDiscSize, Format("%llu MB", nSectors >> 9));
    // The writing clock starts here, and the encoding time so far is kept so the writing estimate
    // can add it.
    m_nWritingStartMs = NowMs();
    m_nEncodeMs = m_nWritingStartMs - m_nStartMs;
    SetStage(LoadLangString(IDS_DVD_DATA_WRITING));
}

void CEncodeDlg::OnWriteProgress(WPARAM wParam, LPARAM lParam)
{
    // Progress that WritePercents cannot turn into bars leaves the current bars and estimate as
    // they are.
    const std::optional<JobBars> bars = WritePercents(static_cast<int64_t>(wParam), lParam);
    if (!bars)
        return;
    ShowBars(*bars);
    if (const auto nTotal = EstimateTotalMsWriting(m_nEncodeMs, NowMs() - m_nWritingStartMs, bars->detailed.nWhole))
        ShowEstimate(*nTotal);
}

void CEncodeDlg::OnMessage(CMessage& message)
{
    const WPARAM wParam = message.wParam;
    const LPARAM lParam = message.lParam;
    // A message found in either table only sets the stage text and returns before the switch.
    if (const auto stage = kStageTexts.find(message.nMessage); stage != kStageTexts.end()) {
        SetStage(LoadLangString(stage->second));
        return;
    }
    if (const auto stage = kStarBurnStages.find(message.nMessage); stage != kStarBurnStages.end()) {
        SetStageAndDetail(stage->second);
        return;
    }
    switch (message.nMessage) {
    case WM_DVDMENU_ENCODE_PROGRESS:
        // wParam 0 and 1 are the menu music stages and 2 is menu done; from 3 on it is a page
        // numbered from 1, so 3 shows page 1.
        if (wParam >= 3)
            SetStage(NumberedText(IDS_DVD_MENU_PAGE, wParam - 2));
        else
            SetStage(LoadLangString(wParam == 0   ? IDS_DVD_MENU_MUSIC
                                    : wParam == 1 ? IDS_DVD_MENU_MUSIC_DONE
                                                  : IDS_DVD_MENU_DONE));
        break;
    case WM_DVDMENU_MULTIPLEX_FAILED: ShowJobErrorReport(this, LoadLangString(IDS_MULTIPLEX_ERROR)); break;
    case WM_MKISO_DLL_ERROR: ShowJobErrorReport(this, LoadLangString(IDS_MKISO_ERROR)); break;
    // wParam counts albums from 0, and the text counts them from 1.
    case WM_DVD_JOB_ALBUM: SetStage(NumberedText(IDS_VIDEO_ENCODING_ALBUM, wParam + 1)); break;
    case WM_DVD_JOB_FOLDER: SetStageAndDetail(LoadLangString(IDS_DVD_FOLDER_MAKING)); break;
    case WM_MPEG2ENC_PROGRESS:
        if (const std::optional<JobBars> bars = OnEncodeProgress(m_control, wParam)) {
            ShowBars(*bars);
            // The estimate comes from the time since the start and the overall percent.
            if (const auto nTotal = EstimateTotalMs(NowMs() - m_nStartMs, bars->overall.nWhole))
                ShowEstimate(*nTotal);
        }
        break;
    case WM_BLOCK_PERCENT:
        // A zero total is skipped so nothing divides by zero. For example, 50 of 200 gives 25. The
        // bar is capped at 100, but the text shows the uncapped value.
        if (lParam != 0) {
            const uint64_t nPercent = wParam * 100 / static_cast<uint64_t>(lParam);
            m_pDetailed->SetPos(static_cast<int>(std::min<uint64_t>(nPercent, 100)));
            m_pDetailed->SetWindowText(Format("%llu%%", nPercent));
        }
        break;
    case WM_MKISO_PROGRESS:
        // Values over 100 are ignored.
        if (wParam <= 100)
            m_pDetailed->SetPos(static_cast<int>(wParam));
        break;
    case WM_MKISO_SIZE: OnMkisoSize(wParam); break;
    case WM_DVD_COMPILE_PROGRESS: {
        // The value is in hundredths of a percent, capped at 10000; for example, 4567 gives a bar
        // of 45 and "45.67%".
        const uint64_t b = std::min<uint64_t>(wParam, 10000);
        m_pDetailed->SetPos(static_cast<int>(b / 100));
        char text[32];
        std::snprintf(text, sizeof text, "%d.%02d%%", static_cast<int>(b / 100), static_cast<int>(b % 100));
        m_pDetailed->SetWindowText(text);
        break;
    }
    case WM_BURN_FORMAT_PROGRESS:
        // A total that is not positive is skipped, and the quotient is capped at 100.
        if (lParam > 0) {
            const uint64_t nPercent = std::min<uint64_t>(wParam / static_cast<uint64_t>(lParam), 100);
            m_pDetailed->SetPos(static_cast<int>(nPercent));
            m_pDetailed->SetWindowText(Format("%2llu%%", nPercent));
        }
        break;
    case WM_BURN_WRITE_PROGRESS:
    case WM_IMAGE_WRITE_PROGRESS: OnWriteProgress(wParam, lParam); break;
    case WM_BURN_FLUSH_CACHE:
        SetStage(LoadLangString(IDS_DVD_FLUSH_CACHE));
        m_pDetailed->SetWindowText(LoadLangString(IDS_FLUSHING_CACHE));
        break;
    case WM_BURN_LEAD_OUT: {
        static constexpr uint32_t kLeadOutTexts[] = {IDS_LEAD_OUT_WRITING, IDS_LEAD_OUT_WRITTEN, IDS_FINALIZING,
                                                     IDS_FINALIZED};
        // wParam picks one of the four lead-out stages, 0 to 3; other values are ignored.
        if (wParam < std::size(kLeadOutTexts))
            SetStageAndDetail(LoadLangString(kLeadOutTexts[wParam]));
        break;
    }
    case WM_BURN_PADDING: SetStage("Padding DVD..."); break;
    case WM_STARBURN_PROGRESS:
    case WM_STARBURN_IMAGE_PROGRESS: {
        SetStage(message.nMessage == WM_STARBURN_PROGRESS ? "Writting disc in progress..."
                                                          : "Writting disc image file in progress...");
        // The bars are capped at 100, while the text shows wParam as it came.
        const int nPercent = static_cast<int>(std::min<WPARAM>(wParam, 100));
        const std::string strText = Format("%llu%%", wParam);
        m_pDetailed->SetPos(nPercent);
        m_pDetailed->SetWindowText(strText);
        m_pOverall->SetPos(nPercent);
        m_pOverall->SetWindowText(strText);
        break;
    }
    case WM_DVD_JOB_ENDED:
        // wParam carries the job's total time in milliseconds, which is only logged.
        TheLog().WriteFormat("Total Time: %llu ms", static_cast<unsigned long long>(wParam));
        End(true);
        break;
    case WM_DVD_JOB_FAILED: End(false); break;
    default: break;
    }
}

void CEncodeDlg::OnJobSucceeded()
{
    // Runs only on success, and only when the user checked the box.
    if (m_pShutdown->isChecked())
        ShutdownComputer();
}
