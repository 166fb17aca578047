/*
 * Builds the production job dialogs as standalone widgets and feeds them the messages their jobs
 * send, so each shows a mid-job state without any job running. All of them share one static
 * CJobControl, whose frame counters the views set directly between messages. The encode view walks
 * the sample job's stages up to a requested share of its frames. The other views send a short
 * fixed sequence.
 */
#include "job_dialogs_view.h"

#include "jobdialogs/dlg_progress.h"
#include "jobdialogs/encode_dlg.h"
#include "jobdialogs/encode_video_dlg.h"
#include "jobdialogs/erase_disc_dlg.h"
#include "jobdialogs/web_album_dlg.h"

#include "mostrum/mpeg_encoder.h"
#include "orbelle/dvd_menu.h"
#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/vcd_job.h"
#include "production/video_job.h"
#include "production/web_album_generator.h"
#include "production/web_album_job.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"
#include "ui/shared_utils.h"
#include "ui/skin_hint_bitmaps.h"

#include <stdexcept>
#include <vector>

namespace {

// The views' job state: a view shows what was fed to it, no job runs.
CJobControl& ViewControl()
{
    // Static, so each dialog's reference to the control stays valid after the factory returns.
    static CJobControl control;
    return control;
}

QImage HintPicture(int n)
{
    // A skin is loaded on each call and destroyed on return, so the picture leaves it as a QImage
    // value.
    CMinorSkin skin;
    skin.LoadSkin(GetExeFolder(), "pux.xml", false);
    return CSkinHintBitmaps(&skin).GetHintBitmap(n);
}

// The sample job: three albums of 1500 frames, then a menu of two pages of 750 frames.
constexpr uint64_t kAlbumFrames = 1500;
constexpr int kAlbums = 3;
constexpr uint64_t kMenuPageFrames = 750;
constexpr int kMenuPages = 2;

JobDialogInfo SampleInfo()
{
    JobDialogInfo info;
    info.nAlbums = kAlbums;
    info.nPhotos = 48;
    // 3 × 1500 + 2 × 750 = 6000 frames.
    info.nAllFrames = kAlbums * kAlbumFrames + kMenuPages * kMenuPageFrames;
    info.nDiscSizeMB = 412;
    return info;
}

} // namespace

std::unique_ptr<QWidget> MakeEncodeDialogView(const QStringList& options)
{
    int nFeed = 40;
    bool bOk = true;
    // Without options the feed is 40 per cent. Any other option, or a value that is not a number,
    // fails the check below with exit status 2.
    if (options.size() == 2 && options[0] == "--feed")
        nFeed = options[1].toInt(&bOk);
    else if (!options.isEmpty())
        bOk = false;
    if (!bOk || nFeed < 0 || nFeed > 100)
        throw std::invalid_argument("encode-dialog takes --feed N, N from 0 to 100");
    CJobControl& control = ViewControl();
    const JobDialogInfo info = SampleInfo();
    auto dialog = std::make_unique<CEncodeDlg>(control, info);
    dialog->SetHintPicture(HintPicture(10));
    control.m_nAllFrames = info.nAllFrames;
    // The job's stages one after the other, the albums and then the menu pages, until the fed share of
    // the encoding is done.
    struct Stage {
        UINT nMessage;
        WPARAM wParam;
        uint64_t nFrames;
    };
    std::vector<Stage> stages;
    for (int nAlbum = 0; nAlbum < kAlbums; ++nAlbum)
        stages.push_back({WM_JOB_ALBUM, WPARAM(nAlbum), kAlbumFrames});
    // The menu pages carry wParam 3 and 4, after the albums' 0 to 2.
    for (int nPage = 0; nPage < kMenuPages; ++nPage)
        stages.push_back({WM_DVDMENU_ENCODE_PROGRESS, WPARAM(3 + nPage), kMenuPageFrames});
    // With the default 40, the target is 6000 × 40 / 100 = 2400 frames.
    const uint64_t nTarget = info.nAllFrames * static_cast<uint64_t>(nFeed) / 100;
    for (const Stage& stage : stages) {
        ui::SendMessage(dialog.get(), stage.nMessage, stage.wParam, 0);
        // Each stage resets the per-stage counters before its progress message, as a new stage of
        // a real job would.
        control.m_nStageTotal = stage.nFrames;
        control.m_nHighestFrame = 0;
        // Trace with the counter at 0 and a target of 2400. Album 0 sends 1500 frames; 1500 <
        // 2400, so the done count becomes 1500. Album 1 sends min(900, 1500) = 900; 1500 + 1500 ≥
        // 2400, so the loop stops. The done count is raised only while it stays below the target,
        // so the subtraction cannot wrap. With feed 0 no progress is sent at all.
        const uint64_t nFrame = std::min(nTarget - control.m_nFramesDone, stage.nFrames);
        if (nFrame > 0)
            ui::SendMessage(dialog.get(), WM_MPEG2ENC_PROGRESS, nFrame, 0);
        if (control.m_nFramesDone + stage.nFrames >= nTarget)
            break;
        control.m_nFramesDone += stage.nFrames;
    }
    return dialog;
}

std::unique_ptr<QWidget> MakeVcdDialogView()
{
    auto dialog = std::make_unique<CDlgProgress>(ViewControl(), true, 96, false, "/home/user/disc/videocd.cue");
    dialog->SetHintPicture(HintPicture(10));
    ui::SendMessage(dialog.get(), WM_VCD_JOB_STATUS, 57410, 2);
    for (int i = 0; i < 40; ++i)
        ui::SendMessage(dialog.get(), WM_MPEG2ENC_PROGRESS, 0, 0);
    return dialog;
}

std::unique_ptr<QWidget> MakeVideoDialogView()
{
    CJobControl& control = ViewControl();
    const JobDialogInfo info = SampleInfo();
    auto dialog = std::make_unique<CEncodeVideoDlg>(control, info, false);
    dialog->SetHintPicture(HintPicture(12));
    control.m_nAllFrames = info.nAllFrames;
    // Shows the start of the second album: one album's frames are done, matching the WM_JOB_ALBUM
    // with 1 below.
    control.m_nStageTotal = kAlbumFrames;
    control.m_nFramesDone = kAlbumFrames;
    ui::SendMessage(dialog.get(), WM_JOB_ALBUM, 1, 0);
    ui::SendMessage(dialog.get(), WM_VIDEO_JOB_PROGRESS, 600, 2345678);
    return dialog;
}

std::unique_ptr<QWidget> MakeWebAlbumDialogView()
{
    auto dialog = std::make_unique<CWebAlbumDlg>(ViewControl(), 3, [] { return std::string(); });
    dialog->SetHintPicture(HintPicture(10));
    ui::SendMessage(dialog.get(), WM_JOB_ALBUM, 1, 0);
    ui::SendMessage(dialog.get(), WM_WEBALBUM_PROGRESS, 55, 0);
    return dialog;
}

std::unique_ptr<QWidget> MakeEraseDialogView()
{
    // Built without a parent, and no messages are sent to it.
    return std::make_unique<CEraseDiscDlg>(nullptr);
}
