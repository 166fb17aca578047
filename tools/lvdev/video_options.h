// The options that lvdev's video commands share, --size WxH and --frames N, and the YUV4MPEG2 stream
// they write on standard output.
#pragma once

#include <functional>
#include <string>

class CxImage;
struct LvdevArgs;

struct VideoOptions {
    int width = 720;
    int height = 480;
    int frames = 30;
};

// Takes --size and --frames from the arguments when given; on a bad value writes one line to stderr and
// returns false.
bool ReadVideoOptions(const LvdevArgs& args, VideoOptions& options);

// Loads a picture as 24 bits; on failure writes one line to stderr and returns false.
bool LoadPicture(const std::string& path, CxImage& image);

// Writes frames 0 to options.frames - 1, each from render (k), as a YUV4MPEG2 stream at 25 frames a
// second on standard output. Returns the exit status, having written one line to stderr on failure.
int StreamFrames(const VideoOptions& options, const std::function<const CxImage*(int k)>& render);
