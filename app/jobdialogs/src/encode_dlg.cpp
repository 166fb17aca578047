/*
 * Shows a disc job's encoding and writing progress in the shared encode layout. The job's
 * messages, and the image size given through OnMkisoSize, go through the progress model
 * m_progress. Show applies the change records it returns, field by field, and a change carrying an
 * end closes the dialog through End.
 */
#include "jobdialogs/encode_dlg.h"

#include "encode_progress_layout.h"
#include "job_dialog_controls.h"
#include "ui/localize_dialog.h"
#include "jobdialogs/job_boxes.h"

#include "production/dvd_job.h"
#include "production/job_control.h"
#include "production/job_progress.h"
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
#include <utility>

namespace {

std::string Format(const char* pszFormat, uint64_t n)
{
    char text[64];
    // The pattern must expect %llu; text longer than 63 characters is cut.
    std::snprintf(text, sizeof text, pszFormat, static_cast<unsigned long long>(n));
    return text;
}

} // namespace

CEncodeDlg::CEncodeDlg(CJobControl& control, const JobDialogInfo& info, QWidget* pParent)
    : CJobDialog(pParent), m_control(control), m_info(info),
      m_controls(BuildEncodeProgress(
          this, {"Progress Message", IDC_ESTIMATED, "Time estimated:", IDC_DISC_SIZE, "Disc size:"}, info.bShutdown)),
      m_progress(control)
{
    setWindowTitle("Burning Photo Album");
    m_pShutdown = m_controls.pShutdown;
    EndWithJob(control, m_controls.pCancel);
    ShowJobCounts(m_controls, info);
    SetText(m_controls.pSize, Format("%llu MB", info.nDiscSizeMB));
    LocalizeDialog(this, IDD);
}

void CEncodeDlg::OnInitDialog()
{
    TheLog().WriteLine("EncodeDlg begin to initalize (1)...");
    // The start is recorded before the job begins, so the timer's elapsed time counts from here.
    m_progress.Start(NowMs());
    SetText(m_controls.pElapsed, FormatElapsed(0));
    startTimer(1000);
    m_control.Begin(NotifyWindow());
    m_control.m_nAllFrames = m_info.nAllFrames;
    m_control.m_nFramesDone = 0;
    TheLog().WriteLine("EncodeDlg finish to initalize.");
}

void CEncodeDlg::timerEvent(QTimerEvent*)
{
    SetText(m_controls.pElapsed, FormatElapsed(NowMs() - m_progress.GetStartMs()));
}

void CEncodeDlg::SetWriteProgress(int nPercent)
{
    m_controls.pDetailed->SetWindowText("Writing Disc,please wait...");
    m_controls.pDetailed->SetPos(nPercent);
    m_controls.pOverall->SetPos(nPercent);
}

void CEncodeDlg::SetDetailText(const std::string& strText)
{
    m_controls.pDetailed->SetWindowText(strText);
}

void CEncodeDlg::OnMkisoSize(uint64_t nSectors)
{
    // The size goes into the model as a WM_MKISO_SIZE message with the current time, as if the job
    // had posted it.
    Show(m_progress.OnMessage(WM_MKISO_SIZE, nSectors, 0, NowMs()));
}

void CEncodeDlg::OnMessage(CMessage& message)
{
    Show(m_progress.OnMessage(message.nMessage, message.wParam, message.lParam, NowMs()));
}

void CEncodeDlg::Show(const DvdJobViewChange& change)
{
    if (change.strStage)
        SetText(m_controls.pStage, *change.strStage);
    // Each bar takes only the position and text the change carries; absent values leave the bar as
    // it is.
    for (const auto& [pBar, bar] :
         {std::pair{m_controls.pDetailed, change.detailed}, {m_controls.pOverall, change.overall}}) {
        if (bar.nPosition)
            pBar->SetPos(*bar.nPosition);
        if (bar.strText)
            pBar->SetWindowText(*bar.strText);
    }
    if (change.strEstimate)
        SetText(m_controls.pSecondTime, *change.strEstimate);
    if (change.strDiscSize)
        SetText(m_controls.pSize, *change.strDiscSize);
    if (change.strErrorReport)
        ShowJobErrorReport(this, *change.strErrorReport);
    // End comes last, after every other field is shown, because it waits for the job and closes
    // the dialog.
    if (change.eEnd != DvdJobViewChange::EEnd::None)
        End(change.eEnd == DvdJobViewChange::EEnd::Succeeded);
}

void CEncodeDlg::OnJobSucceeded()
{
    // Runs from End just before the dialog accepts; with the box unchecked a success needs nothing
    // more here.
    if (m_pShutdown->isChecked())
        ShutdownComputer();
}
