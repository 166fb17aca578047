// The album stage of the DVD and the video-file job: the project's albums made one after another on
// the job thread. Each album is announced to the job's window (WM_JOB_ALBUM, its index from 0), made
// unless an earlier run's work is still good, and counted into the frames done once the run has passed
// it; a cancel between albums ends the run. Making an album may leave it a last step that touches
// nothing of the job's (a DVD album's multiplexing): that step runs on a thread of its own while the
// next album is made. The run waits for it before it leaves another, so that at most one runs, and
// hands the album to the job as made once the step has ended, whatever the next album came to.
#pragma once

#include "korrin/album_base.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CJobControl;
class CJobEnding;

// What an album's last step ended with.
struct AlbumTail {
    bool bWritten = false;  // the album's output is complete
    std::string strError;   // why not, unless the job was cancelled
    std::string strToolEnd; // how the tool that failed ended, in its words (CCmdEncoder::DescribeEnd)
    std::vector<std::string> warnings;
};
using AlbumTailStep = std::function<AlbumTail()>;

// What a job does with its albums; the index is the album's in the project.
struct AlbumRunSteps {
    // Whether the album is made in this run. Unset: every album is.
    std::function<bool(const CDVDAlbumBase& album)> fnStale;
    // An album an earlier run made, which this run keeps. Unset: nothing is done.
    std::function<void(CDVDAlbumBase& album)> fnReused;
    // Makes the album; false ends the run, the job having recorded why. A step left in tail runs beside
    // the next album's making.
    std::function<bool(int nIndex, AlbumTailStep& tail)> fnMake;
    // The album is made whole: pTail is what its last step ended with, null when it left none. False
    // ends the run. Unset: nothing more is done.
    std::function<bool(int nIndex, const AlbumTail* pTail)> fnMade;
    // The frames the album counts for in the job's progress.
    std::function<uint64_t(const CDVDAlbumBase& album)> fnFrames;
};

// True when every album was made or kept; false after a failure or a cancel (recorded in ending).
bool RunAlbums(CJobControl& control, CJobEnding& ending, const CDVDAlbumArray& albums, const AlbumRunSteps& steps);
