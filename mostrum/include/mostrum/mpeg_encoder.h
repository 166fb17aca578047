// One MPEG video encode: mpeg2enc, or ffmpeg for DVD and SVCD video when asked, reads a YUV4MPEG2
// stream from a named pipe that the producer writes, and writes an elementary video stream.
//
// The producer creates the pipe (CNamedPipe, ToTool), fills a block and calls StartEncode; it waits
// for the connection (WaitNamedPipeConnect, or by polling GetNamedPipeConnectFinished), goes on when
// GetNamedPipeConnectSuccess is 1, writes the frames, closes the pipe and waits for the done event.
#pragma once

#include "core/event.h"
#include "core/messages.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class CMpegEncoder;
class CNamedPipe;

// The message posted to the block's window while encoding: wParam the frame number, lParam 0
// (mpeg2enc) or the output size in bytes so far (ffmpeg).
constexpr UINT WM_MPEG2ENC_PROGRESS = 2624;

// Target format codes.
enum : int {
    MPEG_TARGET_DVD = 0,
    MPEG_TARGET_VCD_STILL = 1,
    MPEG_TARGET_SVCD = 2,
    MPEG_TARGET_SVCD_STILL = 3,
    MPEG_TARGET_MPEG1 = 4,
    MPEG_TARGET_VCD = 5,
};

struct _Mpeg2EncThreadParam {
    CNamedPipe* hPipe = nullptr;    // the pipe the tool reads (required); its FIFO is the tool's input
    std::string strOutputFile;      // required, not empty
    HWND hNotifyWnd = 0;            // receives WM_MPEG2ENC_PROGRESS; 0 for none
    CEvent* hCancelEvent = nullptr; // the producer's cancel event, manual reset (required)
    CEvent* hDoneEvent = nullptr;   // set by the encode at its end
    int bPAL = 0;                   // 1 PAL, 0 NTSC
    int nTotalFrames = 0;           // the producer's own; not read by the encode
    int nTargetFormat = MPEG_TARGET_DVD;
    int bSmallStill = 0; // with VCD stills: 30 kB stills instead of 160 kB
    int nAspect = 2;     // 1 square pixels, 2 4:3, 3 16:9, 4 2.21:1
    int bUseFFMpeg = 0;  // ffmpeg for DVD and SVCD video
    int bInterlaced = 0;
    int bTopFieldFirst = 0; // with ffmpeg
    int bWaitFlag = 0;      // the producer's own; not read by the encode
    // A later piece of a stream that encoders make side by side, to be joined after the piece before
    // it: ffmpeg counts on the video buffer holding at its start only what one picture time delivers
    // at the peak rate, which any piece before it leaves there, so that the joined stream keeps the
    // buffer model. mpeg2enc has no such setting (PieceStartBufferBits).
    int bContinuesStream = 0;
    int nThreads = 0;                 // mpeg2enc's threads; 0: one a processor (at most its 32)
    CMpegEncoder* pEncoder = nullptr; // set by StartEncode
};

// What the encoder of a later piece counts on finding in the video buffer at the piece's start, in
// bits: what one picture time delivers at the peak rate for ffmpeg, a full buffer (UINT64_MAX) for
// mpeg2enc, which always starts so.
uint64_t PieceStartBufferBits(const _Mpeg2EncThreadParam& block);

class CMpegEncoder {
public:
    CMpegEncoder() = default;
    // Waits for a running encode thread; the producer's cancel event or its closing the pipe ends it.
    virtual ~CMpegEncoder();
    CMpegEncoder(const CMpegEncoder&) = delete;
    CMpegEncoder& operator=(const CMpegEncoder&) = delete;

    // Starts the encode thread with a copy of the block; 1 when started, 0 (nothing started) when the
    // pipe, the cancel event or the output file is missing. Waits for the thread of an earlier encode,
    // which the producer has let end (its done event).
    int StartEncode(_Mpeg2EncThreadParam& block);

    // 1 once the encode has tried to connect the pipe (or found the tool already gone).
    int GetNamedPipeConnectFinished() const { return m_bConnectFinished.load(); }
    // Waits until the encode has tried to connect the pipe (true) or the cancel event is set first
    // (false).
    bool WaitNamedPipeConnect(CEvent& cancel);
    // 1 when the tool has opened the pipe.
    int GetNamedPipeConnectSuccess() const { return m_bConnectSuccess.load(); }
    // The tool's exit code once the done event is set: 0 when it encoded the whole stream; -1 before
    // it has ended, when it could not be started, or when its stream could not be ended.
    int GetLastExitCode() const { return m_nLastExitCode.load(); }
    // Why the last encode failed once the done event is set, in the tool's words where it had any
    // (CCmdEncoder::DescribeEnd); empty when it encoded the whole stream or was cancelled.
    std::string GetLastFailure() const;

private:
    void EncodeThread(_Mpeg2EncThreadParam block);
    void SetFailure(std::string strFailure);

    std::atomic<int> m_bConnectFinished{0};
    CEvent m_connectFinished; // set with m_bConnectFinished
    std::atomic<int> m_bConnectSuccess{0};
    std::atomic<int> m_nLastExitCode{-1};
    mutable std::mutex m_failureLock;
    std::string m_strLastFailure;
    std::thread m_thread;
};
