// The layout the two encoding dialogs (disc and video file) share under the skin's banner: the stage
// text, the overall and detailed bars, the time and count rows, the shutdown box and Cancel. They
// differ only in the second time row and the size row.
#pragma once

#include "jobdialogs/encode_dlg.h"

struct JobDialogInfo;
class QDialog;

struct EncodeProgressRows {
    const char* pszStage; // the stage text until the job sets one
    int nSecondTimeId;    // the value of "Time estimated:" or "Time left:"
    const char* pszSecondTime;
    int nSizeId; // the value of "Disc size:" or "File size:"
    const char* pszSize;
};

EncodeProgressControls BuildEncodeProgress(QDialog* pDialog, const EncodeProgressRows& rows, bool bShutdown);
// The rows both dialogs fill from the job's counts before it starts: the elapsed time (0), the albums,
// the photos and the slideshows' length.
void ShowJobCounts(const EncodeProgressControls& controls, const JobDialogInfo& info);
