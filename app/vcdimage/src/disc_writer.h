// The disc-at-once writer thread: it hands the cue sheet to the burner, starts disc-at-once writing
// (writing mode 1, then 2), and writes the sectors that the image sink puts into the queue, 27 at a
// time, until the sink closes the queue; then it sets the lead-out and finishes the disc.
#pragma once

#include "vcdimage/image_sink.h"

#include "core/byte_queue.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct VcdDiscWriteJob {
    CBurnEngine* pEngine = nullptr;
    std::vector<uint8_t> cueSheet;
    bool bRaw = false; // the sectors in the queue are scrambled raw sectors
    HWND hNotifyWnd = 0;
    uint32_t totalSectors = 0;
    CEvent* pCancel = nullptr;
    CByteQueue* pQueue = nullptr;
    // Set by the sink once the last sector is queued: only then does the end of the queue finish the
    // disc; an end without it means the image was abandoned.
    const std::atomic<bool>* pImageComplete = nullptr;
};

// Returns 0 when the disc was finished, -1 otherwise. Every failed end posts WM_VCD_DAO_FAILED with its
// reason and closes the queue's read end, so that the producer stops waiting for room.
int DiscWriteThread(const VcdDiscWriteJob& job);
