// The VCD and SVCD job's progress dialog: a status line and one bar, as the progress model gives them
// for each message the job, its encoders and the image writer post. Cancel asks while the job runs;
// once an end is shown the button reads "Close". An early end (a cancel, or a layout that ends the job,
// as when the image would not fit) closes the dialog at once; an error, as from an SVCD layout that
// stopped, keeps it open with its text. No success is shown after a failure.
#pragma once

#include "jobdialogs/job_dialog.h"

#include "production/vcd_job_progress.h"

#include <functional>
#include <string>

class CJobControl;
class CLinkStatic;
class CPercentProgressCtrl;
class QLabel;
class QPushButton;

// Burns the written image the cue sheet names with the external engine, the bar's position and text
// going to the dialog. False, with the reason, when the burn failed.
using ExternalImageBurn =
    std::function<bool(const std::string& strCuePath, const std::function<void(int)>& fnSetPos,
                       const std::function<void(const std::string&)>& fnSetText, std::string& strError)>;

class CDlgProgress : public CJobDialog {
public:
    static constexpr int IDD = 217;
    static constexpr int IDC_MESSAGE = 1263;
    static constexpr int IDC_PROGRESS = 1264;
    static constexpr int IDC_HELP_LINK = 1342;

    // nProgressTotal: the encoders' total (two stills a photo on a VCD; the frames and two a menu page on
    // an SVCD). fnTotalSectors gives the image's size once it is laid out.
    CDlgProgress(CJobControl& control, bool bVcd, uint64_t nProgressTotal, bool bShutdown, std::string strCuePath,
                 std::function<uint32_t()> fnTotalSectors = {}, QWidget* pParent = nullptr);

    // With the external engine in use it burns the image once the job has written it.
    void SetExternalImageBurn(ExternalImageBurn fnBurn);
    // The job burns the image it writes onto the disc in the recorder.
    void SetImageBurnedByJob() { m_progress.SetImageBurnedByJob(true); }
    // The external engine's progress while it burns the image.
    void SetProgressPos(int nPos);
    void SetProgressText(const std::string& strText);
    bool IsFinished() const { return m_progress.GetView().bFinished; }

    // Cancel (the button, Escape, closing the window): asks while the job runs, then stops it.
    void reject() override;

protected:
    void OnInitDialog() override;
    void OnMessage(CMessage& message) override;
    void OnJobThreadEnded() override;

private:
    void Show(const VcdJobView& view);
    void Close();
    void BurnImage();

    CJobControl& m_control;
    CVcdJobProgress m_progress;
    std::function<uint32_t()> m_fnTotalSectors;
    ExternalImageBurn m_fnBurnImage;
    std::string m_strCuePath;
    QLabel* m_pMessage;
    CPercentProgressCtrl* m_pBar;
    CLinkStatic* m_pHelpLink;
    QPushButton* m_pCancel;
    bool m_bFailed = false; // an error is shown: no later message may congratulate
    bool m_bClosing = false;
    bool m_bShutdownCalled = false; // the disc is made and the computer goes off
};
