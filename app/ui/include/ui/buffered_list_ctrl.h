// The program's report lists: while empty they can show a hint in grey in their middle, painted off
// screen in one block, and every key press is posted to the parent (message 1734, the virtual-key
// code) before the list handles it.
#pragma once

#include <QTreeWidget>

#include <cstdint>

class QPainter;

class CBufferedListCtrl : public QTreeWidget {
public:
    static constexpr unsigned kKeyDownMessage = 1734;

    explicit CBufferedListCtrl(QWidget* parent = nullptr);

    // The hint's text is the string of the id in the user's language; drawn from the next paint on.
    void SetEmptyHint(bool bShow, uint32_t nStringId);
    bool IsEmptyHintShown() const { return m_bShowEmptyHint && m_nEmptyHintID != 0; }
    uint32_t GetEmptyHintID() const { return m_nEmptyHintID; }
    // Draws the hint of the string id in grey, centred in the viewport's visible area; a hint wider
    // than the area is wrapped at word breaks rather than cut at both ends.
    static void PaintEmptyHint(QWidget* pViewport, uint32_t nStringId);
    static void PaintEmptyHint(QPainter& painter, QWidget* pViewport, uint32_t nStringId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_bShowEmptyHint = false;
    uint32_t m_nEmptyHintID = 0;
};

// The video clip page's list.
class CClipListCtrl : public CBufferedListCtrl {
public:
    using CBufferedListCtrl::CBufferedListCtrl;
};
