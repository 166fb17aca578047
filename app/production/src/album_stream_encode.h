// One photo album's two elementary streams, made side by side: the sound decoded into an in-process
// pipe that a PCM encoder (AC-3 for a DVD, MP2 for an SVCD) reads, and the frames rendered into the
// named pipe that the MPEG-2 encoder reads. An MPEG-2 encoder keeps few processors busy, so the stream
// is cut into pieces at whole GOPs, encoded by several encoders at once, each fed through a pipe of
// its own, and the pieces joined into one stream. mpeg2enc's pieces outnumber its encoders, shorter
// and shorter, each handed to the next encoder as one ends. A join must keep the video buffer model:
// ffmpeg's later pieces count on no more than any piece leaves in the buffer; mpeg2enc's count on a
// full one, which the join checks, and where a piece before left too little, one encoder makes the
// album's stream again. The DVD and the SVCD job multiplex what it makes.
#pragma once

#include "work_shape.h"

#include <string>
#include <vector>

class CDVDAlbumImage;
class CJobControl;
class CPcmFileEncoder;
class CPhotoCache;

struct AlbumStreamJob {
    CDVDAlbumImage* pAlbum = nullptr;
    std::string strBase; // the album's encoded file name: the streams are strBase + ".m2v" and strSoundFile
    std::string strSoundFile;
    int nSampleRate = 48000;
    int nOutputWidth = 720;
    bool bPAL = false;
    WorkShape shape{};
    int nTargetFormat = 0; // the MPEG encoder's target format code
    int bUseFFMpeg = 0;
    int nEncoders = 0; // encoders side by side, a piece each; 0: as many as the processors keep busy
    std::string strProgramFolder;
    CPhotoCache* pPhotoCache = nullptr;
};

enum class EAlbumStreamEnd {
    Done,
    Cancelled,
    SoundNotStarted, // the PCM encoder could not start: nothing else was started
    NoPipe,          // the encoder's named pipe could not be made
    VideoFailed,     // the encoder did not start, never opened its input, or left a stream cut short
};

struct AlbumStreamOutcome {
    EAlbumStreamEnd eEnd = EAlbumStreamEnd::Done;
    bool bSoundWritten = false;        // the sound file is complete and not empty
    std::vector<std::string> warnings; // the renderer's, CAlbumFrameRenderer::GetWarnings
    std::string strVideoFailure;       // why the video failed, in its encoder's words; may be empty
};

// Runs both streams to their end on the job's worker events; the job's cancel event stops them.
AlbumStreamOutcome EncodeAlbumStreams(CJobControl& control, const AlbumStreamJob& job, CPcmFileEncoder& soundEncoder);

// mplex joins the album's video and sound into strOutput, once more with the second build when the
// first run failed or wrote nothing; its progress goes to the job's window unless bPostProgress is
// false (it runs beside an encoding whose progress the window shows). True when the output was written;
// false after a failure (strFailure then says how the last run ended, in mplex's words) or a cancel.
bool MultiplexAlbum(CJobControl& control, const std::string& strOutput, const std::string& strVideo,
                    const std::string& strAudio, int nFormat, std::string& strFailure, bool bPostProgress = true);
