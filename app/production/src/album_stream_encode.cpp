#include "album_stream_encode.h"

#include "production/album_frame_renderer.h"
#include "production/job_control.h"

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

namespace {

uint64_t FileSize(const std::string& strPath)
{
    std::error_code ec;
    const uintmax_t nSize = std::filesystem::file_size(strPath, ec);
    return ec ? 0 : nSize;
}

} // namespace

AlbumStreamOutcome EncodeAlbumStreams(CJobControl& control, const AlbumStreamJob& job, CPcmFileEncoder& soundEncoder)
{
    AlbumStreamOutcome outcome;
    CDVDAlbumImage& album = *job.pAlbum;
    CEvent& cancel = control.CancelEvent();
    for (const EJobWorker eWorker :
         {EJobWorker::StreamSource, EJobWorker::StreamSink, EJobWorker::SoundDecoder, EJobWorker::SoundEncoder})
        control.WorkerEvent(eWorker).Reset();
    control.m_bStop = 0;
    control.m_nWaitCount = kJobWorkerCount;

    // Sound: the decoder writes PCM into a 1 MB in-process pipe that the encoder reads. The encoder's
    // end also stops the decoder.
    CByteQueue pcm(0x100000);
    CDSTLAudio decoder;
    const uint32_t nSeconds = static_cast<uint32_t>(album.GetEncodeMusicLength());
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM decode;
    decode.pAlbum = &album;
    decode.hNotifyWnd = control.m_hNotifyWnd.load();
    decode.hStopEvent = &control.WorkerEvent(EJobWorker::SoundEncoder);
    decode.hDoneEvent = &control.WorkerEvent(EJobWorker::SoundDecoder);
    decode.hOutput = MakePcmQueueOutput(pcm);
    decode.nSampleRate = job.nSampleRate;
    decode.dwDuration = nSeconds;
    _AC3_ENCODE_SE_PARAM encode;
    encode.hPcmInput = &pcm;
    encode.hCancelEvent = &cancel;
    encode.hDoneEvent = &control.WorkerEvent(EJobWorker::SoundEncoder);
    encode.nTotalBytes = uint64_t(nSeconds) * static_cast<uint64_t>(job.nSampleRate) * 4;
    encode.hNotifyWnd = control.m_hNotifyWnd.load();
    encode.nSampleRate = job.nSampleRate;
    encode.nChannels = 2;
    encode.strOutputFile = job.strSoundFile;
    TheLog().WriteLine("Encoding audio begin...");
    if (!soundEncoder.StartEncode(encode)) {
        control.m_nWaitCount = 0;
        outcome.eEnd = EAlbumStreamEnd::SoundNotStarted;
        return outcome;
    }
    if (!decoder.StartDecode(decode)) {
        pcm.CloseWrite();
        control.WorkerEvent(EJobWorker::SoundDecoder).Set();
    }

    // Pictures: the renderer writes YUV4MPEG2 into the named pipe that the MPEG-2 encoder reads.
    CNamedPipe pipe;
    if (const std::error_code ec = pipe.Create(CDVDProject::g_m_strMPEG2DumpPipeName, CNamedPipe::Direction::ToTool)) {
        TheLog().WriteError("CreateNamedPipe for mpeg2enc failed: %s", ec.message().c_str());
        cancel.Set();
        WaitHandlesPumping(control, 2,
                           std::array<CEvent*, 2>{&control.WorkerEvent(EJobWorker::SoundDecoder),
                                                  &control.WorkerEvent(EJobWorker::SoundEncoder)}
                               .data());
        control.m_nWaitCount = 0;
        outcome.eEnd = EAlbumStreamEnd::NoPipe;
        return outcome;
    }
    CAlbumFrameRenderer renderer(1);
    renderer.SetOutputFormat(job.nOutputWidth, job.bPAL ? 576 : 480, job.bPAL);
    renderer.SetWorkSize(job.shape.nWidth, job.shape.nHeight);
    renderer.SetProgramFolder(job.strProgramFolder);
    renderer.SetPhotoCache(job.pPhotoCache);
    control.m_nStageTotal = CAlbumFrameRenderer::GetAlbumFrameCount(album);
    control.m_nHighestFrame = 0;

    CMpegEncoder encoder;
    _Mpeg2EncThreadParam video;
    video.hPipe = &pipe;
    video.strOutputFile = job.strBase + ".m2v";
    video.hNotifyWnd = control.m_hNotifyWnd.load();
    video.hCancelEvent = &cancel;
    video.hDoneEvent = &control.WorkerEvent(EJobWorker::StreamSink);
    video.bPAL = job.bPAL;
    video.nTotalFrames = static_cast<int>(control.m_nStageTotal.load());
    video.nTargetFormat = job.nTargetFormat;
    video.nAspect = job.shape.nAspect;
    video.bUseFFMpeg = job.bUseFFMpeg;
    video.bTopFieldFirst = 1;
    video.bWaitFlag = 1;
    bool bVideoFailed = false;
    if (!encoder.StartEncode(video)) {
        bVideoFailed = true;
        control.WorkerEvent(EJobWorker::StreamSink).Set();
        cancel.Set();
    }
    // The renderer loads the first photo and draws its first frames while the encoder starts, and
    // takes the pipe once the encoder has opened it.
    AlbumRenderStartParam start;
    start.pAlbum = &album;
    start.hNotifyWnd = control.m_hNotifyWnd.load();
    start.hStopEvent = &cancel;
    start.hDoneEvent = &control.WorkerEvent(EJobWorker::StreamSource);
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
    CEvent* workers[] = {&control.WorkerEvent(EJobWorker::StreamSource), &control.WorkerEvent(EJobWorker::StreamSink),
                         &control.WorkerEvent(EJobWorker::SoundDecoder),
                         &control.WorkerEvent(EJobWorker::SoundEncoder)};
    const int bWaited = WaitHandlesPumping(control, 4, workers);
    renderer.Join();
    control.m_nWaitCount = 0;
    outcome.unreadablePhotos = renderer.GetUnreadablePhotos();
    if (bVideoFailed || bNoEncoder) {
        outcome.eEnd = EAlbumStreamEnd::VideoFailed;
        return outcome;
    }
    if (!bWaited || control.IsCancelled()) {
        outcome.eEnd = EAlbumStreamEnd::Cancelled;
        return outcome;
    }
    TheLog().WriteLine("Encoding audio finished.");
    // A stream cut short (the encoder gave up, or frames could not be drawn) must not pass for the
    // album: the encoder's exit code and the renderer's own word both count.
    if (!renderer.IsComplete() || encoder.GetLastExitCode() != 0 || FileSize(job.strBase + ".m2v") == 0) {
        TheLog().WriteError("Video of album %s: stream %s, encoder exit code %d", album.Get_strAlbumName().c_str(),
                            renderer.IsComplete() ? "complete" : "cut short", encoder.GetLastExitCode());
        outcome.eEnd = EAlbumStreamEnd::VideoFailed;
        return outcome;
    }
    outcome.bSoundWritten = !soundEncoder.GetResult() && FileSize(job.strSoundFile) > 0;
    if (!outcome.bSoundWritten)
        TheLog().WriteError("Sound encoding failed (%s); the album gets silent sound",
                            soundEncoder.GetResult().message().c_str());
    return outcome;
}

bool MultiplexAlbum(CJobControl& control, const std::string& strOutput, const std::string& strVideo,
                    const std::string& strAudio, int nFormat)
{
    TheLog().WriteLine("multiplex audio and video started...");
    CMultiplex mux;
    mux.SetMessageNotify(WM_DVD_COMPILE_PROGRESS, control.m_hNotifyWnd.load());
    for (const EMMplexVer eBuild : {EMMplexVer::First, EMMplexVer::Second}) {
        if (eBuild == EMMplexVer::Second)
            TheLog().WriteLine("Try multiplex video and audio again...");
        mux.Multiplex(strOutput.c_str(), strVideo.c_str(), strAudio.c_str(), nFormat, &control.CancelEvent(), eBuild);
        if (control.IsCancelled())
            return false;
        if (mux.GetLastExitCode() == 0 && FileSize(strOutput) > 0) {
            TheLog().WriteLine("multiplex audio and video finished successfully");
            return true;
        }
    }
    return false;
}
