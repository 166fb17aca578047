// Plays a transition once between the two sample pictures that ship with the program, so that the user
// sees what it does. A GUI-thread timer steps it every 33 ms; after 60 frames it stops and the control
// shows the first picture again.
#pragma once

#include "core/files.h"
#include "cximage/ximage.h"
#include "fadrix/transition_library.h"

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>

class CTransitionPreview : public QWidget {
public:
    static constexpr int kFrames = 60;
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 288;

    // pBackground: the owner's background colour (0x00BBGGRR), which the owner keeps and may change;
    // it is read when the pictures load and at every SetTransition. nBackgroundStyle 1 paints the
    // margins in the button-face colour, 0 in the skin's organize colour. The samples come from
    // "images" under the program folder.
    CTransitionPreview(const COLORREF* pBackground, int nBackgroundStyle, QWidget* pParent = nullptr,
                       const std::filesystem::path& programFolder = GetExeFilePath());
    ~CTransitionPreview() override;

    // A file that cannot be read gives the photo loader's stand-in for an unreadable file.
    void LoadSampleImages();
    // Starts a new transition made by the factory from frame 0, dropping the one playing; a null
    // factory does nothing.
    void SetTransition(CreateTransitionProc pfnFactory);
    // What the timer does: renders the next frame and repaints, or ends the run after the last frame.
    void Step();
    bool IsPlaying() const { return m_pTransition != nullptr; }

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void StopTransition();

    std::unique_ptr<CTransition> m_pTransition;
    CxImage m_imageA;
    CxImage m_imageB;
    int m_nFrame = 0;
    const COLORREF* m_pBackground;
    int m_nBackgroundStyle;
    QTimer m_timer;
    CreateTransitionProc m_pfnFactory = nullptr;
    std::filesystem::path m_programFolder;
};
