// lvdev movie MOVIE [--size WxH] [--frames N] [--var NAME=VALUE ...] [--background PICTURE]: frames 0 to
// N - 1 of a movie as YUV4MPEG2 on standard output at 25 frames a second (frame k: movie time k / 25).
#include "commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cximage/ximage.h"
#include "movie/movie_player.h"
#include "video_options.h"

namespace {

// The picture stretched to the frame as the player's background: top row first, four bytes a pixel.
std::vector<uint8_t> BackgroundPixels(CxImage& picture, int nWidth, int nHeight)
{
    // The picture is stretched to exactly nWidth x nHeight, so its aspect ratio is not kept.
    picture.Resample(nWidth, nHeight, CXIMAGE_RESAMPLE_BICUBIC);
    std::vector<uint8_t> pixels(size_t(nWidth) * size_t(nHeight) * 4);
    for (int y = 0; y < nHeight; ++y) {
        // CxImage keeps its rows bottom-up, so output row y reads image row nHeight - 1 - y. With
        // a height of 480, row 0 comes from row 479. Each source pixel is read as three bytes.
        const uint8_t* src = picture.GetBits(uint32_t(nHeight - 1 - y));
        uint8_t* dst = pixels.data() + size_t(y) * size_t(nWidth) * 4;
        for (int x = 0; x < nWidth; ++x, src += 3, dst += 4) {
            std::memcpy(dst, src, 3);
            // The alpha byte is always 255, so the background is fully opaque.
            dst[3] = 255;
        }
    }
    return pixels;
}

} // namespace

int RunMovie(const LvdevArgs& args)
{
    VideoOptions options;
    if (!ReadVideoOptions(args, options))
        return 2;
    CMoviePlayer player;
    std::string strError;
    if (!player.Load(args.positionals[0], strError)) {
        std::fprintf(stderr, "lvdev: %s\n", strError.c_str());
        return 1;
    }
    for (const std::string& strVar : args.Values("var")) {
        const size_t nEquals = strVar.find('=');
        // The text is split at the first '=', so "title=a=b" sets title to "a=b". A missing '=' or
        // an empty name is refused with status 2, while an empty value is allowed.
        if (nEquals == std::string::npos || nEquals == 0) {
            std::fprintf(stderr, "lvdev: --var wants NAME=VALUE, not '%s'\n", strVar.c_str());
            return 2;
        }
        player.SetVariable(strVar.substr(0, nEquals), strVar.substr(nEquals + 1));
    }
    std::vector<uint8_t> background;
    if (args.Has("background")) {
        CxImage picture;
        if (!LoadPicture(args.Value("background"), picture))
            return 1;
        // The background is resized to the --size frame, the same size that Prepare is given.
        background = BackgroundPixels(picture, options.width, options.height);
    }
    if (!player.Prepare(options.width, options.height, strError)) {
        std::fprintf(stderr, "lvdev: %s\n", strError.c_str());
        return 1;
    }
    // One RGBA buffer and one 24-bit frame are made once and reused for every frame the callback
    // renders.
    std::vector<uint8_t> pixels(size_t(options.width) * size_t(options.height) * 4);
    CxImage frame;
    frame.Create(uint32_t(options.width), uint32_t(options.height), 24);
    return StreamFrames(options, [&](int k) -> const CxImage* {
        // Frame k is rendered at k / 25 seconds, so k = 50 is the movie at 2.0 s. When no
        // --background is given, null is passed in its place.
        player.RenderFrame(k / 25.0, background.empty() ? nullptr : background.data(), pixels.data());
        for (int y = 0; y < options.height; ++y) {
            const uint8_t* src = pixels.data() + size_t(y) * size_t(options.width) * 4;
            // Each RGBA row is copied back into CxImage's bottom-up row order, and its alpha byte
            // is dropped.
            uint8_t* dst = frame.GetBits(uint32_t(options.height - 1 - y));
            for (int x = 0; x < options.width; ++x, src += 4, dst += 3)
                std::memcpy(dst, src, 3);
        }
        return frame.IsValid() ? &frame : nullptr;
    });
}
