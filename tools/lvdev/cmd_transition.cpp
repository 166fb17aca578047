// lvdev transition ID A B [--size WxH] [--frames N]: frames 0 to N - 1 of a transition from picture A
// to picture B as YUV4MPEG2 on standard output.
#include "commands.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cximage/ximage.h"
#include "fadrix/transition_basic.h"
#include "video_options.h"

namespace {

// The transitions this build offers by catalogue id: the cut, the cross-fade and the four pushes.
std::unique_ptr<CTransition> CreateTransition(int id)
{
    if (id == 0)
        return std::make_unique<CTransitionNone>(id);
    if (id == 1)
        return std::make_unique<CTransitionAlphaBlend>(id, 0, 0, 1, 1, 40);
    if (id >= 259 && id <= 262)
        return std::make_unique<CTransitionPush>(id, id - 259);
    return nullptr;
}

} // namespace

int RunTransition(int argc, char** argv)
{
    VideoOptions options;
    if (!ParseVideoOptions(argc, argv, options))
        return 2;
    if (options.positional.size() != 3) {
        std::fprintf(stderr, "usage: lvdev transition ID A B [--size WxH] [--frames N]\n");
        return 2;
    }
    char* end = nullptr;
    const long id = std::strtol(options.positional[0].c_str(), &end, 10);
    std::unique_ptr<CTransition> transition = *end == '\0' ? CreateTransition(static_cast<int>(id)) : nullptr;
    if (!transition) {
        std::fprintf(stderr, "lvdev: no transition with id '%s'\n", options.positional[0].c_str());
        return 1;
    }
    CxImage a;
    CxImage b;
    if (!LoadPicture(options.positional[1], a) || !LoadPicture(options.positional[2], b))
        return 1;
    _tagTransWorkParam param;
    param.nWidth = options.width;
    param.nHeight = options.height;
    param.nTotalFrames = options.frames;
    transition->SetTransWorkParam(param);
    transition->SetImages(&a, &b);
    return StreamFrames(options, [&](int k) { return transition->StepIt(k); });
}
