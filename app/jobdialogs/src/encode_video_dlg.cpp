/*
 * Shows a video file or Blu-ray folder job's progress in the shared encode layout, reading the
 * job's messages directly. Album and progress messages update the stage, the bars, the time left
 * and the file size. WM_VIDEO_JOB_END ends the dialog through End. On success, OnJobSucceeded
 * either shuts the computer down or tells the user and the notify page.
 */
#include "jobdialogs/encode_video_dlg.h"

#include "encode_progress_layout.h"
#include "job_dialog_controls.h"
#include "ui/localize_dialog.h"
#include "jobdialogs/job_boxes.h"

#include "production/job_control.h"
#include "production/video_job.h"
#include "production/video_job_progress.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/percent_progress_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CEncodeVideoDlg::CEncodeVideoDlg(CJobControl& control, const JobDialogInfo& info, bool bBluray, QWidget* pParent)
    : CJobDialog(pParent), m_control(control), m_info(info), m_bBluray(bBluray),
      m_controls(
          BuildEncodeProgress(this, {"", IDC_TIME_LEFT, "Time left:", IDC_FILE_SIZE, "File size:"}, info.bShutdown)),
      m_nStartMs(NowMs())
{
    setWindowTitle("Encoding Photo Album");
    m_pShutdown = m_controls.pShutdown;
    EndWithJob(control, m_controls.pCancel);
    ShowJobCounts(m_controls, info);
    LocalizeDialog(this, IDD);
}

void CEncodeVideoDlg::OnInitDialog()
{
    // The start is taken again at the first show, so time before showing does not count.
    m_nStartMs = NowMs();
    SetText(m_controls.pElapsed, FormatElapsed(0));
    startTimer(1000);
    m_control.Begin(NotifyWindow());
}

void CEncodeVideoDlg::timerEvent(QTimerEvent*)
{
    SetText(m_controls.pElapsed, FormatElapsed(NowMs() - m_nStartMs));
}

void CEncodeVideoDlg::OnMessage(CMessage& message)
{
    switch (message.nMessage) {
    case WM_JOB_ALBUM:
        SetText(m_controls.pStage,
                FillPlaceholders(LoadLangString(IDS_VIDEO_ENCODING_ALBUM), {std::to_string(message.wParam + 1)}));
        break;
    case WM_VIDEO_JOB_PROGRESS: {
        const std::optional<VideoJobProgressView> view = GetVideoJobProgress(
            message.wParam, static_cast<uint64_t>(std::max<LPARAM>(message.lParam, 0)), m_control.m_nStageTotal.load(),
            m_control.m_nFramesDone.load(), m_control.m_nAllFrames.load(), NowMs() - m_nStartMs);
        // Without a view, the bars and texts stay as they were.
        if (!view)
            break;
        m_controls.pDetailed->SetPos(static_cast<int>(view->bars.detailed.nWhole));
        m_controls.pDetailed->SetWindowText(FormatPercent(view->bars.detailed));
        m_controls.pOverall->SetPos(static_cast<int>(view->bars.overall.nWhole));
        m_controls.pOverall->SetWindowText(FormatPercent(view->bars.overall));
        // An empty time left keeps the last estimate on screen.
        if (!view->strTimeLeft.empty())
            SetText(m_controls.pSecondTime, view->strTimeLeft);
        SetText(m_controls.pSize, view->strFileSize);
        break;
    }
    // Only wParam 1 counts as success; any other value stops the job and rejects.
    case WM_VIDEO_JOB_END: End(message.wParam == 1); break;
    default: break;
    }
}

void CEncodeVideoDlg::OnJobSucceeded()
{
    // A checked shutdown skips both the done box and the notify page.
    if (m_pShutdown->isChecked()) {
        ShutdownComputer();
        return;
    }
    ShowJobBox(this, QuestionById(m_bBluray ? IDS_BLURAY_FOLDER_DONE : IDS_VIDEO_FILES_DONE, EBoxIcon::Information,
                                  EBoxButtons::Ok));
    if (m_hNotifyPage != 0)
        PostMessage(m_hNotifyPage, WM_VIDEO_FILES_MADE, 0, 0);
}
