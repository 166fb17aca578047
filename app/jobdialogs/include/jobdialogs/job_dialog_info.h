// What a job dialog shows of the project before the job begins.
#pragma once

#include <cstdint>

class CDVDProject;

struct JobDialogInfo {
    int nAlbums = 0;
    int nPhotos = 0;
    uint64_t nAllFrames = 0; // of the whole job: every album and every menu page
    int nFramesPerSecond = 25;
    uint64_t nDiscSizeMB = 0; // the main window's estimate of the output
    bool bShutdown = false;   // the project's "shutdown when done"
};

// The project's counts; nMenuFrames is the disc menu's share (its pages times a page's frames).
JobDialogInfo GetJobDialogInfo(CDVDProject& project, uint64_t nMenuFrames, uint64_t nDiscSizeMB);
