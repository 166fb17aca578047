// lvdev panzoom PRESET PHOTO [--size WxH] [--frames N]: a pan/zoom preset over a photo, N frames from
// the begin state to the end state, as YUV4MPEG2 on standard output.
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cximage/ximage.h"
#include "fadrix/panzoom_engines.h"
#include "video_options.h"

int RunPanZoom(const LvdevArgs& args)
{
    VideoOptions options;
    if (!ReadVideoOptions(args, options))
        return 2;
    const std::vector<std::string>& positional = args.positionals;
    char* end = nullptr;
    const long preset = std::strtol(positional[0].c_str(), &end, 10);
    if (*end != '\0' || preset < 0 || preset >= CPanZoomEx::GetPanZoomType_PresetCount()) {
        std::fprintf(stderr, "lvdev: no pan/zoom preset '%s' (0 to %d)\n", positional[0].c_str(),
                     CPanZoomEx::GetPanZoomType_PresetCount() - 1);
        return 1;
    }
    CxImage photo;
    if (!LoadPicture(positional[1], photo))
        return 1;
    _tagPanZoomWorkParamEx param;
    int moves = 0;
    CPanZoomEx::GetPanZoomType_PresetValue(static_cast<int>(preset), moves, param);
    param.nWidth = options.width;
    param.nHeight = options.height;
    // N frames: frame 0 the begin state, frame N - 1 the end state.
    param.nFrames = std::max(options.frames - 1, 1);
    param.pOrgXImage = &photo;
    CPanZoomExIPP engine;
    engine.SetPanZoomExWorkParam(param);
    return StreamFrames(options, [&](int k) { return engine.StepIt(k); });
}
