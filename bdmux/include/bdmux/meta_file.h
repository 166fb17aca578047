// The control file the video job hands the Blu-ray tool: one MUXOPT line, then one line per track
// naming the codec, the files whose contents are played one after the other ("a"+"b"), and the track's
// parameters. A file's name stands in double quotes, each double quote in it written twice, so that
// any name without a line break can be given. Only the form the job writes is taken: an H.264 video
// track and an AC-3 audio track of the same files, for a Blu-ray folder.
#pragma once

#include <string>
#include <vector>

constexpr int kDefaultVbvMilliseconds = 500;

struct MuxJob {
    std::vector<std::string> files; // in playing order
    double dFrameRate = 0;          // the video track's "fps"
    int nChapterMinutes = 0;        // a chapter mark every so many minutes; 0: one chapter
    // --vbv-len: how long before its decoding time a picture begins to arrive, which bounds what the
    // player's video buffer holds (ms).
    int nVbvMilliseconds = kDefaultVbvMilliseconds;
    // --no-pcr-on-video-pid clears it: the clock references then go on a PID of their own.
    bool bPcrOnVideoPid = true;
    // --new-audio-pes: the sound's PES packets carry the disc's extended stream id rather than the
    // private stream's.
    bool bNewAudioPes = false;
    // insertSEI: every access unit a player may start at opens with its parameter sets, followed by a
    // buffering period (the decoder's buffer model at that picture) in its SEI.
    bool bInsertSei = false;
    std::string strAudioLanguage = "und";
};

// The job described by strText; false with strError naming the line and what is wrong with it.
bool ParseMetaFile(const std::string& strText, MuxJob& job, std::string& strError);
