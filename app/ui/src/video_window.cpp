/*
 * Shows a video frame. SetFrame stores a QImage, and the paint handler scales it with its aspect
 * ratio kept, centres it in the video rectangle over black, and uses the whole widget when no
 * rectangle is set. FallbackVideoRect gives a 4:3 rectangle for a client area.
 */
#include "ui/video_window.h"

#include <QPainter>

namespace ui {

QRect LetterboxRect(QSize frame, const QRect& dest)
{
    if (frame.isEmpty() || dest.isEmpty())
        return {};
    // Example: a 640 × 480 frame into 400 × 400 becomes 400 × 300 with its top at 50.
    const QSize fitted = frame.scaled(dest.size(), Qt::KeepAspectRatio);
    return {dest.left() + (dest.width() - fitted.width()) / 2, dest.top() + (dest.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

QRect FallbackVideoRect(QSize client)
{
    // Width is rounded up to a multiple of 4. Client width 101 gives 104 × 78, centred vertically,
    // with a negative top if the client is shorter.
    const int nWidth = (client.width() + 3) / 4 * 4;
    const int nHeight = 3 * nWidth / 4;
    return {0, (client.height() - nHeight) / 2, nWidth, nHeight};
}

} // namespace ui

CVideoWindow::CVideoWindow(QWidget* pParent) : QWidget(pParent)
{
    // Every pixel is filled black first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CVideoWindow::ResizeVideoWindow(const QRect& rcVideo)
{
    m_rcVideo = rcVideo;
    update();
}

QRect CVideoWindow::GetVideoPosition() const
{
    return m_rcVideo.isEmpty() ? rect() : m_rcVideo;
}

void CVideoWindow::SetFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void CVideoWindow::ClearFrame()
{
    m_frame = {};
    update();
}

void CVideoWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect target = ui::LetterboxRect(m_frame.size(), GetVideoPosition());
    if (!target.isEmpty())
        painter.drawImage(target, m_frame);
}
