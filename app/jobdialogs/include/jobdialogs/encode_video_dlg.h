// The video-file (and Blu-ray folder) job's progress dialog: the album's and the whole job's bars, the
// elapsed time, the time left and the size of the file so far. At a successful end it congratulates
// the user, tells the page that started it and closes with OK; after a failure or a cancel it closes
// with Cancel (the job has told of the failure).
#pragma once

#include "jobdialogs/encode_dlg.h"
#include "jobdialogs/job_dialog.h"
#include "jobdialogs/job_dialog_info.h"

class CJobControl;

// Posted to the page that started the job when the files are made.
constexpr UINT WM_VIDEO_FILES_MADE = 4525;

class CEncodeVideoDlg : public CJobDialog {
public:
    static constexpr int IDD = 5103;
    static constexpr int IDC_STAGE = 1066;
    static constexpr int IDC_OVERALL = 1065;
    static constexpr int IDC_DETAILED = 1069;
    static constexpr int IDC_ELAPSED = 1190;
    static constexpr int IDC_TIME_LEFT = 1191;
    static constexpr int IDC_ALBUMS = 1197;
    static constexpr int IDC_PHOTOS = 1198;
    static constexpr int IDC_FILE_SIZE = 1200;
    static constexpr int IDC_TOTAL_TIME = 1244;

    CEncodeVideoDlg(CJobControl& control, const JobDialogInfo& info, bool bBluray, QWidget* pParent = nullptr);

    // The page told at a successful end; 0: none.
    void SetNotifyPage(HWND hPage) { m_hNotifyPage = hPage; }

protected:
    void OnInitDialog() override;
    void OnMessage(CMessage& message) override;
    void OnJobThreadEnded() override { End(false); }
    void OnJobSucceeded() override;
    void timerEvent(QTimerEvent* event) override;

private:
    CJobControl& m_control;
    JobDialogInfo m_info;
    bool m_bBluray;
    HWND m_hNotifyPage = 0;
    EncodeProgressControls m_controls; // pSecondTime: the time left, pSize: the file size
    uint64_t m_nStartMs = 0;
};
