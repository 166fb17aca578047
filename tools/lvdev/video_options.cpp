/*
 * Parses the --size and --frames options shared by lvdev's video commands, loads pictures as 24
 * bits, and streams rendered frames to standard output through a CPlenova writer. StreamFrames
 * asks the caller's render for each frame index in turn and stops at the first missing frame or
 * failed write. Every failure is reported as one stderr line.
 */
#include "video_options.h"

#include "arg_parser.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/signals.h"
#include "cximage/ximage.h"
#include "plenova/plenova.h"

namespace {

// Accepts 1 to 100000 followed by the end of the text or an 'x'; for example "640x" gives a width
// of 640, but the empty height after the x fails because end equals text.
bool ParsePositive(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || v <= 0 || v > 100000)
        return false;
    value = static_cast<int>(v);
    // value is set before the terminator check, so options may hold the number even when false is
    // returned.
    return *end == '\0' || *end == 'x';
}

} // namespace

bool ReadVideoOptions(const LvdevArgs& args, VideoOptions& options)
{
    if (args.Has("size")) {
        const std::string value = args.Value("size");
        const char* text = value.c_str();
        const char* x = std::strchr(text, 'x');
        if (x == nullptr || !ParsePositive(text, options.width) || !ParsePositive(x + 1, options.height)) {
            std::fprintf(stderr, "lvdev: --size wants WxH, not '%s'\n", text);
            return false;
        }
    }
    if (args.Has("frames")) {
        const std::string value = args.Value("frames");
        // ParsePositive lets an 'x' end a number, so "30x" is refused only by this extra check.
        if (!ParsePositive(value.c_str(), options.frames) || value.find('x') != std::string::npos) {
            std::fprintf(stderr, "lvdev: --frames wants a positive number, not '%s'\n", value.c_str());
            return false;
        }
    }
    return true;
}

bool LoadPicture(const std::string& path, CxImage& image)
{
    if (!image.Load(path.c_str()) || !image.IncreaseBpp(24)) {
        // The image library's reason names the file.
        std::fprintf(stderr, "lvdev: %s\n", image.GetLastError());
        return false;
    }
    return true;
}

int StreamFrames(const VideoOptions& options, const std::function<const CxImage*(int k)>& render)
{
    IgnoreSigPipe();
    // A terminal on standard output is refused before any frame is rendered.
    if (::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "lvdev: the YUV4MPEG2 stream goes to standard output; redirect it\n");
        return 1;
    }
    CPlenova writer(1);
    // The writer closes the descriptor it is given: hand it a copy of standard output.
    if (!writer.InitYUV(::dup(STDOUT_FILENO), options.width, options.height, 1, 0, 0)) {
        std::fprintf(stderr, "lvdev: cannot start the stream on standard output\n");
        return 1;
    }
    int status = 0;
    // The loop ends at the first failure, so no further frames are rendered once status is 1.
    for (int k = 0; k < options.frames && status == 0; ++k) {
        const CxImage* frame = render(k);
        if (frame == nullptr) {
            std::fprintf(stderr, "lvdev: cannot render a %dx%d frame\n", options.width, options.height);
            status = 1;
        } else if (!writer.AppendFrame(frame->GetBits(), static_cast<int>(frame->GetWidth()),
                                       static_cast<int>(frame->GetHeight()), 1, nullptr)) {
            std::fprintf(stderr, "lvdev: standard output was closed\n");
            status = 1;
        }
    }
    // CloseFile runs whether or not every frame was written.
    writer.CloseFile();
    return status;
}
