// The clip's stream: the H.264 video and AC-3 sound of every file, demuxed with FFmpeg's libraries and
// joined one file after the other on one time line, muxed into a transport stream (video on PID
// 0x1011, sound on 0x1100, the program map on 0x0100, the clock references with the video or on
// 0x1001 as the job asks) and written as a BDAV stream.
#pragma once

#include "bdmux/clip_streams.h"
#include "bdmux/meta_file.h"

#include <string>

constexpr uint16_t kVideoPid = 0x1011;
constexpr uint16_t kAudioPid = 0x1100;
constexpr uint16_t kPmtPid = 0x0100;
constexpr uint16_t kPcrPid = 0x1001;

// Writes strOutput and describes it in clip; false with strError saying what went wrong (the file may
// then be left half written).
bool MuxClip(const MuxJob& job, const std::string& strOutput, ClipStreams& clip, std::string& strError);
