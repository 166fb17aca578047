// The stages every menu encode shares: the menu music, the page's frames streamed through the MPEG
// encoder, and the completion events that tell whether an encode is under way.
#include "orbelle/dvd_menu.h"

#include "orbelle/menu_background.h"

#include "core/byte_queue.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "core/unique_fd.h"
#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "korrin/pcm_output.h"
#include "mostrum/mpeg_encoder.h"
#include "plenova/plenova.h"
#include "sonvera/audio_encoder.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <span>
#include <unistd.h>

namespace {

constexpr size_t kMusicPipeBytes = 102400;

void WaitAll(std::span<CEvent* const> events)
{
    for (CEvent* pEvent : events)
        pEvent->Wait();
}

} // namespace

void CDVDMenu::SetAllEvents()
{
    for (auto& pEvent : m_events)
        pEvent->Set();
}

void CDVDMenu::WaitForDVDMenuFinished()
{
    CEvent* events[kEventCount];
    for (int i = 0; i < kEventCount; ++i)
        events[i] = m_events[size_t(i)].get();
    WaitAll(events);
}

std::string CDVDMenu::TempFolder() const
{
    return m_pProject ? m_pProject->Get_strTempFilePath() : std::string();
}

bool CDVDMenu::DeleteTemplateFiles() const
{
    return m_pProject && m_pProject->GetOptionsData()->optDiskMenuData.bDeleteTemplateFile;
}

std::string CDVDMenu::DefaultMusic(MenuDisc disc) const
{
    const std::string strExe = CDVDProject::GetExeFilePath();
    // DVD audio must be 48 kHz: the 44.1 kHz file would make the page unusable for dvdauthor.
    if (disc == MenuDisc::DVD && std::filesystem::exists(strExe + "/default_48k.mp2"))
        return strExe + "/default_48k.mp2";
    return strExe + "/default.mp2";
}

int CDVDMenu::EncodeMusic(const std::string& strFolder, MenuDisc disc)
{
    if (Event(kMusicDecoded).IsSet() && Event(kMusicEncoded).IsSet())
        return 0; // encoded once per run: the run reset both events at its start
    PostMessage(m_hNotifyWnd, WM_DVDMENU_ENCODE_PROGRESS, 0, 0);

    std::vector<std::string> files = m_pProject->GetOrbelleBackgroundMusic();
    if (files.empty())
        files.push_back(CDVDProject::GetExeFilePath() + "/music/silence.mp3");
    const int nDuration = GetTotalDuration();
    const char* pszWhat = disc == MenuDisc::DVD ? "DVDMenu" : "VCDMenu";
    TheLog().WriteFormat("%s Audio Duration: %d", pszWhat, nDuration);
    for (size_t i = 0; i < files.size(); ++i)
        TheLog().WriteFormat("\t%s Audio Item %zu: file=%s ", pszWhat, i + 1, files[i].c_str());
    const int nRate = m_pProject->GetOutputDiscFormat() != EDiscFormat::DVD ? 44100 : 48000;

    // Declared in this order so that the encoder and decoder threads have ended before the pipe goes.
    std::unique_ptr<CByteQueue> pPipe;
    try {
        pPipe = std::make_unique<CByteQueue>(kMusicPipeBytes);
    } catch (const std::bad_alloc&) {
        TheLog().WriteError("Create pipe error in Encode Disc menu music !");
        return 0;
    }
    CByteQueue& pipe = *pPipe;
    CDSTLAudio decoder;
    std::unique_ptr<CPcmFileEncoder> pEncoder;
    if (disc == MenuDisc::DVD)
        pEncoder = std::make_unique<CAC3EncoderSE>();
    else
        pEncoder = std::make_unique<CMP2Encoder>();

    _DSTLAUDIO_DECODE_FILES_PARAM decode;
    decode.pFiles = &files;
    decode.hNotifyWnd = m_hNotifyWnd;
    decode.hStopEvent = &Event(kMusicEncoded); // the encoder's end stops the decoder
    decode.hDoneEvent = &Event(kMusicDecoded);
    decode.hOutput = MakePcmQueueOutput(pipe);
    decode.nSampleRate = nRate;
    decode.dwDuration = uint32_t(nDuration);
    decode.nChannelMode = 0;

    _AC3_ENCODE_SE_PARAM encode;
    encode.hPcmInput = &pipe;
    encode.hCancelEvent = Cancel();
    encode.hDoneEvent = &Event(kMusicEncoded);
    encode.nTotalBytes = uint64_t(nDuration) * uint64_t(nRate) * 4;
    encode.hNotifyWnd = m_hNotifyWnd;
    encode.nSampleRate = nRate;
    encode.nChannels = 2;
    encode.strOutputFile = strFolder + (disc == MenuDisc::DVD ? "/temp_menu_music.ac3" : "/temp_menu_music.mp2");

    // The caller's cancel event is left alone: a cancel that came in meanwhile must stop the run.
    Event(kMusicDecoded).Reset();
    Event(kMusicEncoded).Reset();
    if (!decoder.StartDecode(decode) && decode.hOutput)
        decode.hOutput->Close(); // nothing to decode: the encoder sees the end of the sound at once
    pEncoder->StartEncode(encode);
    CEvent* events[] = {&Event(kMusicDecoded), &Event(kMusicEncoded)};
    WaitAll(events);
    if (const std::error_code ec = pEncoder->GetResult(); ec && !IsCancelled())
        TheLog().WriteError("Encode disc menu music %s failed: %s", encode.strOutputFile.c_str(), ec.message().c_str());

    PostMessage(m_hNotifyWnd, WM_DVDMENU_ENCODE_PROGRESS, 1, 0);
    return IsCancelled() ? 0 : 1;
}

int CDVDMenu::EncodeVideo(const std::string& strOutput, int nFormat, bool bStill, int bSmallStill, int bUseFFMpeg)
{
    CNamedPipe pipe;
    if (const std::error_code ec = pipe.Create(CDVDProject::g_m_strMPEG2DumpPipeName, CNamedPipe::Direction::ToTool)) {
        TheLog().WriteError("CreateNamedPipe for mpeg2enc failed: %d\n", ec.value());
        return 0;
    }
    Event(kFramesWritten).Reset();
    Event(kVideoEncoded).Reset();

    _Mpeg2EncThreadParam block;
    block.hPipe = &pipe;
    block.strOutputFile = strOutput;
    block.hNotifyWnd = m_hNotifyWnd;
    block.hCancelEvent = Cancel();
    block.hDoneEvent = &Event(kVideoEncoded);
    block.bPAL = m_bPAL;
    block.nTotalFrames = bStill ? 1 : GetTotalFrame();
    block.nTargetFormat = nFormat;
    block.bSmallStill = bSmallStill;
    block.nAspect = 2;
    block.bUseFFMpeg = bUseFFMpeg ? 1 : 0;
    block.bTopFieldFirst = nFormat == MPEG_TARGET_DVD ? 1 : 0;
    block.bWaitFlag = 1;

    CMpegEncoder encoder;
    if (!encoder.StartEncode(block)) {
        Event(kFramesWritten).Set();
        Event(kVideoEncoded).Set();
        return 0;
    }
    bool bConnected = encoder.WaitNamedPipeConnect(*Cancel()) && encoder.GetNamedPipeConnectSuccess() != 0;
    if (bConnected) {
        // The frames are fed from this thread: it would only wait for a feeder thread anyway.
        const int fd = pipe.OpenWriteHandle();
        bConnected = fd >= 0;
        if (bConnected)
            FeedFrames(fd, bStill, bSmallStill);
        else
            TheLog().WriteError("The menu video encoder closed its input: %s", pipe.LastError().message().c_str());
    }
    if (!bConnected)
        Cancel()->Set(); // stops every other stage of the run
    pipe.Close();
    Event(kFramesWritten).Set();
    Event(kVideoEncoded).Wait();
    m_strToolEnd = encoder.GetLastFailure();
    // An encoder that gave up part way leaves a short stream: its exit code tells.
    return bConnected && !IsCancelled() && encoder.GetLastExitCode() == 0 ? 1 : 0;
}

void CDVDMenu::FeedFrames(int fd, bool bStill, int bSmallStill)
{
    UniqueFd owned(fd);
    CPlenova writer(1);
    const int sw = bSmallStill ? m_nTVWidth / 2 : m_nTVWidth;
    const int sh = bSmallStill ? m_nTVHeight / 2 : m_nTVHeight;
    if (!owned.IsOpen() || !writer.InitYUV(owned.Get(), sw, sh, m_bPAL, 0, 1))
        return;
    owned.Release(); // the writer's from now on, closed by CloseFile
    const _TV_OPTIONS_DATA& tv = m_pProject->GetOptionsData()->optTVData;
    int w = 0, h = 0;
    CroppedFrameSize(sw, sh, tv.bCropEnable != 0, tv.nCropPercent, w, h);

    CDrawSurface surface(kFrameWidth, kFrameHeight);
    CDrawDC dc(surface);
    CxImage page;
    const bool bStaticBackground = dynamic_cast<CMenuBackgroundStaticImage*>(m_pBackground.get()) != nullptr;
    // Draws frame j, scales it to the target (bicubic for a still picture, linear for the moving kinds,
    // whose frames must keep pace) and writes it nRepeat times; false when the stream cannot go on.
    const auto fnWrite = [&](int j, int nRepeat) {
        DrawFrame(&dc, j);
        if (!surface.ToImage(page))
            return false;
        if (bStaticBackground) {
            CxImage scaled;
            return page.Resample(w, h, CXIMAGE_RESAMPLE_BICUBIC, &scaled) &&
                   writer.AppendFrame(scaled.GetBits(0), w, h, nRepeat, Cancel());
        }
        uint8_t* pScaled = nullptr;
        if (!ResampleBitmap(page.GetBitmap(), &pScaled, w, h))
            return false;
        const int bWritten = writer.AppendFrame(pScaled, w, h, nRepeat, nullptr);
        std::free(pScaled);
        return bWritten != 0;
    };
    const int nTotal = bStill ? 1 : GetTotalFrame();
    if (bStaticBackground || bStill) {
        // One picture stands for the whole page: drawn and scaled once, written with a repeat count.
        if (nTotal > 0)
            fnWrite(0, nTotal);
    } else {
        for (int j = 0; j < nTotal && !IsCancelled(); ++j)
            if (!fnWrite(j, 1))
                break;
    }
    StopPlaying();
    writer.CloseFile();
}
