// The video area of the album preview: while the preview is idle (both of its events set) it is black,
// in mode 0 with the hint to press Play; otherwise it paints nothing and the preview draws there.
#pragma once

#include <QWidget>

class CEvent;

class CPreviewHintStatic : public QWidget {
public:
    // The events belong to the preview window and must outlive the static.
    CPreviewHintStatic(const CEvent* event1, const CEvent* event2, int nMode, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CEvent* m_pEvent1;
    const CEvent* m_pEvent2;
    int m_nMode;
};
