// SIGINT and SIGTERM cancel lvdev's job rather than end lvdev at once: the job then stops its tools
// and removes its partial files as a cancel from the user does, and lvdev exits with the signal's
// status (128 + N) once it has. The signals are taken by a thread of its own (through a signalfd), so
// nothing runs in a signal handler.
#pragma once

#include <atomic>
#include <csignal>
#include <thread>

class CJobControl;

class CSignalCancel {
public:
    // Blocks SIGINT and SIGTERM in the calling thread, and so in every thread started from it later:
    // construct it before any other thread starts. A signal from then on cancels the job of `control`.
    explicit CSignalCancel(CJobControl& control);
    ~CSignalCancel();
    CSignalCancel(const CSignalCancel&) = delete;
    CSignalCancel& operator=(const CSignalCancel&) = delete;

    // Stops watching and gives the signals back their usual effect; returns the first signal that came
    // (0 for none), one still pending included.
    int Finish();
    // The status lvdev ends with when it stops before its job runs: 128 + the signal that came (then
    // the stop was the signal's doing), else nStatus. Stops watching, as Finish does.
    int ExitStatus(int nStatus);

private:
    void Watch();

    CJobControl& m_control;
    sigset_t m_signals{};
    sigset_t m_oldMask{};
    int m_signalFd = -1;
    int m_stopFd = -1;
    std::atomic<int> m_nSignal{0};
    std::thread m_watcher;
    bool m_bFinished = false;
};
