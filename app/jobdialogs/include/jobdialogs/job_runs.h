// Each output job run in its dialog, modally: the dialog, the prompter it asks through and the job core
// put together. The burn view decides which job runs and with what; these only run it. Each returns
// QDialog::Accepted after success, QDialog::Rejected after a failure or a cancel.
#pragma once

#include "jobdialogs/dlg_progress.h"
#include "jobdialogs/job_dialog_info.h"

#include "production/dvd_job.h"
#include "production/vcd_job.h"
#include "production/video_job.h"

#include "core/messages.h"

#include <QImage>

class CDVDProject;
class CWebAlbumStyleList;
class QWidget;

// What every job dialog is shown with.
struct JobRunView {
    QWidget* pParent = nullptr;
    QImage hintPicture; // the skin's banner above the progress; none when null
};

int RunDvdJobDialog(CDVDProject& project, DVDJobSettings settings, const JobDialogInfo& info, const JobRunView& view);

// fnBurnImage: the external engine burns the image once it is written; empty: the image is the result.
int RunVcdJobDialog(CDVDProject& project, VcdJobRecord settings, const JobRunView& view,
                    const ExternalImageBurn& fnBurnImage = {});

// hNotifyPage: the page told when the files are made (0: none).
int RunVideoJobDialog(CDVDProject& project, VideoJobSettings settings, const JobDialogInfo& info, HWND hNotifyPage,
                      const JobRunView& view);

// hOwnerView: the view handed the first album's index page at the end (0: none).
int RunWebAlbumJobDialog(CDVDProject& project, CWebAlbumStyleList& styles, HWND hOwnerView, const JobRunView& view);
