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

namespace {

// The views' job state: a view shows what was fed to it, no job runs.
CJobControl& ViewControl()
{
    static CJobControl control;
    return control;
}

QImage HintPicture(int n)
{
    CMinorSkin skin;
    skin.LoadSkin(GetExeFolder(), "pux.xml", false);
    return CSkinHintBitmaps(&skin).GetHintBitmap(n);
}

JobDialogInfo SampleInfo()
{
    JobDialogInfo info;
    info.nAlbums = 3;
    info.nPhotos = 48;
    info.nAllFrames = 3 * 1500 + 2 * 750;
    info.nDiscSizeMB = 412;
    return info;
}

} // namespace

std::unique_ptr<QWidget> MakeEncodeDialogView(const QStringList& options)
{
    int nFeed = 40;
    bool bOk = true;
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
    control.m_nStageTotal = 1500;
    // The job's albums one after the other until the fed share of the encoding is done.
    const uint64_t nTarget = info.nAllFrames * static_cast<uint64_t>(nFeed) / 100;
    for (int nAlbum = 0;; ++nAlbum) {
        ui::SendMessage(dialog.get(), WM_DVD_JOB_ALBUM, static_cast<WPARAM>(nAlbum), 0);
        control.m_nHighestFrame = 0;
        const uint64_t nFrame = std::min<uint64_t>(nTarget - control.m_nFramesDone, 1500);
        if (nFrame > 0)
            ui::SendMessage(dialog.get(), WM_MPEG2ENC_PROGRESS, nFrame, 0);
        if (nFrame < 1500 || control.m_nFramesDone + 1500 >= nTarget)
            break;
        control.m_nFramesDone += 1500;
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
    control.m_nStageTotal = 1500;
    control.m_nFramesDone = 1500;
    ui::SendMessage(dialog.get(), WM_VIDEO_JOB_ALBUM, 1, 0);
    ui::SendMessage(dialog.get(), WM_VIDEO_JOB_PROGRESS, 600, 2345678);
    return dialog;
}

std::unique_ptr<QWidget> MakeWebAlbumDialogView()
{
    auto dialog = std::make_unique<CWebAlbumDlg>(ViewControl(), 3, [] { return std::string(); });
    dialog->SetHintPicture(HintPicture(10));
    ui::SendMessage(dialog.get(), WM_WEBALBUM_JOB_ALBUM, 1, 0);
    ui::SendMessage(dialog.get(), WM_WEBALBUM_PROGRESS, 55, 0);
    return dialog;
}

std::unique_ptr<QWidget> MakeEraseDialogView()
{
    return std::make_unique<CEraseDiscDlg>(nullptr);
}
