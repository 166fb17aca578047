// The window a preview player shows video in: the frames are drawn letterboxed on black into the video
// position, which is the whole window until the player sets another (ResizeVideoWindow). Frames are
// handed over on the GUI thread; a player's worker posts them there.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace ui {

// The largest rectangle of the frame's shape centred in dest; empty for an empty frame or dest.
QRect LetterboxRect(QSize frame, const QRect& dest);
// Where video goes when the letterboxing renderer is missing: the client's width rounded up to a
// multiple of 4, three quarters of that high (4:3), at x 0 and centred vertically.
QRect FallbackVideoRect(QSize client);

} // namespace ui

class CVideoWindow : public QWidget {
public:
    explicit CVideoWindow(QWidget* pParent = nullptr);

    // The rectangle (client coordinates) the frames are fitted into; an empty one means the whole window.
    void ResizeVideoWindow(const QRect& rcVideo);
    QRect GetVideoPosition() const;
    void SetFrame(const QImage& frame);
    // Back to black.
    void ClearFrame();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QRect m_rcVideo;
    QImage m_frame;
};
