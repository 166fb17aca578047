/*
 * Encodes a video album into its MPEG file for a DVD or an SVCD. A private timeline is built from
 * the album's clips using the project's TV options, then encoded to separate video and audio
 * streams in the timeline's temporary folder. Those streams are then multiplexed into the album's
 * output. The job control's stage counters are reset for the progress code, and its wait count
 * makes a cancel wait for the encoder's worker event. On a cancel after encoding, the streams and
 * the output are removed.
 */
#include "production/movie_album_encode.h"

#include "production/job_control.h"

#include "album_stream_encode.h"

#include "core/log.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"
#include "korrin/timeline_project.h"
#include "mostrum/mpeg_encoder.h"

#include <filesystem>

namespace fs = std::filesystem;

void BeginTimelineStage(const CTimelineProject& timeline, CJobControl& control, const char* pszLogLabel)
{
    uint32_t dwDuration = 0;
    double dFps = 0;
    timeline.GetTotalDuration(dwDuration);
    timeline.GetFPS(dFps);
    // The stage's frame count: a 60000 ms timeline at 25 fps gives 1500 frames.
    control.m_nStageTotal = static_cast<uint64_t>(dwDuration * dFps) / 1000;
    // Reset so that the first frame report of the new stage is not dropped as lower than the
    // previous stage's highest frame.
    control.m_nHighestFrame = 0;
    TheLog().WriteFormat("%s: %u, FPS : %.4lf", pszLogLabel, dwDuration, dFps);
}

EJobEnd EncodeMovieAlbum(CDVDProject& project, CDVDAlbumMovie& album, int& bEncoded, CJobControl& control,
                         HWND hNotifyWnd, int nAudioSelector, std::string& strError, std::string& strToolEnd)
{
    bEncoded = 0;
    strError.clear();
    strToolEnd.clear();
    // Any selector other than the SVCD one makes a DVD, with AC-3 audio and the DVD multiplex
    // target.
    const bool bDvd = nAudioSelector != kMovieAlbumSvcd;
    const _TV_OPTIONS_DATA& tv = project.GetOptionsData()->optTVData;
    int bDV = 0, bDVPAL = 0;
    album.GetIsDVVideoAndPALFlag(bDV, bDVPAL);
    // Every title of a disc is in the disc's standard: a DV clip of the other one is converted like
    // any clip, never made the album's standard (no player must accept a disc of two standards).
    const int bPAL = tv.bPAL;
    // A disabled crop passes 0 percent.
    const int nCrop = tv.bCropEnable ? tv.nCropPercent : 0;
    const std::string strName = "\"" + album.Get_strAlbumName() + "\"";

    // A timeline of its own: the preview's, if any, is not touched.
    CTimelineProject timeline;
    timeline.SetEncodeTempFolder(project.Get_strTempFilePath() + "/");
    // Interlaced albums and DV clips both get the same field order.
    if (album.Get_bInterlaced() || bDV)
        timeline.SetFieldOrder(1, 1);
    timeline.SetEncodeParam(bDvd ? 1 : 0, bPAL, nCrop, tv.nCorrection, 1, 1);
    const std::string strOutput = album.Get_strEncodeFileAllName() + ".mpg";
    timeline.SetOutputFileName(strOutput);
    CEvent& done = control.WorkerEvent(EJobWorker::StreamSource);
    timeline.SetEncodeNotifyWindow(hNotifyWnd, &control.CancelEvent(), &done);
    album.AddStaffToTimeline(timeline, 1, 1);
    if (FAILED(timeline.BuildTimeline())) {
        strError = "The clips of the video album " + strName + " cannot be put together (see the log).";
        return EJobEnd::Failed;
    }
    BeginTimelineStage(timeline, control, "Video album duration");
    // The event is cleared, and the wait count set to 1, before encoding starts, so a cancel
    // during EncodeIt waits for this worker.
    done.Reset();
    control.m_bStop = 0;
    control.m_nWaitCount = 1;

    const long nEncoded = timeline.EncodeIt(); // sets the worker event whatever happens
    // Once EncodeIt has returned, a cancel waits for no worker.
    control.m_nWaitCount = 0;
    // A cancel is checked before the result, so a cancelled encode ends as Cancelled rather than
    // Failed.
    if (timeline.WasCancelled())
        return EJobEnd::Cancelled;
    if (nEncoded < 0) {
        const std::string& strStall = timeline.GetStallReason();
        strError =
            "Failed while encoding the video album " + strName + (strStall.empty() ? "." : ": " + strStall + ".");
        strToolEnd = timeline.GetEncoderFailure();
        return EJobEnd::Failed;
    }
    const std::string strVideo = timeline.GetTempFolder() + "temp.m2v";
    // The stream files are named by the timeline's temporary folder; the audio extension follows
    // the target.
    const std::string strAudio = timeline.GetTempFolder() + (bDvd ? "temp.ac3" : "temp.mp2");
    const bool bMuxed =
        MultiplexAlbum(control, strOutput, strVideo, strAudio, bDvd ? MPEG_TARGET_DVD : MPEG_TARGET_SVCD, strToolEnd);
    // A cancel is checked before the multiplex result, for the same reason as after encoding.
    if (control.IsCancelled()) {
        // The album was not made: its streams are of no use to the next run.
        std::error_code ec;
        fs::remove(strVideo, ec);
        fs::remove(strAudio, ec);
        fs::remove(strOutput, ec);
        return EJobEnd::Cancelled;
    }
    if (!bMuxed) {
        TheLog().WriteError("Moive Album mplex failed(2)");
        strError = "Error while mplex file : " + strOutput;
        return EJobEnd::Failed;
    }
    // The streams are kept unless the option to delete them is set.
    if (project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile) {
        std::error_code ec;
        fs::remove(strVideo, ec);
        fs::remove(strAudio, ec);
    }
    bEncoded = 1;
    return EJobEnd::Finished;
}
