// The full-screen photo display without its window: which photo shows, paused or playing, and the
// advance every 3 seconds that a manual move just before it holds back once.
#pragma once

#include <mutex>

// The photo the display starts from: the first selected row of the photo list, but the first photo when
// none is selected or the selected one is the last (there would be nothing to advance to).
int FullScreenStartIndex(int nFirstSelectedRow, int nRowCount);

class CFullScreenCore {
public:
    static constexpr int kAdvanceMs = 3000;
    // The control codes of message 0xA76 and the context menu.
    enum Command { Play = 0, Pause = 1, Close = 2, First = 3, Previous = 4, Next = 5, Last = 6 };

    explicit CFullScreenCore(int nSlideCount) : m_nSlideCount(nSlideCount) {}

    void SetIndex(int nIndex);
    // Applies a command other than Close; false for Close or an unknown code.
    bool Apply(int nCommand);
    // One advance period passed: false when the last photo's time is over (the display closes).
    bool OnAdvance();

    int GetIndex() const;
    bool IsPaused() const;

private:
    mutable std::mutex m_lock;
    const int m_nSlideCount;
    int m_nIndex = 0;
    bool m_bPaused = false;
    bool m_bManualStep = false;
};
