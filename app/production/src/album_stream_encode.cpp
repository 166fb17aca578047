#include "album_stream_encode.h"

#include "production/album_frame_renderer.h"
#include "production/job_control.h"

#include "core/byte_queue.h"
#include "core/files.h"
#include "core/log.h"
#include "core/named_pipe.h"
#include "korrin/album_image.h"
#include "korrin/dstl_audio.h"
#include "korrin/dvd_project.h"
#include "korrin/pcm_output.h"
#include "mostrum/mpeg_encoder.h"
#include "mostrum/multiplex.h"
#include "mostrum/segment_join.h"
#include "sonvera/audio_encoder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace {

// One piece of the album's video: the pipe its encoder reads, the encoder, and the file it writes.
struct VideoPiece {
    CNamedPipe pipe;
    CMpegEncoder encoder;
    CEvent done;
    std::string strFile;
};

unsigned ProcessorCount()
{
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// mpeg2enc is slow beside the renderer: it gets an encoder a processor. ffmpeg encodes about as fast
// as the renderer draws, so an encoder there keeps two processors busy; more encoders would only add
// the start-up of more encoder processes and the system's work for them (measured: 4 pieces on 8
// processors take less time than 8).
size_t EncodersAtOnce(const AlbumStreamJob& job)
{
    if (job.nEncoders > 0)
        return static_cast<size_t>(job.nEncoders);
    const unsigned nProcessors = ProcessorCount();
    return job.bUseFFMpeg ? std::max(nProcessors / 2, 1u) : nProcessors;
}

// Where the album's frames are cut into pieces: one an encoder, of nearly equal length. Every piece
// costs its encoder's start: ffmpeg loads its libraries, and mpeg2enc encodes a piece's first GOP
// several times over while its rate control settles. More, shorter pieces handed out as encoders end
// make the encoders end together but cost more than they save (measured with mpeg2enc on 8
// processors: 28 such pieces took 144 s of processor time and 19 s, 8 equal ones 98-108 s and 14-16 s).
std::vector<uint64_t> CutPieces(const AlbumStreamJob& job)
{
    return CAlbumFrameRenderer::CutSlideFrames(*job.pAlbum, static_cast<int>(EncodersAtOnce(job)), job.bPAL ? 15 : 18);
}

// The encoder's block for piece i of nPieces, each with an encoder of its own.
_Mpeg2EncThreadParam PieceBlock(CJobControl& control, const AlbumStreamJob& job, VideoPiece& piece, size_t i,
                                size_t nPieces)
{
    _Mpeg2EncThreadParam video;
    video.hPipe = &piece.pipe;
    video.strOutputFile = piece.strFile;
    // Each encoder of a piece counts its own frames: the job counts those of them all instead.
    video.hNotifyWnd = nPieces == 1 ? control.m_hNotifyWnd.load() : 0;
    video.hCancelEvent = &control.CancelEvent();
    video.hDoneEvent = &piece.done;
    video.bPAL = job.bPAL;
    video.nTotalFrames = static_cast<int>(control.m_nStageTotal.load());
    video.nTargetFormat = job.nTargetFormat;
    video.nAspect = job.shape.nAspect;
    video.bUseFFMpeg = job.bUseFFMpeg;
    video.bTopFieldFirst = 1;
    video.bWaitFlag = 1;
    video.bContinuesStream = i > 0;
    // Twice each encoder's share of the processors: the pieces end apart, as their pictures cost more or
    // less to encode, and the processors of those that have ended go to those still running (measured
    // with mpeg2enc, a piece a processor: 6% less time than one thread each; its stream does not depend
    // on its threads).
    video.nThreads = nPieces == 1 ? 0 : 2 * std::max(static_cast<int>(ProcessorCount() / nPieces), 1);
    return video;
}

// Waits for every worker as WaitHandlesPumping does; with pRenderer, posts the frames it has handed
// to the encoders as their progress while waiting.
bool WaitForWorkers(CJobControl& control, const std::vector<CEvent*>& workers, const CAlbumFrameRenderer* pRenderer)
{
    for (;;) {
        const auto clear = std::find_if(workers.begin(), workers.end(), [](CEvent* p) { return !p->IsSet(); });
        if (clear == workers.end())
            return !control.IsCancelled();
        (*clear)->Wait(200);
        if (pRenderer) {
            uint32_t nFrames = 0, nMilliseconds = 0;
            pRenderer->GetProgress(nFrames, nMilliseconds);
            control.Post(WM_MPEG2ENC_PROGRESS, nFrames, 0);
        }
    }
}

// How the video of an album ended.
enum class EVideoEnd {
    Done,
    Cancelled,
    NoPipe,
    Failed,        // an encoder did not start, never opened its input, or left a stream cut short
    BufferNotKept, // the pieces were joined, but the joined stream does not keep the video buffer model
};

// One run of an album's video in its phases: a named pipe a piece, the encoders and the renderer
// started, the wait for them all with the check of each piece, and the pieces joined.
class CAlbumVideoRun {
public:
    // The slides cut at starts (one piece when starts is empty), an encoder a piece.
    CAlbumVideoRun(CJobControl& control, const AlbumStreamJob& job, const std::vector<uint64_t>& starts);

    // A named pipe for each piece; false (logged) when one cannot be made.
    bool CreatePipes();
    // The pieces' encoders started, and the renderer, which loads the first photos and draws their
    // first frames while the encoders start, and takes each pipe once its encoder has opened it.
    void Start();
    // Waits for the renderer, the encoders and the other workers, and tells how the pieces ended.
    EVideoEnd Finish(std::vector<CEvent*> workers, std::vector<std::string>& warnings);
    // The pieces joined into strBase.m2v (one piece already is it).
    EVideoEnd JoinPieces();
    // Why the video failed, where it can be told: the first encoder that failed of itself, in its
    // words.
    const std::string& GetFailure() const { return m_strFailure; }

private:
    void StartPiece(size_t i);
    int OpenPiece(size_t i);
    // The first piece whose encoder failed of itself (the others were stopped for it) says why.
    void FindFailure();
    // The encoder's block for piece i.
    _Mpeg2EncThreadParam Block(size_t i) { return PieceBlock(m_control, m_job, m_pieces[i], i, m_pieces.size()); }

    CJobControl& m_control;
    const AlbumStreamJob& m_job;
    CEvent& m_cancel;
    std::vector<uint64_t> m_starts;
    std::vector<VideoPiece> m_pieces;
    CAlbumFrameRenderer m_renderer{1};
    std::atomic<bool> m_bVideoFailed{false};
    // An encoder that never opened its input stopped the other workers: a failure rather than a cancel.
    std::atomic<bool> m_bNoEncoder{false};
    std::string m_strFailure;
};

CAlbumVideoRun::CAlbumVideoRun(CJobControl& control, const AlbumStreamJob& job, const std::vector<uint64_t>& starts)
    : m_control(control), m_job(job), m_cancel(control.CancelEvent()), m_starts(starts), m_pieces(starts.size() + 1)
{}

bool CAlbumVideoRun::CreatePipes()
{
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const std::string strSuffix = m_pieces.size() == 1 ? "" : "_" + std::to_string(i);
        m_pieces[i].strFile = m_job.strBase + strSuffix + ".m2v";
        if (const std::error_code ec = m_pieces[i].pipe.Create(CDVDProject::g_m_strMPEG2DumpPipeName + strSuffix,
                                                               CNamedPipe::Direction::ToTool)) {
            TheLog().WriteError("CreateNamedPipe for mpeg2enc failed: %s", ec.message().c_str());
            return false;
        }
    }
    return true;
}

void CAlbumVideoRun::StartPiece(size_t i)
{
    VideoPiece& piece = m_pieces[i];
    _Mpeg2EncThreadParam video = Block(i);
    piece.done.Reset();
    if (!piece.encoder.StartEncode(video)) {
        m_bVideoFailed = true;
        piece.done.Set();
        m_cancel.Set();
    }
}

int CAlbumVideoRun::OpenPiece(size_t i)
{
    VideoPiece& piece = m_pieces[i];
    piece.encoder.WaitNamedPipeConnect(m_cancel);
    const int hOutput =
        piece.encoder.GetNamedPipeConnectSuccess() && !m_cancel.IsSet() ? piece.pipe.OpenWriteHandle() : -1;
    piece.pipe.Close(); // the renderer writes through its own handle from here on
    if (hOutput < 0) {
        if (!m_cancel.IsSet()) // the first piece that finds no encoder; the others see its cancel
            m_bNoEncoder = true;
        m_cancel.Set();
    }
    return hOutput;
}

void CAlbumVideoRun::Start()
{
    m_renderer.SetOutputFormat(m_job.nOutputWidth, m_job.bPAL ? 576 : 480, m_job.bPAL);
    m_renderer.SetWorkSize(m_job.shape.nWidth, m_job.shape.nHeight);
    m_renderer.SetProgramFolder(m_job.strProgramFolder);
    m_renderer.SetPhotoCache(m_job.pPhotoCache);
    m_control.m_nStageTotal = CAlbumFrameRenderer::GetAlbumFrameCount(*m_job.pAlbum);
    m_control.m_nHighestFrame = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i)
        StartPiece(i);
    AlbumRenderStartParam start;
    start.pAlbum = m_job.pAlbum;
    start.hNotifyWnd = m_control.m_hNotifyWnd.load();
    start.hStopEvent = &m_cancel;
    start.hDoneEvent = &m_control.WorkerEvent(EJobWorker::StreamSource);
    start.bDisconnect = 1;
    if (m_pieces.size() == 1) {
        start.fnOpenOutput = [this] { return OpenPiece(0); };
    } else {
        start.pieceStarts = m_starts;
        start.fnOpenPiece = [this](size_t i) { return OpenPiece(i); };
    }
    m_renderer.Start(start);
}

EVideoEnd CAlbumVideoRun::Finish(std::vector<CEvent*> workers, std::vector<std::string>& warnings)
{
    workers.push_back(&m_control.WorkerEvent(EJobWorker::StreamSource));
    for (VideoPiece& piece : m_pieces)
        workers.push_back(&piece.done);
    const bool bWaited = WaitForWorkers(m_control, workers, m_pieces.size() > 1 ? &m_renderer : nullptr);
    m_control.WorkerEvent(EJobWorker::StreamSink).Set(); // every encoder has ended
    m_renderer.Join();
    warnings = m_renderer.GetWarnings();
    if (m_bVideoFailed || m_bNoEncoder) {
        FindFailure();
        return EVideoEnd::Failed;
    }
    if (!bWaited || m_control.IsCancelled())
        return EVideoEnd::Cancelled;
    // A stream cut short (an encoder gave up, or frames could not be drawn) must not pass for the
    // album: the encoders' exit codes and the renderer's own word all count.
    for (const VideoPiece& piece : m_pieces) {
        if (!m_renderer.IsComplete() || piece.encoder.GetLastExitCode() != 0 || FileSize(piece.strFile) == 0) {
            TheLog().WriteError("Video of album %s: stream %s, encoder exit code %d",
                                m_job.pAlbum->Get_strAlbumName().c_str(),
                                m_renderer.IsComplete() ? "complete" : "cut short", piece.encoder.GetLastExitCode());
            FindFailure();
            if (m_strFailure.empty() && m_renderer.IsComplete() && piece.encoder.GetLastExitCode() == 0)
                m_strFailure = "the encoder wrote nothing into " + piece.strFile;
            return EVideoEnd::Failed;
        }
    }
    return EVideoEnd::Done;
}

void CAlbumVideoRun::FindFailure()
{
    for (const VideoPiece& piece : m_pieces) {
        m_strFailure = piece.encoder.GetLastFailure();
        if (!m_strFailure.empty())
            return;
    }
}

EVideoEnd CAlbumVideoRun::JoinPieces()
{
    if (m_pieces.size() == 1)
        return EVideoEnd::Done;
    std::vector<std::string> files;
    for (const VideoPiece& piece : m_pieces)
        files.push_back(piece.strFile);
    bool bBufferKept = false;
    const std::error_code ec =
        JoinVideoSegments(files, m_job.strBase + ".m2v", PieceStartBufferBits(Block(m_pieces.size() - 1)), bBufferKept);
    if (ec) {
        // The pieces stay, as after any other failure: a disk they filled is still full when the job
        // looks for the reason to give.
        TheLog().WriteError("Video of album %s: the pieces cannot be joined: %s",
                            m_job.pAlbum->Get_strAlbumName().c_str(), ec.message().c_str());
        m_strFailure = "the pieces of the video cannot be joined into " + m_job.strBase + ".m2v: " + ec.message();
        return EVideoEnd::Failed;
    }
    std::error_code ecRemove;
    for (const std::string& strFile : files)
        std::filesystem::remove(strFile, ecRemove);
    return bBufferKept ? EVideoEnd::Done : EVideoEnd::BufferNotKept;
}

// The album's frames rendered into encoders side by side, one a piece (the slides cut at starts; one
// encoder when starts is empty), and the pieces joined into strBase.m2v. Waits for the other workers
// too, as one encoder's album did, and ends with them all.
EVideoEnd EncodeAlbumVideo(CJobControl& control, const AlbumStreamJob& job, const std::vector<uint64_t>& starts,
                           std::vector<CEvent*> workers, AlbumStreamOutcome& outcome)
{
    CAlbumVideoRun run(control, job, starts);
    if (!run.CreatePipes()) {
        control.CancelEvent().Set();
        WaitHandlesPumping(control, static_cast<int>(workers.size()), workers.data());
        return EVideoEnd::NoPipe;
    }
    run.Start();
    EVideoEnd eEnd = run.Finish(std::move(workers), outcome.warnings);
    if (eEnd == EVideoEnd::Done)
        eEnd = run.JoinPieces();
    outcome.strVideoFailure = run.GetFailure();
    return eEnd;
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
    const uint32_t nSeconds = CAlbumFrameRenderer::GetAlbumSeconds(album);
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

    // Pictures: the renderer writes YUV4MPEG2 into the named pipes that the MPEG-2 encoders read.
    EVideoEnd eVideo = EncodeAlbumVideo(
        control, job, CutPieces(job),
        {&control.WorkerEvent(EJobWorker::SoundDecoder), &control.WorkerEvent(EJobWorker::SoundEncoder)}, outcome);
    if (eVideo == EVideoEnd::BufferNotKept) {
        // A piece's encoder counted on more in the video buffer than the piece before it left there:
        // one encoder makes the album's stream instead.
        TheLog().WriteLine("The joined video pieces do not keep the video buffer model; encoding the album's "
                           "video in one piece");
        control.WorkerEvent(EJobWorker::StreamSource).Reset();
        control.WorkerEvent(EJobWorker::StreamSink).Reset();
        eVideo = EncodeAlbumVideo(control, job, {}, {}, outcome);
    }
    control.m_nWaitCount = 0;
    switch (eVideo) {
    case EVideoEnd::Done: break;
    case EVideoEnd::Cancelled: outcome.eEnd = EAlbumStreamEnd::Cancelled; return outcome;
    case EVideoEnd::NoPipe: outcome.eEnd = EAlbumStreamEnd::NoPipe; return outcome;
    case EVideoEnd::Failed:
    case EVideoEnd::BufferNotKept: outcome.eEnd = EAlbumStreamEnd::VideoFailed; return outcome;
    }
    TheLog().WriteLine("Encoding audio finished.");
    outcome.bSoundWritten = !soundEncoder.GetResult() && FileSize(job.strSoundFile) > 0;
    if (!outcome.bSoundWritten)
        TheLog().WriteError("Sound encoding failed (%s); the album gets silent sound",
                            soundEncoder.GetResult().message().c_str());
    return outcome;
}

bool MultiplexAlbum(CJobControl& control, const std::string& strOutput, const std::string& strVideo,
                    const std::string& strAudio, int nFormat, std::string& strFailure, bool bPostProgress)
{
    TheLog().WriteLine("multiplex audio and video started...");
    CMultiplex mux;
    if (bPostProgress)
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
        strFailure = mux.GetLastFailure();
    }
    return false;
}
