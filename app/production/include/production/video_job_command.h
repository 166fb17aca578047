// What the video-file job hands to its tools: the ffmpeg command of an album, the names of the files it
// writes, and the control file from which the Blu-ray folder is made.
#pragma once

#include "mostrum/cmd_opts.h"

#include <optional>
#include <string>
#include <vector>

class CAVOutputProfile;

struct VideoCommandInputs {
    std::string strAlbumName; // the title the file carries
    // The FIFOs ffmpeg reads: the album's sound as raw 16-bit PCM and its frames as YUV4MPEG2.
    std::string strPcmPipe;
    std::string strYuvPipe;
    std::string strOutputFile;
};

// A sound's channels and sample rate: the file's, or the pipe's where that is not the file's (a video
// album's timeline gives 2 channels at 44.1 kHz).
struct VideoSoundFormat {
    int nChannels = 2;
    int nSampleRate = 44100;
};

// The sound of the profile's files: the profile's channels and sample rate, but a Blu-ray disc's sound
// is at 48 kHz whatever rate its profile was set to: the disc plays AC-3 at no other rate.
VideoSoundFormat GetFileSoundFormat(const CAVOutputProfile& profile, bool bBluray);

// ffmpeg reading the album's two pipes and writing the profile's file with the sound fileSound. Every
// value is one argument: the title holds the album's name exactly as typed. Without pcmFormat the sound
// comes as the file has it (a photo album's decoded music).
CFFMpegOpts MakeVideoCommand(const CAVOutputProfile& profile, const VideoCommandInputs& inputs,
                             const VideoSoundFormat& fileSound,
                             const std::optional<VideoSoundFormat>& pcmFormat = std::nullopt);

// What a Blu-ray disc asks of the video beyond the album's command: the frame shown at 16:9, at most
// 40 Mb/s with its buffer, a key frame (where a player may start and seek) every second, and 1080 lines
// at 25 or 29.97 frames a second flagged interlaced (the pictures stay whole frames), as the disc has
// them only so.
void AddBlurayVideoOptions(CFFMpegOpts& command, const CAVOutputProfile& profile);

// The encoder ffmpeg is given for a profile's codec name: profiles name some codecs by the encoder
// library of another platform. The comparison ignores case; any other name is passed as it is.
std::string GetVideoEncoderName(const std::string& strCodec);
std::string GetAudioEncoderName(const std::string& strCodec);

// A video file's path in strFolder (which ends with a separator): the project's name and the album's,
// or the album's alone for an unsaved project, then the extension; while that file exists a counter
// "_0001", "_0002", ... goes before the extension. The characters a file name may not hold become "_".
std::string MakeVideoOutputFileName(const std::string& strFolder, const std::string& strProjectName,
                                    std::string strAlbumName, const std::string& strExt);

// The Blu-ray control file: the albums' intermediate files (in album order) form one video track and
// one AC-3 track at the frame rate. Each file's path stands in double quotes, a double quote in it
// written twice.
std::string MakeBlurayMetaText(const std::vector<std::string>& files, double dFrameRate);
// Whether the control file can name the path: a file is named on its track's line, so a path with a
// line break cannot be.
bool CanNameInBlurayMeta(const std::string& strPath);

// The Blu-ray tool making the folder strFolder from the control file strMetaFile.
CtsMuxeROpts MakeBlurayCommand(const std::string& strMetaFile, const std::string& strFolder);
