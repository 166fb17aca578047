// One photo album into one MPEG-2 program stream. The sound is decoded and AC-3 encoded on threads of
// their own while the frames are rendered and MPEG-2 encoded, so both run at once; then mplex joins
// them and spumux adds the subtitles.
#include "production/dvd_job.h"

#include "production/album_frame_renderer.h"
#include "production/job_control.h"
#include "production/subtitle_files.h"

#include "core/byte_queue.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "korrin/album_image.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "korrin/pcm_output.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "sonvera/audio_encoder.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kSampleRate = 48000;

uint64_t FileSize(const std::string& strPath)
{
    std::error_code ec;
    const uintmax_t nSize = fs::file_size(strPath, ec);
    return ec ? 0 : nSize;
}

// The work picture and the encoder's aspect code by the aspect-ratio correction option.
struct WorkShape {
    int nWidth, nHeight, nAspect;
};

WorkShape GetWorkShape(int nCorrection, bool bPAL)
{
    if (nCorrection == 0)
        return {720, bPAL ? 576 : 480, 1};
    if (nCorrection == 2)
        return {bPAL ? 1024 : 853, bPAL ? 576 : 480, 3};
    return {bPAL ? 768 : 640, bPAL ? 576 : 480, 2};
}

void RemoveFiles(std::initializer_list<std::string> files)
{
    std::error_code ec;
    for (const std::string& strFile : files)
        fs::remove(strFile, ec);
}

} // namespace

bool CDVDJob::EncodeDvdPhotoAlbum(CDVDAlbumImage& album, int bUseFFMpeg)
{
    const std::string strBase = album.Get_strEncodeFileAllName();
    const _TV_OPTIONS_DATA& tv = m_project.GetOptionsData()->optTVData;
    const bool bPAL = tv.bPAL != 0;
    TheLog().WriteLine("Encoding album file begin...");
    TheLog().WriteFormat("Album options data:\n\tnCorrection = %d\n\tnCropRatio = %d", tv.nCorrection, tv.nCropPercent);
    TheLog().WriteFormat("Slideshow duration:%d seconds", album.Get_nSlideshowLen(-1));
    TheLog().WriteFormat("Audio duration:%d seconds, Loop %d", static_cast<int>(album.GetMusicTimeLen()),
                         album.Get_bLoopAudio());
    int nItem = 0;
    std::vector<std::string> music;
    for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic()) {
        TheLog().WriteFormat("\tAudio Item %d: dur=%u off=%u filedur=%u file=%s ", ++nItem, pMusic->GetRealDuration(),
                             pMusic->dwOffsetInTrack, pMusic->dwDuration, pMusic->strPath.c_str());
        music.push_back(pMusic->strPath);
    }
    WarnUnplayableMusic(music, "the album \"" + album.Get_strAlbumName() + "\"");

    CEvent& cancel = m_control.CancelEvent();
    for (const EJobWorker eWorker :
         {EJobWorker::StreamSource, EJobWorker::StreamSink, EJobWorker::SoundDecoder, EJobWorker::SoundEncoder})
        m_control.WorkerEvent(eWorker).Reset();
    m_control.m_bStop = 0;
    m_control.m_nWaitCount = kJobWorkerCount;

    // Sound: the decoder writes PCM into a 1 MB in-process pipe that the AC-3 encoder reads. The
    // encoder's end also stops the decoder.
    CByteQueue pcm(0x100000);
    CDSTLAudio decoder;
    CAC3EncoderSE ac3;
    const uint32_t nSeconds = static_cast<uint32_t>(album.GetEncodeMusicLength());
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM decode;
    decode.pAlbum = &album;
    decode.hNotifyWnd = m_control.m_hNotifyWnd.load();
    decode.hStopEvent = &m_control.WorkerEvent(EJobWorker::SoundEncoder);
    decode.hDoneEvent = &m_control.WorkerEvent(EJobWorker::SoundDecoder);
    decode.hOutput = MakePcmQueueOutput(pcm);
    decode.nSampleRate = kSampleRate;
    decode.dwDuration = nSeconds;
    _AC3_ENCODE_SE_PARAM encode;
    encode.hPcmInput = &pcm;
    encode.hCancelEvent = &cancel;
    encode.hDoneEvent = &m_control.WorkerEvent(EJobWorker::SoundEncoder);
    encode.nTotalBytes = uint64_t(nSeconds) * kSampleRate * 4;
    encode.hNotifyWnd = m_control.m_hNotifyWnd.load();
    encode.nSampleRate = kSampleRate;
    encode.nChannels = 2;
    encode.strOutputFile = strBase + ".ac3";
    TheLog().WriteLine("Encoding audio begin...");
    if (!ac3.StartEncode(encode))
        return Fail("The sound of the album cannot be encoded.");
    if (!decoder.StartDecode(decode)) {
        pcm.CloseWrite();
        m_control.WorkerEvent(EJobWorker::SoundDecoder).Set();
    }

    // Pictures: the renderer writes YUV4MPEG2 into the named pipe that the MPEG-2 encoder reads.
    CNamedPipe pipe;
    if (const std::error_code ec = pipe.Create(CDVDProject::g_m_strMPEG2DumpPipeName, CNamedPipe::Direction::ToTool)) {
        TheLog().WriteError("CreateNamedPipe for mpeg2enc failed: %s", ec.message().c_str());
        cancel.Set();
        WaitHandlesPumping(m_control, 2,
                           std::array<CEvent*, 2>{&m_control.WorkerEvent(EJobWorker::SoundDecoder),
                                                  &m_control.WorkerEvent(EJobWorker::SoundEncoder)}
                               .data());
        return Fail("Create pipe error in EncodeAAlbum function!");
    }
    const WorkShape shape = GetWorkShape(tv.nCorrection, bPAL);
    CAlbumFrameRenderer renderer(1);
    renderer.SetOutputFormat(m_project.GetOutputDiscFormat() == 2 ? 480 : 720, bPAL ? 576 : 480, bPAL);
    renderer.SetWorkSize(shape.nWidth, shape.nHeight);
    renderer.SetProgramFolder(m_settings.strProgramFolder);
    renderer.SetPhotoCache(m_settings.pPhotoCache);
    m_control.m_nStageTotal = CAlbumFrameRenderer::GetAlbumFrameCount(album);
    m_control.m_nHighestFrame = 0;

    CMpegEncoder encoder;
    _Mpeg2EncThreadParam video;
    video.hPipe = &pipe;
    video.strOutputFile = strBase + ".m2v";
    video.hNotifyWnd = m_control.m_hNotifyWnd.load();
    video.hCancelEvent = &cancel;
    video.hDoneEvent = &m_control.WorkerEvent(EJobWorker::StreamSink);
    video.bPAL = bPAL;
    video.nTotalFrames = static_cast<int>(m_control.m_nStageTotal.load());
    video.nTargetFormat = MPEG_TARGET_DVD;
    video.nAspect = shape.nAspect;
    video.bUseFFMpeg = bUseFFMpeg;
    video.bTopFieldFirst = 1;
    video.bWaitFlag = 1;
    const std::string strVideoError = "Error while encoding the video of album \"" + album.Get_strAlbumName() + "\".";
    if (!encoder.StartEncode(video)) {
        FailWriting(strVideoError);
        m_control.WorkerEvent(EJobWorker::StreamSink).Set();
        cancel.Set();
    }
    // The renderer loads the first photo and draws its first frames while the encoder starts, and
    // takes the pipe once the encoder has opened it.
    AlbumRenderStartParam start;
    start.pAlbum = &album;
    start.hNotifyWnd = m_control.m_hNotifyWnd.load();
    start.hStopEvent = &cancel;
    start.hDoneEvent = &m_control.WorkerEvent(EJobWorker::StreamSource);
    start.bDisconnect = 1;
    // An encoder that never opens its input stops the other workers; the job reports it once they
    // have ended, as a failure rather than a cancel.
    std::atomic<bool> bNoEncoder{false};
    start.fnOpenOutput = [&encoder, &pipe, &cancel, &bNoEncoder] {
        encoder.WaitNamedPipeConnect(cancel);
        const int hOutput = encoder.GetNamedPipeConnectSuccess() && !cancel.IsSet() ? pipe.OpenWriteHandle() : -1;
        pipe.Close(); // the renderer writes through its own handle from here on
        if (hOutput < 0) {
            bNoEncoder = !cancel.IsSet();
            cancel.Set();
        }
        return hOutput;
    };
    renderer.Start(start);
    CEvent* workers[] = {
        &m_control.WorkerEvent(EJobWorker::StreamSource), &m_control.WorkerEvent(EJobWorker::StreamSink),
        &m_control.WorkerEvent(EJobWorker::SoundDecoder), &m_control.WorkerEvent(EJobWorker::SoundEncoder)};
    const int bWaited = WaitHandlesPumping(m_control, 4, workers);
    renderer.Join();
    m_control.m_nWaitCount = 0;
    for (const std::string& strPhoto : renderer.GetUnreadablePhotos())
        m_warnings.push_back("The photo " + strPhoto + " cannot be read; its slide shows the background colour.");
    if (bNoEncoder)
        return FailWriting(strVideoError);
    if (!bWaited || Cancelled())
        return Stop(EJobEnd::Cancelled);
    TheLog().WriteLine("Encoding audio finished.");
    // A stream cut short (the encoder gave up, or frames could not be drawn) must not pass for the
    // album: the encoder's exit code and the renderer's own word both count.
    if (!renderer.IsComplete() || encoder.GetLastExitCode() != 0 || FileSize(strBase + ".m2v") == 0) {
        TheLog().WriteError("Video of album %s: stream %s, encoder exit code %d", album.Get_strAlbumName().c_str(),
                            renderer.IsComplete() ? "complete" : "cut short", encoder.GetLastExitCode());
        return FailWriting(strVideoError);
    }

    std::string strAudio = strBase + ".ac3";
    if (ac3.GetResult() || FileSize(strAudio) == 0) {
        TheLog().WriteError("AC-3 encoding failed (%s); the album gets silent sound",
                            ac3.GetResult().message().c_str());
        strAudio = m_settings.strProgramFolder + "/default_48k.mp2";
    }
    const bool bSubtitles = album.Get_bHaveSubtitle() != 0;
    const std::string strMuxed = bSubtitles ? strBase + "_temp.mpg" : strBase + ".mpg";
    if (!Multiplex(strMuxed, strBase + ".m2v", strAudio))
        return false;
    if (bSubtitles && !AddSubtitles(album, strBase))
        return false;
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile)
        RemoveFiles({strBase + ".ac3", strBase + ".m2v", strBase + "_temp.mpg"});
    return true;
}

bool CDVDJob::Multiplex(const std::string& strOutput, const std::string& strVideo, const std::string& strAudio)
{
    TheLog().WriteLine("multiplex audio and video started...");
    CMultiplex mux;
    mux.SetMessageNotify(WM_DVD_COMPILE_PROGRESS, m_control.m_hNotifyWnd.load());
    for (const EMMplexVer eBuild : {EMMplexVer::First, EMMplexVer::Second}) {
        if (eBuild == EMMplexVer::Second)
            TheLog().WriteLine("Try multiplex video and audio again...");
        mux.Multiplex(strOutput.c_str(), strVideo.c_str(), strAudio.c_str(), MPEG_TARGET_DVD, &m_control.CancelEvent(),
                      eBuild);
        if (Cancelled())
            return false;
        if (mux.GetLastExitCode() == 0 && FileSize(strOutput) > 0) {
            TheLog().WriteLine("multiplex audio and video finished successfully");
            return true;
        }
    }
    return FailWriting("Error while multiplex audio and video.");
}

bool CDVDJob::AddSubtitles(CDVDAlbumImage& album, const std::string& strBase)
{
    std::string strError;
    if (!WriteSubtitleControlFile(album) || !WriteSubtitleSrt(album, strError))
        return FailWriting("The subtitle files of album \"" + album.Get_strAlbumName() + "\" cannot be written" +
                           (strError.empty() ? "." : ": " + strError + "."));
    TheLog().WriteLine("multiplex subtitle started...");
    CSubpictureMux spumux;
    spumux.SubPictureMux(1, (strBase + "_temp.mpg").c_str(), (strBase + ".mpg").c_str(), (strBase + "_.xml").c_str(),
                         &m_control.CancelEvent());
    if (Cancelled())
        return false;
    if (m_project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile)
        RemoveFiles({strBase + "_.xml", strBase + "_.srt"});
    // The two log lines tell a tool that failed from one that said it succeeded but wrote nothing.
    const bool bToolFailed = spumux.GetLastExitCode() != 0;
    if (bToolFailed || FileSize(strBase + ".mpg") == 0) {
        TheLog().WriteError(bToolFailed ? "multiplex subtitle failed" : "multiplex subtitle failed(2)");
        return FailWriting("Error while adding the subtitles of album \"" + album.Get_strAlbumName() + "\".");
    }
    TheLog().WriteLine("multiplex subtitle finished successfully");
    return true;
}
