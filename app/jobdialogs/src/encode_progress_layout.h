// The layout the two encoding dialogs (disc and video file) share under the skin's banner: the stage
// text, the overall and detailed bars, the time and count rows, the shutdown box and Cancel. They
// differ only in the second time row and the size row.
#pragma once

struct JobDialogInfo;
class CPercentProgressCtrl;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;

struct EncodeProgressRows {
    const char* pszStage; // the stage text until the job sets one
    int nSecondTimeId;    // the value of "Time estimated:" or "Time left:"
    const char* pszSecondTime;
    int nSizeId; // the value of "Disc size:" or "File size:"
    const char* pszSize;
};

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

EncodeProgressControls BuildEncodeProgress(QDialog* pDialog, const EncodeProgressRows& rows, bool bShutdown);
// The rows both dialogs fill from the job's counts before it starts: the elapsed time (0), the albums,
// the photos and the slideshows' length.
void ShowJobCounts(const EncodeProgressControls& controls, const JobDialogInfo& info);
