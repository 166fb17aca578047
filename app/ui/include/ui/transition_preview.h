// Plays a transition once between the two sample pictures that ship with the program, so that the user
// sees what it does. Frames are rendered on a stepping thread every 33 ms; the GUI thread only paints
// the finished picture. After 60 frames the run ends and the control shows the first picture again.
#pragma once

#include "core/event.h"
#include "core/files.h"
#include "cximage/ximage.h"
#include "fadrix/transition_library.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Called on the stepping thread before each frame: waits until the frame is due and returns true, or
// returns false as soon as stop is set.
using PreviewStepWait = std::function<bool(CEvent& stop)>;

class CTransitionPreview : public QWidget {
public:
    static constexpr int kFrames = 60;
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 288;
    static constexpr int kStepInterval = 33; // ms

    // Every kStepInterval ms on absolute deadlines; a late frame does not shift the later ones.
    static PreviewStepWait EveryStepInterval();

    // pBackground: the owner's background colour (0x00BBGGRR), which the owner keeps and may change;
    // it is read when the pictures load and at every SetTransition. nBackgroundStyle 1 paints the
    // margins in the button-face colour, 0 in the skin's organize colour. The samples come from
    // "images" under the program folder.
    CTransitionPreview(const COLORREF* pBackground, int nBackgroundStyle, QWidget* pParent = nullptr,
                       const std::filesystem::path& programFolder = GetExeFilePath(),
                       PreviewStepWait stepWait = EveryStepInterval());
    // Stops the stepping thread; a step in progress finishes first (it never waits for this thread).
    ~CTransitionPreview() override;

    // A file that cannot be read gives the photo loader's stand-in for an unreadable file.
    void LoadSampleImages();
    // Starts a new transition made by the factory from frame 0, dropping the one playing; a null
    // factory does nothing.
    void SetTransition(CreateTransitionProc pfnFactory);
    bool IsPlaying() const;

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void StopStepping();
    // The stepping thread: a step each time stepWait lets it, until it is stopped or finds no run.
    void RunSteps();
    // Renders the next frame, or ends the run after the last one; false when no run was playing.
    bool Step();

    // Guards the transition, the frame counter and both images: the stepping thread renders while
    // the GUI thread paints.
    mutable std::mutex m_lock;
    std::unique_ptr<CTransition> m_pTransition;
    CxImage m_imageA;
    CxImage m_imageB;
    int m_nFrame = 0;
    const COLORREF* m_pBackground;
    int m_nBackgroundStyle;
    CreateTransitionProc m_pfnFactory = nullptr;
    std::filesystem::path m_programFolder;
    PreviewStepWait m_stepWait;
    CEvent m_stopStepping;
    std::thread m_stepper;
};
