/*
 * Runs the playback or decoding of an album's audio or a file list's audio on one worker thread. A
 * StartPlay or StartDecode call resets the state with Init, copies its parameters under m_csLock,
 * and starts the thread. The thread function runs the matching Play or Decode operation, stores
 * the result, posts the finished message and sets the done event. Stop sets the stop event, waits
 * for the done event and joins the thread.
 */
#include "korrin/dstl_audio.h"

#include "core/log.h"
#include "korrin/album_image.h"
#include "korrin/music_duration.h"
#include "media/timeline.h"

#include <exception>

namespace {

// Stop waits for the done event in slices of this many milliseconds.
constexpr uint32_t kStopWaitSliceMs = 200;

// A mode of 1 stays mono. Any other value becomes 2, stereo.
int ChannelMode(int32_t nMode)
{
    return nMode == 1 ? 1 : 2;
}

} // namespace

CDSTLAudio::CDSTLAudio() = default;

CDSTLAudio::~CDSTLAudio()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CDSTLAudio::Init()
{
    // A finished thread is collected here; callers wait for the done event before starting again.
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_csLock);
    m_nMode = Mode::None;
    m_hNotifyWnd = 0;
    m_hStopEvent = m_hDoneEvent = nullptr;
    m_pAlbum = nullptr;
    m_dwStartPos = 0;
    m_pOutput.reset();
    // The defaults are 48000 Hz and stereo, kept until a decode call sets the output.
    m_nSampleRate = 48000;
    m_dwDuration = 0;
    m_nChannelMode = 2;
    m_bReserved = m_bPipe = 0;
    m_pAudioList.reset();
    m_nResult = kOk;
    m_writeError.clear();
    m_bLoggedFirstWrite = false;
}

// Each file's duration is scaled by 1000 to milliseconds. Files that measure 0 are left out, and
// each kept clip starts where the one before ends: files of 30 s and 45 s give offsets of 0 and
// 30000 ms.
bool CDSTLAudio::MakeFileClips(const std::vector<std::string>* pFiles)
{
    if (!pFiles || pFiles->empty())
        return false;
    auto pList = std::make_unique<CAudioSourceList>();
    uint32_t dwOffset = 0;
    for (const std::string& strPath : *pFiles) {
        const uint32_t dwMs = GetMusicDuration(strPath) * 1000;
        if (dwMs == 0) {
            TheLog().WriteError("DES: %s cannot be played; it is left out", strPath.c_str());
            continue;
        }
        _AUDIO_SOURCE clip(strPath, dwMs);
        clip.dwOffsetInTrack = dwOffset;
        dwOffset += clip.GetRealDuration();
        pList->push_back(clip);
    }
    // When nothing is playable, false is returned and m_pAudioList stays as Init left it.
    if (pList->empty())
        return false;
    m_pAudioList = std::move(pList);
    return true;
}

void CDSTLAudio::StartThread(void (CDSTLAudio::*body)())
{
    // Assigning to a joinable std::thread would terminate the program. Each start path calls Init
    // first, and Init joins the old thread.
    m_thread = std::thread(body, this);
}

// The fields every block shares; the caller holds the lock.
template <class Param>
void CDSTLAudio::TakeCommon(const Param& param)
{
    m_hNotifyWnd = param.hNotifyWnd;
    m_hStopEvent = param.hStopEvent;
    m_hDoneEvent = param.hDoneEvent;
    // The duration in the parameters is in seconds and is stored in milliseconds.
    m_dwDuration = param.dwDuration * 1000;
}

template <class Param>
void CDSTLAudio::TakeOutput(Param& param)
{
    // The output handle is moved out of the parameters, which is why the decode parameters are not
    // const.
    m_pOutput = std::move(param.hOutput);
    m_nSampleRate = param.nSampleRate;
    m_nChannelMode = ChannelMode(param.nChannelMode);
    m_bPipe = param.bPipe;
}

template <class Param>
bool CDSTLAudio::TakeFiles(const Param& param)
{
    if (!MakeFileClips(param.pFiles)) {
        // No thread will start to set the done event, so it is set here for whoever waits on it.
        if (param.hDoneEvent)
            param.hDoneEvent->Set();
        return false;
    }
    m_nMode = Mode::Files;
    TakeCommon(param);
    return true;
}

int CDSTLAudio::StartPlay(const _DSTLAUDIO_PLAY_IMAGEALBUM_PARAM& param)
{
    Init();
    {
        std::lock_guard lock(m_csLock);
        m_nMode = Mode::Album;
        m_pAlbum = param.pAlbum;
        m_dwStartPos = param.dwStartPos;
        TakeCommon(param);
    }
    StartThread(&CDSTLAudio::thread_play_func);
    return 1;
}

int CDSTLAudio::StartPlay(const _DSTLAUDIO_PLAY_FILES_PARAM& param)
{
    Init();
    {
        std::lock_guard lock(m_csLock);
        if (!TakeFiles(param))
            return 0;
        m_dwStartPos = param.dwStartPos;
    }
    StartThread(&CDSTLAudio::thread_play_func);
    return 1;
}

int CDSTLAudio::StartDecode(_DSTLAUDIO_DECODE_IMAGEALBUM_PARAM& param)
{
    Init();
    {
        std::lock_guard lock(m_csLock);
        m_nMode = Mode::Album;
        m_pAlbum = param.pAlbum;
        TakeCommon(param);
        TakeOutput(param);
        m_bReserved = param.bReserved;
    }
    StartThread(&CDSTLAudio::thread_decode_func);
    return 1;
}

int CDSTLAudio::StartDecode(_DSTLAUDIO_DECODE_FILES_PARAM& param)
{
    Init();
    {
        std::lock_guard lock(m_csLock);
        if (!TakeFiles(param))
            return 0;
        TakeOutput(param);
    }
    StartThread(&CDSTLAudio::thread_decode_func);
    return 1;
}

int CDSTLAudio::Stop()
{
    // With no stop event there is nothing to signal or wait for.
    if (!m_hStopEvent)
        return 1;
    m_hStopEvent->Set();
    if (m_hDoneEvent)
        while (!m_hDoneEvent->Wait(kStopWaitSliceMs)) {}
    if (m_thread.joinable())
        m_thread.join();
    return 1;
}

void CDSTLAudio::thread_play_func()
{
    m_pTimeline = std::make_unique<CTimeline>();
    // This result stays when the operation throws.
    int nResult = kThreadError;
    try {
        nResult = m_nMode == Mode::Album ? PlayAlbum(m_pAlbum) : PlayAudios(m_pAudioList.get());
    } catch (const std::exception& e) {
        TheLog().WriteError("Play Audio thread error! %s", e.what());
    }
    m_pTimeline.reset();
    {
        std::lock_guard lock(m_csLock);
        m_pAudioList.reset();
    }
    // The result is stored before the message and the done event, so whoever they wake reads the
    // final value.
    m_nResult = nResult;
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, WM_DSTLAUDIO_PLAY_FINISHED, 0, 0);
    if (m_hDoneEvent)
        m_hDoneEvent->Set();
}

void CDSTLAudio::thread_decode_func()
{
    m_pTimeline = std::make_unique<CTimeline>();
    int nResult = kThreadError;
    try {
        nResult = m_nMode == Mode::Album ? DecodeAlbum(m_pAlbum) : DecodeAudios(m_pAudioList.get());
    } catch (const std::exception& e) {
        // Nobody is asked anything from this thread: the error is logged and the job sees the result.
        TheLog().WriteError("Decode Audio thread error! %s", e.what());
    }
    m_pTimeline.reset();
    m_bReserved = 0;
    {
        std::lock_guard lock(m_csLock);
        m_pAudioList.reset();
    }
    // Closing ends the stream for the reader; a named pipe is disconnected with it.
    if (m_pOutput) {
        // A close error only replaces a successful result, so an earlier failure keeps its own
        // code.
        if (std::error_code ec = m_pOutput->Close(); ec && nResult == kOk)
            nResult = kOutputFailed;
        m_pOutput.reset();
    }
    m_nResult = nResult;
    if (m_hNotifyWnd)
        PostMessage(m_hNotifyWnd, WM_DSTLAUDIO_DECODE_FINISHED, 0, 0);
    if (m_hDoneEvent)
        m_hDoneEvent->Set();
}

uint32_t CDSTLAudio::GetAlbumSlideDuration(const CDVDAlbumBase* pAlbum)
{
    const auto* pImageAlbum = dynamic_cast<const CDVDAlbumImage*>(pAlbum);
    // The encode music length is in seconds. An album that is not an image album gives 0.
    return pImageAlbum ? uint32_t(pImageAlbum->GetEncodeMusicLength()) * 1000 : 0;
}

uint32_t CDSTLAudio::GetAlbumAudioDuration(const CDVDAlbumBase* pAlbum)
{
    const auto* pImageAlbum = dynamic_cast<const CDVDAlbumImage*>(pAlbum);
    if (!pImageAlbum)
        return 0;
    uint32_t dwTotal = 0;
    for (const _AUDIO_SOURCE* pClip : pImageAlbum->Get_listBkMusic())
        dwTotal += pClip->GetRealDuration();
    return dwTotal;
}

uint32_t CDSTLAudio::GetAudiosTotalDuration(const CAudioSourceList* pList)
{
    uint32_t dwTotal = 0;
    // A null list adds up to 0.
    if (pList)
        for (const _AUDIO_SOURCE& clip : *pList)
            dwTotal += clip.GetRealDuration();
    return dwTotal;
}
