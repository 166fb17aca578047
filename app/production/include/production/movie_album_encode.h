// One video album into one MPEG program stream through an editing timeline of its own: the timeline
// encodes "temp.m2v" and the sound into the project's temporary folder, then mplex joins them into
// the album's encoded file (its encode base name + ".mpg"). The DVD job and the SVCD job use it.
#pragma once

#include "production/job_end.h"

#include "core/messages.h"

#include <cstdint>
#include <string>

class CDVDAlbumMovie;
class CDVDProject;
class CJobControl;
class CTimelineProject;

// Audio selectors: 1 AC-3 sound and a DVD stream (720 wide), 0 MP2 sound and an SVCD stream (480
// wide).
constexpr int kMovieAlbumDvd = 1;
constexpr int kMovieAlbumSvcd = 0;

// The frames of a built timeline become the job's stage total (its highest frame 0); the duration and
// rate are logged after pszLogLabel.
void BeginTimelineStage(const CTimelineProject& timeline, CJobControl& control, const char* pszLogLabel);

// Encodes the album: Finished with bEncoded 1, or Cancelled (by the user) or Failed with bEncoded 0. A
// failure's strError is what the user is to be told, and strToolEnd how the tool that failed ended, in
// its words (CCmdEncoder::DescribeEnd), when one did. A failure may leave the control's cancel event set
// (it stops the album's workers): the result, not the event, tells it from a cancel. The stage counters
// of the control (stage total, highest frame) are set for the album; worker event 1 is the encode's, its
// cancel event stops it, and the encoders report to hNotifyWnd.
EJobEnd EncodeMovieAlbum(CDVDProject& project, CDVDAlbumMovie& album, int& bEncoded, CJobControl& control,
                         HWND hNotifyWnd, int nAudioSelector, std::string& strError, std::string& strToolEnd);
