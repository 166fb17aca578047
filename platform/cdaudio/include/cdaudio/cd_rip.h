// Ripping and playing tracks of an audio CD, away from the dialog that shows it: a work thread goes
// through the chosen tracks; for each, a reader thread takes the sectors from the drive into a 1 MB
// pipe and a writer thread (ripping) turns them into a WAV file, or the audio player (playing) plays
// them. All of them report to the dialog by posted messages and stop on the cancel event.
#pragma once

#include "cdaudio/cd_audio_drive.h"

#include "core/byte_queue.h"
#include "core/event.h"
#include "core/messages.h"
#include "sonvera/audio_player.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Posted to the dialog; wParam is the track's list row unless noted.
constexpr UINT WM_CDRIP_PROGRESS = 1942;     // lParam: thousandths of the track ripped
constexpr UINT WM_CDRIP_ERROR = 1943;        // reading or writing failed
constexpr UINT WM_CDRIP_TRACK_START = 1944;  // ripping of the track begins
constexpr UINT WM_CDRIP_TRACK_DONE = 1945;   // its WAV file is complete
constexpr UINT WM_CDRIP_END = 1948;          // (0, 0) ripping has ended, as it did or not
constexpr UINT WM_CDRIP_CANCELLED = 1949;    // the track was cancelled
constexpr UINT WM_CDPLAY_PROGRESS = 1950;    // lParam: sectors read of the track playing
constexpr UINT WM_CDPLAY_TRACK_START = 1951; // the track starts playing
constexpr UINT WM_CDPLAY_TRACK_DONE = 1952;  // it has played
constexpr UINT WM_CDPLAY_END = 1953;         // (0, 0) playing has ended
constexpr UINT WM_CDRIP_READ_TOC = 1955;     // (0, 0) the dialog reads the table of contents
// Posted to the window that asked for the tracks, once per finished WAV file: the payload is its path.
constexpr UINT WM_CDRIP_FILE_DONE = 1954;

// How many sectors the reader takes at a time, and the pipe between it and its consumer.
constexpr uint32_t kCDRipChunkSectors = 10;
constexpr size_t kCDRipPipeSize = 0x100000;

// One chosen track: its list row, its sectors [dwStart, dwEnd) and its title.
struct CdTrackSpan {
    int nIndex = 0;
    uint32_t dwStart = 0;
    uint32_t dwEnd = 0;
    std::string strTitle;
};

// What the reader and the writer of one track share.
struct CdRipJob {
    int nKind = 0; // 0 rip, 1 play
    CdTrackSpan track;
    CCDAudioDrive* pDrive = nullptr;
    CByteQueue* pPipe = nullptr;
    CEvent* hCancel = nullptr;
    CEvent* hReaderDone = nullptr;
    CEvent* hWriterDone = nullptr;
    HWND hDlg = 0;
    HWND hNotifyWnd = 0;
    UINT nNotifyMsg = 0;
    uint32_t dwDiscId = 0;
    std::string strTempBase; // the folder "AudioCD" goes into
    // Set by the reader before it closes the pipe after a failure: the end of the stream is then no
    // complete track.
    std::atomic<bool> bReadFailed{false};
};

// The reader: 0 when every sector went into the pipe, -1 when reading failed or was cancelled.
int ReadCDDAThreadProc(CdRipJob& job);
// The writer: 0 when the WAV file is complete (and reported), -1 otherwise; what was written stays.
int WriteWaveThreadProc(CdRipJob& job);
// The track title as a file name: each of * : ? | / \ < > and the double quote becomes "_".
std::string SanitizeTrackFileName(std::string strTitle);
// "<base>/AudioCD/DISC#<id in upper-case hex>/", where a job's WAV files go.
std::string CDRipFolder(const std::string& strTempBase, uint32_t dwDiscId);

class CCDAudioImport {
public:
    enum EWorkState { kIdle = 0, kRipping = 1, kPlaying = 2 };

    explicit CCDAudioImport(CCDAudioDrive& drive);
    // Cancels what runs and waits for it.
    ~CCDAudioImport();
    CCDAudioImport(const CCDAudioImport&) = delete;
    CCDAudioImport& operator=(const CCDAudioImport&) = delete;

    // Start the work thread over the tracks in order; false (nothing started) while work runs.
    bool StartRip(std::vector<CdTrackSpan> tracks, uint32_t dwDiscId, const std::string& strTempBase, HWND hDlg,
                  HWND hNotifyWnd, UINT nNotifyMsg);
    bool StartPreview(std::vector<CdTrackSpan> tracks, HWND hDlg);
    // Asks the track under way to stop; the work thread then ends with its closing message.
    void Cancel() { m_cancel.Set(); }
    // True when neither a reader nor a writer (or player) runs.
    bool IsTrackWorkDone() const { return m_readerDone.IsSet() && m_writerDone.IsSet(); }
    EWorkState GetWorkState() const { return m_state.load(); }
    // Bytes the player has played of the track playing.
    uint64_t GetPlayPosition() const { return m_player.GetPlayPosition(); }

private:
    bool Start(EWorkState state);
    void RipCDTracksThreadProc(std::vector<CdTrackSpan> tracks, uint32_t dwDiscId, std::string strTempBase, HWND hDlg,
                               HWND hNotifyWnd, UINT nNotifyMsg);
    void PreviewCDTracksThreadProc(std::vector<CdTrackSpan> tracks, HWND hDlg);
    // Until both sides of the track are done.
    void WaitForTrack();

    CCDAudioDrive& m_drive;
    CEvent m_cancel{CEvent::Mode::ManualReset, false};
    CEvent m_readerDone{CEvent::Mode::ManualReset, true};
    CEvent m_writerDone{CEvent::Mode::ManualReset, true};
    std::atomic<EWorkState> m_state{kIdle};
    CAudioPlayerH m_player;
    std::thread m_work;
};
