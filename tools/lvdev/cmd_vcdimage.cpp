// lvdev vcdimage OUTBASE [--svcd] [--burn DRIVE] MPEG...: a VCD 2.0 (or SVCD) image OUTBASE.bin/.cue
// with each MPEG program stream as one track, or that disc burned disc-at-once in DRIVE through the
// recorder engine, its disc writer's messages shown on stderr.
#include "commands.h"

#include "burn/burn_engine.h"
#include "vcdimage/image_sink.h"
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

// Shows the disc writer's messages by number, a failure with its text.
class CDiscWriterMessages {
public:
    CDiscWriterMessages()
    {
        m_hWnd = CreateMessageWindow(0, [](CMessage& message) {
            std::fprintf(stderr, "lvdev vcdimage: disc writer message %u%s%s\n", message.nMessage,
                         message.payload.empty() ? "" : ": ", message.payload.c_str());
            return LRESULT(0);
        });
    }
    ~CDiscWriterMessages() { DestroyMessageWindow(m_hWnd); }
    CDiscWriterMessages(const CDiscWriterMessages&) = delete;
    CDiscWriterMessages& operator=(const CDiscWriterMessages&) = delete;
    HWND Window() const { return m_hWnd; }

private:
    HWND m_hWnd = 0;
};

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

    const std::string strDrive = args.Value("burn");
    CBurnEngine engine;
    if (!strDrive.empty() && (!engine.Initialize(0) || !engine.SetWorkCDBurner(engine.AddCDBurner(strDrive))))
        return Fail("the burning library cannot reach " + strDrive);
    CDiscWriterMessages messages;
    CEvent cancel;
    SetVcdSinkMode(strDrive.empty() ? VCD_SINK_IMAGE_FILES : VCD_SINK_BURN);
    VcdWriteOwner owner;
    owner.totalSectors = static_cast<uint32_t>(sectors);
    // Image files are written in silence (a message per sector).
    owner.hNotifyWnd = strDrive.empty() ? 0 : messages.Window();
    owner.pCancel = &cancel;
    owner.pBurnEngine = strDrive.empty() ? nullptr : &engine;
    auto sink = CreateCueBinSink(outBase + ".cue", outBase + ".bin", &owner);
    if (!sink)
        return Fail("cannot create the image sink");
    const int nWritten = VcdAuthor_WriteImage(author.get(), sink.get(), nullptr, nullptr, &owner);
    VcdAuthor_EndOutput(author.get());
    sink.reset(); // the disc writer has ended
    PumpMessages();
    if (nWritten != 0)
        return Fail((strDrive.empty() ? "writing " + outBase + ".bin" : "burning the disc in " + strDrive) +
                    " failed: " + author->error);
    return 0;
}
