// The position bar of the audio trim dialog: a track with the selected range and a thumb, drawn from
// three pictures of the dialog's skin. A left press sets the position and posts 0x8002 (percent, 0) to
// the parent.
#pragma once

#include "core/messages.h"
#include "cximage/dib.h"

#include <QWidget>

#include <cstdint>

class CPercentBarStatic : public QWidget {
public:
    static constexpr UINT kPositionMessage = 0x8002;

    explicit CPercentBarStatic(QWidget* parent = nullptr);

    void SetPercent(int nPercent);
    int GetPercent() const { return m_nPercent; }
    // Not owned; without all three only the background is drawn.
    void SetBitmaps(const QImage* track, const QImage* range, const QImage* thumb);

    COLORREF m_crBack = 0xD8E9EC; // (236, 233, 216)
    // The selected range and the whole length, in the owner's unit.
    int64_t m_nRangeStart = 0;
    int64_t m_nRangeEnd = 0;
    int64_t m_nTotal = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Everything else the mouse does is swallowed.
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    int m_nPercent = 0;
    const QImage* m_track = nullptr;
    const QImage* m_range = nullptr;
    const QImage* m_thumb = nullptr;
};
