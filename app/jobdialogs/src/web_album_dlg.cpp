/*
 * Progress dialog for making a web album: a message line, a percent bar and Cancel, under the
 * skin's hint picture. OnInitDialog starts the job control with this dialog's notify window. The
 * job's messages then drive it: the album being made, the bar's position, and the end, which
 * counts as success only when wParam is 1. On success it shows a done box and posts the index
 * page's path to the owner view.
 */
#include "jobdialogs/web_album_dlg.h"

#include "job_dialog_controls.h"
#include "ui/localize_dialog.h"
#include "jobdialogs/job_boxes.h"

#include "production/job_control.h"
#include "production/web_album_job.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/percent_progress_ctrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CWebAlbumDlg::CWebAlbumDlg(CJobControl& control, int nAlbumCount, std::function<std::string()> fnIndexPath,
                           QWidget* pParent)
    : CJobDialog(pParent), m_control(control), m_nAlbumCount(nAlbumCount), m_fnIndexPath(std::move(fnIndexPath))
{
    setWindowTitle("Create Web Album");
    m_pMessage = MakeCtrl<QLabel>(IDC_MESSAGE, this);
    m_pMessage->setWordWrap(true);
    m_pMessage->setMinimumHeight(32);
    m_pBar = MakeBar(IDC_PROGRESS, this);
    m_pCancel = MakeCtrl<QPushButton>(2, "Cancel", this);
    EndWithJob(control, m_pCancel);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_pCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pMessage);
    right->addWidget(m_pBar);
    right->addStretch();
    right->addLayout(bottom);
    // The skin's banner across the top.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHintPicture(this), 0, Qt::AlignHCenter);
    layout->addLayout(right, 1);
    setMinimumWidth(400);
    LocalizeDialog(this, IDD);
}

void CWebAlbumDlg::OnInitDialog()
{
    m_control.Begin(NotifyWindow());
}

void CWebAlbumDlg::OnMessage(CMessage& message)
{
    switch (message.nMessage) {
    case WM_JOB_ALBUM:
        // wParam is zero-based, so the first of 3 albums reads 1 and 3.
        SetText(m_pMessage, FillPlaceholders(LoadLangString(IDS_WEBALBUM_CREATING),
                                             {std::to_string(message.wParam + 1), std::to_string(m_nAlbumCount)}));
        break;
    // Capped at 100 for the bar; WPARAM is unsigned, so nothing below 0 arrives.
    case WM_WEBALBUM_PROGRESS: m_pBar->SetPos(static_cast<int>(std::min<WPARAM>(message.wParam, 100))); break;
    case WM_WEBALBUM_JOB_END: End(message.wParam == 1); break;
    default: break;
    }
}

void CWebAlbumDlg::OnJobSucceeded()
{
    ShowJobBox(this, QuestionById(IDS_WEBALBUM_DONE, EBoxIcon::Information, EBoxButtons::Ok));
    // The index path is asked for only now, after the job ran; with no owner view nothing is
    // posted.
    if (m_hOwnerView != 0)
        PostMessage(m_hOwnerView, WM_WEBALBUM_OPEN_INDEX, 0, 0, m_fnIndexPath ? m_fnIndexPath() : std::string());
}
