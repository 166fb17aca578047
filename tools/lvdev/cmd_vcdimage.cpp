// lvdev vcdimage OUTBASE [--svcd] [--burn DRIVE] MPEG...: a VCD 2.0 (or SVCD) image OUTBASE.bin/.cue
// with each MPEG program stream as one track; with --burn the image is then written onto the disc in
// DRIVE as the program's VCD/SVCD job does, through cdrdao, its messages shown on stderr as the job's
// dialog shows them.
#include "commands.h"

#include "burn/burn_engine.h"
#include "production/vcd_job_progress.h"
#include "vcdimage/cue_image_burn.h"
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

// Shows what the disc writer says as the program's VCD job shows it: each new status line.
class CDiscWriterMessages {
public:
    explicit CDiscWriterMessages(uint32_t nTotalSectors) : m_progress(true, 0, false, {}), m_nTotal(nTotalSectors)
    {
        m_hWnd = CreateMessageWindow(0, [this](CMessage& message) {
            m_progress.OnMessage(message.nMessage, message.wParam, message.lParam, m_nTotal);
            const std::string& strStatus = m_progress.GetView().strStatus;
            if (strStatus != m_strShown)
                std::fprintf(stderr, "lvdev vcdimage: %s\n", strStatus.c_str());
            m_strShown = strStatus;
            return LRESULT(0);
        });
    }
    ~CDiscWriterMessages() { DestroyMessageWindow(m_hWnd); }
    CDiscWriterMessages(const CDiscWriterMessages&) = delete;
    CDiscWriterMessages& operator=(const CDiscWriterMessages&) = delete;
    HWND Window() const { return m_hWnd; }

private:
    CVcdJobProgress m_progress;
    uint32_t m_nTotal;
    std::string m_strShown;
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
    CEvent cancel;
    SetVcdSinkMode(VCD_SINK_IMAGE_FILES);
    VcdWriteOwner owner;
    owner.totalSectors = static_cast<uint32_t>(sectors);
    owner.pCancel = &cancel;
    const std::string strCue = outBase + ".cue";
    auto sink = CreateCueBinSink(strCue, outBase + ".bin", &owner);
    if (!sink)
        return Fail("cannot create the image sink");
    const int nWritten = VcdAuthor_WriteImage(author.get(), sink.get(), nullptr, nullptr, &owner);
    VcdAuthor_EndOutput(author.get());
    sink.reset(); // the image files are complete, or removed
    if (nWritten != 0)
        return Fail("writing " + outBase + ".bin failed: " + author->error);
    if (strDrive.empty())
        return 0;

    CDiscWriterMessages messages(owner.totalSectors);
    owner.hNotifyWnd = messages.Window();
    owner.pBurnEngine = &engine;
    std::string strError;
    const int bBurned = BurnCueBinImage(owner, strCue, false, strError);
    PumpMessages();
    return bBurned ? 0 : Fail("burning the disc in " + strDrive + " failed: " + strError);
}
