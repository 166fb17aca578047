/*
 * Shows a VCD or SVCD job's progress: a status line, one bar, a troubleshooting link, the shutdown
 * box and Cancel. Each message the job posts goes through OnMessage into the progress model
 * m_progress, and Show copies the model's view onto the controls. The view decides when the dialog
 * closes and when the written image goes to the external engine. m_bFailed, m_bClosing and
 * m_bShutdownCalled turn away later messages. Close stops the job and waits for its thread before
 * closing.
 */
#include "jobdialogs/dlg_progress.h"

#include "job_dialog_controls.h"
#include "ui/localize_dialog.h"
#include "jobdialogs/job_boxes.h"

#include "core/log.h"
#include "production/job_control.h"
#include "production/vcd_job.h"
#include "shelldialogs/web_addresses.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/link_static.h"
#include "ui/percent_progress_ctrl.h"
#include "vcdimage/image_sink.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgProgress::CDlgProgress(CJobControl& control, bool bVcd, uint64_t nProgressTotal, bool bShutdown,
                           std::string strCuePath, std::function<uint32_t()> fnTotalSectors, QWidget* pParent)
    // The shutdown follows the box as it is at the end, not the project's option: the model never does it.
    : CJobDialog(pParent), m_control(control), m_progress(bVcd, nProgressTotal, false, strCuePath),
      m_fnTotalSectors(std::move(fnTotalSectors)), m_strCuePath(std::move(strCuePath))
{
    setWindowTitle(QString::fromStdString(LoadLangString(bVcd ? IDS_VCD_CAPTION_VCD : IDS_VCD_CAPTION_SVCD)));
    m_pMessage = MakeCtrl<QLabel>(IDC_MESSAGE, this);
    m_pMessage->setWordWrap(true);
    m_pMessage->setMinimumHeight(48);
    m_pBar = MakeBar(IDC_PROGRESS, this);
    m_pHelpLink = MakeCtrl<CLinkStatic>(IDC_HELP_LINK, this);
    m_pHelpLink->setText(QString::fromStdString(LoadLangString(IDS_TROUBLE_SHOOTING)));
    m_pHelpLink->SetURL(QString::fromStdString(ReadWebAddress(kTroubleShootingAddress)));
    m_pHelpLink->SetColors(0xC80000, 0x960000, 0x00C800);
    m_pHelpLink->SetUnderline(true);
    m_pHelpLink->SetUp();
    // Stays hidden until the view sets bHelpLinkVisible.
    m_pHelpLink->hide();
    m_pShutdown = MakeShutdownBox(bShutdown, this);
    m_pCancel = MakeCtrl<QPushButton>(2, "Cancel", this);
    // Goes through the overridden reject, which asks before stopping a running job.
    connect(m_pCancel, &QPushButton::clicked, this, &CDlgProgress::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pShutdown);
    bottom->addStretch();
    bottom->addWidget(m_pCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pMessage);
    right->addWidget(m_pBar);
    right->addWidget(m_pHelpLink);
    right->addStretch();
    right->addLayout(bottom);
    // The skin's banner across the top.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHintPicture(this), 0, Qt::AlignHCenter);
    layout->addLayout(right, 1);
    setMinimumWidth(440);
    LocalizeDialog(this, IDD);
}

void CDlgProgress::OnInitDialog()
{
    // The job starts posting to this dialog from here; the base class calls OnInitDialog once, on
    // the first show.
    m_control.Begin(NotifyWindow());
}

void CDlgProgress::SetExternalImageBurn(ExternalImageBurn fnBurn)
{
    m_fnBurnImage = std::move(fnBurn);
    // An empty function tells the model that no external engine burns the image.
    m_progress.SetImageBurnedByExternalEngine(static_cast<bool>(m_fnBurnImage));
}

void CDlgProgress::SetProgressPos(int nPos)
{
    m_pBar->SetPos(nPos);
}

void CDlgProgress::SetProgressText(const std::string& strText)
{
    m_pBar->SetWindowText(strText);
}

void CDlgProgress::Show(const VcdJobView& view)
{
    SetText(m_pMessage, view.strStatus);
    m_pBar->SetPos(view.nBarPosition);
    m_pBar->SetWindowText(view.strBarText);
    m_pBar->setVisible(view.bBarVisible);
    m_pHelpLink->setVisible(view.bHelpLinkVisible);
    // Only the label changes; once the view is finished, reject closes without asking.
    if (view.bFinished)
        m_pCancel->setText("&Close");
}

void CDlgProgress::OnMessage(CMessage& message)
{
    // After an error the job has nothing more to say that the user should believe.
    if (m_bFailed || m_bClosing || m_bShutdownCalled)
        return;
    // With the box checked, the disc writer's success shuts the computer down instead of updating
    // the view. The bar hides, and m_bShutdownCalled turns every later message away.
    if (message.nMessage == WM_VCD_DAO_DONE && m_pShutdown->isChecked()) {
        m_pBar->hide();
        m_bShutdownCalled = true;
        ShutdownComputer();
        return;
    }
    m_progress.OnMessage(message.nMessage, message.wParam, message.lParam, m_fnTotalSectors ? m_fnTotalSectors() : 0);
    const VcdJobView& view = m_progress.GetView();
    // Set on every message, but once it is true the guard above returns before this line, so it
    // stays true.
    m_bFailed = message.nMessage == WM_VCD_JOB_ERROR || message.nMessage == WM_VCD_DAO_FAILED;
    Show(view);
    // Close is checked first, so a view that both closes and asks for a burn only closes.
    if (view.bCloseDialog)
        Close();
    else if (message.nMessage == WM_VCD_IMAGE_DONE && view.bBurnImage)
        BurnImage();
}

// The external engine burns on this thread, showing its progress through the dialog; its end is shown
// as the disc writer's would be.
void CDlgProgress::BurnImage()
{
    std::string strError;
    // The two callbacks move the bar and its text while the engine works.
    const bool bBurned = m_fnBurnImage(
        m_strCuePath, [this](int nPos) { SetProgressPos(nPos); },
        [this](const std::string& strText) { SetProgressText(strText); }, strError);
    if (!bBurned)
        TheLog().WriteError("The external engine could not burn %s: %s", m_strCuePath.c_str(), strError.c_str());
    // The posted end comes back through OnMessage, so with the shutdown box checked a success
    // shuts the computer down; strError travels as the message's payload.
    PostMessage(NotifyWindow(), bBurned ? WM_VCD_DAO_DONE : WM_VCD_DAO_FAILED, 0, 0, strError);
}

void CDlgProgress::OnJobThreadEnded()
{
    const VcdJobView& view = m_progress.GetView();
    // An image the external engine burns ends with the burn's own end, posted after this.
    if (m_bClosing || view.bFinished || m_bShutdownCalled || view.bBurnImage)
        return;
    // Every job posts its end; should one not, the dialog shows the error rather than wait for ever.
    m_progress.OnMessage(WM_VCD_JOB_ERROR, 0, 0, 0);
    m_bFailed = true;
    Show(m_progress.GetView());
}

void CDlgProgress::Close()
{
    m_bClosing = true;
    m_pCancel->setEnabled(false);
    // The stop flag and the cancel event together ask the job to end. The dialog closes only after
    // WaitForJob has joined the thread.
    m_control.m_bStop = 1;
    m_control.CancelEvent().Set();
    WaitForJob();
    QDialog::reject();
}

void CDlgProgress::reject()
{
    // A reject reached again while Close runs does nothing.
    if (m_bClosing)
        return;
    const VcdJobView& view = m_progress.GetView();
    // A finished job or a started shutdown closes at once; otherwise the user must answer Yes to
    // the cancel question.
    if (!view.bFinished && !m_bShutdownCalled && !AskJobQuestion(this, IDS_VCD_CANCEL_QUESTION))
        return;
    setCursor(Qt::WaitCursor);
    Close();
    unsetCursor();
}
