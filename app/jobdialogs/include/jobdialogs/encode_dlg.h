// The DVD job's progress dialog: the stage text, the detailed and overall bars with their percentages,
// the elapsed and estimated times, and the project's counts. It shows what the job, its encoders, the
// menu engine and the burning engines post, lets the user cancel, and closes when the job posts its end:
// with OK after success, with Cancel after a failure or a cancel (the job has told of the failure).
#pragma once

#include "jobdialogs/job_dialog.h"
#include "jobdialogs/job_dialog_info.h"
#include "production/dvd_job_progress.h"

#include <cstdint>
#include <string>

class CJobControl;
class CPercentProgressCtrl;
class QCheckBox;
class QLabel;
class QPushButton;

// The controls of the layout the two encoding dialogs (disc and video file) share.
struct EncodeProgressControls {
    QLabel* pStage;
    CPercentProgressCtrl* pOverall;
    CPercentProgressCtrl* pDetailed;
    QLabel* pElapsed;
    QLabel* pSecondTime;
    QLabel* pTotalTime;
    QLabel* pAlbums;
    QLabel* pPhotos;
    QLabel* pSize;
    QCheckBox* pShutdown;
    QPushButton* pCancel;
};

class CEncodeDlg : public CJobDialog {
public:
    static constexpr int IDD = 146;
    static constexpr int IDC_STAGE = 1066;
    static constexpr int IDC_OVERALL = 1065;
    static constexpr int IDC_DETAILED = 1069;
    static constexpr int IDC_ELAPSED = 1190;
    static constexpr int IDC_ESTIMATED = 1191;
    static constexpr int IDC_ALBUMS = 1197;
    static constexpr int IDC_PHOTOS = 1198;
    static constexpr int IDC_DISC_SIZE = 1200;
    static constexpr int IDC_TOTAL_TIME = 1244;
    static constexpr int IDC_SHUTDOWN = 1186;
    static constexpr int IDC_HINT = 1453;

    CEncodeDlg(CJobControl& control, const JobDialogInfo& info, QWidget* pParent = nullptr);

    // The external engine's progress: both bars at the percent, the writing text over the detailed one.
    void SetWriteProgress(int nPercent);
    void SetDetailText(const std::string& strText);
    // The image's size in sectors, measured and found to fit: the writing begins.
    void OnMkisoSize(uint64_t nSectors);

protected:
    void OnInitDialog() override;
    void OnMessage(CMessage& message) override;
    void OnJobThreadEnded() override { End(false); }
    void OnJobSucceeded() override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Show(const DvdJobViewChange& change);

    CJobControl& m_control;
    JobDialogInfo m_info;
    EncodeProgressControls m_controls; // pSecondTime: the time estimated, pSize: the disc size
    CDvdJobProgress m_progress;
};
