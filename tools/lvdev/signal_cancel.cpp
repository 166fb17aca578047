/*
 * Turns SIGINT and SIGTERM into a cancel of the job. The constructor blocks both signals and opens
 * a signalfd and an eventfd, and a watcher thread waits on the two descriptors. Finish stops that
 * thread through the eventfd, collects any signal still pending and restores the old mask. The
 * first signal that came is kept in m_nSignal for the exit status.
 */
#include "signal_cancel.h"

#include "production/job_control.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

CSignalCancel::CSignalCancel(CJobControl& control) : m_control(control)
{
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    // The signals are blocked first, so that a signal waits for the signalfd instead of ending the
    // process.
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_oldMask);
    m_signalFd = signalfd(-1, &m_signals, SFD_CLOEXEC);
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (m_signalFd < 0 || m_stopFd < 0) {
        // Without a way to hear them, the signals keep their usual effect.
        std::fprintf(stderr, "lvdev: signals cannot be watched: %s\n", std::strerror(errno));
        // Finish restores the mask, so the signals act as they would without this object.
        Finish();
        return;
    }
    m_watcher = std::thread([this] { Watch(); });
}

CSignalCancel::~CSignalCancel()
{
    Finish();
}

void CSignalCancel::Watch()
{
    for (;;) {
        pollfd fds[] = {{m_signalFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        // Waits with no timeout, and retries when interrupted (EINTR).
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // A stop request ends the watch even when a signal is waiting too.
        if (fds[1].revents)
            return;
        signalfd_siginfo info{};
        if (read(m_signalFd, &info, sizeof info) != sizeof info)
            continue;
        int nNone = 0;
        // Only the first signal is kept, but each later one still cancels the job again.
        m_nSignal.compare_exchange_strong(nNone, static_cast<int>(info.ssi_signo));
        m_control.CancelJobAndWait();
    }
}

int CSignalCancel::ExitStatus(int nStatus)
{
    const int nSignal = Finish();
    // For example, SIGINT (2) gives 130.
    return nSignal ? 128 + nSignal : nStatus;
}

int CSignalCancel::Finish()
{
    // Repeated calls, such as ExitStatus followed by the destructor, only return the signal.
    if (m_bFinished)
        return m_nSignal.load();
    m_bFinished = true;
    if (m_watcher.joinable()) {
        // Adding 1 to a fresh eventfd cannot fail.
        const uint64_t nOne = 1;
        [[maybe_unused]] const ssize_t nWritten = write(m_stopFd, &nOne, sizeof nOne);
        m_watcher.join();
    }
    // A signal that came after the watcher stopped still counts, rather than ending the process
    // when the mask is given back.
    const timespec now{};
    // The zero timeout takes each pending signal without waiting.
    for (int nSignal; (nSignal = sigtimedwait(&m_signals, nullptr, &now)) > 0;) {
        int nNone = 0;
        m_nSignal.compare_exchange_strong(nNone, nSignal);
    }
    pthread_sigmask(SIG_SETMASK, &m_oldMask, nullptr);
    if (m_signalFd >= 0)
        close(m_signalFd);
    if (m_stopFd >= 0)
        close(m_stopFd);
    return m_nSignal.load();
}
