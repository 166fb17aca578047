// lvdev transition ID A B [--size WxH] [--frames N]: frames 0 to N - 1 of a transition from picture A
// to picture B as YUV4MPEG2 on standard output.
#include "commands.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cximage/ximage.h"
#include "fadrix/transition_library.h"
#include "video_options.h"

namespace {

// With this deleter, the transition is released through Fadrix_FreeTransitionObject whenever
// TransitionPtr goes out of scope, including on each early return.
struct FreeTransition {
    void operator()(CTransition* p) const { Fadrix_FreeTransitionObject(p); }
};
using TransitionPtr = std::unique_ptr<CTransition, FreeTransition>;

} // namespace

int RunTransition(const LvdevArgs& args)
{
    VideoOptions options;
    if (!ReadVideoOptions(args, options))
        return 2;
    const std::vector<std::string>& positional = args.positionals;
    char* end = nullptr;
    const long id = std::strtol(positional[0].c_str(), &end, 10);
    // Only text that is fully digits, not negative and fits an int reaches
    // CreateCatalogueTransition. Anything else, and an unknown id, give the same "no transition"
    // message.
    TransitionPtr transition(*end == '\0' && id >= 0 && id <= INT32_MAX ? CreateCatalogueTransition(int(id)) : nullptr);
    if (!transition) {
        std::fprintf(stderr, "lvdev: no transition with id '%s'\n", positional[0].c_str());
        return 1;
    }
    CxImage a;
    CxImage b;
    if (!LoadPicture(positional[1], a) || !LoadPicture(positional[2], b))
        return 1;
    _tagTransWorkParam param;
    param.nWidth = options.width;
    param.nHeight = options.height;
    // nTotalFrames is N from --frames, so the StepIt calls for frames 0 to N - 1 run the
    // transition across those N frames.
    param.nTotalFrames = options.frames;
    transition->SetTransWorkParam(param);
    // Both pictures live on the stack until StreamFrames returns, which outlasts every StepIt call
    // that uses them.
    transition->SetImages(&a, &b);
    return StreamFrames(options, [&](int k) { return transition->StepIt(k); });
}
