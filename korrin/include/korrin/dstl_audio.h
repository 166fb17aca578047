// The sound of a slideshow: a photo album's background music and the photos' sound annotations, or a
// plain list of audio files, laid on an editing timeline and either played on the audio device or
// decoded to raw 16-bit PCM into a file or pipe. Each play or decode runs on a thread of its own and
// ends by posting its message to the block's window and setting the block's done event.
#pragma once

#include "core/event.h"
#include "core/messages.h"
#include "korrin/album_records.h"
#include "korrin/pcm_output.h"
#include "media/media_types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

class CDVDAlbumBase;
class CDVDAlbumImage;
class CTimeline;
class CTimelineGroup;
struct CMediaSample;

constexpr UINT WM_DSTLAUDIO_PLAY_FINISHED = 0x0A30;   // 2608
constexpr UINT WM_DSTLAUDIO_DECODE_FINISHED = 0x0A31; // 2609

// Durations of the blocks are whole seconds (0: the natural length); positions are milliseconds.
struct _DSTLAUDIO_PLAY_IMAGEALBUM_PARAM {
    CDVDAlbumImage* pAlbum = nullptr;
    HWND hNotifyWnd = 0;
    CEvent* hStopEvent = nullptr;
    CEvent* hDoneEvent = nullptr;
    uint32_t dwStartPos = 0;
    uint32_t dwDuration = 0;
};

struct _DSTLAUDIO_PLAY_FILES_PARAM {
    const std::vector<std::string>* pFiles = nullptr;
    HWND hNotifyWnd = 0;
    CEvent* hStopEvent = nullptr;
    CEvent* hDoneEvent = nullptr;
    uint32_t dwStartPos = 0;
    uint32_t dwDuration = 0;
};

// hOutput passes to the decode when StartDecode returns 1; after a refusal it stays in the block.
struct _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM {
    CDVDAlbumImage* pAlbum = nullptr;
    HWND hNotifyWnd = 0;
    CEvent* hStopEvent = nullptr;
    CEvent* hDoneEvent = nullptr;
    uint32_t dwStartPos = 0; // not read: decoding starts at 0
    std::unique_ptr<CPcmOutput> hOutput;
    int32_t nSampleRate = 48000;
    uint32_t dwDuration = 0;
    int32_t nChannelMode = 2; // 1 mono, anything else stereo
    int32_t bReserved = 0;
    int32_t bPipe = 0; // the output is a named pipe to a tool
};

struct _DSTLAUDIO_DECODE_FILES_PARAM {
    const std::vector<std::string>* pFiles = nullptr;
    HWND hNotifyWnd = 0;
    CEvent* hStopEvent = nullptr;
    CEvent* hDoneEvent = nullptr;
    uint32_t dwStartPos = 0;
    std::unique_ptr<CPcmOutput> hOutput;
    int32_t nSampleRate = 48000;
    uint32_t dwDuration = 0;
    int32_t nChannelMode = 2;
    int32_t bPipe = 0;
};

// Audio clips that the list owns.
using CAudioSourceList = std::vector<_AUDIO_SOURCE>;

class CDSTLAudio {
public:
    // Results of the four operations, read with GetResult once the done event is set.
    enum Result {
        kOk = 0,
        kNoAlbumOrList = 1,
        kNoRenderer = 100,   // the sink (decode) or the audio device (play) could not be connected
        kStopped = 200,      // the stop event ended it early
        kRunFailed = 201,    // a source could not be decoded to the end
        kOutputFailed = 202, // the output could not take the PCM (its reader has gone)
        kThreadError = 203,  // an unexpected error ended the thread
    };

    CDSTLAudio();
    // Waits for a thread still running (stop it first: a play runs until its stop event is set).
    virtual ~CDSTLAudio();
    CDSTLAudio(const CDSTLAudio&) = delete;
    CDSTLAudio& operator=(const CDSTLAudio&) = delete;

    void Init();
    // Each returns 1 once its thread runs. The file-list forms return 0 (done event set, no thread)
    // when no file of the list has a duration.
    int StartPlay(const _DSTLAUDIO_PLAY_IMAGEALBUM_PARAM& param);
    int StartPlay(const _DSTLAUDIO_PLAY_FILES_PARAM& param);
    int StartDecode(_DSTLAUDIO_DECODE_IMAGEALBUM_PARAM& param);
    int StartDecode(_DSTLAUDIO_DECODE_FILES_PARAM& param);
    // Sets the stop event and waits until the thread has ended; 1.
    int Stop();
    // The last operation's result; valid after its done event.
    int GetResult() const { return m_nResult; }

    // Title, slideshow and credit of a photo album in ms; 0 for any other album.
    static uint32_t GetAlbumSlideDuration(const CDVDAlbumBase* pAlbum);
    // Sum of the played parts of a photo album's music (ms).
    static uint32_t GetAlbumAudioDuration(const CDVDAlbumBase* pAlbum);
    static uint32_t GetAudiosTotalDuration(const CAudioSourceList* pList);
    // A file's length in ms through a graph that admits only the music decoders; the HRESULT of the
    // failure otherwise (dwDuration then unchanged).
    static HRESULT GetMediaFileDuration(const std::string& strPath, uint32_t& dwDuration);
    // A file's length in ms measured another way: an ".mp3" file (whatever the case of its extension) by
    // the music library in whole seconds, S_OK even when it cannot be read (length 0); any other file
    // by its own length, whatever decoders it needs, or the failure of opening it. dwDuration is 0
    // unless a length was found.
    static HRESULT GetMediaFileDuration2(const std::string& strPath, uint32_t& dwDuration);

protected:
    virtual int PlayAlbum(CDVDAlbumImage* pAlbum);
    virtual int PlayAudios(CAudioSourceList* pList);
    virtual int DecodeAlbum(CDVDAlbumImage* pAlbum);
    virtual int DecodeAudios(CAudioSourceList* pList);

private:
    enum class Mode { None = 0, Album = 1, Files = 2 };

    void thread_play_func();
    void thread_decode_func();
    void StartThread(void (CDSTLAudio::*body)());
    // Builds the clip list of a file list; false when no file has a duration.
    bool MakeFileClips(const std::vector<std::string>* pFiles);
    template <class Param>
    void TakeCommon(const Param& param);
    template <class Param>
    void TakeOutput(Param& param);
    // The file list's clips and common fields; false (done event set) when no file has a duration.
    template <class Param>
    bool TakeFiles(const Param& param);
    // The timeline's single audio group: stereo 16-bit PCM at the decode rate, or the device default.
    CTimelineGroup& NewAudioGroup(bool bDecode);
    // Renders the timeline into the sink (decode) or the audio device (play) and runs it until it
    // completes or the stop event is set.
    int RenderAndRun(bool bDecode, const char* pszOperation);
    HRESULT CallbackAudio(CMediaSample& sample);

    std::unique_ptr<CTimeline> m_pTimeline;
    Mode m_nMode = Mode::None;
    HWND m_hNotifyWnd = 0;
    CEvent* m_hStopEvent = nullptr;
    CEvent* m_hDoneEvent = nullptr;
    CDVDAlbumImage* m_pAlbum = nullptr;
    uint32_t m_dwStartPos = 0;
    std::unique_ptr<CAudioSourceList> m_pAudioList;
    std::unique_ptr<CPcmOutput> m_pOutput;
    int32_t m_nSampleRate = 48000;
    uint32_t m_dwDuration = 0; // ms
    std::mutex m_csLock;
    int32_t m_nChannelMode = 2;
    int32_t m_bReserved = 0;
    int32_t m_bPipe = 0;

    std::thread m_thread;
    std::atomic<int> m_nResult = kOk;
    std::error_code m_writeError; // set by the streaming thread, read after it has ended
    bool m_bLoggedFirstWrite = false;
};
