/*
 * RunAlbums walks the albums in order, and CPendingAlbum holds at most one album's last step as a
 * future run on a thread of its own. Finish joins that thread and reports the album through
 * fnMade, so it must run before a new step is left and before every return.
 */
#include "album_run.h"

#include "production/job_control.h"
#include "production/job_end.h"

#include "core/log.h"

#include <future>

namespace {

// The run's one album whose last step may still run: its index, and what the step ends with.
class CPendingAlbum {
public:
    explicit CPendingAlbum(const AlbumRunSteps& steps) : m_steps(steps) {}

    void Leave(int nIndex, AlbumTailStep tail)
    {
        m_nIndex = nIndex;
        m_tail = std::async(std::launch::async, std::move(tail));
    }
    // Waits for the step left, if any, and hands its album to the job as made.
    bool Finish()
    {
        if (!m_tail.valid())
            return true;
        const AlbumTail tail = m_tail.get();
        return Made(m_nIndex, &tail);
    }
    bool Made(int nIndex, const AlbumTail* pTail) const { return !m_steps.fnMade || m_steps.fnMade(nIndex, pTail); }

private:
    const AlbumRunSteps& m_steps;
    // Stays -1 until Leave; Finish reads it only while m_tail holds a step.
    int m_nIndex = -1;
    std::future<AlbumTail> m_tail;
};

} // namespace

bool RunAlbums(CJobControl& control, CJobEnding& ending, const CDVDAlbumArray& albums, const AlbumRunSteps& steps)
{
    CPendingAlbum pending(steps);
    for (int i = 0; i < albums.GetCount(); ++i) {
        CDVDAlbumBase& album = *albums[i];
        const char* szKind = album.IsImageAlbum() ? "photo" : "video";
        control.m_bStop = 0;
        control.m_nWaitCount = 0;
        control.Post(WM_JOB_ALBUM, static_cast<WPARAM>(i), 0);
        if (!steps.fnStale || steps.fnStale(album)) {
            TheLog().WriteFormat("Encode album(%s) no. %d start...", szKind, i + 1);
            AlbumTailStep tail;
            const bool bMade = steps.fnMake(i, tail);
            // Finish runs first, so the earlier step is waited for even when this album's making
            // failed and no thread outlives the run.
            if (!pending.Finish() || !bMade)
                return false;
            if (tail)
                pending.Leave(i, std::move(tail));
            else if (!pending.Made(i, nullptr))
                return false;
        } else {
            TheLog().WriteFormat("Smart encoding for album(%s) no. %d", szKind, i + 1);
            if (steps.fnReused)
                steps.fnReused(album);
        }
        control.m_nFramesDone += steps.fnFrames(album);
        if (ending.Cancelled()) {
            // Its result is not used: the cancel already makes the run false.
            pending.Finish();
            return false;
        }
    }
    return pending.Finish();
}
