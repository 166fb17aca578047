/*
 * Builds the encode layout on a dialog and fills its count rows. BuildEncodeProgress creates every
 * control and returns them in EncodeProgressControls for the caller to keep. ShowJobCounts then
 * writes the job's counts into those controls.
 */
#include "encode_progress_layout.h"

#include "job_dialog_controls.h"
#include "jobdialogs/encode_dlg.h"
#include "jobdialogs/job_dialog_info.h"
#include "production/job_progress.h"
#include "ui/percent_progress_ctrl.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

EncodeProgressControls BuildEncodeProgress(QDialog* pDialog, const EncodeProgressRows& rows, bool bShutdown)
{
    EncodeProgressControls c{};
    c.pStage = MakeCtrl<QLabel>(CEncodeDlg::IDC_STAGE, rows.pszStage, pDialog);
    c.pStage->setWordWrap(true);
    c.pOverall = MakeBar(CEncodeDlg::IDC_OVERALL, pDialog);
    c.pDetailed = MakeBar(CEncodeDlg::IDC_DETAILED, pDialog);
    auto* bars = new QGridLayout;
    bars->addWidget(MakeCtrl<QLabel>(1067, "Overall progress:"), 0, 0);
    bars->addWidget(c.pOverall, 0, 1);
    bars->addWidget(MakeCtrl<QLabel>(1068, "Detailed progress:"), 1, 0);
    bars->addWidget(c.pDetailed, 1, 1);
    auto* values = new QGridLayout;
    // Times fill the left label-value pair from column 0 and counts fill the right pair from
    // column 2, three rows each.
    c.pElapsed = AddValueRow(values, 0, 0, 1188, "Time elapsed:", CEncodeDlg::IDC_ELAPSED);
    // Only this row, the size row and the initial stage text vary between the dialogs, through
    // rows.
    c.pSecondTime = AddValueRow(values, 1, 0, 1189, rows.pszSecondTime, rows.nSecondTimeId);
    c.pTotalTime = AddValueRow(values, 2, 0, 1558, "Total time:", CEncodeDlg::IDC_TOTAL_TIME);
    c.pAlbums = AddValueRow(values, 0, 2, 1192, "Total albums:", CEncodeDlg::IDC_ALBUMS);
    c.pPhotos = AddValueRow(values, 1, 2, 1196, "Total images:", CEncodeDlg::IDC_PHOTOS);
    c.pSize = AddValueRow(values, 2, 2, 1199, rows.pszSize, rows.nSizeId);
    c.pShutdown = MakeShutdownBox(bShutdown, pDialog);
    c.pCancel = MakeCtrl<QPushButton>(2, "Cancel", pDialog);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(c.pShutdown);
    bottom->addStretch();
    bottom->addWidget(c.pCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(c.pStage);
    right->addLayout(bars);
    right->addLayout(values);
    right->addStretch();
    right->addLayout(bottom);
    // The skin's banner across the top.
    auto* layout = new QVBoxLayout(pDialog);
    layout->addWidget(MakeHintPicture(pDialog), 0, Qt::AlignHCenter);
    layout->addLayout(right, 1);
    pDialog->setMinimumWidth(480);
    return c;
}

void ShowJobCounts(const EncodeProgressControls& controls, const JobDialogInfo& info)
{
    SetText(controls.pElapsed, FormatElapsed(0));
    // Negative counts show as 0.
    SetText(controls.pAlbums, std::to_string(std::max(info.nAlbums, 0)));
    SetText(controls.pPhotos, std::to_string(std::max(info.nPhotos, 0)));
    // A frame rate below 1 counts as 1, so the division is never by zero.
    const uint64_t nFps = static_cast<uint64_t>(std::max(info.nFramesPerSecond, 1));
    // The result is whole seconds in milliseconds. For example, 1000 frames at 25 fps give 40 s,
    // that is 40000 ms; 1010 frames also give 40 s, because the remainder is dropped.
    SetText(controls.pTotalTime, FormatElapsed(info.nAllFrames / nFps * 1000));
}
