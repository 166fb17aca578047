// How far the reading of a graph's streams has come, for a watch that must tell slow work from a hang:
// every packet read and every picture or sound decoded on a streaming thread counts one step, and each
// stream names the file it is reading at the moment. A count that stands still means that nothing
// moves, however slow each step may be; the files then say where it stopped.
//
// The graph binds each of its streaming threads to its progress. The readers count their steps on
// whatever thread they run, so a reader used outside a graph pays only for a check.
#pragma once

#include "core/event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CReadProgress {
public:
    CReadProgress() = default;
    CReadProgress(const CReadProgress&) = delete;
    CReadProgress& operator=(const CReadProgress&) = delete;

    uint64_t GetSteps() const { return m_nSteps.load(std::memory_order_relaxed); }
    // The files the bound streams are reading now, each once.
    std::vector<std::string> GetFilesBeingRead() const;

    // The graph's streams stop (StopReads) or start (ResumeReads).
    void StopReads() { m_stop.Set(); }
    void ResumeReads() { m_stop.Reset(); }

    // For tests, to hold a reader at a known point: called on the reading thread at each step, once it
    // is counted, with an event that StopReads sets (a held reader lets go then, as a read waiting for
    // data lets go when asked to). Set it before the streams start.
    void SetStepHook(std::function<void(CEvent& stop)> hook) { m_stepHook = std::move(hook); }

    // Binds the calling thread's reading to a progress while it lives.
    class CBinding {
    public:
        explicit CBinding(CReadProgress& progress);
        ~CBinding();
        CBinding(const CBinding&) = delete;
        CBinding& operator=(const CBinding&) = delete;

    private:
        CReadProgress& m_progress;
    };

private:
    friend class CReadingFile;
    friend void NoteReadStep();
    struct Stream; // a thread's reading: the progress it is bound to and the file it names
    static Stream& ThisThread();

    std::atomic<uint64_t> m_nSteps{0};
    CEvent m_stop;
    std::function<void(CEvent&)> m_stepHook;
    mutable std::mutex m_lock; // the bound streams and the files they name
    std::vector<const Stream*> m_streams;
};

// One step of reading on the calling thread: a packet read, or a picture or sound decoded.
void NoteReadStep();

// Names the file the calling thread reads while it lives. The path must outlive it.
class CReadingFile {
public:
    explicit CReadingFile(const std::string& strPath);
    ~CReadingFile();
    CReadingFile(const CReadingFile&) = delete;
    CReadingFile& operator=(const CReadingFile&) = delete;

private:
    static void NameFile(const std::string* pFile);

    const std::string* m_pPrevious;
};
