// lvdev vcdimage OUTBASE [--svcd] MPEG...: a VCD 2.0 (or SVCD) image OUTBASE.bin/.cue with each MPEG
// program stream as one track.
#include "commands.h"

#include "vcdimage/vcd_author.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lvdev vcdimage: %s\n", message.c_str());
    return 1;
}

} // namespace

int RunVcdImage(const LvdevArgs& args)
{
    const std::string& outBase = args.positionals[0];
    const bool bSvcd = args.Has("svcd");
    const std::span<const std::string> inputs = std::span(args.positionals).subspan(1);

    VcdAuthorPtr author(VcdAuthor_Create(bSvcd ? VCD_TYPE_SVCD : VCD_TYPE_VCD_20));
    VcdAuthor_SetStringParam(author.get(), VCD_PARAM_VOLUME_LABEL, "VIDEOCD");
    if (bSvcd)
        VcdAuthor_SetBoolParam(author.get(), VCD_PARAM_UPDATE_SCAN_OFFSETS, 1);
    for (const std::string& input : inputs) {
        auto file = OpenFileSource(input);
        if (!file)
            return Fail("cannot open " + input);
        if (VcdAuthor_AddSequenceItem(author.get(), MpegSource_Create(std::move(file)), "", "") < 0)
            return Fail(input + ": " + author->error);
    }
    const int64_t sectors = VcdAuthor_BeginOutput(author.get());
    if (sectors < 0)
        return Fail(author->error);

    SetVcdSinkMode(VCD_SINK_IMAGE_FILES);
    VcdWriteOwner owner;
    owner.totalSectors = static_cast<uint32_t>(sectors);
    auto sink = CreateCueBinSink(outBase + ".cue", outBase + ".bin", &owner);
    if (!sink)
        return Fail("cannot create the image sink");
    if (VcdAuthor_WriteImage(author.get(), sink.get(), nullptr, nullptr, &owner) != 0)
        return Fail("writing " + outBase + ".bin failed: " + author->error);
    VcdAuthor_EndOutput(author.get());
    return 0;
}
