// Plays one movie (our movie format, platform/movie) on a thread of its own and turns it into a
// stream of raw frames of a fixed size, optionally drawn over background frames the owner supplies.
// Frames travel through two in-process queues of 1 MiB each: background frames in, rendered frames out,
// one rendered frame for each background frame. Frames are bottom-up rows of blue, green, red (and a
// fourth byte at 32 bits), rows packed end to end. Frame k of a run shows movie time k / fps.
//
// The title, credit and album text settings give the movie its variables: "mytitle",
// "backgroundColor" and, for font sizes 21 to 149 unless the movie keeps its font, "font_size" and
// "font_color".
#pragma once

#include "core/byte_queue.h"
#include "core/event.h"
#include "cximage/dib.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct _ALBUM_THEME_TEXT;
class CMoviePlayer;

class CFlashEffect {
public:
    static constexpr size_t kQueueBytes = 0x100000;

    CFlashEffect();
    // Stops a running effect first: the render thread never outlives the object.
    virtual ~CFlashEffect();
    CFlashEffect(const CFlashEffect&) = delete;
    CFlashEffect& operator=(const CFlashEffect&) = delete;

    void SetTextSetting(_ALBUM_THEME_TEXT* pSetting) { m_pSetting = pSetting; }
    // The data folder ("title", "Credit") whose "effects" hold the settings' movies: a stored movie
    // that is not on this machine is looked for there by its file name.
    void SetMovieFolderName(const std::string& strName) { m_strMovieFolderName = strName; }
    // The settings' movie: the stored path when it is a file, else the file of the same name (without
    // regard to case, the stored path's folder written with "/" or "\\") in the movie folder when there
    // is one, else the stored path.
    std::string GetMovieFile() const;
    _ALBUM_THEME_TEXT* GetTextSetting() const { return m_pSetting; }
    void SetDefaultText(const std::string& strText) { m_strDefaultText = strText; }

    // Readies a run of the movie: 1, or 0 when the movie file is missing, nEnd <= nStart, the rectangle
    // is empty or the frame buffer cannot be had. Replaces the queues of an earlier run.
    int Init(uint32_t nStart, uint32_t nEnd, const CxRect& rect, const std::string& strMovie, int bBackgroundInput,
             int nBitsPerPixel, int bKeepMovieFont, int nFps);
    // Init with the settings' movie and the movie's font variables passed.
    int InitTitleCredit(uint32_t nStart, uint32_t nEnd, const CxRect& rect, int bBackgroundInput, int nBitsPerPixel,
                        int nFps);
    // How much wider than tall a pixel of the frames shows (CMoviePlayer::SetPixelAspect); 0, the
    // default, fits the movie's texts to the frame as its other layers. For the runs started from now on.
    void SetPixelAspect(double dAspect) { m_dPixelAspect = dAspect; }
    // Where the pictures prepared for the movie lie (menus in the JPEG format).
    void SetPreparedFolder(const std::string& strFolder) { m_strPreparedFolder = strFolder; }

    // Starts the render thread; 1.
    int StartEffect();
    // One background frame; blocks while the queue is full. 1 when it went in, 0 before the start, once
    // the render thread has ended or after a stop.
    int WriteImageData(const uint8_t* pData, size_t cbData);
    // The next frame (width x height x 4 bytes; the first width x height x bits/8 hold the frame); null
    // when Init never succeeded. Before the start, after a stop, or when the render thread has ended, at
    // once all zero.
    uint8_t* GetOneFrameBuffer();
    // Whether the frame GetOneFrameBuffer gave last came from the movie (not the zeros of an ended run).
    bool IsLastFrameRendered() const { return m_bLastFrameRendered; }
    // Ends the render thread and waits for it.
    void StopEffect();
    // 1 from StartEffect until the render thread ends, whichever way it ends.
    int IsActive() const { return m_bActive.load() ? 1 : 0; }
    int IsFinished() const { return m_bFinished.load() ? 1 : 0; }

    // Settings are set and enabled, and their movie exists and can be played.
    int IsTitleCreditEnabled() const;
    // Settings are set and enabled, but no movie that can be played is found (or none is named).
    bool IsMovieMissing() const;
    // The settings' duration (bounded as every duration) when enabled, else 0.
    int GetDuration() const;

    int GetEffectWidth() const { return m_rect.Width(); }
    int GetEffectHeight() const { return m_rect.Height(); }
    const CxRect& GetEffectRect() const { return m_rect; }
    // The variables the movie receives from the settings, as name and value.
    std::vector<std::pair<std::string, std::string>> GetMovieVariables() const;

private:
    void PlayEffectThread();
    void RenderFrames(CMoviePlayer& player);
    size_t FrameBytes() const;

    _ALBUM_THEME_TEXT* m_pSetting = nullptr;
    std::string m_strMovieFolderName;
    std::string m_strDefaultText;
    uint32_t m_nStart = 0, m_nEnd = 0;
    CxRect m_rect;
    std::string m_strMovie;
    std::string m_strPreparedFolder;
    std::unique_ptr<CByteQueue> m_pOutput;
    std::unique_ptr<CByteQueue> m_pInput;
    std::thread m_thread;
    CEvent m_stopEvent{CEvent::Mode::ManualReset, false};
    CEvent m_doneEvent{CEvent::Mode::ManualReset, true};
    std::vector<uint8_t> m_frame;
    int m_nFps = 25;
    double m_dPixelAspect = 0;
    std::atomic<bool> m_bActive{false};
    std::atomic<bool> m_bFinished{false};
    int m_bBackgroundInput = 1;
    int m_nBitsPerPixel = 32;
    int m_bKeepMovieFont = 0;
    bool m_bLastFrameRendered = false;
};

// Whether a movie file can be played: it exists and is a valid movie. Each file is read once a
// process (again when it changes).
bool IsPlayableMovie(const std::string& strPath);
